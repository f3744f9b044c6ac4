/*
 * Turns control settings between typed values and text, and keeps them in memory or in a binary
 * record. The typed getters and setters of the base class go through the virtual Value and
 * SetValue, so every storage shares the same conversions. TksSettingsList is one such storage, a
 * vector searched by exact key.
 */
#include "model/dialog/TksControlSettings.h"

#include "model/internal/ModelText.h"
#include "platform/MemoryStream.h"
#include "platform/PublishedProperties.h"
#include "platform/StreamText.h"
#include "resources/vx_const_model.h"

#include <QString>

#include <charconv>

namespace {

constexpr int kCountedStringVersion = 23;

} // namespace

std::string TksControlSettings::Text(const std::string &key, const std::string &defaultValue) const
{
    return Value(key).value_or(defaultValue);
}

bool TksControlSettings::Boolean(const std::string &key, bool defaultValue) const
{
    // A missing key and an unrecognised text both end in the default; a stored "false" is
    // upper-cased and gives false.
    const std::optional<std::string> text = Value(key);
    if (!text)
        return defaultValue;
    const QString upper = QString::fromStdString(*text).toUpper();
    if (upper == QLatin1String("TRUE"))
        return true;
    if (upper == QLatin1String("FALSE"))
        return false;
    return defaultValue;
}

int TksControlSettings::Integer(const std::string &key, int defaultValue) const
{
    const std::optional<std::string> text = Value(key);
    if (!text)
        return defaultValue;
    int value = 0;
    const char *end = text->data() + text->size();
    // The whole text must be consumed: "12" gives 12, while "12px" stops early and raises. Empty
    // text, a leading space or plus sign, and a number outside the range of int raise too.
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end)
        throw vexlin::PropertyError(
            model_internal::FillText(vx_const::sinvalidpropertyvalue, {*text, key}));
    return value;
}

void TksControlSettings::SetBoolean(const std::string &key, bool value)
{
    SetValue(key, value ? "True" : "False");
}

void TksControlSettings::SetInteger(const std::string &key, int value)
{
    SetValue(key, std::to_string(value));
}

std::optional<std::string> TksSettingsList::Value(const std::string &key) const
{
    // SetValue keeps keys unique, so the first match is the only one.
    for (const auto &[name, text] : FEntries) {
        if (name == key)
            return text;
    }
    return std::nullopt;
}

void TksSettingsList::SetValue(const std::string &key, const std::string &text)
{
    for (auto &[name, stored] : FEntries) {
        if (name == key) {
            stored = text;
            return;
        }
    }
    FEntries.emplace_back(key, text);
}

TksSettingsList TksSettingsList::ReadFromStream(vexlin::MemoryStream &stream)
{
    const int count = stream.readWord();
    // Each setting takes two strings of at least three bytes each.
    if (count > kMaxStreamEntries || std::int64_t(count) * 6 > stream.remaining())
        throw vexlin::StreamError(
            model_internal::FillText(vx_const::scontrolsettingscount, {std::to_string(count)}));
    TksSettingsList settings;
    for (int i = 0; i < count; ++i) {
        std::string key = vexlin::readStreamString(stream, kCountedStringVersion);
        std::string text = vexlin::readStreamString(stream, kCountedStringVersion);
        // Going through SetValue merges a repeated key, so the list can end up shorter than the
        // count read.
        settings.SetValue(key, text);
    }
    return settings;
}

void TksSettingsList::WriteToStream(vexlin::MemoryStream &stream) const
{
    stream.writeWord(std::uint16_t(FEntries.size()));
    for (const auto &[key, text] : FEntries) {
        vexlin::writeStreamString(stream, key);
        vexlin::writeStreamString(stream, text);
    }
}

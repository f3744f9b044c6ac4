/*
 * Folds names to a comparable key: plain ASCII by letter arithmetic, valid UTF-8 by Unicode case
 * folding, and malformed UTF-8 by its ASCII letters with the other bytes kept.
 */
#include "platform/NameCompare.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>

namespace vexlin {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string foldedAscii(std::string_view text)
{
    std::string key(text);
    std::transform(key.begin(), key.end(), key.begin(), foldAscii);
    return key;
}

} // namespace

std::string nameKey(std::string_view name)
{
    if (isAscii(name))
        return foldedAscii(name);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(QByteArrayView(name.data(), qsizetype(name.size())));
    // Replacement characters would make different malformed names one name.
    if (decoder.hasError())
        return foldedAscii(name);
    return text.toCaseFolded().toStdString();
}

bool sameName(std::string_view left, std::string_view right)
{
    // Two ASCII names are compared without building keys, and folding keeps their lengths. A mixed
    // pair must go through nameKey, since a non-ASCII character can fold to an ASCII one: the
    // Kelvin sign folds to k.
    if (isAscii(left) && isAscii(right)) {
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i)
            if (foldAscii(left[i]) != foldAscii(right[i]))
                return false;
        return true;
    }
    return nameKey(left) == nameKey(right);
}

} // namespace vexlin

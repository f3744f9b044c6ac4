#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexlin {
class MemoryStream;
} // namespace vexlin

// The settings a dialog control keeps in a template beyond the view's own keys: named values in
// their text forms. XML templates store each as the key Name/Value below the control's path;
// binary records of the controls that have settings carry them after the view record. A control
// reads every setting with a default, so a key missing from an older file keeps the default.
class TksControlSettings
{
public:
    virtual ~TksControlSettings() = default;

    // The stored text, or nullopt when the template holds no such setting.
    virtual std::optional<std::string> Value(const std::string &key) const = 0;
    virtual void SetValue(const std::string &key, const std::string &text) = 0;

    std::string Text(const std::string &key, const std::string &defaultValue) const;
    // "True" or "False" in any case; anything else gives the default.
    bool Boolean(const std::string &key, bool defaultValue) const;
    // A decimal integer; raises vexlin::PropertyError for a stored text that is none.
    int Integer(const std::string &key, int defaultValue) const;

    void SetBoolean(const std::string &key, bool value);
    void SetInteger(const std::string &key, int value);
};

// Settings held in memory, in the order they were written: what a control copies from another
// (Assign) and what the binary record is read into.
class TksSettingsList : public TksControlSettings
{
public:
    std::optional<std::string> Value(const std::string &key) const override;
    // A key written twice keeps its first place and takes the new text.
    void SetValue(const std::string &key, const std::string &text) override;

    const std::vector<std::pair<std::string, std::string>> &Entries() const { return FEntries; }

    // The binary form after a control's view record: a word count (at most kMaxStreamEntries),
    // then per setting its key and its text as version-23 strings. A count over the limit or a
    // record cut short raises vexlin::StreamError.
    static constexpr int kMaxStreamEntries = 64;
    static TksSettingsList ReadFromStream(vexlin::MemoryStream &stream);
    void WriteToStream(vexlin::MemoryStream &stream) const;

private:
    std::vector<std::pair<std::string, std::string>> FEntries;
};

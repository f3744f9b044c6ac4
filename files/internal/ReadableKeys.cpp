/*
 * Turns the text of a template key into the number the model uses, accepting either the number
 * itself or readable names. The readers share one order of tests: blank text gives the default, a
 * text that is wholly a decimal integer is taken as that number, and the rest is matched against
 * names. The number test has to precede the names, since that is what keeps numeric templates
 * reading as before. Text that fits neither raises EVexlinException, so a reader returns a value
 * or stops the load.
 */
#include "files/internal/ReadableKeys.h"

#include "files/internal/FileTexts.h"
#include "model/EVexlinException.h"
#include "model/data/TksValues.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksView.h"
#include "platform/Cursors.h"
#include "platform/NameCompare.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"
#include "script/TksDisplayFormat.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace vexlin::files {

namespace {

// Surrounding blanks are ignored, but the rest must be one integer that fits an int. "12 " gives
// 12, while "12a" and "3000000000" give nothing, so callers go on to treat them as names.
std::optional<int> DecimalNumber(std::string_view text)
{
    bool ok = false;
    const int number =
        QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::string Trimmed(const std::string &text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

bool IsBlank(const std::string &text)
{
    return Trimmed(text).empty();
}

// The words are views into the given text, which must outlive them. Runs of separators yield no
// empty words: "a,,b" gives "a" and "b", and a text of separators alone gives an empty list.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Marked noreturn because callers rely on it to end their path: ReadFormatCode and ReadCursor use
// an optional straight after the check, and ReadOtherKind ends with this call instead of a return.
[[noreturn]] void ThrowUnknownName(std::string_view name)
{
    throw EVexlinException(Compose(vx_const::sErrorLoadingReport,
                                   FormatText(vx_const::sunknownenum, {std::string(name)})));
}

[[noreturn]] void ThrowInvalidValue(const std::string &text, const char *key)
{
    throw EVexlinException(Compose(vx_const::sErrorLoadingReport,
                                   FormatText(vx_const::sinvalidpropertyvalue, {text, key})));
}

// The index of the name in the table, compared without regard to case.
template <std::size_t N>
std::optional<int> IndexOfName(const std::array<std::string_view, N> &names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (sameName(names[i], name))
            return int(i);
    }
    return std::nullopt;
}

// Names for the category bits of a format code, fixed for files whatever the display language.
constexpr std::array<std::string_view, ksFormatCategoryCount> kCategoryNames = {
    "Text", "Number", "Date", "Time", "Boolean"};

} // namespace

std::uint16_t ReadFlags(const TksView &view, const std::string &text, std::uint16_t defaultFlags)
{
    if (IsBlank(text))
        return defaultFlags;
    // The number is cut to 16 bits, so "-1" sets all sixteen and "65537" becomes 1.
    if (const std::optional<int> number = DecimalNumber(text))
        return std::uint16_t(*number);
    std::uint16_t flags = 0;
    for (const std::string_view word : Words(text, " \t,|")) {
        // Numbers may stand among the names and are or-ed in, which lets a bit without a name be
        // given: "Stretched 128" is the bit of Stretched combined with 128.
        if (const std::optional<int> number = DecimalNumber(word)) {
            flags |= std::uint16_t(*number);
            continue;
        }
        bool known = false;
        for (const TksFlagName &flag : view.FlagNames()) {
            if (sameName(flag.Name, word)) {
                flags |= flag.Bit;
                known = true;
                break;
            }
        }
        if (!known)
            ThrowUnknownName(word);
    }
    return flags;
}

// For "Number 1 2" the words give category 1 (the place of "Number" in kCategoryNames), sub-format
// 1 and 2 decimals, and the symbol keeps its default ".". Parts are known by position, so a later
// one can't be given without those before it.
std::int32_t ReadFormatCode(const std::string &text, std::int32_t defaultCode)
{
    if (IsBlank(text))
        return defaultCode;
    if (const std::optional<int> number = DecimalNumber(text))
        return *number;
    const std::vector<std::string_view> words = Words(text, " \t");
    // The text is not blank here, so it holds at least one character that is no separator, and
    // words[0] exists.
    const std::optional<int> category = IndexOfName(kCategoryNames, words[0]);
    if (!category)
        ThrowUnknownName(words[0]);
    // An error in the layout quotes the whole text with its key, while an unknown category quotes
    // just that word.
    if (words.size() > 4)
        ThrowInvalidValue(text, "Format");
    int subFormat = 0;
    if (words.size() > 1) {
        const std::optional<int> number = DecimalNumber(words[1]);
        if (sameName(words[1], "Custom"))
            subFormat = ksCustomSubFormat;
        else if (number && *number >= 0 && *number <= ksCustomSubFormat)
            subFormat = *number;
        else
            ThrowInvalidValue(text, "Format");
    }
    int decimals = 0;
    if (words.size() > 2) {
        const std::optional<int> number = DecimalNumber(words[2]);
        if (!number || *number < 0 || *number > 255)
            ThrowInvalidValue(text, "Format");
        // At most 255, as checked above; a part left out stays 0.
        decimals = *number;
    }
    char symbol = '.';
    if (words.size() > 3) {
        // The code holds one byte: a symbol beyond ASCII would not survive.
        const std::string_view given = words[3];
        if (given.size() != 1 || static_cast<unsigned char>(given[0]) > 127)
            ThrowInvalidValue(text, "Format");
        symbol = given[0];
    }
    return MakeFormatCode(*category, subFormat, decimals, symbol);
}

std::uint16_t ReadStyleWord(const std::string &text, std::uint16_t defaultWord)
{
    if (IsBlank(text))
        return defaultWord;
    if (const std::optional<int> number = DecimalNumber(text))
        return std::uint16_t(*number);
    static constexpr std::array<std::string_view, 3> kStyleNames = {"fsItalic", "fsBold",
                                                                    "fsUnderline"};
    // Runs parallel to kStyleNames: the index found there picks the bit here, so both tables must
    // keep the same order and length.
    static constexpr std::array<std::uint16_t, 3> kStyleBits = {ksStyleWordItalic, ksStyleWordBold,
                                                                ksStyleWordUnderline};
    std::uint16_t word = 0;
    // Brackets count as separators, so "[fsBold,fsItalic]" gives two words and "[]" gives none.
    // The latter returns 0, no styles, rather than the default. Unlike in ReadFlags, a number
    // among names is an unknown name here: "fsBold 2" stops at "2".
    for (const std::string_view name : Words(text, " \t,[]")) {
        const std::optional<int> index = IndexOfName(kStyleNames, name);
        if (!index)
            ThrowUnknownName(name);
        word |= kStyleBits[std::size_t(*index)];
    }
    return word;
}

std::int16_t ReadCursor(const std::string &text, std::int16_t defaultCursor)
{
    if (IsBlank(text))
        return defaultCursor;
    // Cut to 16 bits: "70000" becomes 4464.
    if (const std::optional<int> number = DecimalNumber(text))
        return std::int16_t(*number);
    const std::optional<TCursor> cursor = identToCursor(Trimmed(text));
    if (!cursor)
        ThrowUnknownName(text);
    return *cursor;
}

std::int32_t ReadValueKind(const std::string &text, std::int32_t defaultKind)
{
    if (IsBlank(text))
        return defaultKind;
    if (const std::optional<int> number = DecimalNumber(text))
        return *number;
    // The position in this table is the value returned, "vkOther" giving 2, so the order must not
    // change. A number given as text is returned without being checked against the table.
    static constexpr std::array<std::string_view, 4> kKindNames = {
        "vkNotAssigned", "vkDataSetField", "vkOther", "vkExpression"};
    const std::optional<int> kind = IndexOfName(kKindNames, Trimmed(text));
    if (!kind)
        ThrowUnknownName(text);
    return *kind;
}

std::int32_t ReadOtherKind(const std::string &text, std::int32_t defaultKind)
{
    if (IsBlank(text))
        return defaultKind;
    if (const std::optional<int> number = DecimalNumber(text))
        return *number;
    const std::string name = Trimmed(text);
    // Tested ahead of the loop, which leaves svExpression out: that kind answers to the word
    // "Expression" and not to what SpecialValueName returns for it.
    if (sameName(name, "Expression"))
        return svExpression;
    for (std::int32_t kind = 0; kind < kSpecialValueCount; ++kind) {
        if (kind != svExpression && sameName(SpecialValueName(kind), name))
            return kind;
    }
    ThrowUnknownName(text);
}

} // namespace vexlin::files

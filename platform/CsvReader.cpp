#include "platform/CsvReader.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_platform.h"

#include <utility>

namespace vexlin {

namespace {

[[noreturn]] void fail(const char *pattern, long long line, size_t column, long long a = 0,
                       long long b = 0)
{
    throw Exception(formatMessage(
        pattern,
        {std::to_string(line), std::to_string(column), std::to_string(a), std::to_string(b)}));
}

using Field = std::optional<std::string>;

// The length of the well-formed UTF-8 sequence of two or more bytes at text[i]; 0 when there is
// none (a stray byte, an overlong form, a surrogate, past U+10FFFF).
size_t utf8SequenceLength(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    unsigned code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Report data is UTF-8 text. A byte that is not (a file saved in another encoding) or a NUL is
// refused where it stands, rather than turned into something the file does not say.
void checkFieldText(std::string_view text, long long line, size_t column)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            fail(vx_const::SCsvNulCharacter, line, column);
        const size_t length = c < 0x80 ? 1 : utf8SequenceLength(text, i);
        if (length == 0) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const std::string byte = {'0', 'x', kHex[c >> 4], kHex[c & 15]};
            throw Exception(formatMessage(vx_const::SCsvNotUtf8,
                                          {std::to_string(line), std::to_string(column), byte}));
        }
        i += length;
    }
}

// Splits the text into records of fields, one pass, no backtracking.
class Scanner
{
public:
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first field's name.
    explicit Scanner(std::string_view text)
        : m_text(text)
    {
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_text.remove_prefix(3);
    }

    // Reads the next non-blank record into `fields`; false at the end of the text.
    bool nextRecord(std::vector<Field> &fields, long long &startLine)
    {
        while (m_pos < m_text.size()) {
            fields.clear();
            startLine = m_line;
            const bool quotedSeen = readRecord(fields);
            const bool blank = fields.size() == 1 && !fields[0] && !quotedSeen;
            if (!blank)
                return true;
        }
        return false;
    }

private:
    // Reads one record up to and including its line break. Answers whether a quoted field was
    // part of it (a record of one empty quoted field is not blank).
    bool readRecord(std::vector<Field> &fields)
    {
        bool quotedSeen = false;
        for (;;) {
            const size_t column = fields.size() + 1;
            Field field;
            if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                quotedSeen = true;
                field.emplace();
                readQuoted(*field, column);
            } else {
                readUnquoted(field, column);
            }
            fields.push_back(std::move(field));
            if (m_pos >= m_text.size())
                return quotedSeen;
            const char c = m_text[m_pos];
            if (c == ',') {
                ++m_pos;
                continue;
            }
            skipLineBreak();
            return quotedSeen;
        }
    }

    // An empty unquoted field stays without a value.
    void readUnquoted(Field &field, size_t column)
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ',' || c == '\n' || c == '\r')
                break;
            if (c == '"')
                fail(vx_const::SCsvStrayQuote, m_line, column);
            ++m_pos;
        }
        if (m_pos > start) {
            checkFieldText(m_text.substr(start, m_pos - start), m_line, column);
            field.emplace(m_text.substr(start, m_pos - start));
        }
    }

    void readQuoted(std::string &field, size_t column)
    {
        const long long startLine = m_line;
        ++m_pos; // the opening quote
        for (;;) {
            if (m_pos >= m_text.size())
                fail(vx_const::SCsvUnterminatedQuote, startLine, column);
            const char c = m_text[m_pos];
            if (c == '"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                    field += '"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            countLineBreak(c);
            field += c;
            ++m_pos;
        }
        checkFieldText(field, startLine, column);
        if (m_pos < m_text.size()) {
            const char after = m_text[m_pos];
            if (after != ',' && after != '\n' && after != '\r')
                fail(vx_const::SCsvTextAfterQuote, m_line, column);
        }
    }

    // A line break inside a quoted field still counts for the line numbers of later errors.
    void countLineBreak(char c)
    {
        // In a CR LF pair the CR is passed over and the LF counted, so the pair adds one line.
        const bool crAlone = c == '\r' && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '\n');
        if (c == '\n' || crAlone)
            ++m_line;
    }

    // CR LF, a lone CR and a lone LF each end one record and add one line.
    void skipLineBreak()
    {
        if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    // A view, not a copy: the caller's text must outlive the scanner.
    std::string_view m_text;
    size_t m_pos = 0;
    long long m_line = 1;
};

// A file a spreadsheet saved with semicolons or tabs (the usual CSV where the decimal separator is
// a comma) reads as one field per line: its names would resolve to nothing, or its decimal
// commas would split rows. One unquoted header field holding such a separator says so.
void refuseOtherSeparator(const std::vector<std::string> &header)
{
    if (header.size() != 1)
        return;
    for (const auto &[separator, name] : {std::pair {';', "\";\""}, std::pair {'\t', "tabs"}}) {
        if (header.front().find(separator) != std::string::npos)
            throw Exception(formatMessage(vx_const::SCsvOtherSeparator, {header.front(), name}));
    }
}

} // namespace

CsvTable readCsv(std::string_view text)
{
    CsvTable table;
    Scanner scanner(text);
    std::vector<Field> fields;
    long long line = 1;
    if (!scanner.nextRecord(fields, line))
        throw Exception(vx_const::SCsvNoHeader);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i] || fields[i]->empty())
            fail(vx_const::SCsvEmptyFieldName, line, i + 1);
        table.header.push_back(std::move(*fields[i]));
    }
    refuseOtherSeparator(table.header);
    const auto headerSize = static_cast<long long>(table.header.size());
    while (scanner.nextRecord(fields, line)) {
        StopRequest::throwIfRequested();
        const auto size = static_cast<long long>(fields.size());
        if (size > headerSize)
            fail(vx_const::SCsvTooManyFields, line, table.header.size() + 1, size, headerSize);
        // A short row has lost fields (a missing separator, a cut line): guessing which would
        // shift the values into the wrong columns.
        if (size < headerSize)
            fail(vx_const::SCsvTooFewFields, line, fields.size() + 1, size, headerSize);
        table.rows.push_back(std::move(fields));
        fields = {};
    }
    return table;
}

} // namespace vexlin

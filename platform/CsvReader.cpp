#include "platform/CsvReader.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_platform.h"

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

// Splits the text into records of fields, one pass, no backtracking.
class Scanner
{
public:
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
        if (m_pos > start)
            field.emplace(m_text.substr(start, m_pos - start));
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
        if (m_pos < m_text.size()) {
            const char after = m_text[m_pos];
            if (after != ',' && after != '\n' && after != '\r')
                fail(vx_const::SCsvTextAfterQuote, m_line, column);
        }
    }

    // A line break inside a quoted field still counts for the line numbers of later errors.
    void countLineBreak(char c)
    {
        const bool crAlone = c == '\r' && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '\n');
        if (c == '\n' || crAlone)
            ++m_line;
    }

    void skipLineBreak()
    {
        if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    long long m_line = 1;
};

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

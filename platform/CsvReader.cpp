#include "platform/CsvReader.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_platform.h"

namespace vexlin {

namespace {

[[noreturn]] void fail(const char *pattern, long long line, long long a = 0, long long b = 0)
{
    const std::string lineText = std::to_string(line);
    const std::string aText = std::to_string(a);
    const std::string bText = std::to_string(b);
    throw Exception(formatMessage(pattern, {lineText, aText, bText}));
}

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
    bool nextRecord(std::vector<std::string> &fields, long long &startLine)
    {
        while (m_pos < m_text.size()) {
            fields.clear();
            startLine = m_line;
            const bool quotedSeen = readRecord(fields);
            const bool blank = fields.size() == 1 && fields[0].empty() && !quotedSeen;
            if (!blank)
                return true;
        }
        return false;
    }

private:
    // Reads one record up to and including its line break. Answers whether a quoted field was
    // part of it (a record of one empty quoted field is not blank).
    bool readRecord(std::vector<std::string> &fields)
    {
        bool quotedSeen = false;
        for (;;) {
            std::string field;
            if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                quotedSeen = true;
                readQuoted(field);
            } else {
                readUnquoted(field);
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

    void readUnquoted(std::string &field)
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ',' || c == '\n' || c == '\r')
                break;
            if (c == '"')
                fail(vx_const::SCsvStrayQuote, m_line);
            ++m_pos;
        }
        field.assign(m_text.substr(start, m_pos - start));
    }

    void readQuoted(std::string &field)
    {
        const long long startLine = m_line;
        ++m_pos; // the opening quote
        for (;;) {
            if (m_pos >= m_text.size())
                fail(vx_const::SCsvUnterminatedQuote, startLine);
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
                fail(vx_const::SCsvTextAfterQuote, m_line);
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
    std::vector<std::string> fields;
    long long line = 1;
    if (!scanner.nextRecord(fields, line))
        throw Exception(vx_const::SCsvNoHeader);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty())
            fail(vx_const::SCsvEmptyFieldName, line, static_cast<long long>(i + 1));
    }
    table.header = std::move(fields);
    while (scanner.nextRecord(fields, line)) {
        StopRequest::throwIfRequested();
        if (fields.size() > table.header.size())
            fail(vx_const::SCsvTooManyFields, line, static_cast<long long>(fields.size()),
                 static_cast<long long>(table.header.size()));
        table.rows.push_back(std::move(fields));
        fields = {};
    }
    return table;
}

} // namespace vexlin

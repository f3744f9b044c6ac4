#include "platform/SqlStatements.h"

#include <cstddef>

namespace vexlin {
namespace {

// One way of reading a query's text: which quotes and comments there are and how they end.
struct LexicalRules
{
    bool backslashInSingleQuotes = false;
    bool backslashInDoubleQuotes = false;
    bool escapeStringPrefix = false; // E'...' always takes backslash escapes (PostgreSQL)
    bool dollarQuotes = false; // $$...$$ and $tag$...$tag$ (PostgreSQL)
    bool dollarInIdentifiers = false; // a$b is one name, so its "$" starts no quote
    bool nestedBlockComments = false; // /* /* */ */ is one comment (PostgreSQL)
    bool hashComments = false; // # to the end of the line (MySQL)
    bool dashCommentNeedsBlank = false; // "-- " is a comment, "--x" two minus signs (MySQL)
    bool executableComments = false; // /*! ... */ holds code that runs (MySQL)
    bool bracketIdentifiers = false; // [name] (SQLite)
    bool backtickIdentifiers = false; // `name` (SQLite, MySQL)
};

constexpr LexicalRules kSqlite {.bracketIdentifiers = true, .backtickIdentifiers = true};

constexpr LexicalRules kPostgres {.escapeStringPrefix = true,
                                  .dollarQuotes = true,
                                  .dollarInIdentifiers = true,
                                  .nestedBlockComments = true};
// standard_conforming_strings off: every '...' takes backslash escapes.
constexpr LexicalRules kPostgresLegacyStrings {.backslashInSingleQuotes = true,
                                               .escapeStringPrefix = true,
                                               .dollarQuotes = true,
                                               .dollarInIdentifiers = true,
                                               .nestedBlockComments = true};

constexpr LexicalRules kMysqlDefault {.backslashInSingleQuotes = true,
                                      .backslashInDoubleQuotes = true,
                                      .dollarInIdentifiers = true,
                                      .hashComments = true,
                                      .dashCommentNeedsBlank = true,
                                      .executableComments = true,
                                      .backtickIdentifiers = true};
// ANSI_QUOTES: "..." is a name, which takes no backslash escapes.
constexpr LexicalRules kMysqlAnsiQuotes {.backslashInSingleQuotes = true,
                                         .dollarInIdentifiers = true,
                                         .hashComments = true,
                                         .dashCommentNeedsBlank = true,
                                         .executableComments = true,
                                         .backtickIdentifiers = true};
// NO_BACKSLASH_ESCAPES.
constexpr LexicalRules kMysqlNoBackslash {.dollarInIdentifiers = true,
                                          .hashComments = true,
                                          .dashCommentNeedsBlank = true,
                                          .executableComments = true,
                                          .backtickIdentifiers = true};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

bool isNamePart(char c, const LexicalRules &rules)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || (c == '$' && rules.dollarInIdentifiers);
}

// Reads the text token by token, telling what is quoted or commented from what is not.
class Scanner
{
public:
    Scanner(std::string_view text, const LexicalRules &rules)
        : m_text(text)
        , m_rules(rules)
    {
    }

    bool isSingleStatement()
    {
        bool statementEnded = false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (isBlank(c)) {
                ++m_pos;
            } else if (skipComment()) {
                continue;
            } else if (c == ';') {
                statementEnded = true;
                ++m_pos;
            } else if (statementEnded) {
                return false;
            } else {
                skipToken();
            }
        }
        return true;
    }

private:
    char at(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : '\0'; }

    bool startsWith(std::string_view prefix) const
    {
        return m_text.substr(m_pos, prefix.size()) == prefix;
    }

    // Skips a comment starting here, if one does.
    bool skipComment()
    {
        const char c = m_text[m_pos];
        if (c == '-' && at(m_pos + 1) == '-') {
            const char after = at(m_pos + 2);
            const bool blankAfter =
                m_pos + 2 >= m_text.size() || static_cast<unsigned char>(after) <= ' ';
            if (m_rules.dashCommentNeedsBlank && !blankAfter)
                return false;
            skipLine();
            return true;
        }
        if (c == '#' && m_rules.hashComments) {
            skipLine();
            return true;
        }
        if (c == '/' && at(m_pos + 1) == '*') {
            // Code inside such a comment runs: it is read as code, and its ";" counts.
            if (m_rules.executableComments && (startsWith("/*!") || startsWith("/*M!")))
                return false;
            skipBlockComment();
            return true;
        }
        return false;
    }

    void skipLine()
    {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n')
            ++m_pos;
    }

    void skipBlockComment()
    {
        int depth = 0;
        while (m_pos < m_text.size()) {
            if (startsWith("/*") && (depth == 0 || m_rules.nestedBlockComments)) {
                ++depth;
                m_pos += 2;
            } else if (startsWith("*/")) {
                m_pos += 2;
                if (--depth == 0)
                    return;
            } else {
                ++m_pos;
            }
        }
    }

    void skipToken()
    {
        const char c = m_text[m_pos];
        if (c == '\'') {
            skipQuoted('\'', m_rules.backslashInSingleQuotes);
        } else if (c == '"') {
            skipQuoted('"', m_rules.backslashInDoubleQuotes);
        } else if (c == '`' && m_rules.backtickIdentifiers) {
            skipQuoted('`', false);
        } else if (c == '[' && m_rules.bracketIdentifiers) {
            skipPast(']');
        } else if (c == '$' && m_rules.dollarQuotes && skipDollarQuoted()) {
            return;
        } else if (isNameStart(c)) {
            skipName();
        } else {
            ++m_pos;
        }
    }

    // A quote doubled inside stands for itself; with backslash escapes, so does "\'".
    void skipQuoted(char quote, bool backslashEscapes)
    {
        ++m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\\' && backslashEscapes) {
                m_pos += 2;
            } else if (c == quote && at(m_pos + 1) == quote) {
                m_pos += 2;
            } else if (c == quote) {
                ++m_pos;
                return;
            } else {
                ++m_pos;
            }
        }
    }

    void skipPast(char close)
    {
        const std::size_t end = m_text.find(close, m_pos + 1);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
    }

    // "$tag$ ... $tag$", the tag empty or a name that does not start with a digit ("$1" is a
    // parameter). False, with nothing skipped, when no such quote starts here.
    bool skipDollarQuoted()
    {
        std::size_t end = m_pos + 1;
        if (isNameStart(at(end))) {
            while (end < m_text.size() && isNamePart(m_text[end], m_rules) && m_text[end] != '$')
                ++end;
        }
        if (at(end) != '$')
            return false;
        const std::string_view tag = m_text.substr(m_pos, end + 1 - m_pos);
        const std::size_t close = m_text.find(tag, end + 1);
        m_pos = close == std::string_view::npos ? m_text.size() : close + tag.size();
        return true;
    }

    void skipName()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && isNamePart(m_text[m_pos], m_rules))
            ++m_pos;
        // E'...' is a string with backslash escapes whatever the server's settings.
        const bool escapePrefix = m_pos - start == 1
            && (m_text[start] == 'E' || m_text[start] == 'e') && at(m_pos) == '\'';
        if (escapePrefix && m_rules.escapeStringPrefix)
            skipQuoted('\'', true);
    }

    std::string_view m_text;
    const LexicalRules &m_rules;
    std::size_t m_pos = 0;
};

bool isSingleUnder(std::string_view sql, const LexicalRules &rules)
{
    return Scanner(sql, rules).isSingleStatement();
}

} // namespace

bool isSingleStatement(std::string_view sql, SqlDialect dialect)
{
    const auto sqlite = [&] { return isSingleUnder(sql, kSqlite); };
    const auto postgres = [&] {
        return isSingleUnder(sql, kPostgres) && isSingleUnder(sql, kPostgresLegacyStrings);
    };
    const auto mysql = [&] {
        return isSingleUnder(sql, kMysqlDefault) && isSingleUnder(sql, kMysqlAnsiQuotes)
            && isSingleUnder(sql, kMysqlNoBackslash);
    };
    switch (dialect) {
    case SqlDialect::SQLite:
        return sqlite();
    case SqlDialect::PostgreSQL:
        return postgres();
    case SqlDialect::MySQL:
        return mysql();
    case SqlDialect::Unknown:
        return sqlite() && postgres() && mysql();
    }
    return false;
}

} // namespace vexlin

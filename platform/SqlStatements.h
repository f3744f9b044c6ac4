#pragma once

#include <string_view>

namespace vexlin {

// Whose lexical rules a query text follows.
enum class SqlDialect : unsigned char {
    SQLite,
    PostgreSQL,
    MySQL, // and MariaDB
    Unknown, // a driver whose database may be any of them (ODBC): every reading must agree
};

// True when sql is one statement under the lexical rules of the dialect: every ';' but those at
// its end (followed only by blanks, comments and more ';') lies inside a string literal, a quoted
// identifier, a dollar-quoted string or a comment.
//
// Where the reading depends on a setting of the server (PostgreSQL's standard_conforming_strings,
// MySQL's NO_BACKSLASH_ESCAPES and ANSI_QUOTES decide whether a backslash escapes a quote), the
// text must be one statement under every reading, so that no setting can make a ';' the server
// sees between statements look quoted here. Text the server cannot parse (an unclosed quote) is
// left to the server, which refuses it.
bool isSingleStatement(std::string_view sql, SqlDialect dialect);

} // namespace vexlin

#include "platform/SqlStatements.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace {

using vexlin::SqlDialect;

struct StatementCase
{
    const char *name;
    const char *sql;
    // One statement under the rules of SQLite, PostgreSQL, MySQL, and of a database that may be
    // any of them.
    bool sqlite, postgres, mysql, unknown;
};

using vexlin::test::PrintTo;

const StatementCase kCases[] = {
    {"Plain", "SELECT 1", true, true, true, true},
    {"FinalSemicolons", "SELECT 1 ; ;\n", true, true, true, true},
    {"SecondStatement", "SELECT 1; DELETE FROM t", false, false, false, false},
    {"EmptyThenStatement", "; DELETE FROM t", false, false, false, false},
    {"InString", "SELECT 'a;b'", true, true, true, true},
    {"DoubledQuoteInString", "SELECT 'it''s;' FROM t", true, true, true, true},
    {"InQuotedName", "SELECT \"a;b\" FROM t", true, true, true, true},
    {"LineComment", "SELECT 1 -- ; DELETE FROM t", true, true, true, true},
    {"CommentAfterTheEnd", "SELECT 1; -- done", true, true, true, true},
    {"BlockComment", "SELECT /* ; */ 1", true, true, true, true},
    {"CommentBeforeSecond", "SELECT 1; /* ; */ DELETE FROM t", false, false, false, false},
    // A backslash escapes the quote only where the server reads backslashes in strings: under
    // the other reading the ";" is between statements, so every server that may read it so
    // refuses. SQLite never reads backslashes: for it the string ends at "\'".
    {"BackslashQuote", "SELECT 'a\\'; DELETE FROM t; --'", false, false, false, false},
    {"BackslashQuoteReopened", "SELECT 'a\\' , ' ; DELETE FROM t; --'", true, false, false, false},
    // E'...' always reads backslashes in PostgreSQL: "\'" stays inside.
    {"EscapeString", "SELECT E'a\\';b'", false, true, false, false},
    {"EscapeStringPrefixOfAName", "SELECT nameE'a\\';b'", false, false, false, false},
    {"DollarQuoted", "SELECT $$a;b$$", false, true, false, false},
    {"TaggedDollarQuoted", "SELECT $fn$ a;$$;b $fn$", false, true, false, false},
    // "$1" is a parameter and "a$b$" a name: neither starts a quote.
    {"ParameterIsNoDollarQuote", "SELECT $1; DELETE FROM t; $1", false, false, false, false},
    {"DollarInsideAName", "SELECT a$b$; DELETE FROM t; $b$", false, false, false, false},
    // PostgreSQL's block comments nest: the ";" is still inside the outer one.
    {"NestedComment", "SELECT 1 /* /* */ ; */", false, true, false, false},
    {"HashComment", "SELECT 1 # ; DELETE FROM t", false, false, true, false},
    // For MySQL "--" starts a comment only before a blank.
    {"DashesWithoutBlank", "SELECT 1 --; DELETE FROM t", true, true, false, false},
    {"BacktickName", "SELECT `a;b` FROM t", true, false, true, false},
    {"BracketName", "SELECT [a;b] FROM t", true, false, false, false},
    // Code in MySQL's executable comments runs, so its ";" counts.
    {"ExecutableComment", "SELECT 1 /*! ; DELETE FROM t */", true, true, false, false},
    // An unclosed quote is the server's to refuse; nothing after it is a statement here.
    {"UnclosedQuote", "SELECT 'a;b", true, true, true, true},
};

class SqlStatementsTest : public testing::TestWithParam<StatementCase>
{
};

TEST_P(SqlStatementsTest, SplitsByEachDatabasesRules)
{
    const StatementCase &row = GetParam();
    EXPECT_EQ(vexlin::isSingleStatement(row.sql, SqlDialect::SQLite), row.sqlite);
    EXPECT_EQ(vexlin::isSingleStatement(row.sql, SqlDialect::PostgreSQL), row.postgres);
    EXPECT_EQ(vexlin::isSingleStatement(row.sql, SqlDialect::MySQL), row.mysql);
    EXPECT_EQ(vexlin::isSingleStatement(row.sql, SqlDialect::Unknown), row.unknown);
}

INSTANTIATE_TEST_SUITE_P(Queries, SqlStatementsTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return info.param.name; });

} // namespace

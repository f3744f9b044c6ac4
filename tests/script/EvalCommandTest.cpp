// The eval subcommand of the command-line tool, run as a user runs it.

#include "tests/RunStateCheck.h"
#include "tests/ToolRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

ToolRun RunEval(QStringList arguments)
{
    arguments.prepend(QStringLiteral("eval"));
    return RunTool(arguments);
}

class EvalCommandTest : public TksRunStateFixture
{
protected:
    // GTEST_SKIP returns from SetUp and the test body does not run, so a missing tool shows as
    // skipped, not as failed.
    void SetUp() override
    {
        // The tool is built beside the test programs; a build of the tests alone lacks it.
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    // The file closes when the QFile goes out of scope, so the content is written out before a
    // test hands the path to the tool.
    QString WriteFile(const char *name, const QByteArray &content)
    {
        const QString path = FDir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir FDir;
};

// The member out is the whole standard output in tests that succeed, but only a part of the error
// text in ExpressionErrorsExitWithOne.
struct EvalCase
{
    const char *expression;
    const char *out;
};

// Some results here are easy to break: + with a text joins, 10 / 0 gives 0 and no error, a true
// comparison prints 1, and ROUND(2.5) gives 2, not 3.
TEST_F(EvalCommandTest, PrintsTheTextFormOfTheValue)
{
    const EvalCase cases[] = {
        {"2 + 3 * 4", "14\n"},          {"-2 * 3", "-6\n"},
        {"'abc' + 1", "abc1\n"},        {"10 / 0", "0\n"},
        {"IF(1 > 2, 'a', 'b')", "b\n"}, {"COPY('Hello', 2, 3)", "ell\n"},
        {"ROUND(2.5)", "2\n"},          {"3 > 2", "1\n"},
    };
    for (const EvalCase &c : cases) {
        SCOPED_TRACE(c.expression);
        const ToolRun run = RunEval({QString::fromUtf8(c.expression)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

// A minus sign is accepted at the start, as in -2 * 3 above, but after an operator it leaves that
// operator without an operand. Standard output must stay empty, so an error cannot be taken for a
// value.
TEST_F(EvalCommandTest, ExpressionErrorsExitWithOne)
{
    const EvalCase cases[] = {
        {"2 * -3", "Missing operand in expression"},
        {"(1 + 2", "Unbalanced parentheses in an argument list"},
        {"IF('x', 1, 2)", "'x' is not a valid floating point value"},
        {"NoSuchName", "Undefined symbol: NoSuchName\n"},
        // A dataset's field without the -d that opens the dataset: the error says which to give.
        {"[Sales.Amount]",
         "Undefined symbol: Sales.Amount (no dataset Sales is open: give it "
         "with -d Sales=SOURCE)\n"},
        // An open dataset's misspelt field is only that.
        {"MemDatasetTest.T9", "Undefined symbol: MemDatasetTest.T9\n"},
        // A COUNT of a dataset that is not there says what COUNT needs.
        {"COUNT(Salez)", "\"Salez\" names no dataset"},
    };
    for (const EvalCase &c : cases) {
        SCOPED_TRACE(c.expression);
        const ToolRun run = RunEval({QString::fromUtf8(c.expression)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, testing::HasSubstr(c.out));
    }
}

TEST_F(EvalCommandTest, UsageErrorsExitWithTwo)
{
    // In order: no expression, two expressions, -d without a value, a value without an equals
    // sign, an empty dataset name, a sqlite source without a query, and a dataset with no
    // expression.
    const QStringList usages[] = {
        {},
        {QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("-d")},
        {QStringLiteral("-d"), QStringLiteral("NoEquals"), QStringLiteral("1")},
        {QStringLiteral("-d"), QStringLiteral("=x.csv"), QStringLiteral("1")},
        {QStringLiteral("-d"), QStringLiteral("D=sqlite:file.db"), QStringLiteral("1")},
        {QStringLiteral("-d"), QStringLiteral("D=x.csv")},
    };
    for (const QStringList &arguments : usages) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = RunEval(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, testing::HasSubstr("usage: vexlin eval"));
    }
}

TEST_F(EvalCommandTest, NamesFieldsOfCsvDatasetsAtTheirFirstRecord)
{
    const QString csv = WriteFile("people.csv", "Name,Amount\nAlice,12\nBob,7\n");
    const ToolRun run = RunEval({QStringLiteral("-d"), QStringLiteral("People=") + csv,
                                 QStringLiteral("People.Name + ' has ' + People.Amount")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Alice has 12\n");

    // The expression 1 uses no dataset, yet the run fails: a source given with -d has to open even
    // when nothing reads it. The command line is well formed, hence 1 and not 2.
    const ToolRun missing =
        RunEval({QStringLiteral("-d"), QStringLiteral("X=") + FDir.filePath("missing.csv"),
                 QStringLiteral("1")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, testing::HasSubstr("missing.csv"));
}

// Without -d the names are those of the test application's reports: its table of 31 records.
TEST_F(EvalCommandTest, WithoutDatasetsNamesTheTestRecords)
{
    // The field is named once bare and once in brackets. Record numbers start at 0, so the first
    // record gives Test1 0.
    const EvalCase cases[] = {
        {"MemDatasetTest.T1 + ' / ' + [MemDatasetTest.T2]", "Test1 0 / Test2 0\n"},
        {"COUNT(MemDatasetTest)", "31\n"},
    };
    for (const EvalCase &c : cases) {
        SCOPED_TRACE(c.expression);
        const ToolRun run = RunEval({QString::fromUtf8(c.expression)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(EvalCommandTest, AMissingSqliteFileIsAnErrorAndStaysMissing)
{
    const QString path = FDir.filePath("typo.db");
    const ToolRun run =
        RunEval({QStringLiteral("-d"), QStringLiteral("T=sqlite:") + path + "?query=SELECT 1 AS a",
                 QStringLiteral("T.a")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.empty());
    // SQLite by default creates a database that is not there when it opens one, so a mistyped path
    // could leave a new file behind.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(EvalCommandTest, NamesFieldsOfSqliteQueries)
{
    const QString path = FDir.filePath("data.db");
    {
        // A connection name of its own leaves Qt's default connection alone. The enclosing block
        // matters: db and query must be destroyed before removeDatabase, or Qt warns that the
        // connection is still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("eval-test"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO t VALUES (6, 'y'), (5, 'x')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("eval-test"));
    // The query sorts by a, so the first record is (5, 'x') although (6, 'y') was inserted first;
    // 'x' joined to the text of 5 * 2 prints x10.
    const ToolRun run =
        RunEval({QStringLiteral("-d"),
                 QStringLiteral("T=sqlite:") + path + "?query=SELECT a, b FROM t ORDER BY a",
                 QStringLiteral("T.b + STR(T.a * 2)")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "x10\n");
}

} // namespace

// A read-only transaction does not stop a privileged role from writing files on the server, so a
// read-only source refuses to run as one: each write path is tried as a role that could take it,
// and no file appears. With privileged_role=allow the query runs, and the write is real.

#include "platform/Exception.h"
#include "tests/CaseName.h"
#include "tests/pgsql/PostgresFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using vexlin::test::PrintTo;

struct WritePathCase
{
    const char *name;
    const char *role;
    const char *query; // "@" stands for a folder the server may write in
    const char *why;
};

const WritePathCase kWritePaths[] = {
    {"LoExport", "boss", "SELECT lo_export(4242, '@/lo.txt')", "is a superuser"},
    {"CopyToFile", "filer", "COPY (SELECT 1) TO '@/copy.txt'",
     "is a member of pg_write_server_files"},
    {"CopyToProgram", "runner", "COPY (SELECT 1) TO PROGRAM 'touch @/ran.txt'",
     "is a member of pg_execute_server_program"},
    {"FileWrite", "boss", "SELECT pg_file_write('@/written.txt', 'x', false)", "is a superuser"},
    // Membership is enough: the query may take the role itself.
    {"ThroughASuperuserRole", "deputy",
     "SELECT set_config('role', 'boss', true), lo_export(4242, '@/lo.txt')",
     "may act as the superuser 'boss'"},
    {"GrantedLoExport", "exporter", "SELECT lo_export(4242, '@/lo.txt')", "may call lo_export"},
};

class PostgresRoleCheckTest : public PostgresFixture,
                              public testing::WithParamInterface<WritePathCase>
{
protected:
    static QString Folder() { return PostgresServer().FilePath(QString()); }

    static QString WithFolder(const char *query)
    {
        QString text = QString::fromUtf8(query);
        text.replace(QLatin1Char('@'), QDir::cleanPath(Folder()));
        return text;
    }

    static QStringList WrittenFiles()
    {
        return QDir(Folder()).entryList({"lo.txt", "copy.txt", "ran.txt", "written.txt"},
                                        QDir::Files);
    }
};

TEST_P(PostgresRoleCheckTest, ARoleThatCanWriteServerFilesIsRefused)
{
    const WritePathCase &row = GetParam();
    const ToolRun run =
        Eval(Source(WithFolder(row.query), QString::fromLatin1(row.role)), QStringLiteral("1"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err,
                HasSubstr(std::string("S: The query would run as the role '") + row.role
                          + "', which " + row.why));
    EXPECT_THAT(run.err, HasSubstr("privileged_role=allow"));
    EXPECT_EQ(WrittenFiles(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(WritePaths, PostgresRoleCheckTest, testing::ValuesIn(kWritePaths),
                         [](const auto &info) { return info.param.name; });

// The refusal is what stops the write: allowed, the same read-only query writes the file.
TEST_F(PostgresRoleCheckTest, AllowingThePrivilegedRoleRunsItsQuery)
{
    const QString query = WithFolder("SELECT lo_export(4242, '@/lo.txt') AS written");
    const ToolRun run =
        Eval(Source(query, QStringLiteral("boss"), QStringLiteral("privileged_role=allow&")),
             QStringLiteral("S.written"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(WrittenFiles(), QStringList {"lo.txt"});
    QFile::remove(QDir(Folder()).filePath("lo.txt"));

    const ToolRun wrong = Eval(Source(QStringLiteral("SELECT 1"), QStringLiteral("boss"),
                                      QStringLiteral("privileged_role=yes&")),
                               QStringLiteral("1"));
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_THAT(wrong.err, HasSubstr("privileged_role takes only 'allow'"));
}

TEST_F(PostgresRoleCheckTest, AnUnprivilegedRoleReadsAsBefore)
{
    const auto dataSet = Open("SELECT 'a;b' AS quoted, $$c;d$$ AS dollar -- ; DELETE FROM sales");
    EXPECT_EQ(dataSet->fieldByName("quoted").asString(), "a;b");
    EXPECT_EQ(dataSet->fieldByName("dollar").asString(), "c;d");
    EXPECT_THAT([&] { Open("SELECT 'a;b'; DELETE FROM sales"); },
                testing::ThrowsMessage<vexlin::Exception>(
                    HasSubstr("S: A read-only query is one statement")));
}

} // namespace

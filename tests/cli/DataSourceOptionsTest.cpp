// The -d NAME=SOURCE options shared by the tool's commands: what a SOURCE text means, and the
// datasets a command gets from them.

#include "cli/DataSourceOptions.h"

#include "cli/CliCommand.h"
#include "engine/TksReport.h"
#include "model/TksDBDataSet.h"
#include "platform/Component.h"
#include "platform/CsvDataSet.h"
#include "platform/DataSet.h"
#include "platform/SqlDataSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace vexlin;
using namespace vexlin::cli;
using testing::HasSubstr;

namespace {

QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

DataSourceOptions OptionsFor(const QStringList &arguments)
{
    DataSourceOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        EXPECT_TRUE(options.take(arguments, i)) << arguments[i].toStdString();
    return options;
}

struct SourceCase
{
    const char *text;
    const char *name;
    DataSourceSpec::Kind kind;
    const char *file; // the CSV file or the SQL database
    const char *query;
};

const SourceCase kSourceCases[] = {
    {"Sales=examples/sales.csv", "Sales", DataSourceSpec::Kind::Csv, "examples/sales.csv", ""},
    // Blanks around the name go; the source is taken as written.
    {" Sales =data file.csv", "Sales", DataSourceSpec::Kind::Csv, "data file.csv", ""},
    {"T=sqlite:a.db?query=SELECT a FROM t", "T", DataSourceSpec::Kind::Sql, "a.db",
     "SELECT a FROM t"},
    // The query runs as written: its own "=", "?" and "&" are part of it.
    {"T=sqlite:a.db?query=SELECT a FROM t WHERE b = '?query=x&y'", "T", DataSourceSpec::Kind::Sql,
     "a.db", "SELECT a FROM t WHERE b = '?query=x&y'"},
};

TEST(DataSourceOptionsTest, ReadsEachFormOfSource)
{
    for (const SourceCase &c : kSourceCases) {
        SCOPED_TRACE(c.text);
        const DataSourceBinding binding = parseDataSourceBinding(QString::fromUtf8(c.text));
        EXPECT_EQ(binding.name, c.name);
        EXPECT_EQ(binding.spec.kind, c.kind);
        if (c.kind == DataSourceSpec::Kind::Csv) {
            EXPECT_EQ(binding.spec.csvFile.toStdString(), c.file);
            continue;
        }
        EXPECT_EQ(binding.spec.connection.driver.toStdString(), "QSQLITE");
        EXPECT_EQ(binding.spec.connection.databaseName.toStdString(), c.file);
        EXPECT_EQ(binding.spec.query, c.query);
        // The file is opened read-only, so a mistyped name never creates a database.
        EXPECT_EQ(binding.spec.connection.connectOptions.toStdString(), "QSQLITE_OPEN_READONLY");
    }
}

TEST(DataSourceOptionsTest, MalformedSourcesAreUsageErrors)
{
    const char *const malformed[] = {
        "NoEquals",
        "=x.csv",
        "  =x.csv",
        "D=",
        "D=sqlite:file.db",
        "D=sqlite:?query=SELECT 1",
        "D=sqlite:file.db?query=",
    };
    for (const char *text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseDataSourceBinding(QString::fromUtf8(text)), UsageError);
    }
}

TEST(DataSourceOptionsTest, TakesOnlyTheDashDOptionWithItsValue)
{
    DataSourceOptions options;
    const QStringList arguments = {"report.vxf", "-d", "A=a.csv", "-o", "out.pdf", "-d"};
    qsizetype index = 0;
    EXPECT_FALSE(options.take(arguments, index));
    index = 1;
    EXPECT_TRUE(options.take(arguments, index));
    EXPECT_EQ(index, 2);
    index = 3;
    EXPECT_FALSE(options.take(arguments, index));
    index = 5;
    EXPECT_THAT([&] { options.take(arguments, index); },
                testing::ThrowsMessage<UsageError>(HasSubstr("-d needs NAME=SOURCE")));
    ASSERT_EQ(options.bindings().size(), 1u);
    EXPECT_EQ(options.bindings()[0].name, "A");
}

TEST(DataSourceOptionsTest, ExpressionsSeePlatformDataSetsNamedByTheOption)
{
    QTemporaryDir dir;
    const QString csv = WriteFile(dir, "people.csv", "Name,Amount\nAlice,12\nBob,7\n");
    const DataSourceOptions options = OptionsFor({"-d", "People=" + csv});
    Component owner;
    TksReport &report = options.createReport(owner);
    EXPECT_EQ(report.owner(), &owner);
    options.openDataSets(owner);
    auto *people = dynamic_cast<CsvDataSet *>(owner.findComponent("people"));
    ASSERT_NE(people, nullptr);
    EXPECT_TRUE(people->isActive());
    EXPECT_EQ(people->fieldByName("Name").asString(), "Alice");
}

TEST(DataSourceOptionsTest, ReportsSeeReportDataSetsOverTheirOwnRecords)
{
    QTemporaryDir dir;
    const QString csv = WriteFile(dir, "sales.csv", "Region,Amount\nEast,1\nWest,2\n");
    const DataSourceOptions options = OptionsFor({"-d", "Sales=" + csv});
    Component owner;
    options.openReportDataSets(owner);
    ASSERT_EQ(owner.componentCount(), 1);
    auto *sales = dynamic_cast<TksDBDataSet *>(owner.findComponent("Sales"));
    ASSERT_NE(sales, nullptr);
    ASSERT_NE(sales->DataSet(), nullptr);
    EXPECT_TRUE(sales->DataSet()->isActive());
    EXPECT_EQ(sales->DataSet()->owner(), sales);
    EXPECT_EQ(sales->DataSet()->recordCount(), 2);
}

// A source that fails leaves nothing behind in the owner, and the error names the file.
TEST(DataSourceOptionsTest, ASourceThatCannotOpenLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.csv");
    const DataSourceOptions options = OptionsFor({"-d", "X=" + missing});
    for (const bool reportForm : {false, true}) {
        SCOPED_TRACE(reportForm);
        Component owner;
        const auto open = [&] {
            if (reportForm)
                options.openReportDataSets(owner);
            else
                options.openDataSets(owner);
        };
        EXPECT_THAT(open, testing::ThrowsMessage<std::exception>(HasSubstr("missing.csv")));
        EXPECT_EQ(owner.componentCount(), 0);
    }
}

// Without -d a command works on the test application's report and its 31 records.
TEST(DataSourceOptionsTest, WithoutSourcesTheReportIsTheTestApplicationsOwn)
{
    const DataSourceOptions options;
    Component owner;
    TksReport &report = options.createReport(owner);
    ASSERT_NE(report.owner(), nullptr);
    auto *adaptor = dynamic_cast<TksDBDataSet *>(report.owner()->findComponent("ksDBDataSet1"));
    ASSERT_NE(adaptor, nullptr);
    ASSERT_NE(adaptor->DataSet(), nullptr);
    EXPECT_EQ(adaptor->DataSet()->recordCount(), 31);
}

} // namespace

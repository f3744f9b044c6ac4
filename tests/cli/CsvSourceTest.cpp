// CSV report data as a new user meets it: an empty amount, a short row, a misspelt -d.

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <string>

namespace {

using testing::HasSubstr;
using vexlin::test::PrintTo;

struct CsvCase
{
    const char *name;
    const char *csv; // the data of the grouped example's Sales
    const char *extraSource; // a second -d, or empty
    int exitCode;
    const char *out; // a part of standard output (the dump), or empty
    const char *err; // a part of standard error, or empty for none
};

const CsvCase kCsvCases[] = {
    // The empty amount is no value: 0 in the sum, not "'' is not a valid floating point value".
    {"EmptyNumberIsNoValue", "Region,Customer,Amount\nEast,Alder Books,120.50\nEast,Bob,\n", "", 0,
     "\"name\":\"MemoGroupTotal\",\"x\":", ""},
    {"TooFewFieldsNamesFileLineAndColumn", "Region,Customer,Amount\nEast,Alder Books,1\nEast,Bob\n",
     "", 1, "", "sales.csv: CSV line 3, column 3: 2 fields, but the header has 3"},
    {"TooManyFields", "Region,Customer,Amount\nEast,Bob,1,2\n", "", 1, "",
     "sales.csv: CSV line 2, column 4: 4 fields, but the header has 3"},
    {"StrayQuote", "Region,Customer,Amount\nEast,Bo\"b,1\n", "", 1, "",
     "sales.csv: CSV line 2, column 2: a quote inside an unquoted field"},
    {"UnusedSourceIsWarnedOf", "Region,Customer,Amount\nEast,Bob,1\n", "Sails", 0, "",
     "warning: -d Sails names a dataset that no band, memo or script of the template uses"},
};

class CsvSourceTest : public TksRunStateFixtureWithParam<CsvCase>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }

    QTemporaryDir FDir;
};

TEST_P(CsvSourceTest, SaysWhatAndWhere)
{
    const CsvCase &c = GetParam();
    const QString csv = FDir.filePath("sales.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.csv);
    file.close();
    QStringList arguments {"render", SourcePath("examples/grouped.vxf"), "-d", "Sales=" + csv};
    if (*c.extraSource)
        arguments << "-d" << QString::fromUtf8(c.extraSource) + "=" + csv;
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.out));
    if (*c.err)
        EXPECT_THAT(run.err, HasSubstr(c.err));
    else
        EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Sources, CsvSourceTest, testing::ValuesIn(kCsvCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The group total of a file with an empty amount is the sum of the others.
TEST_F(CsvSourceTest, AnEmptyAmountAddsNothingToTheTotal)
{
    const QString csv = FDir.filePath("sales.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Region,Customer,Amount\nEast,Alder Books,120.50\nEast,Bob,\nEast,Cy,9.50\n");
    file.close();
    const ToolRun run =
        RunTool({"render", SourcePath("examples/grouped.vxf"), "-d", "Sales=" + csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("\"name\":\"MemoGroupTotal\""));
    EXPECT_THAT(run.out, HasSubstr("[\"130.00\"]"));
}

} // namespace

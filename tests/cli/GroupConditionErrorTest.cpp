// A group header's condition that fails, as a user meets it: the error names the band and the page
// and says what is wrong, never nothing, and never blames the view printed last.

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
using testing::Not;
using vexlin::test::PrintTo;

struct ConditionCase
{
    const char *name;
    const char *condition; // the grouped example's group condition instead of [Sales.Region]
    const char *reason; // the last line of the error
};

const ConditionCase kConditionCases[] = {
    // The parser's empty message: the fault found in the condition's text.
    {"UnclosedParenthesis", "[SUM(]",
     "Group condition [SUM(]: \"(\" at character 5 is never closed"},
    {"MissingOperand", "[1 +]", "Group condition [1 +]: Missing operand in expression"},
    {"MisspeltField", "[Sales.Regio]", "Undefined symbol: Sales.Regio"},
};

class GroupConditionErrorTest : public TksRunStateFixtureWithParam<ConditionCase>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }

    QTemporaryDir FDir;
};

TEST_P(GroupConditionErrorTest, NamesTheBandAndThePageAndSaysWhy)
{
    const ConditionCase &c = GetParam();
    QFile example(SourcePath("examples/grouped.vxf"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QByteArray text = example.readAll();
    const QByteArray original = "<Condition Value=\"[Sales.Region]\"/>";
    ASSERT_TRUE(text.contains(original));
    text.replace(original, "<Condition Value=\"" + QByteArray(c.condition) + "\"/>");
    const QString templatePath = FDir.filePath("grouped.vxf");
    QFile changed(templatePath);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write(text);
    changed.close();

    const ToolRun run =
        RunTool({"render", templatePath, "-d", "Sales=" + SourcePath("examples/sales.csv"), "-o",
                 FDir.filePath("out.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Band : GroupHeader1\nPage : Page1\n"));
    EXPECT_THAT(run.err, HasSubstr(c.reason));
    EXPECT_THAT(run.err, Not(HasSubstr("Object : ")));
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath("out.pdf")));
}

INSTANTIATE_TEST_SUITE_P(Conditions, GroupConditionErrorTest, testing::ValuesIn(kConditionCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

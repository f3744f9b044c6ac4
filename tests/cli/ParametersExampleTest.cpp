// examples/parameters.vxf through `vexlin render`, run as a user runs it: its dialog page takes
// its answers from --param, and without them the run stops with an error naming the page.

#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ParametersExampleTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, so no test has to check for the
        // tool itself.
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }

    static ToolRun Render(const QStringList &parameters)
    {
        // The output "-" puts the JSON dump on standard output, which is where Texts expects to
        // find it.
        QStringList arguments {"render", SourcePath("examples/parameters.vxf"),
                               "-d",     "Sales=" + SourcePath("examples/sales.csv"),
                               "-o",     "-"};
        // Each value is passed as one argument without a shell, so the space in "Edit1.Text=Big
        // sales" needs no quoting.
        for (const QString &parameter : parameters)
            arguments << "--param" << parameter;
        return RunTool(arguments);
    }

    // The text of every memo of the dump that has the name, in page order.
    static std::vector<std::string> Texts(const std::string &dump, const QString &name)
    {
        std::vector<std::string> texts;
        // Output that is not valid JSON gives an empty array here, so a broken dump shows up as an
        // empty list in the caller's expectation.
        const QJsonArray pages =
            QJsonDocument::fromJson(QByteArray::fromStdString(dump))["pages"].toArray();
        for (const QJsonValue &page : pages) {
            for (const QJsonValue &view : page["views"].toArray()) {
                // Only the first element of a view's text is taken, so a memo of several lines is
                // compared by its first.
                if (view["name"].toString() == name)
                    texts.push_back(view["text"][0].toString().toStdString());
            }
        }
        return texts;
    }
};

TEST_F(ParametersExampleTest, ParametersReachTheReportsTexts)
{
    const ToolRun run = Render({"Edit1.Text=Big sales", "Edit2.Text=150"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(Texts(run.out, "MemoTitle"), ElementsAre("Big sales"));
    EXPECT_THAT(Texts(run.out, "MemoMinimum"), ElementsAre("Sales of at least 150"));
    // Only the sales at or above the minimum are listed.
    EXPECT_THAT(Texts(run.out, "MemoCustomer"),
                ElementsAre("Dune Outfitters", "Fern Garden Supply", "Juniper Print"));
    // Both lists are in page order, so they pair up by position: Fern Garden Supply has 150.00,
    // exactly the minimum, which shows that the limit is inclusive.
    EXPECT_THAT(Texts(run.out, "MemoAmount"), ElementsAre("310.00", "150.00", "205.75"));
}

TEST_F(ParametersExampleTest, OneParameterAnswersThePageAndTheOthersKeepTheirTemplateValues)
{
    // The control can also be addressed through its dialog page. Edit1 is left unanswered, so the
    // title stays the template's, and of the amounts 310.00, 150.00 and 205.75 only the first
    // reaches 300.
    const ToolRun run = Render({"Dialog1.Edit2.Text=300"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(Texts(run.out, "MemoTitle"), ElementsAre("Sales of the quarter"));
    EXPECT_THAT(Texts(run.out, "MemoCustomer"), ElementsAre("Dune Outfitters"));
}

TEST_F(ParametersExampleTest, WithoutParametersTheDialogIsAnError)
{
    const ToolRun run = Render({});
    EXPECT_EQ(run.exitCode, 1);
    // The message has to be enough to repair the command: it names the page, the form of the
    // option and the properties that can be set.
    EXPECT_THAT(run.err, HasSubstr("Dialog page \"Dialog1\" asks for report parameters"));
    EXPECT_THAT(run.err, HasSubstr("--param NAME.PROPERTY=VALUE"));
    EXPECT_THAT(run.err, HasSubstr("Edit1.Text, Edit2.Text"));
    EXPECT_EQ(run.out, "");
}

TEST_F(ParametersExampleTest, ParameterForNoControlOrMalformedStopsBeforeAnyWork)
{
    const ToolRun unknown = Render({"Edit7.Text=1"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_THAT(unknown.err, HasSubstr("--param Edit7.Text: the template has no dialog control"));
    EXPECT_EQ(unknown.out, "");
    const ToolRun malformed = Render({"Edit1"});
    // A value without the NAME.PROPERTY=VALUE form is a usage error with code 2 and the usage
    // text, whereas the well-formed name above fails with 1 because this template has no such
    // control.
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_THAT(malformed.err, HasSubstr("--param Edit1: expected NAME.PROPERTY=VALUE"));
    EXPECT_THAT(malformed.err, HasSubstr("[--param NAME.PROPERTY=VALUE]..."));
}

} // namespace

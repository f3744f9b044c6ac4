// vexlin render on a template whose band printing re-enters itself without end: the run ends
// with the engine's message and exit 1 (it ended by SIGSEGV before), and writes nothing.

#include "files/TksXMLTemplate.h"
#include "platform/Component.h"
#include "tests/CaseName.h"
#include "tests/HostileTemplates.h"
#include "tests/RunStateCheck.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using vexlin::test::HostileTemplate;
using vexlin::test::PrintTo;

// Builds each hostile template in memory through its row's build function, saves it as XML in a
// temporary folder, then runs the separate tool on that file and checks its exit code, error text
// and what the folder holds afterwards.
class HostileTemplateRenderTest : public TksRunStateFixture,
                                  public testing::WithParamInterface<HostileTemplate>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        // A fatal failure here keeps the test body from running, so no path is built from a folder
        // that was never created.
        ASSERT_TRUE(FDir.isValid());
    }

    QTemporaryDir FDir;
};

TEST_P(HostileTemplateRenderTest, EndsWithTheMessageAndWritesNothing)
{
    const HostileTemplate &row = GetParam();
    const QString path = FDir.filePath("hostile.vxf");
    {
        vexlin::Component owner;
        auto *report = new TksReport(&owner);
        row.build(*report);
        // The file closes at the end of this block, which flushes its buffer; the tool started
        // below would otherwise read an empty or cut template.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SaveXMLTemplateBytes(*report));
    }
    const ToolRun run = RunTool({"render", path, "-o", FDir.filePath("out.pdf")});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr(row.message));
    // Hidden is listed too, so a leftover whose name starts with a dot fails the test as well as
    // out.pdf would.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"hostile.vxf"});
}

// GoogleTest needs these names unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Templates, HostileTemplateRenderTest,
                         testing::ValuesIn(vexlin::test::kHostileTemplates),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

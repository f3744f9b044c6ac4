// Every example and the engine's full test template prepared twice through `vexlin render`:
// with the brackets compiled once per pass, and resolved from their text on every record
// (VEXLIN_SLOW_BRACKETS=1). The prepared pages must be the same bytes.

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

// Runs the tool twice for each template in a table and compares the two prepared .ksp files byte
// for byte. The fixture's Prepared turns the current ReportCase into a command line, runs the tool
// as a child process and returns the bytes it wrote; the one parameterized test calls it once for
// each setting of the environment variable. Both outputs go into the fixture's temporary folder
// under different names, so neither run overwrites the other.
struct ReportCase
{
    const char *name;
    const char *templateFile;
    // A row may give fewer than two; the rest are null pointers, which Prepared skips.
    const char *data[2]; // -d arguments, NAME=file under examples/
};

const ReportCase kReports[] = {
    {"MacReport", "examples/macreport.vxf", {}},
    {"Grouped", "examples/grouped.vxf", {"Sales=sales.csv"}},
    {"MasterDetail", "examples/masterdetail.vxf", {"Customers=customers.csv", "Orders=orders.csv"}},
    {"Invoice", "examples/invoice.vxf", {"Invoice=invoices.csv"}},
    {"Draft", "examples/draft.vxf", {"Invoice=invoices.csv"}},
    {"PriceList", "examples/pricelist.vxf", {"Prices=pricelist.csv"}},
    {"Outline", "examples/outline.vxf", {"Sales=sales.csv"}},
    {"FullTestTemplate", "tests/files/golden/full.vxf", {}},
};

class CompiledBracketsReportsTest : public TksRunStateFixture,
                                    public testing::WithParamInterface<ReportCase>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
        ASSERT_TRUE(FDir.isValid());
    }

    QByteArray Prepared(bool slow)
    {
        const QString out = FDir.filePath(slow ? "slow.ksp" : "compiled.ksp");
        QStringList arguments {"render", SourcePath(GetParam().templateFile), "-o", out};
        for (const char *data : GetParam().data) {
            if (data == nullptr)
                continue;
            const QString given = QString::fromUtf8(data);
            const qsizetype equals = given.indexOf('=');
            // For "Sales=sales.csv" equals is 5: mid(6) gives "examples/sales.csv", and left(6)
            // below keeps "Sales=" with its sign, so only the file part becomes a full path.
            const QByteArray file = "examples/" + given.mid(equals + 1).toUtf8();
            arguments << "-d" << given.left(equals + 1) + SourcePath(file.constData());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set in both runs, so a value inherited from the shell cannot make them take the same
        // path.
        environment.insert("VEXLIN_SLOW_BRACKETS", slow ? "1" : "0");
        const ToolRun run = RunTool(arguments, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << out.toStdString();
        return file.readAll();
    }

    QTemporaryDir FDir;
};

TEST_P(CompiledBracketsReportsTest, PrepareTheSamePagesAsTheSlowPath)
{
    const QByteArray compiled = Prepared(false);
    // Two empty or failed outputs would also be equal, so the comparison needs real content first.
    ASSERT_GT(compiled.size(), 100);
    EXPECT_TRUE(compiled == Prepared(true));
}

INSTANTIATE_TEST_SUITE_P(Reports, CompiledBracketsReportsTest, testing::ValuesIn(kReports),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

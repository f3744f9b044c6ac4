// Text no installed font draws prints as empty boxes: render says so, once per font and script.

#include "tests/CaseName.h"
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

struct GlyphCase
{
    const char *name;
    const char *customers; // the Customer column of the grouped example's rows
    const char *warning; // empty: none at all
};

const GlyphCase kGlyphCases[] = {
    // The set-up installs a CJK family (the dependency check fails without it).
    {"JapaneseIsDrawn", "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E|\xE3\x81\x8B\xE3\x81\xAA",
     ""},
    // Egyptian hieroglyphs, in two rows: one warning, naming the memo and the characters.
    {"HieroglyphsAreWarnedOfOnce", "\xF0\x93\x80\x80 one|\xF0\x93\x80\x81 two",
     "warning: no installed font draws the characters of \"\xF0\x93\x80\x80\xF0\x93\x80\x81\" in "
     "memo MemoCustomer (font Arial); install a font for them"},
};

class MissingGlyphsTest : public testing::TestWithParam<GlyphCase>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }

    QTemporaryDir FDir;
};

TEST_P(MissingGlyphsTest, WarnsOncePerFontAndScript)
{
    const GlyphCase &c = GetParam();
    QByteArray csv = "Region,Customer,Amount\n";
    for (const QByteArray &customer : QByteArray(c.customers).split('|'))
        csv += "East," + customer + ",1\n";
    const QString file = FDir.filePath("sales.csv");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(csv);
    out.close();
    const ToolRun run = RunTool({"render", SourcePath("examples/grouped.vxf"), "-d",
                                 "Sales=" + file, "-o", FDir.filePath("out.json")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (!*c.warning) {
        EXPECT_THAT(run.err, Not(HasSubstr("no installed font")));
        return;
    }
    EXPECT_THAT(run.err, HasSubstr(c.warning));
    const std::string rest = run.err.substr(run.err.find("no installed font") + 1);
    EXPECT_THAT(rest, Not(HasSubstr("no installed font"))) << "warned twice";
}

INSTANTIATE_TEST_SUITE_P(Texts, MissingGlyphsTest, testing::ValuesIn(kGlyphCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Report text may hold anything (an SQL column, a script's CHR(0)): every export is still a file
// its readers take, with what cannot be written as U+FFFD in its place, never a cut or a broken
// document.

#include "export/TksCsvExportFilter.h"
#include "export/TksHtmlExportFilter.h"
#include "export/TksTextExportFilter.h"
#include "export/TksXlsxExportFilter.h"
#include "tests/export/ExportFixture.h"

#include <QXmlStreamReader>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using testing::HasSubstr;
using testing::Not;

const std::string kNul("Ea\0st", 5);
const std::string kLatin1("Caf\xE9");
const std::string kBell("Bell\x07");
const std::string kNonCharacter("Non\xEF\xBF\xBE");
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Well-formed UTF-8 without NUL: what QString reads back to the same bytes.
bool IsCleanUtf8(const QByteArray &bytes)
{
    return !bytes.contains('\0') && QString::fromUtf8(bytes).toUtf8() == bytes;
}

class WellFormedExportsTest : public ExportFixture
{
protected:
    void SetUp() override
    {
        FReport.SetTitle(kNul);
        AddPage(1, {{kNul, "1"}, {kLatin1, kBell}, {kNonCharacter, "2"}});
    }
};

TEST_F(WellFormedExportsTest, AWorkbookIsWellFormedXmlAndKeepsTheWholeText)
{
    if (!RunTool("unzip", {"-v"}))
        GTEST_SKIP() << "unzip is not installed (scripts/setup.sh installs it)";
    const std::string file = Export<TksXlsxExportFilter>("hostile.xlsx");
    for (const char *part : {"xl/worksheets/sheet1.xml", "docProps/core.xml", "xl/workbook.xml"}) {
        SCOPED_TRACE(part);
        const auto xml = RunTool("unzip", {"-p", QString::fromStdString(file), part});
        ASSERT_TRUE(xml.has_value());
        QXmlStreamReader reader(QByteArray::fromStdString(*xml));
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
    // Rows are written as they come, so their texts stand in the sheet itself.
    const auto strings =
        RunTool("unzip", {"-p", QString::fromStdString(file), "xl/worksheets/sheet1.xml"});
    // "Ea" would be the cell cut at its NUL.
    EXPECT_THAT(*strings, HasSubstr(std::string("Ea") + kReplacement + "st"));
    EXPECT_THAT(*strings, HasSubstr(std::string("Caf") + kReplacement));
}

TEST_F(WellFormedExportsTest, TextExportsAreUtf8WithoutNul)
{
    struct TextExport
    {
        const char *name;
        std::string path;
    };

    const TextExport exports[] = {
        {"csv", Export<TksCsvExportFilter>("hostile.csv")},
        {"txt", Export<TksTextExportFilter>("hostile.txt")},
        {"html", Export<TksHtmlExportFilter>("hostile.html")},
    };
    for (const TextExport &row : exports) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = Contents(row.path);
        EXPECT_TRUE(IsCleanUtf8(bytes));
        EXPECT_THAT(bytes.toStdString(), HasSubstr(std::string("Ea") + kReplacement + "st"));
        EXPECT_THAT(bytes.toStdString(), HasSubstr(std::string("Caf") + kReplacement));
        EXPECT_THAT(bytes.toStdString(), Not(HasSubstr("\x07")));
    }
}

} // namespace

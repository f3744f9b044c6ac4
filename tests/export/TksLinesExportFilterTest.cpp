// The text-oriented filters: CSV and the plain-text grid, exact to the byte.
#include "export/TksCsvExportFilter.h"
#include "export/TksTextExportFilter.h"
#include "tests/export/ExportFixture.h"

#include <gmock/gmock.h>

namespace {

class TksLinesExportFilterTest : public ExportFixture
{
};

TEST_F(TksLinesExportFilterTest, CsvHasOneRowPerLineWithTextsAndQuotesWhereNeeded)
{
    AddSampleReport();
    const std::string file = Export<TksCsvExportFilter>("report.csv");
    // The rule's band has no text and gives no row; a memo of two lines is one field.
    EXPECT_EQ(Contents(file).toStdString(),
              "Name,Amount\r\n"
              "Apples,\"1,250.50\"\r\n"
              "\"Pears, ripe\",7\r\n"
              "Page 1\r\n"
              "Name,Amount\r\n"
              "\"Plums \"\"red\"\"\",007\r\n"
              "\"two\r\nlines\"\r\n"
              "Page 2\r\n");
}

TEST_F(TksLinesExportFilterTest, CsvFieldsAreQuotedOnlyWhenTheyMustBe)
{
    const struct
    {
        const char *text;
        const char *field;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"\xC3\xA4pfel", "\xC3\xA4pfel"},
    };

    for (const auto &c : cases)
        EXPECT_EQ(TksCsvExportFilter::Field(c.text), c.field) << c.text;
}

TEST_F(TksLinesExportFilterTest, CsvOfSomeBandKindsOnly)
{
    AddSampleReport();
    FReport.OnExportFilterSetup = [](TksExportFilter *filter) {
        filter->FBandKinds = TksBandKinds::None();
        filter->FBandKinds.Include(btMasterData);
    };
    const std::string file = Export<TksCsvExportFilter>("data.csv");
    EXPECT_EQ(Contents(file).toStdString(),
              "Apples,\"1,250.50\"\r\n"
              "\"Pears, ripe\",7\r\n"
              "\"Plums \"\"red\"\"\",007\r\n"
              "\"two\r\nlines\"\r\n");
}

// Ten columns to the inch: x 40 is column 4, x 300 column 33, and the amounts' width of 100
// pixels ends in column 44, where they end right-aligned.
TEST_F(TksLinesExportFilterTest, TextLaysTheLinesOutOnAGridByX)
{
    AddSampleReport();
    const std::string file = Export<TksTextExportFilter>("report.txt");
    // One text line: each text from its column on.
    const auto row = [](std::vector<std::pair<int, std::string>> texts) {
        std::string line;
        for (const auto &[column, text] : texts)
            line += std::string(size_t(column) - line.size(), ' ') + text;
        return line + "\n";
    };
    const std::string expected = row({{4, "Name"}, {38, "Amount"}})
        + row({{4, "Apples"}, {36, "1,250.50"}}) + row({{4, "Pears, ripe"}, {43, "7"}})
        + "\n" // the rule's band
        + row({{4, "Page 1"}}) + "\f\n" // the next page
        + row({{4, "Name"}, {38, "Amount"}}) + row({{4, "Plums \"red\""}, {41, "007"}})
        + row({{4, "two"}}) + row({{4, "lines"}}) + "\n" + row({{4, "Page 2"}});
    EXPECT_EQ(Contents(file).toStdString(), expected);
}

// A centred memo from x 40 to 240 spans columns 4 to 26: "mid" starts half its spare room in.
TEST_F(TksLinesExportFilterTest, TextCentresAsTheMemoDoes)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    Memo(*page, btMasterData, 40, 40, {"mid"}).SetAlignment(taCenter);
    Band(*page, 0);
    Store(std::move(page));
    const std::string file = Export<TksTextExportFilter>("centred.txt");
    EXPECT_EQ(Contents(file).toStdString(), std::string(4 + (22 - 3) / 2, ' ') + "mid\n");
}

// Memos stacked in one band print one below the other, not run together on one line: a memo
// shares the row of those it starts above the bottom of, a memo of two lines takes two, and an
// empty memo none.
TEST_F(TksLinesExportFilterTest, TextPutsMemosStackedInABandOnRowsOfTheirOwn)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    Memo(*page, btReportTitle, 40, 40, {"East"});
    Memo(*page, btReportTitle, 40, 70, {"Sales of at least 100"});
    Memo(*page, btReportTitle, 300, 45, {"right"});
    Memo(*page, btReportTitle, 300, 70, {"two", "lines"});
    Memo(*page, btReportTitle, 40, 120, {"below"});
    Memo(*page, btReportTitle, 40, 150, {}); // prints no line, so it adds none
    Memo(*page, btReportTitle, 40, 180, {"last"});
    Band(*page, 0);
    Store(std::move(page));
    const std::string file = Export<TksTextExportFilter>("stacked.txt");
    const auto row = [](std::string text, int column) {
        return text + std::string(size_t(column) - text.size(), ' ');
    };
    EXPECT_EQ(Contents(file).toStdString(),
              row("    East", 33) + "right\n" + row("    Sales of at least 100", 33) + "two\n"
                  + row("", 33) + "lines\n" + "    below\n" + "    last\n");
}

TEST_F(TksLinesExportFilterTest, TextNeverWritesOneTextOverAnother)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    // Two texts at the same x and one that begins inside the first.
    Memo(*page, btMasterData, 40, 40, {"first"});
    Memo(*page, btMasterData, 40, 40, {"second"});
    Memo(*page, btMasterData, 60, 40, {"third"});
    Band(*page, 0);
    Store(std::move(page));
    const std::string file = Export<TksTextExportFilter>("overlap.txt");
    EXPECT_EQ(Contents(file).toStdString(), "    first second third\n");
}

// A memo's lines are wrapped again to its width on the grid: a proportional font fits more
// characters into 100 pixels (11 columns) than 11 ("lilli lilli lilli" is one printed line). The
// amount beside it stays in its own columns, right-aligned to column 44, instead of being pushed
// past the long line; a word longer than the width breaks where the width ends.
TEST_F(TksLinesExportFilterTest, TextWrapsEachMemoToItsOwnColumns)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    Memo(*page, btMasterData, 40, 40, {"lilli lilli lilli", "illillillillill"}, 100);
    Memo(*page, btMasterData, 300, 40, {"12.50"}, 100).SetAlignment(taRightJustify);
    Band(*page, 0);
    Store(std::move(page));
    const std::string file = Export<TksTextExportFilter>("wrapped.txt");
    EXPECT_EQ(Contents(file).toStdString(),
              "    lilli lilli" + std::string(24, ' ') + "12.50\n" + "    lilli\n"
                  + "    illillillil\n" + "    lill\n");
}

// The columns of a labels page are printed band after band at the same height: they stand side
// by side on the page and in the text.
TEST_F(TksLinesExportFilterTest, TextPutsBandsSideBySideOnTheSameLines)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    Memo(*page, btMasterData, 40, 40, {"Ada Lovelace", "London"});
    Band(*page, 0);
    Memo(*page, btMasterData, 400, 40, {"Alan Turing", "Wilmslow"});
    Band(*page, 1);
    Memo(*page, btMasterData, 40, 90, {"Grace Hopper"});
    Band(*page, 2);
    Store(std::move(page));
    const std::string file = Export<TksTextExportFilter>("labels.txt");
    const auto row = [](std::string text, int column) {
        return text + std::string(size_t(column) - text.size(), ' ');
    };
    EXPECT_EQ(Contents(file).toStdString(),
              row("    Ada Lovelace", 44) + "Alan Turing\n" + row("    London", 44) + "Wilmslow\n"
                  + "    Grace Hopper\n");
}

} // namespace

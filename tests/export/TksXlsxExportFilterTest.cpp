#include "export/TksXlsxExportFilter.h"

#include "export/TksCsvExportFilter.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/export/ExportFixture.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <map>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;

// A cell as the sheet holds it: its reference ("B2"), whether it is a number, and its text.
struct Cell
{
    std::string ref;
    bool number;
    std::string text;

    friend bool operator==(const Cell &, const Cell &) = default;

    friend void PrintTo(const Cell &c, std::ostream *os)
    {
        *os << c.ref << (c.number ? "=" : ":") << c.text;
    }
};

// The cells of a worksheet of the workbook (a zip of XML parts), in document order.
std::vector<Cell> CellsOf(const std::string &workbook, int sheet = 1)
{
    const auto xml = [&](const std::string &part) -> std::string {
        auto out = RunTool("unzip",
                           {"-p", QString::fromStdString(workbook), QString::fromStdString(part)});
        return out ? *out : std::string();
    };
    // Strings are kept in one shared table, cells refer to them by index.
    std::vector<std::string> shared;
    QXmlStreamReader strings(QByteArray::fromStdString(xml("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared.push_back(strings.readElementText().toStdString());
    }
    std::vector<Cell> cells;
    QXmlStreamReader reader(
        QByteArray::fromStdString(xml("xl/worksheets/sheet" + std::to_string(sheet) + ".xml")));
    Cell cell;
    std::string type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"c") {
            cell = Cell {reader.attributes().value("r").toString().toStdString(), false, ""};
            type = reader.attributes().value("t").toString().toStdString();
        } else if (reader.isStartElement() && (reader.name() == u"v" || reader.name() == u"t")) {
            const std::string value = reader.readElementText().toStdString();
            if (type == "s")
                cell.text = shared.at(std::stoul(value));
            else
                cell.text = value;
            cell.number = type.empty() || type == "n";
        } else if (reader.isEndElement() && reader.name() == u"c") {
            cells.push_back(cell);
        }
    }
    return cells;
}

class TksXlsxExportFilterTest : public ExportFixture
{
protected:
    void SetUp() override
    {
        if (!RunTool("unzip", {"-v"}))
            GTEST_SKIP() << "unzip is not installed (scripts/setup.sh installs it)";
    }
};

// The report's title names the sheet.
TEST_F(TksXlsxExportFilterTest, TheSheetIsNamedAfterTheTitle)
{
    AddSampleReport();
    FReport.SetTitle("Fruit: 2024/25");
    const std::string file = Export<TksXlsxExportFilter>("report.xlsx");
    const auto workbook = RunTool("unzip", {"-p", QString::fromStdString(file), "xl/workbook.xml"});
    ASSERT_TRUE(workbook);
    EXPECT_THAT(*workbook, testing::HasSubstr("<sheet name=\"Fruit_ 2024_25\""));
}

// A data export is the rows and one header: the second page's header and every footer go.
TEST_F(TksXlsxExportFilterTest, DataOnlyKeepsTheFirstHeaderAndNoFooter)
{
    AddSampleReport();
    FReport.OnExportFilterSetup = [](TksExportFilter *filter) {
        static_cast<TksLinesExportFilter *>(filter)->FDataOnly = true;
    };
    const std::string file = Export<TksXlsxExportFilter>("report.xlsx");
    EXPECT_THAT(CellsOf(file),
                ElementsAre(Cell {"A1", false, "Name"}, Cell {"B1", false, "Amount"},
                            Cell {"A2", false, "Apples"}, Cell {"B2", true, "1250.5"},
                            Cell {"A3", false, "Pears, ripe"}, Cell {"B3", true, "7"},
                            Cell {"A4", false, "Plums \"red\""}, Cell {"B4", false, "007"},
                            Cell {"A5", false, "two\nlines"}));
    const std::string csv = Export<TksCsvExportFilter>("report.csv");
    EXPECT_EQ(
        Contents(csv).toStdString(),
        "Name,Amount\r\nApples,\"1,250.50\"\r\n\"Pears, ripe\",7\r\n\"Plums \"\"red\"\"\",007\r\n"
        "\"two\r\nlines\"\r\n");
}

TEST_F(TksXlsxExportFilterTest, OneRowPerLineOneCellPerTextNumbersAsNumbers)
{
    AddSampleReport();
    FReport.SetTitle("Fruit");
    const std::string file = Export<TksXlsxExportFilter>("report.xlsx");
    EXPECT_THAT(CellsOf(file),
                ElementsAre(Cell {"A1", false, "Name"}, Cell {"B1", false, "Amount"},
                            Cell {"A2", false, "Apples"}, Cell {"B2", true, "1250.5"},
                            Cell {"A3", false, "Pears, ripe"}, Cell {"B3", true, "7"},
                            Cell {"A4", false, "Page 1"}, Cell {"A5", false, "Name"},
                            Cell {"B5", false, "Amount"}, Cell {"A6", false, "Plums \"red\""},
                            // A leading zero makes a code, not a number.
                            Cell {"B6", false, "007"}, Cell {"A7", false, "two\nlines"},
                            Cell {"A8", false, "Page 2"}));
    // Numbers show as the report showed them: "1,250.50" keeps its grouping and its two places.
    const auto styles = RunTool("unzip", {"-p", QString::fromStdString(file), "xl/styles.xml"});
    ASSERT_TRUE(styles);
    EXPECT_THAT(*styles, testing::HasSubstr("formatCode=\"#,##0.00\""));
    const auto core = RunTool("unzip", {"-p", QString::fromStdString(file), "docProps/core.xml"});
    ASSERT_TRUE(core);
    EXPECT_THAT(*core, testing::HasSubstr("<dc:title>Fruit</dc:title>"));
    // The columns are as wide as the first page's longest texts ("Pears, ripe", "1,250.50") and
    // two characters more, eight at least; the width holds the padding of the default font.
    const auto sheet =
        RunTool("unzip", {"-p", QString::fromStdString(file), "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(sheet);
    EXPECT_THAT(*sheet, testing::ContainsRegex("<col min=\"1\" max=\"1\" width=\"13\\.[0-9]+\""));
    EXPECT_THAT(*sheet, testing::ContainsRegex("<col min=\"2\" max=\"2\" width=\"10\\.[0-9]+\""));
    // The memo of two lines wraps in its cell, so both lines show: its cell's style (the index
    // into the workbook's cell formats) is one that wraps text.
    const QRegularExpressionMatch styled =
        QRegularExpression(QStringLiteral("<c r=\"A7\" s=\"([0-9]+)\""))
            .match(QString::fromStdString(*sheet));
    ASSERT_TRUE(styled.hasMatch()) << *sheet;
    const QString cellFormats = QRegularExpression(QStringLiteral("<cellXfs[^>]*>(.*)</cellXfs>"))
                                    .match(QString::fromStdString(*styles))
                                    .captured(1);
    const QStringList formats = cellFormats.split(QStringLiteral("<xf "), Qt::SkipEmptyParts);
    const qsizetype index = styled.captured(1).toInt();
    ASSERT_LT(index, formats.size()) << *styles;
    EXPECT_TRUE(formats[index].contains(QStringLiteral("wrapText=\"1\"")))
        << formats[index].toStdString();
}

struct NumberCase
{
    const char *text;
    std::optional<double> number;
    int decimals = 0;
    bool grouped = false;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.text;
}

const NumberCase kNumberCases[] = {
    {"7", 7},
    {"-12.5", -12.5, 1},
    {"1,250.50", 1250.5, 2, true},
    {"1,234,567", 1234567, 0, true},
    {" 42 ", 42},
    {"0", 0},
    {"0.25", 0.25, 2},
    {"007", std::nullopt},
    {"12,34", std::nullopt},
    {",123", std::nullopt},
    {"1234,567", std::nullopt},
    {"1.", std::nullopt},
    {".5", std::nullopt},
    {"1e5", std::nullopt},
    {"12 EUR", std::nullopt},
    {"-", std::nullopt},
    {"", std::nullopt},
    {"Name 5", std::nullopt},
    // A spreadsheet keeps 15 significant digits; an identifier of more stays its text.
    {"123456789012345", 123456789012345.0},
    {"12345678901234567890", std::nullopt},
    {"1234567890123456", std::nullopt},
    {"-1,234,567,890,123.456", std::nullopt},
    // Leading zeros of a fraction are not significant.
    {"0.000123456789012345", 0.000123456789012345, 18},
};

class TksXlsxNumberTest : public TksRunStateFixtureWithParam<NumberCase>
{
};

TEST_P(TksXlsxNumberTest, ReadsTheEnginesNumberFormat)
{
    const auto number = TksXlsxExportFilter::NumberOf(GetParam().text, '.', ',');
    ASSERT_EQ(number.has_value(), GetParam().number.has_value());
    if (!number)
        return;
    EXPECT_EQ(number->Value, *GetParam().number);
    EXPECT_EQ(number->Decimals, GetParam().decimals);
    EXPECT_EQ(number->Grouped, GetParam().grouped);
}

INSTANTIATE_TEST_SUITE_P(Texts, TksXlsxNumberTest, testing::ValuesIn(kNumberCases));

struct SheetNameCase
{
    const char *name;
    const char *title;
    int sheet;
    const char *expected;
};

const SheetNameCase kSheetNameCases[] = {
    {"Title", "Sales by region", 1, "Sales by region"},
    {"NoTitle", "", 1, "Sheet1"},
    {"SecondSheetWithoutTitle", "  ", 2, "Sheet2"},
    {"ForbiddenCharacters", "Q1/Q2: [net] *sales*?\\", 1, "Q1_Q2_ _net_ _sales___"},
    {"ApostrophesAtTheEnds", "'quoted'", 1, "quoted"},
    {"Reserved", "history", 1, "Sheet1"},
    // 31 characters at most, counted as characters, not bytes.
    {"Long", "A report title that is much longer than a sheet allows", 1,
     "A report title that is much lon"},
    {"LongSecondSheet", "A report title that is much longer than a sheet allows", 2,
     "A report title that is much (2)"},
    {"Accented", "\xC3\xA9t\xC3\xA9 2024 \xE2\x80\x94 r\xC3\xA9sultats des ventes", 1,
     "\xC3\xA9t\xC3\xA9 2024 \xE2\x80\x94 r\xC3\xA9sultats des ventes"},
};

TEST(TksXlsxSheetNameTest, FollowsTheSpreadsheetsRules)
{
    for (const SheetNameCase &c : kSheetNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TksXlsxExportFilter::SheetName(c.title, c.sheet), c.expected);
    }
}

TEST(TksXlsxNumberSeparatorsTest, FollowsTheGivenSeparators)
{
    const auto number = TksXlsxExportFilter::NumberOf("1.250,5", ',', '.');
    ASSERT_TRUE(number);
    EXPECT_EQ(number->Value, 1250.5);
    EXPECT_FALSE(TksXlsxExportFilter::NumberOf("1,250.5", ',', '.'));
}

} // namespace

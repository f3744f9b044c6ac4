#include "export/TksXlsxExportFilter.h"

#include "tests/export/ExportFixture.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <map>

namespace {

using testing::ElementsAre;
using testing::Optional;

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
    const auto core = RunTool("unzip", {"-p", QString::fromStdString(file), "docProps/core.xml"});
    ASSERT_TRUE(core);
    EXPECT_THAT(*core, testing::HasSubstr("<dc:title>Fruit</dc:title>"));
    // The columns are as wide as the first page's texts: 200 and 100 report pixels.
    const auto sheet =
        RunTool("unzip", {"-p", QString::fromStdString(file), "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(sheet);
    EXPECT_THAT(*sheet, testing::ContainsRegex("<col min=\"1\" max=\"1\" width=\"[0-9.]+\""));
}

struct NumberCase
{
    const char *text;
    std::optional<double> number;
};

const NumberCase kNumberCases[] = {
    {"7", 7},
    {"-12.5", -12.5},
    {"1,250.50", 1250.5},
    {"1,234,567", 1234567},
    {" 42 ", 42},
    {"0", 0},
    {"0.25", 0.25},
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
};

class TksXlsxNumberTest : public testing::TestWithParam<NumberCase>
{
};

TEST_P(TksXlsxNumberTest, ReadsTheEnginesNumberFormat)
{
    const std::optional<double> number = TksXlsxExportFilter::NumberOf(GetParam().text, '.', ',');
    if (GetParam().number)
        EXPECT_THAT(number, Optional(*GetParam().number));
    else
        EXPECT_EQ(number, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Texts, TksXlsxNumberTest, testing::ValuesIn(kNumberCases));

TEST(TksXlsxNumberSeparatorsTest, FollowsTheGivenSeparators)
{
    EXPECT_THAT(TksXlsxExportFilter::NumberOf("1.250,5", ',', '.'), Optional(1250.5));
    EXPECT_EQ(TksXlsxExportFilter::NumberOf("1,250.5", ',', '.'), std::nullopt);
}

} // namespace

#include "export/TksXlsxExportFilter.h"

#include "export/TksCsvExportFilter.h"
#include "platform/Variant.h"
#include "script/TksDisplayFormat.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/export/ExportFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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

// A part of the workbook (a zip of XML parts), empty when it is missing.
std::string Part(const std::string &workbook, const std::string &part)
{
    auto out =
        RunTool("unzip", {"-p", QString::fromStdString(workbook), QString::fromStdString(part)});
    return out ? *out : std::string();
}

// A cell's text as a spreadsheet reads it: "_xHHHH_" stands for the character U+HHHH.
std::string DecodedCellText(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype at = 0;
    for (auto match = escape.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        decoded += text.mid(at, found.capturedStart() - at);
        decoded += QChar(char16_t(found.captured(1).toUShort(nullptr, 16)));
        at = found.capturedEnd();
    }
    decoded += text.mid(at);
    return decoded.toStdString();
}

// The cells of a worksheet of the workbook, in document order.
std::vector<Cell> CellsOf(const std::string &workbook, int sheet = 1)
{
    // Strings may be kept in one shared table, cells then refer to them by index.
    std::vector<std::string> shared;
    QXmlStreamReader strings(QByteArray::fromStdString(Part(workbook, "xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared.push_back(DecodedCellText(strings.readElementText()));
    }
    std::vector<Cell> cells;
    QXmlStreamReader reader(QByteArray::fromStdString(
        Part(workbook, "xl/worksheets/sheet" + std::to_string(sheet) + ".xml")));
    Cell cell;
    std::string type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"c") {
            cell = Cell {reader.attributes().value("r").toString().toStdString(), false, ""};
            type = reader.attributes().value("t").toString().toStdString();
        } else if (reader.isStartElement() && (reader.name() == u"v" || reader.name() == u"t")) {
            const QString value = reader.readElementText();
            if (type == "s")
                cell.text = shared.at(std::stoul(value.toStdString()));
            else if (type == "inlineStr")
                cell.text = DecodedCellText(value);
            else
                cell.text = value.toStdString();
            cell.number = type.empty() || type == "n";
        } else if (reader.isEndElement() && reader.name() == u"c") {
            cells.push_back(cell);
        }
    }
    return cells;
}

// How a cell looks, from its style in the style sheet: the number format's code ("" for the
// general format) and the font's style as "b", "i", "u" letters.
struct CellLook
{
    std::string format;
    std::string font;
};

// The look of every styled cell of the first sheet, by reference.
std::map<std::string, CellLook> LooksOf(const std::string &workbook)
{
    QXmlStreamReader styles(QByteArray::fromStdString(Part(workbook, "xl/styles.xml")));
    std::map<int, std::string> formatCodes;
    std::vector<std::string> fonts;
    std::vector<CellLook> looks;
    bool inCellFormats = false;
    while (!styles.atEnd()) {
        styles.readNext();
        const auto attribute = [&](const char *name) {
            return styles.attributes().value(QString::fromLatin1(name)).toString();
        };
        if (styles.isStartElement() && styles.name() == u"numFmt")
            formatCodes[attribute("numFmtId").toInt()] = attribute("formatCode").toStdString();
        else if (styles.isStartElement() && styles.name() == u"font")
            fonts.emplace_back();
        else if (styles.isStartElement()
                 && (styles.name() == u"b" || styles.name() == u"i" || styles.name() == u"u"))
            fonts.back() += styles.name().toString().toStdString();
        else if (styles.isStartElement() && styles.name() == u"cellXfs")
            inCellFormats = true;
        else if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellFormats = false;
        else if (inCellFormats && styles.isStartElement() && styles.name() == u"xf")
            looks.push_back({formatCodes[attribute("numFmtId").toInt()],
                             fonts.at(std::size_t(attribute("fontId").toInt()))});
    }
    std::map<std::string, CellLook> byCell;
    QXmlStreamReader sheet(QByteArray::fromStdString(Part(workbook, "xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != u"c")
            continue;
        const int style = sheet.attributes().value(QStringLiteral("s")).toInt();
        byCell[sheet.attributes().value(QStringLiteral("r")).toString().toStdString()] =
            looks.at(std::size_t(style));
    }
    return byCell;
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

// A number as the report printed it, and what the cell stores and shows for it.
struct StoredNumberCase
{
    const char *name;
    std::string text; // the memo's text
    bool number; // stored as a number (else as this text)
    std::string stored; // the cell's value
    const char *format; // its number format, "" for the general one
};

std::string Printed(const vexlin::Variant &value, int category, int subFormat, int places)
{
    return FormatValueText(value, MakeFormatCode(category, subFormat, places, '.'), "");
}

std::vector<StoredNumberCase> StoredNumberCases()
{
    const std::string date = Printed(vexlin::Variant::FromDateTime(45657), fcDate, 1, 0);
    return {
        // The double nearest to 819.19 written with 16 digits is 819.1900000000001.
        {"BinaryNoise", "819.19", true, "819.19", "0.00"},
        // 0.1 + 0.2 is 0.30000000000000004; printed with two places it is 0.30 and stores 0.3.
        {"SumPrintedWithTwoPlaces", Printed(vexlin::Variant(0.1 + 0.2), fcNumber, 1, 2), true,
         "0.3", "0.00"},
        {"GroupedWithPlaces", Printed(vexlin::Variant(1234567.891), fcNumber, 3, 2), true,
         "1234567.89", "#,##0.00"},
        {"Negative", "-12.5", true, "-12.5", "0.0"},
        {"NegativeFraction", Printed(vexlin::Variant(-0.05), fcNumber, 1, 2), true, "-0.05",
         "0.00"},
        {"Integer", "42", true, "42", "0"},
        {"FifteenDigits", "123456789012345", true, "123456789012345", "0"},
        // Places beyond 15 show nothing more: the format stops at 15.
        {"SmallFraction", "0.000123456789012345", true, "0.000123456789012345",
         "0.000000000000000"},
        // The shortest text that reads back as 10^-15 is in exponent form.
        {"TinyFraction", "0.000000000000001", true, "1e-15", "0.000000000000000"},
        // Every digit of the integer part counts: as a number it would show as 1E+20.
        {"TwentyOneDigitRound", "100,000,000,000,000,000,000", false, "100,000,000,000,000,000,000",
         ""},
        // More than 15 significant digits would lose the last ones: identifiers stay text.
        {"TwentyDigitIdentifier", "12345678901234567890", false, "12345678901234567890", ""},
        {"SixteenDigits", "1234567890123456", false, "1234567890123456", ""},
        // A date as the report prints it stays its text: its separators make no number.
        {"Date", date, false, date, ""},
        {"IsoDate", "2024-12-31", false, "2024-12-31", ""},
    };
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

// Each number of the report is stored as the value it printed, in the shortest text that reads
// back as that value, and shown with the places and grouping it printed with.
TEST_F(TksXlsxExportFilterTest, StoresNumbersAsTheReportPrintedThem)
{
    const std::vector<StoredNumberCase> cases = StoredNumberCases();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const StoredNumberCase &c : cases)
        rows.emplace_back(c.name, c.text);
    AddPage(1, rows);
    const std::string file = Export<TksXlsxExportFilter>("numbers.xlsx");
    const std::vector<Cell> cells = CellsOf(file);
    const std::map<std::string, CellLook> looks = LooksOf(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const StoredNumberCase &c = cases[i];
        SCOPED_TRACE(c.name + (" \"" + c.text + "\""));
        // Row 1 is the page header: case i is row i + 2.
        const std::string ref = "B" + std::to_string(i + 2);
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [&](const Cell &found) { return found.ref == ref; });
        ASSERT_NE(cell, cells.end());
        EXPECT_EQ(cell->number, c.number);
        EXPECT_EQ(cell->text, c.stored);
        const auto look = looks.find(ref);
        EXPECT_EQ(look == looks.end() ? std::string("?") : look->second.format, c.format);
    }
}

// Texts come back letter for letter: markup characters, white space at the ends, a lone
// carriage return, and what a spreadsheet would otherwise read as an escaped character.
TEST_F(TksXlsxExportFilterTest, TextsReadBackAsTheyWere)
{
    const std::vector<std::string> texts = {"<b> & \"quoted\" 'single'",
                                            "  padded  ",
                                            "tab\there",
                                            "car\rriage",
                                            "_x0041_ is not A",
                                            "snake_case_x",
                                            "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"};
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string &text : texts)
        rows.emplace_back(text, "");
    AddPage(1, rows);
    const std::string file = Export<TksXlsxExportFilter>("texts.xlsx");
    std::vector<std::string> read;
    for (const Cell &cell : CellsOf(file)) {
        if (cell.ref.front() == 'A' && cell.ref != "A1" && cell.text.rfind("Page ", 0) != 0)
            read.push_back(cell.text);
    }
    EXPECT_EQ(read, texts);
    // A reader drops white space at the ends of an element unless the element keeps it.
    EXPECT_THAT(Part(file, "xl/worksheets/sheet1.xml"),
                testing::HasSubstr("<t xml:space=\"preserve\">  padded  </t>"));
}

// Bold, italic and underlined memos keep their style in their cells' font.
TEST_F(TksXlsxExportFilterTest, CellsTakeTheMemosFontStyle)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    const int first = page->ObjectCount();
    Memo(*page, btMasterData, 40, 40, {"bold"}).Font.Style = fsBold;
    Memo(*page, btMasterData, 250, 40, {"12.5"}).Font.Style = fsItalic | fsUnderline;
    Memo(*page, btMasterData, 450, 40, {"plain"});
    Band(*page, first);
    Store(std::move(page));
    const std::map<std::string, CellLook> looks = LooksOf(Export<TksXlsxExportFilter>("f.xlsx"));
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks.at("A1").font, "b");
    EXPECT_EQ(looks.at("B1").font, "iu");
    EXPECT_EQ(looks.at("B1").format, "0.0");
    EXPECT_EQ(looks.at("C1").font, "");
}

// Past a worksheet's rows the report goes on in the next sheet, named after the title with its
// number, with the same column widths.
TEST_F(TksXlsxExportFilterTest, ALongReportGoesOnInTheNextSheet)
{
    AddSampleReport();
    FReport.SetTitle("Fruit");
    FReport.OnExportFilterSetup = [](TksExportFilter *filter) {
        static_cast<TksXlsxExportFilter *>(filter)->FRowsPerSheet = 5;
    };
    const std::string file = Export<TksXlsxExportFilter>("long.xlsx");
    EXPECT_THAT(CellsOf(file, 1).back(), (Cell {"B5", false, "Amount"}));
    EXPECT_THAT(CellsOf(file, 2),
                ElementsAre(Cell {"A1", false, "Plums \"red\""}, Cell {"B1", false, "007"},
                            Cell {"A2", false, "two\nlines"}, Cell {"A3", false, "Page 2"}));
    EXPECT_THAT(
        Part(file, "xl/workbook.xml"),
        testing::ContainsRegex("<sheet name=\"Fruit\" [^>]*/><sheet name=\"Fruit \\(2\\)\""));
    const std::string second = Part(file, "xl/worksheets/sheet2.xml");
    EXPECT_THAT(second, testing::ContainsRegex("<col min=\"1\" max=\"1\" width=\"13\\.[0-9]+\""));
    // Only the first sheet is the one a spreadsheet opens on.
    EXPECT_THAT(Part(file, "xl/worksheets/sheet1.xml"), testing::HasSubstr("tabSelected=\"1\""));
    EXPECT_THAT(second, testing::Not(testing::HasSubstr("tabSelected")));
}

// With a fixed creation time (as batch runs give) the same pages give the same bytes; the time
// is the workbook's, in its properties and on its zip entries.
TEST_F(TksXlsxExportFilterTest, TheSameCreationTimeGivesTheSameBytes)
{
    AddSampleReport();
    std::int64_t time = 1700000000;
    FReport.OnExportFilterSetup = [&time](TksExportFilter *filter) {
        filter->FCreationTime = time;
    };
    const std::string first = Export<TksXlsxExportFilter>("first.xlsx");
    const std::string again = Export<TksXlsxExportFilter>("again.xlsx");
    time += 3600;
    const std::string later = Export<TksXlsxExportFilter>("later.xlsx");
    EXPECT_EQ(Contents(first), Contents(again));
    EXPECT_NE(Contents(first), Contents(later));
    EXPECT_THAT(Part(first, "docProps/core.xml"),
                testing::HasSubstr(">2023-11-14T22:13:20Z</dcterms:created>"));
    EXPECT_THAT(RunTool("unzip", {"-l", QString::fromStdString(later)}).value_or(""),
                testing::HasSubstr("2023-11-14 23:13"));
}

// What the structure check of tests/export/check-workbook.py found in a workbook: one JSON line
// of its sheets and cells, or its faults.
std::string CheckedPackage(const std::string &workbook)
{
    QProcess check;
    check.start(QStringLiteral("python3"),
                {QStringLiteral(VEXLIN_TEST_DATA_DIR "/export/check-workbook.py"),
                 QString::fromStdString(workbook)});
    if (!check.waitForFinished(60000))
        return "(the check did not finish)";
    const std::string out = check.readAllStandardOutput().trimmed().toStdString();
    return check.exitCode() == 0 ? out : "faults: " + out;
}

// Read as a spreadsheet program reads a package (content types, relationships, the schema's
// order, styles that exist), with sheets split, styled cells and escaped texts in it.
TEST_F(TksXlsxExportFilterTest, IsAPackageSpreadsheetProgramsOpen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed (scripts/setup.sh installs it)";
    AddSampleReport();
    AddPage(3, {{"<a & b>", "_x0041_"}, {"  spaced  ", "-0.5"}});
    FReport.SetTitle("Fruit [2024]");
    FReport.OnExportFilterSetup = [](TksExportFilter *filter) {
        static_cast<TksXlsxExportFilter *>(filter)->FRowsPerSheet = 8;
    };
    EXPECT_EQ(CheckedPackage(Export<TksXlsxExportFilter>("package.xlsx")),
              "{\"sheets\": [\"Fruit _2024_\", \"Fruit _2024_ (2)\"], \"cells\": 20, "
              "\"numbers\": 3, \"texts\": 17}");
}

// LibreOffice's CSV filter: comma, double quotes, UTF-8, from line 1, standard cell formats, and
// (the ninth option) every cell's content as shown rather than its raw value.
constexpr char kAsShownCsv[] = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true";

// The one check in a real spreadsheet program: LibreOffice opens the workbook and writes its
// first sheet as CSV, each value as the sheet shows it, which is as the report printed it.
TEST_F(TksXlsxExportFilterTest, ASpreadsheetProgramShowsWhatTheReportPrinted)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/setup.sh installs it)";
    const std::vector<StoredNumberCase> cases = StoredNumberCases();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const StoredNumberCase &c : cases)
        rows.emplace_back(c.name, c.text);
    AddPage(1, rows, {"two", "lines"});
    const std::string file = Export<TksXlsxExportFilter>("shown.xlsx");
    QProcess convert;
    // A profile of its own in the test's folder: never the user's, and no clash with a run
    // beside it.
    convert.start(office,
                  {QStringLiteral("-env:UserInstallation=file://") + FDir.filePath("lo"),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"), QString::fromLatin1(kAsShownCsv),
                   QStringLiteral("--outdir"), FDir.path(), QString::fromStdString(file)});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QStringList lines = QString::fromUtf8(Contents(FDir.filePath("shown.csv").toStdString()))
                                  .split(QStringLiteral("\n"));
    ASSERT_GE(lines.size(), qsizetype(cases.size()) + 3)
        << convert.readAllStandardError().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Name,Amount"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const StoredNumberCase &c = cases[i];
        SCOPED_TRACE(c.name);
        // Places beyond the 15 a format shows are cut: the one case whose text has more.
        const std::string shown =
            c.name == std::string("SmallFraction") ? "0.000123456789012" : c.text;
        const bool quoted = shown.find(',') != std::string::npos;
        EXPECT_EQ(lines[qsizetype(i) + 1].toStdString(),
                  std::string(c.name) + "," + (quoted ? "\"" + shown + "\"" : shown));
    }
    EXPECT_EQ(lines[qsizetype(cases.size()) + 1], QStringLiteral("\"two"));
    EXPECT_EQ(lines[qsizetype(cases.size()) + 2], QStringLiteral("lines\","));
}

} // namespace

#include "platform/CsvDataSet.h"

#include "platform/CsvReader.h"
#include "tests/CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexlin;
using testing::HasSubstr;

namespace {

using vexlin::test::PrintTo;

using Rows = std::vector<std::vector<std::optional<std::string>>>;

// name becomes part of the test's name, so it must be unique and hold no blanks or punctuation.
// rows is what the reader returns, before the dataset deals with fields missing from short rows.
struct GoodCsvCase
{
    const char *name;
    std::string text;
    std::vector<std::string> header;
    Rows rows;
};

const GoodCsvCase kGoodCases[] = {
    {"Plain", "a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
    {"CrLfAndNoFinalBreak", "a,b\r\n1,2\r\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
    {"QuotedComma", "name,city\n\"Smith, J\",Oslo\n", {"name", "city"}, {{"Smith, J", "Oslo"}}},
    {"DoubledQuotes", "q\n\"say \"\"hi\"\"\"\n", {"q"}, {{"say \"hi\""}}},
    {"LineBreakInsideQuotes", "a,b\n\"line1\nline2\",x\n", {"a", "b"}, {{"line1\nline2", "x"}}},
    // An empty unquoted field is no value; a quoted one is an empty text.
    {"EmptyFields", "a,b,c\n,\"\",\n", {"a", "b", "c"}, {{std::nullopt, "", std::nullopt}}},
    {"BlankLinesSkipped", "a\n\n1\n\r\n2\n", {"a"}, {{"1"}, {"2"}}},
    {"ByteOrderMark", "\xEF\xBB\xBFid\n7\n", {"id"}, {{"7"}}},
    // One empty quoted field is a record, not a blank line.
    {"EmptyQuotedFieldIsARecord", "a\n\"\"\n", {"a"}, {{""}}},
    {"QuotedHeader", "\"first name\",x\n1,2\n", {"first name", "x"}, {{"1", "2"}}},
    {"Utf8Text", "t\n\xC3\xA6\xC3\xB8\xC3\xA5\n", {"t"}, {{"\xC3\xA6\xC3\xB8\xC3\xA5"}}},
};

class CsvReaderGoodTest : public testing::TestWithParam<GoodCsvCase>
{
};

struct BadCsvCase
{
    const char *name;
    std::string text;
    const char *message;
};

const BadCsvCase kBadCases[] = {
    {"Empty", "", "CSV line 1: the header row is missing"},
    {"OnlyBlankLines", "\n\r\n", "CSV line 1: the header row is missing"},
    // The error names the line where the open quote began.
    {"UnterminatedQuote", "a,b\n1,2\n3,\"open\n4,5\n",
     "CSV line 3, column 2: a quoted field is not closed before the end of the data"},
    {"TooManyFields", "a,b\n1,2\n1,2,3\n", "CSV line 3, column 3: 3 fields, but the header has 2"},
    // As wrong as one too many: the values after the gap would land in the wrong columns.
    {"TooFewFields", "a,b,c\n1,2,3\n1\n", "CSV line 3, column 2: 1 fields, but the header has 3"},
    {"StrayQuote", "a,b\nab\"c,d\n", "CSV line 2, column 1: a quote inside an unquoted field"},
    {"TextAfterClosingQuote", "a,b\nz,\"x\"y\n",
     "CSV line 2, column 2: text after the closing quote of a field"},
    // A spreadsheet's CSV separated by semicolons or tabs is said to be so, not read as one field.
    {"SemicolonSeparated", "Region;Amount\nEast;1,50\n",
     "CSV line 1: the header is one field, \"Region;Amount\": the file is separated by \";\", but "
     "report data is separated by commas (save it as CSV with commas)"},
    {"TabSeparated", "Region\tAmount\nEast\t1\n",
     "CSV line 1: the header is one field, \"Region\tAmount\": the file is separated by tabs, but "
     "report data is separated by commas (save it as CSV with commas)"},
    {"EmptyHeaderName", "a,,c\n", "CSV line 1, column 2: the header field has no name"},
    {"EmptyQuotedHeaderName", "a,\"\"\n", "CSV line 1, column 2: the header field has no name"},
    // Line numbers count the breaks inside earlier quoted fields.
    {"LineAfterQuotedBreaks", "a\n\"1\n2\n3\"\nx\"y\n",
     "CSV line 5, column 1: a quote inside an unquoted field"},
    // Text that is not UTF-8 (a file saved as Latin-1) is refused where it stands, not guessed.
    {"NotUtf8", "Region,Customer\nEast,Caf\xE9\n",
     "CSV line 2, column 2: the byte 0xE9 is not UTF-8 text (save the file as UTF-8)"},
    {"NotUtf8InQuotes", "a,b\n1,\"x\xC3(\"\n",
     "CSV line 2, column 2: the byte 0xC3 is not UTF-8 text (save the file as UTF-8)"},
    {"OverlongUtf8", "a\n\xC0\xAF\n",
     "CSV line 2, column 1: the byte 0xC0 is not UTF-8 text (save the file as UTF-8)"},
    {"NulCharacter", std::string("a,b\nEa\0st,1\n", 12), "CSV line 2, column 1: a NUL character"},
    {"NulInHeader", std::string("a\0,b\n", 6), "CSV line 1, column 1: a NUL character"},
};

class CsvReaderBadTest : public testing::TestWithParam<BadCsvCase>
{
};

} // namespace

TEST_P(CsvReaderGoodTest, ReadsHeaderAndRows)
{
    const GoodCsvCase &c = GetParam();
    const CsvTable table = readCsv(c.text);
    EXPECT_EQ(table.header, c.header);
    // Rows are compared as read: the ShortRow case has one field here, not three.
    EXPECT_EQ(table.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderGoodTest, testing::ValuesIn(kGoodCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(CsvReaderBadTest, MalformedTextRaisesAClearError)
{
    const BadCsvCase &c = GetParam();
    EXPECT_THAT([&] { readCsv(c.text); },
                testing::ThrowsMessage<Exception>(testing::StrEq(c.message)));
    // The dataset over the same text fails the same way and stays closed.
    CsvDataSet dataSet;
    dataSet.setCsvData(QByteArray::fromStdString(c.text));
    EXPECT_THAT([&] { dataSet.open(); },
                testing::ThrowsMessage<Exception>(testing::StrEq(c.message)));
    EXPECT_FALSE(dataSet.isActive());
    // Even where the header itself was fine, a failed open leaves no fields behind.
    EXPECT_EQ(dataSet.fieldCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderBadTest, testing::ValuesIn(kBadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CsvDataSetTest, WalksAFileWithTextFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("people.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name,Age\n\"Doe, Jane\",41\nRoe,\n");
    file.close();

    CsvDataSet dataSet;
    dataSet.setName("People");
    dataSet.setFileName(path);
    dataSet.open();
    ASSERT_EQ(dataSet.fieldCount(), 2);
    EXPECT_EQ(dataSet.field(0)->fieldName(), "Name");
    EXPECT_EQ(dataSet.fieldByName("Name").dataType(), ftString);
    // Every value of the column is a number: an empty cell stands for 0 in the report language.
    EXPECT_EQ(dataSet.fieldByName("age").dataType(), ftFloat);
    std::vector<std::string> names;
    std::vector<std::string> ages;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        names.push_back(dataSet.fieldByName("Name").asString());
        ages.push_back(dataSet.fieldByName("Age").asString());
    }
    EXPECT_EQ(names, (std::vector<std::string> {"Doe, Jane", "Roe"}));
    EXPECT_EQ(ages, (std::vector<std::string> {"41", ""}));
    // The empty cell is no value, so arithmetic and sums take it as one.
    dataSet.last();
    EXPECT_TRUE(dataSet.fieldByName("Age").isNull());
    EXPECT_FALSE(dataSet.canModify());
    EXPECT_THAT([&] { dataSet.insert(); },
                testing::ThrowsMessage<Exception>(HasSubstr("read-only")));
}

TEST(CsvDataSetTest, MissingFileAndDuplicateHeaderRaise)
{
    CsvDataSet missing;
    missing.setFileName(QStringLiteral("no-such-dir/none.csv"));
    EXPECT_THAT([&] { missing.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Cannot open the CSV file")));

    CsvDataSet duplicate;
    duplicate.setName("Dup");
    // id and ID clash because field names ignore case; the message quotes the later spelling.
    duplicate.setCsvData("id,ID\n1,2\n");
    EXPECT_THAT([&] { duplicate.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Duplicate field name 'ID'")));
    EXPECT_FALSE(duplicate.isActive());
}

TEST(CsvDataSetTest, AnEmptyCellIsNull)
{
    CsvDataSet dataSet;
    dataSet.setCsvData("a,b\n1,\n");
    dataSet.open();
    EXPECT_EQ(dataSet.fieldByName("a").asString(), "1");
    EXPECT_TRUE(dataSet.fieldByName("b").isNull());
}

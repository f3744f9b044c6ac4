/*
 * Builds binary report templates byte by byte with BinaryTemplateBuilder, loads them and checks
 * the resulting report. StandardTemplate supplies one page, band and memo for a given version, and
 * the version table states what that content becomes in each. Later tests cover value lists,
 * detail reports and add-ins, damaged streams, recognition of files, reports kept in a form and
 * printer selection. Loading sets the global ksVersion, and the printer tests swap the global
 * ksPrinter, so both outlive a single load. SaveXMLTemplateBytes serves as the yardstick where two
 * report states must be equal.
 */
#include "files/TksBinaryTemplate.h"

#include "BinaryTemplateBuilder.h"
#include "XMLTemplateFixture.h"
#include "device/TksPrinter.h"
#include "files/TksTemplateFile.h"
#include "files/TksXMLTemplate.h"
#include "model/EVexlinException.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/MemoryStream.h"
#include "tests/CaseName.h"
#include "tests/output/FakePrinterDevice.h"

#include <QFile>
#include <gmock/gmock.h>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;
using Builder = BinaryTemplateBuilder;

// One page holding a master data band over "Data1" (flags 128 + 16) and a memo "[T1]".
Builder StandardTemplate(int version)
{
    // The same calls serve each version, and the version given to the constructor decides how the
    // records are laid out. The order matters: header, page, then for each object its common view
    // part followed at once by the band or memo part.
    Builder b(version);
    b.Header(false, true).Page();
    Builder::ViewFields band;
    band.name = "Band1";
    band.top = 50;
    band.height = 30;
    band.flags = 128 | 16;
    if (version < 24) {
        // The oldest band records keep their kind in the frame word, dataset in FormatStr.
        band.legacyFrameWord = btMasterData;
        band.formatStr = "Data1";
    }
    b.View(gtBand, band).BandRecord(btMasterData, "", "Data1", "Child1");
    Builder::ViewFields memo;
    memo.name = "MemoA";
    memo.left = 4;
    memo.top = 52;
    memo.width = 300;
    memo.flags = 1;
    // The old and the new frame fields disagree, so the loaded memo shows which pair was read.
    // Before version 24 the word 1 | 4 gives left and right and 1500 gives 1.5; from 24 on the
    // result is left and bottom with 2.5.
    memo.legacyFrameWord = 1 | 4; // right and left
    memo.legacyFrameWidth = 1500; // thousandths
    memo.frames = ksbLeft | ksbBottom;
    memo.frameWidth = 2.5f;
    memo.memo = {"[T1]", "second"};
    // Expected back from version 30 on; for earlier versions the test wants 0, although the field
    // is set here for all of them.
    memo.restrictions = vxrDontSize;
    b.View(gtMemo, memo).MemoRecord();
    return b;
}

// What StandardTemplate must look like after loading, for one version. Fields that switch at a
// single version without needing a column, such as LayoutOrder or Tag, are compared by version
// number in the test body.
struct VersionCase
{
    int version;
    const char *memoName; // generated before version 23
    int charset; // replaced by the default before version 23
    std::uint8_t frames;
    double frameWidth;
    std::uint16_t memoFlags; // version 21 adds WordWrap
    TAlignment alignment;
    std::uint16_t bandFlags; // 28 and 29 move bit 128 to 256
    const char *child;
    int lineSpacing;
    int gapX;
};

// Lets gtest show a row as "V21" in its output; without an overload for the struct it would print
// the raw bytes.
void PrintTo(const VersionCase &c, std::ostream *os)
{
    *os << "V" << c.version;
}

// Neighbouring rows mark the version at which a rule starts. Version 25 has no row, so the change
// of LayoutOrder at 25 shows between rows 24 and 26. The child name appears with 28, the stored
// line spacing and gap with 29, and at 30 the band flags are 144 again.
const VersionCase kVersions[] = {
    {21, "Memo1", 0, ksbLeft | ksbRight, 1.5, 1 | 2, taLeftJustify, 144, "", 2, 0},
    {22, "Memo1", 0, ksbLeft | ksbRight, 1.5, 1, taLeftJustify, 144, "", 2, 0},
    // Version 23 stores the whole alignment word.
    {23, "MemoA", 204, ksbLeft | ksbRight, 1.5, 1, taCenter, 144, "", 2, 0},
    {24, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 144, "", 2, 0},
    {26, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 144, "", 2, 0},
    {27, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 144, "", 2, 0},
    {28, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 16 | 256, "Child1", 2, 0},
    {29, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 16 | 256, "Child1", 6, 2},
    {30, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 144, "Child1", 6, 2},
    {31, "MemoA", 204, ksbLeft | ksbBottom, 2.5, 1, taCenter, 144, "Child1", 6, 2},
};

// XMLTemplateFixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class BinaryVersionTest : public XMLTemplateFixture, public testing::WithParamInterface<VersionCase>
{
};

TEST_P(BinaryVersionTest, ReadsTheRecordsOfTheVersion)
{
    const VersionCase &c = GetParam();
    LoadBinaryTemplateBytes(Report(), StandardTemplate(c.version).Bytes());
    // ksVersion is a global that the load sets from the stream, so it must be compared before
    // another template is loaded.
    EXPECT_EQ(ksVersion, c.version);
    EXPECT_EQ(Report().PrintToDefault, 0);
    // A switch that is on reads back as -1, not 1, and one that is off as 0. StandardTemplate
    // passes false and true to Header, which gives 0 for PrintToDefault and -1 here.
    EXPECT_EQ(Report().DoublePass, -1);
    ASSERT_EQ(Report().Pages().Count(), 1);
    auto *page = dynamic_cast<TksPageReport *>(&Report().Pages().Pages(0));
    ASSERT_NE(page, nullptr);
    // StandardTemplate sets none of these page values: the margins, two columns and gap of 7 are
    // what the builder's Page() writes by itself.
    EXPECT_EQ(page->Margins.ToRect(), TRect(10, 20, 30, 40));
    EXPECT_EQ(page->ColCount, 2);
    EXPECT_EQ(page->ColGap, 7);
    EXPECT_EQ(page->UseMargins, true);
    EXPECT_EQ(page->LayoutOrder, c.version >= 25 ? loRows : loColumns);
    ASSERT_EQ(page->ObjectCount(), 2);

    auto *band = dynamic_cast<TksBandView *>(&page->Object(0));
    ASSERT_NE(band, nullptr);
    // Kind and data set are the same for all versions though they travel differently: before
    // version 24 they come from the frame word and FormatStr, later from the band record.
    EXPECT_EQ(band->BandType, btMasterData);
    EXPECT_EQ(band->DataSet, "Data1");
    EXPECT_EQ(band->Child, c.child);
    // The band was written with 128 + 16 = 144. For versions 28 and 29 the loader is expected to
    // turn bit 128 into 256, giving 272; for the others 144 stays as it is.
    EXPECT_EQ(band->Flags, c.bandFlags);
    EXPECT_EQ(band->GetPixelTop(), 50);

    auto *memo = dynamic_cast<TksMemoView *>(&page->Object(1));
    ASSERT_NE(memo, nullptr);
    // The stored name is "MemoA" throughout. Versions 21 and 22 do not yield it, and the memo gets
    // the generated name "Memo1" instead.
    EXPECT_EQ(memo->Name(), c.memoName);
    EXPECT_EQ(memo->Memo, (vexlin::StringList {"[T1]", "second"}));
    EXPECT_EQ(memo->GetPixelWidth(), 300);
    EXPECT_EQ(memo->Frames, c.frames);
    EXPECT_DOUBLE_EQ(memo->FrameWidth, c.frameWidth);
    EXPECT_EQ(memo->Flags, c.memoFlags);
    EXPECT_EQ(memo->Font.Charset, c.charset);
    EXPECT_EQ(memo->Font.Style, fsBold);
    EXPECT_EQ(memo->Alignment(), c.alignment);
    EXPECT_EQ(memo->LineSpacing, c.lineSpacing);
    EXPECT_EQ(memo->GapX, c.gapX);
    EXPECT_EQ(memo->DetailReport, c.version >= 27 ? "Details" : "");
    EXPECT_EQ(memo->Tag, c.version >= 26 ? "tag" : "");
    EXPECT_EQ(memo->Restrictions, c.version >= 30 ? vxrDontSize : 0);
}

INSTANTIATE_TEST_SUITE_P(TksBinaryTemplateTest, BinaryVersionTest, testing::ValuesIn(kVersions),
                         [](const auto &info) { return "V" + std::to_string(info.param.version); });

class TksBinaryTemplateTest : public XMLTemplateFixture
{
};

// The same number, 21, means different things on the two sides of version 28, so the loader has to
// interpret the band kind by the version of the stream and not by the number alone.
TEST_F(TksBinaryTemplateTest, BandKind21IsNoneBeforeVersion28AndChildFromThenOn)
{
    for (const int version : {27, 28}) {
        SCOPED_TRACE(version);
        Builder b(version);
        b.Header(true, false).Page();
        Builder::ViewFields band;
        band.name = "B";
        b.View(gtBand, band).BandRecord(21, "", "", "");
        // A new report for each version keeps Pages(0).Object(0) the band just loaded, with
        // nothing left from the previous pass.
        auto report = NewReport();
        LoadBinaryTemplateBytes(*report, b.Bytes());
        const auto &view = static_cast<TksBandView &>(report->Pages().Pages(0).Object(0));
        EXPECT_EQ(view.BandType, version == 27 ? btNone : btChild);
    }
}

TEST_F(TksBinaryTemplateTest, ReadsValuesVariablesAndDetailReports)
{
    Builder b(31);
    b.Header(true, false).Page();
    // Marker 254 opens the value list and is followed by the number of entries. An entry holds its
    // kind, its other-kind number and three short strings: data set, field and name. The variable
    // list comes after the last entry, so a wrong entry size would shift all that follows.
    b.Byte(254).Int32(2);
    b.Int32(vkDataSetField)
        .Int32(0)
        .ShortString("ksDBDataSet1")
        .ShortString("T1")
        .ShortString("Total");
    b.Int32(vkOther).Int32(svTotalPages).ShortString("").ShortString("").ShortString("Pages");
    b.Lines({"Total", "Pages"});
    // Without a data manager its record is the bare marker; the detail reports follow it.
    b.Byte(253).Int32(1).String("Detail").String("about").String("<CONFIG/>");
    LoadBinaryTemplateBytes(Report(), b.Bytes());
    TksValues &values = Report().Values();
    ASSERT_EQ(values.Count(), 2);
    EXPECT_EQ(values.Names(0), "Total");
    EXPECT_EQ(values.Objects(0).Typ, vkDataSetField);
    EXPECT_EQ(values.Objects(0).DataSet, "ksDBDataSet1");
    EXPECT_EQ(values.Objects(0).Field, "T1");
    // The value is stored as "Pages" and looked up as "pages", so the lookup must ignore case; a
    // miss would leave nothing to read OtherKind from.
    EXPECT_EQ(values.FindValue("pages")->OtherKind, svTotalPages);
    EXPECT_EQ(Report().VariableList(), (vexlin::StringList {"Total", "Pages"}));
    ASSERT_EQ(Report().DetailReports().Count(), 1);
    EXPECT_EQ(Report().DetailReports().Items(0).ReportName, "Detail");
    EXPECT_EQ(Report().DetailReports().Items(0).ReportDescription, "about");
    EXPECT_EQ(Report().DetailReports().Items(0).ReportBody, "<CONFIG/>");
}

TEST_F(TksBinaryTemplateTest, Version23ValuesStoreTheKindAsOneByte)
{
    Builder b(23);
    b.Header(true, false);
    // Compared with the version 31 list, only the kind is narrower, one byte instead of four.
    // Reading four here would swallow three bytes of the following number and misplace the
    // strings. The empty Lines stands for a variable list without entries, which still has to be
    // present.
    b.Byte(254).Int32(1).Byte(vkExpression).Int32(0);
    b.ShortString("").ShortString("1 + 2").ShortString("Three").Lines({});
    LoadBinaryTemplateBytes(Report(), b.Bytes());
    ASSERT_EQ(Report().Values().Count(), 1);
    EXPECT_EQ(Report().Values().Objects(0).Typ, vkExpression);
    EXPECT_EQ(Report().Values().Objects(0).Field, "1 + 2");
}

TEST_F(TksBinaryTemplateTest, AStreamEndingAfterThePageListHasNoDetailReports)
{
    // The standard template stops after its memo, with no 253 marker. Reaching the end there is a
    // normal finish, not an error, and leaves the list of detail reports empty.
    LoadBinaryTemplateBytes(Report(), StandardTemplate(31).Bytes());
    EXPECT_EQ(Report().DetailReports().Count(), 0);
}

TEST_F(TksBinaryTemplateTest, ADataManagerRecordEndsThePageList)
{
    // The report name is the single byte 255, the value that opens a page record. A loader that
    // went back to looking for pages after marker 253 could take it for one; the page count must
    // stay 1 and the byte must arrive as the name.
    Builder b(31);
    // After the marker come the detail reports, even when their bytes would read as a page.
    b.Header(true, false).Page().Byte(253).Int32(1).String("\xFF").String("").String("");
    LoadBinaryTemplateBytes(Report(), b.Bytes());
    EXPECT_EQ(Report().Pages().Count(), 1);
    ASSERT_EQ(Report().DetailReports().Count(), 1);
    EXPECT_EQ(Report().DetailReports().Items(0).ReportName, "\xFF");
}

TEST_F(TksBinaryTemplateTest, FramedMemoAddInsAreMemosWithATrailer)
{
    Builder b(31);
    b.Header(true, false).Page();
    // An add-in record starts with marker 10 and its class name, followed by the page index. The
    // class name thus takes over the role that the type code has for built-in objects.
    b.Byte(10).String("TksFramedMemoView").Byte(0);
    // The rest of the view record as for any memo, without the marker and page index.
    Builder memo(31);
    Builder::ViewFields fields;
    fields.name = "Framed";
    memo.View(gtMemo, fields).MemoRecord();
    // Dropping two bytes removes the marker and page index that View wrote, as both were already
    // given above. The eight trailing bytes must be consumed with the add-in: left in the stream,
    // the first would be taken for a record marker, 127.
    b.Raw(memo.Bytes().mid(2).toStdString()).Raw(std::string(8, '\x7F'));
    LoadBinaryTemplateBytes(Report(), b.Bytes());
    ASSERT_EQ(Report().Pages().Pages(0).ObjectCount(), 1);
    auto *view = dynamic_cast<TksMemoView *>(&Report().Pages().Pages(0).Object(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Name(), "Framed");
}

TEST_F(TksBinaryTemplateTest, ConvertsToXMLThatReadsBackTheSame)
{
    // Version 26 is older than the current form, so the values compared have already gone through
    // conversion on loading.
    LoadBinaryTemplateBytes(Report(), StandardTemplate(26).Bytes());
    const QByteArray xml = SaveXMLTemplateBytes(Report());
    auto reread = NewReport();
    LoadXMLTemplateBytes(*reread, xml);
    // Saving, reading and saving again must give identical bytes. The object count is checked as
    // well, since two equal texts could both lack an object.
    EXPECT_EQ(SaveXMLTemplateBytes(*reread), xml);
    EXPECT_EQ(reread->Pages().Pages(0).ObjectCount(), 2);
}

// Cuts the given number of bytes off the end of the standard template. A small cut damages the
// last record, the memo; a cut of the size minus 12 keeps just the first 12 bytes.
QByteArray Truncated(int version, int cut)
{
    const QByteArray bytes = StandardTemplate(version).Bytes();
    return bytes.left(bytes.size() - cut);
}

struct BadStreamCase
{
    const char *name;
    // Kept as a QByteArray because the streams contain zero bytes, at which a plain C string would
    // end.
    QByteArray bytes;
    // A part of the expected text. The truncated streams give just the common prefix, as the rest
    // depends on where reading stops.
    const char *message;
};

std::vector<BadStreamCase> BadStreams()
{
    std::vector<BadStreamCase> cases;
    cases.push_back(
        {"Empty", QByteArray(), "Invalid binary report: Unable to read report version"});
    cases.push_back({"TooNew", Builder(32).Header(true, false).Bytes(),
                     "Invalid binary report: Invalid report version (32)"});
    cases.push_back({"InvalidMarker", Builder(31).Header(true, false).Byte(99).Bytes(),
                     "Invalid binary report: Invalid record marker (99)"});
    // Differs from the case above in kind: 99 is refused as a record marker, while 7 is accepted
    // as a type code position but names no object.
    cases.push_back({"TypeCodeOfNothing", Builder(31).Header(true, false).Page().Byte(7).Bytes(),
                     "Invalid binary report: Invalid object type (7)"});
    // The object refers to page 0 before a page record has been read, so even the lowest index is
    // out of range.
    cases.push_back({"ObjectBeforeAnyPage",
                     Builder(31).Header(true, false).Byte(gtMemo).Byte(0).Bytes(),
                     "Invalid binary report: Page index out of range (0)"});
    cases.push_back({"UnknownPageClass",
                     Builder(31).Header(true, false).Byte(255).String("TNoPage").Bytes(),
                     "Invalid binary report: Class TNoPage not found"});
    cases.push_back(
        {"UnknownAddIn",
         Builder(31).Header(true, false).Page().Byte(10).String("TNoView").Byte(0).Bytes(),
         "Invalid binary report: Class Object \"TNoView\" not found"});
    // Counts larger than the bytes that follow could ever hold are refused before any entry.
    cases.push_back({"HugeValueCount",
                     Builder(31).Header(true, false).Byte(254).Int32(0x7FFFFFFF).Bytes(),
                     "Invalid binary report: Length or count exceeds the data (2147483647)"});
    cases.push_back({"NegativeValueCount",
                     Builder(31).Header(true, false).Byte(254).Int32(-1).Bytes(),
                     "Invalid binary report: Length or count exceeds the data (-1)"});
    cases.push_back(
        {"TruncatedHeader", Builder(31).Byte(31).Word(1).Bytes(), "Invalid binary report"});
    // The cut is computed from the size so that 12 bytes remain however long the template is,
    // which ends the stream early, well before the objects.
    cases.push_back({"TruncatedPage", Truncated(31, int(StandardTemplate(31).Bytes().size()) - 12),
                     "Invalid binary report"});
    cases.push_back({"TruncatedMemo", Truncated(31, 3), "Invalid binary report"});
    cases.push_back({"TruncatedOldMemo", Truncated(22, 5), "Invalid binary report"});
    // The header is written by hand as version, two words and a printer name whose length says
    // 60000 while three bytes follow. The length has to be checked against the remaining data
    // before it is used.
    cases.push_back({"StringLongerThanData",
                     Builder(31).Byte(31).Word(1).Word(0).Word(60000).Raw("abc").Bytes(),
                     "Invalid binary report"});
    return cases;
}

class BadBinaryStreamTest : public XMLTemplateFixture,
                            public testing::WithParamInterface<BadStreamCase>
{
};

TEST_P(BadBinaryStreamTest, RaisesTheLoadErrorWithItsText)
{
    EXPECT_THAT([&] { LoadBinaryTemplateBytes(Report(), GetParam().bytes); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr(GetParam().message)));
}

// A failed load must change nothing, wherever in the stream the failure occurs. Some cases fail
// after a complete header or page, so a loader that filled the live report as it went would be
// caught here.
TEST_P(BadBinaryStreamTest, LeavesTheTemplateLoadedBefore)
{
    LoadBinaryTemplateBytes(Report(), StandardTemplate(31).Bytes());
    const QByteArray before = SaveXMLTemplateBytes(Report());
    // Guards the comparison below: with no pages loaded, an untouched report and an emptied one
    // could look alike.
    ASSERT_GT(Report().Pages().Count(), 0);
    EXPECT_THROW(LoadBinaryTemplateBytes(Report(), GetParam().bytes), EVexlinException);
    EXPECT_EQ(SaveXMLTemplateBytes(Report()), before);
}

INSTANTIATE_TEST_SUITE_P(TksBinaryTemplateTest, BadBinaryStreamTest,
                         testing::ValuesIn(BadStreams()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksBinaryTemplateTest, AFirstByteBelow21IsDataOfAVersion21Stream)
{
    // PrintToDefault on is the word 1, 0: the first byte, 1, is below 21.
    const QByteArray bytes = Builder(21).Header(true, true).Page().Bytes();
    // Confirms that the builder wrote no version byte, without which the case would not be tested.
    // A version 21 stream starts directly with the PrintToDefault word, low byte first, so it
    // begins with 1 or 0; later versions start with their own number.
    ASSERT_EQ(bytes.at(0), 1);
    LoadBinaryTemplateBytes(Report(), bytes);
    EXPECT_EQ(ksVersion, 21);
    EXPECT_EQ(Report().PrintToDefault, -1);
    EXPECT_EQ(Report().Pages().Count(), 1);
}

// Names and contents agree here, so this is the plain case: an upper-case extension is accepted,
// and the path is kept in FFileName exactly as given. The next test sets name and content against
// each other.
TEST_F(TksBinaryTemplateTest, LoadTemplateFileChoosesTheFormatByExtension)
{
    const QString binary = FDir.filePath(QStringLiteral("old.ksf"));
    const QString xml = FDir.filePath(QStringLiteral("new.VXF"));
    {
        // The inner block ends the life of the QFile, which closes it and writes out buffered
        // bytes before the path is opened for loading.
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(StandardTemplate(31).Bytes());
    }
    LoadTemplateFile(Report(), binary.toStdString());
    EXPECT_EQ(Report().FFileName, binary.toStdString());
    {
        QFile file(xml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SaveXMLTemplateBytes(Report()));
    }
    auto fromXml = NewReport();
    LoadTemplateFile(*fromXml, xml.toStdString());
    EXPECT_EQ(fromXml->Pages().Pages(0).ObjectCount(), 2);
    EXPECT_EQ(fromXml->FFileName, xml.toStdString());
}

// The content decides, not the name: a template saved without its extension, or under the other
// form's, loads as what it is.
TEST_F(TksBinaryTemplateTest, LoadTemplateFileRecognisesTheFormByContent)
{
    const QByteArray binary = StandardTemplate(31).Bytes();
    LoadBinaryTemplateBytes(Report(), binary);
    const QByteArray xml = SaveXMLTemplateBytes(Report());

    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"binary-without-extension", binary},   {"binary-named.vxf", binary},
        {"xml-without-extension", xml},         {"xml-named.ksf", xml},
        {"xml-with-bom", "\xEF\xBB\xBF" + xml},
    };

    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString path = FDir.filePath(QString::fromLatin1(f.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        // Closing first puts the whole content on disk; the QFile object is still alive when
        // LoadTemplateFile opens the same path.
        file.close();
        auto report = NewReport();
        LoadTemplateFile(*report, path.toStdString());
        ASSERT_EQ(report->Pages().Count(), 1);
        EXPECT_EQ(report->Pages().Pages(0).ObjectCount(), 2);
    }
}

// A file of another kind given as the template: the binary form's version error alone read as if
// the file were a damaged template.
TEST_F(TksBinaryTemplateTest, AFileOfAnotherKindIsSaidToBeNoTemplate)
{
    for (const QByteArray &bytes : {QByteArray("Region,Customer,Amount\nEast,Alder,1\n"),
                                    QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n")}) {
        SCOPED_TRACE(bytes.left(8).toStdString());
        const QString path = FDir.filePath(QStringLiteral("sales.csv"));
        QFile file(path);
        // Both passes use the same file name and the second content is shorter, so the file must
        // be emptied first or the tail of the first would remain.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_THAT([&] { LoadTemplateFile(Report(), path.toStdString()); },
                    testing::ThrowsMessage<EVexlinException>(testing::AllOf(
                        testing::HasSubstr("Invalid report version (" + std::to_string(bytes[0])),
                        testing::EndsWith(": sales.csv is neither an XML template (which starts "
                                          "with \"<\") nor a binary one this version reads"))));
    }
}

TEST_F(TksBinaryTemplateTest, AMissingBinaryFileIsALoadErrorNamingTheFile)
{
    // Given a plain string, ThrowsMessage compares the whole text, so both the wording and the
    // full path are fixed here.
    const std::string name = FDir.filePath(QStringLiteral("absent.ksf")).toStdString();
    EXPECT_THAT([&] { LoadTemplateFile(Report(), name); },
                testing::ThrowsMessage<EVexlinException>(
                    "Error while loading report: File not found (" + name + ")"));
}

TEST_F(TksBinaryTemplateTest, AReportKeptInTheFormLoadsAfterTheForm)
{
    TksStoredReport stored;
    stored.StoreInDFM = true;
    const QByteArray binary = StandardTemplate(31).Bytes();
    Builder property(31);
    // The property holds a number, then the length of the template, then its bytes. The length
    // must match the data exactly as laid out, since the reader checks it.
    property.Int32(0).Int32(binary.size()).Raw(binary.toStdString());
    vexlin::MemoryStream stream(property.Bytes());
    ReadReportFormProperty(stored, stream);
    ASSERT_TRUE(stored.ReportForm.has_value());
    // Loading hands the stored data over: the holder is emptied and its old flag cleared, while
    // the report itself now remembers that it lives in the form. That flag is what makes
    // ReportXMLProperty return a value below.
    LoadStoredReport(Report(), stored);
    EXPECT_FALSE(stored.ReportForm.has_value());
    EXPECT_EQ(stored.StoreInDFM, false);
    EXPECT_TRUE(Report().StoreInForm());
    EXPECT_EQ(Report().Pages().Pages(0).ObjectCount(), 2);

    // The XML form of the same report is what the form stores from then on.
    const std::optional<std::string> xml = ReportXMLProperty(Report());
    ASSERT_TRUE(xml.has_value());
    TksStoredReport again;
    again.ReportXML = *xml;
    auto copy = NewReport();
    LoadStoredReport(*copy, again);
    EXPECT_FALSE(again.ReportXML.has_value());
    EXPECT_EQ(copy->Pages().Pages(0).ObjectCount(), 2);
}

TEST_F(TksBinaryTemplateTest, TheLegacyFormPropertyHoldsDataOnlyWithStoreInDFM)
{
    struct Case
    {
        std::optional<bool> storeInDfm;
        bool hasData;
    };

    // The flag has three states, and one that was never set counts as off. The trace shows it as
    // -1, next to 0 and 1.
    for (const Case c : {Case {std::nullopt, false}, Case {false, false}, Case {true, true}}) {
        SCOPED_TRACE(c.storeInDfm.has_value() ? int(*c.storeInDfm) : -1);
        TksStoredReport stored;
        stored.StoreInDFM = c.storeInDfm;
        vexlin::MemoryStream stream(Builder(31).Int32(5).Int32(2).Raw("ab").Bytes());
        ReadReportFormProperty(stored, stream);
        EXPECT_EQ(stored.ReportForm.has_value(), c.hasData);
    }
    TksStoredReport corrupt;
    corrupt.StoreInDFM = true;
    // The length claims 1073741824 bytes where two follow. It must be refused with an error
    // instead of being used to reserve or read that much.
    vexlin::MemoryStream stream(Builder(31).Int32(5).Int32(1 << 30).Raw("ab").Bytes());
    EXPECT_THAT([&] { ReadReportFormProperty(corrupt, stream); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr("exceeds the data")));
    EXPECT_FALSE(ReportXMLProperty(Report()).has_value()); // StoreInForm is off
}

// The stand-in printers are "Office" and "Lab", with "Lab" current.
struct BinaryPrinterCase
{
    const char *name;
    int version; // the printer name is zero-terminated before version 23
    bool printToDefault;
    const char *storedPrinter;
    // Index 0 is "Office" and 1 is "Lab". An unknown name therefore moves the selection to 0 and
    // does not keep the current printer; only PrintToDefault leaves it at 1.
    int selectedIndex;
};

const BinaryPrinterCase kBinaryPrinterCases[] = {
    {"Applied22", 22, false, "Office", 0},
    {"Applied31", 31, false, "Office", 0},
    {"UnknownTakesTheFirst", 31, false, "Plotter", 0},
    {"PrintToDefaultKeepsCurrent", 31, true, "Office", 1},
};

class BinaryPrinterTest : public XMLTemplateFixture,
                          public testing::WithParamInterface<BinaryPrinterCase>
{
protected:
    void SetUp() override
    {
        XMLTemplateFixture::SetUp();
        // ksPrinter is shared by the whole program and FPrinter dies with this fixture, so the old
        // pointer is saved here and put back in TearDown; otherwise later tests would use a
        // destroyed printer.
        FSavedPrinter = ksPrinter;
        FPrinter.AttachPrinter(std::make_unique<FakePrinterDevice>());
        ksPrinter = &FPrinter;
    }

    void TearDown() override
    {
        ksPrinter = FSavedPrinter;
        XMLTemplateFixture::TearDown();
    }

    TksPrinter FPrinter;

private:
    TksPrinter *FSavedPrinter = nullptr;
};

TEST_P(BinaryPrinterTest, SelectsTheStoredPrinterUnlessPrintToDefault)
{
    const BinaryPrinterCase &c = GetParam();
    // The cases that expect 0 prove something only if the selection starts elsewhere.
    ASSERT_EQ(FPrinter.SelectedIndex(), 1);
    Builder b(c.version);
    // The header is spelled out to carry a chosen printer name: version, PrintToDefault,
    // DoublePass, then the name in the form its version uses.
    b.Byte(c.version).Word(c.printToDefault ? 1 : 0).Word(0).String(c.storedPrinter).Page();
    LoadBinaryTemplateBytes(Report(), b.Bytes());
    // The name was read to its end: the page record after it was read as well.
    EXPECT_EQ(Report().Pages().Count(), 1);
    EXPECT_EQ(FPrinter.SelectedIndex(), c.selectedIndex);
}

INSTANTIATE_TEST_SUITE_P(TksBinaryTemplateTest, BinaryPrinterTest,
                         testing::ValuesIn(kBinaryPrinterCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

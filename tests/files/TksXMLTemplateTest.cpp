/*
 * Checks that a report survives being saved as an XML template and loaded again, and that faulty
 * templates fail with a known text. BuildFullReport fills a report with distinctive values; the
 * round trip tests save it to bytes, load those into a fresh report and compare. Other tests save
 * into a TVxXMLConfig to look at single keys by path, or load small handwritten documents to pin
 * down defaults, old versions and errors. The code under test shares globals: hand-built reports
 * set ksCurrentReport before adding pages, a load leaves its version in ksVersion, and the printer
 * tests swap ksPrinter and put it back.
 */
#include "files/TksXMLTemplate.h"

#include "XMLTemplateFixture.h"
#include "device/TksPrinter.h"
#include "files/TVxXMLConfig.h"
#include "model/EVexlinException.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "platform/FormatSettings.h"
#include "tests/CaseName.h"
#include "tests/output/FakePrinterDevice.h"

#include <QFile>
#include <QImage>
#include <gmock/gmock.h>

#include <regex>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

// Builds the image anew on each call. The tests compare a loaded picture with the result of a
// second call, so they rely on equal pixels being encoded to equal bytes.
QByteArray PngBytes()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return vexlin::Graphic::fromImage(image)->data();
}

// A memo with every property away from its default.
void AddFullMemo(TksPage &page)
{
    auto &memo = page.AddNew<TksMemoView>();
    memo.SetName("MemoT1");
    // The second line holds the five characters that XML reserves, so it comes back intact only if
    // the writer escapes them and the reader undoes it.
    memo.Memo = {"[T1]", "second line <&>\"'"};
    memo.Script = {"if [T1] = '' then", "  Visible := False"};
    memo.SetPixelLeft(5);
    memo.SetPixelTop(102);
    memo.SetPixelWidth(200);
    memo.SetPixelHeight(20);
    // Three separate bits, 19 in sum, so losing one of them changes the number.
    memo.Flags = 1 | 2 | 16;
    memo.FillColor = vexlin::clYellow;
    memo.FrameColor = vexlin::clRed;
    memo.Frames = ksbLeft | ksbBottom;
    memo.FrameStyle = kssDashDot;
    memo.FrameWidth = 1.5;
    memo.Restrictions = vxrDontMove;
    // Four different byte values, so that a dropped or swapped byte would show after reading.
    memo.Format = 0x01020304;
    memo.FormatStr = "#,##0.00";
    memo.Tag = "tag [PAGE#]";
    memo.URLInfo = "https://example.invalid/x";
    memo.GapX = 3;
    memo.GapY = 4;
    memo.Font.Name = "DejaVu Sans";
    memo.Font.Size = 12;
    memo.Font.Color = vexlin::clNavy;
    memo.Font.Charset = 1;
    memo.Font.Style = fsBold | fsUnderline;
    memo.Highlight.FontStyle = 1;
    memo.Highlight.FontColor = vexlin::clGreen;
    memo.Highlight.FillColor = vexlin::clSilver;
    memo.HighlightStr = "[T1] = 'x'";
    memo.SetAlignment(taCenter);
    memo.SetLayout(tlBottom);
    memo.SetAngle(90);
    memo.Cursor = -21;
    memo.OnClick = {"click"};
    memo.OnMouseEnter = {"enter"};
    memo.OnMouseLeave = {"leave"};
    // Refers by name to the detail report that BuildFullReport adds at its very end; the two
    // strings have to stay equal for the memo to point at it.
    memo.DetailReport = "Details";
    memo.ParagraphGap = 6;
    memo.LineSpacing = 5;
}

// A report using every object kind with values away from the defaults.
void BuildFullReport(TksReport &report)
{
    // Wherever this code builds pages by hand it points this global at the report first. Keep it
    // ahead of the first Pages().Add.
    ksCurrentReport = &report;
    report.SetTitle("Full");
    report.FSubject = "Subject";
    report.FKeyWords = "a, b";
    report.FComments = {"first comment", "second"};
    // The whole part counts days and the fraction is the time: 0.5729166667 * 24 is 13.75 hours,
    // which is 13:45. The fraction is rounded, so the read-back test compares it with a tolerance.
    report.FReportCreateDate = 45322.5729166667; // 2024-01-31 13:45:00
    // A whole day without a time, which a double holds exactly; this one can be compared for
    // equality.
    report.FReportLastChange = 45323.0;
    report.FReportVersionBuild = "7";
    report.FReportVersionMajor = "1";
    report.FReportVersionMinor = "2";
    report.FReportVersionRelease = "3";
    report.FReportAutor = "Author";
    report.Script() = {"begin", "  x := 1", "end"};
    // Neither 0 nor 1, so a reader that squeezed the value into a boolean would not give it back.
    report.DoublePass = -1;
    report.PrintToDefault = 0;
    // The leading blank of the second entry is part of the value and has to come through the XML
    // unchanged.
    report.VariableList() = {"Totals", " Sum"};

    TksPages &pages = report.Pages();
    // Add returns the base page type. The cast is right only as long as the class name passed here
    // is the type cast to.
    auto &page = static_cast<TksPageReport &>(*pages.Add("TksPageReport"));
    // Four different numbers, so two sides mixed up in reader or writer would show.
    page.Margins.Left = 11;
    page.Margins.Top = 12;
    page.Margins.Right = 13;
    page.Margins.Bottom = 14;
    page.ColCount = 2;
    page.ColGap = 8;
    page.LayoutOrder = loRows;
    page.PrintToPrevPage = true;
    page.UseMargins = false;
    page.Script = {"page script"};

    auto &band = page.AddNew<TksBandView>();
    band.SetName("Data");
    band.BandType = btMasterData;
    band.DataSet = "ksDBDataSet1";
    band.GroupCondition = "[T1]";
    band.Child = "Child1";
    // 48 | 256 is 304; the read-back test expects the same bits from the band.
    band.Flags = 48 | 256;
    band.SetPixelTop(100);
    band.SetPixelHeight(24);

    AddFullMemo(page);

    // A memo of its own for justified text, because AddFullMemo already gives its memo a centred
    // alignment.
    auto &justified = page.AddNew<TksMemoView>();
    justified.SetName("Justified");
    justified.SetJustify(true);

    auto &picture = page.AddNew<TksPictureView>();
    picture.SetName("Logo");
    picture.SharedName = "shared";
    // The graphic is made from encoded bytes rather than from an image, so the test can later ask
    // for exactly these bytes again.
    picture.Picture.setGraphic(vexlin::Graphic::fromData(vexlin::GraphicKind::Png, PngBytes()));
    picture.Memo = {"[Table.Image]"};

    auto &line = page.AddNew<TksLineView>();
    line.SetName("Rule");
    line.SetPixelWidth(300);
    line.SetPixelHeight(0);
    line.FrameWidth = 2;

    auto &sub = page.AddNew<TksSubReportView>();
    sub.SetName("Sub");

    auto &second = *pages.Add("TksPageReport");
    second.SetName("SubPage");
    // SubPage is an index from zero: page 0 holds the objects, page 1 is the one named "SubPage".
    // Index and pointer are set separately here and must mean the same page; inserting a page
    // before it would need a new index.
    sub.SubPage = 1;
    sub.FSubPageObject = &second;

    // The third page, at index 2. Tests that expect a page count of 3 depend on it.
    auto &dialog = static_cast<TksPageDialog &>(*pages.Add("TksPageDialog"));
    dialog.SetCaption("Ask");

    TksValues &values = report.Values();
    // AppendEntry gives back the index of the new entry, and that index addresses both its name
    // and its object.
    const int total = values.AppendEntry();
    values.SetName(total, "Total");
    values.Objects(total).Typ = vkDataSetField;
    values.Objects(total).DataSet = "ksDBDataSet1";
    values.Objects(total).Field = "T1";
    const int page1 = values.AppendEntry();
    values.SetName(page1, "Pg");
    // This entry is described by OtherKind, while the one above uses DataSet and Field, so both
    // forms of a value pass through the template.
    values.Objects(page1).Typ = vkOther;
    values.Objects(page1).OtherKind = svPageNumber;

    TvxDetailReport &detail = report.DetailReports().Add("Details");
    detail.ReportDescription = "more";
    // The body is an XML text itself, with quotes, angle brackets and a line break. Stored as an
    // attribute it has to be escaped, and the break needs a character reference, since an XML
    // parser turns a literal one in an attribute into a blank.
    detail.ReportBody = "<?xml version=\"1.0\"?>\n<CONFIG/>";
}

class TksXMLTemplateTest : public XMLTemplateFixture
{
protected:
    // Loads into a new report instead of the one that was written, so a key the reader misses
    // shows up as a default and is not hidden by the old value. The caller owns the result.
    std::unique_ptr<TksReport> ReadBack(const QByteArray &bytes)
    {
        auto report = NewReport();
        LoadXMLTemplateBytes(*report, bytes);
        return report;
    }
};

// The second save proves that saving does not alter what is saved. The third, from the reread
// report, proves that no written value is lost or changed on the way back.
TEST_F(TksXMLTemplateTest, WritingTwiceGivesTheSameBytesAndReadingBackWritesThemAgain)
{
    BuildFullReport(Report());
    const QByteArray first = SaveXMLTemplateBytes(Report());
    EXPECT_EQ(SaveXMLTemplateBytes(Report()), first);
    auto reread = ReadBack(first);
    EXPECT_EQ(SaveXMLTemplateBytes(*reread), first);
}

// The template of BuildFullReport as the format defines it, written out by hand: every key the
// writer knows, so that a key misspelt alike in reader and writer (which a round trip cannot
// see) shows here as a difference in the written bytes.
TEST_F(TksXMLTemplateTest, WritesTheGoldenTemplateByteForByte)
{
    // The directory macro has to be a string literal, because the path is formed by joining
    // adjacent literals. The file must exist even when it is to be written anew, since the next
    // line ends the test if it cannot be opened; an empty file will do.
    QFile golden(QStringLiteral(VEXLIN_TEST_DATA_DIR "/files/golden/full.vxf"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // Read before any rewriting below. A run that writes the document anew therefore still
    // compares with the old content and fails if the bytes changed; the run after it compares with
    // the new content.
    const QByteArray expected = golden.readAll();
    BuildFullReport(Report());
    const QByteArray written = SaveXMLTemplateBytes(Report());
    // VEXLIN_WRITE_GOLDEN=1 writes the document anew after a deliberate format change; the new
    // file is then read line by line against the format before it is committed.
    if (qEnvironmentVariableIsSet("VEXLIN_WRITE_GOLDEN")) {
        QFile out(golden.fileName());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(written);
    }
    // Compared as std::string so that a mismatch is reported as readable text.
    EXPECT_EQ(written.toStdString(), expected.toStdString());
    // And the golden document reads back into the same report.
    auto reread = ReadBack(expected);
    EXPECT_EQ(SaveXMLTemplateBytes(*reread).toStdString(), expected.toStdString());
}

// Covers what belongs to the report itself; pages and objects are checked in the next test. The
// report built in memory stays unchanged beside the reread one and serves as the reference for the
// longer values.
TEST_F(TksXMLTemplateTest, ReadingBackRestoresTheReportLevel)
{
    BuildFullReport(Report());
    auto r = ReadBack(SaveXMLTemplateBytes(Report()));
    EXPECT_EQ(r->Title(), "Full");
    EXPECT_EQ(r->FSubject, "Subject");
    EXPECT_EQ(r->FKeyWords, "a, b");
    EXPECT_EQ(r->FComments, (vexlin::StringList {"first comment", "second"}));
    // A tolerance of 1e-6 days is about 0.09 seconds, enough for the rounding of the time of day
    // and far below one minute.
    EXPECT_NEAR(r->FReportCreateDate, 45322.5729166667, 1e-6);
    EXPECT_EQ(r->FReportLastChange, 45323.0);
    EXPECT_EQ(r->FReportVersionBuild, "7");
    EXPECT_EQ(r->FReportVersionRelease, "3");
    EXPECT_EQ(r->FReportAutor, "Author");
    EXPECT_EQ(r->Script(), Report().Script());
    EXPECT_EQ(r->DoublePass, -1);
    EXPECT_EQ(r->PrintToDefault, 0);
    EXPECT_EQ(r->VariableList(), Report().VariableList());
    EXPECT_TRUE(r->Values() == Report().Values());
    ASSERT_EQ(r->DetailReports().Count(), 1);
    EXPECT_TRUE(r->DetailReports().Items(0) == Report().DetailReports().Items(0));
    // A load from bytes has no path, so the report carries this fixed text in its place; a load
    // from a file stores the path.
    EXPECT_EQ(r->FFileName, "-stream-");
}

TEST_F(TksXMLTemplateTest, ReadingBackRestoresPagesAndEveryObjectKind)
{
    BuildFullReport(Report());
    auto r = ReadBack(SaveXMLTemplateBytes(Report()));
    ASSERT_EQ(r->Pages().Count(), 3);
    // A dynamic_cast followed by an assertion, here and for the objects below: if the reader
    // created another class, the test stops with a failure instead of reading through a pointer of
    // the wrong type.
    auto *page = dynamic_cast<TksPageReport *>(&r->Pages().Pages(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Margins.ToRect(), TRect(11, 12, 13, 14));
    EXPECT_EQ(page->ColCount, 2);
    EXPECT_EQ(page->ColGap, 8);
    EXPECT_EQ(page->LayoutOrder, loRows);
    EXPECT_TRUE(page->PrintToPrevPage);
    EXPECT_FALSE(page->UseMargins);
    EXPECT_EQ(page->Script, vexlin::StringList {"page script"});
    // A band, two memos, a picture, a line and a subreport, in the order in which BuildFullReport
    // adds them. The indexes 0 to 5 below depend on that order, and the assertion keeps them
    // within range.
    ASSERT_EQ(page->ObjectCount(), 6);

    auto *band = dynamic_cast<TksBandView *>(&page->Object(0));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Name(), "Data");
    EXPECT_EQ(band->BandType, btMasterData);
    EXPECT_EQ(band->DataSet, "ksDBDataSet1");
    EXPECT_EQ(band->GroupCondition, "[T1]");
    EXPECT_EQ(band->Child, "Child1");
    EXPECT_EQ(band->Flags, 48 | 256);
    EXPECT_EQ(band->GetPixelTop(), 100);
    EXPECT_EQ(band->GetPixelHeight(), 24);

    auto *memo = dynamic_cast<TksMemoView *>(&page->Object(1));
    ASSERT_NE(memo, nullptr);
    // The memo from AddFullMemo, still in the report that was written. A plain cast is enough here
    // because the test built this object itself.
    const auto &source = static_cast<TksMemoView &>(Report().Pages().Pages(0).Object(1));
    EXPECT_EQ(memo->Memo, source.Memo);
    EXPECT_EQ(memo->Script, source.Script);
    EXPECT_EQ(memo->GetPixelLeft(), 5);
    EXPECT_EQ(memo->Flags, source.Flags);
    EXPECT_EQ(memo->FillColor, vexlin::clYellow);
    EXPECT_EQ(memo->FrameColor, vexlin::clRed);
    EXPECT_EQ(memo->Frames, ksbLeft | ksbBottom);
    EXPECT_EQ(memo->FrameStyle, kssDashDot);
    EXPECT_EQ(memo->FrameWidth, 1.5);
    EXPECT_EQ(memo->Restrictions, vxrDontMove);
    EXPECT_EQ(memo->Format, 0x01020304);
    EXPECT_EQ(memo->FormatStr, "#,##0.00");
    EXPECT_EQ(memo->Tag, source.Tag);
    EXPECT_EQ(memo->URLInfo, source.URLInfo);
    EXPECT_EQ(memo->GapX, 3);
    EXPECT_EQ(memo->GapY, 4);
    EXPECT_TRUE(memo->Font == source.Font);
    EXPECT_TRUE(memo->Highlight == source.Highlight);
    EXPECT_EQ(memo->HighlightStr, source.HighlightStr);
    // Compares the stored bits as a whole instead of asking for alignment, layout and angle one at
    // a time.
    EXPECT_EQ(memo->FAlignBits, source.FAlignBits);
    EXPECT_EQ(memo->Cursor, -21);
    EXPECT_EQ(memo->OnClick, source.OnClick);
    EXPECT_EQ(memo->OnMouseEnter, source.OnMouseEnter);
    EXPECT_EQ(memo->OnMouseLeave, source.OnMouseLeave);
    EXPECT_EQ(memo->DetailReport, "Details");
    EXPECT_EQ(memo->ParagraphGap, 6);
    EXPECT_EQ(memo->LineSpacing, 5);

    auto *justified = dynamic_cast<TksMemoView *>(&page->Object(2));
    ASSERT_NE(justified, nullptr);
    EXPECT_TRUE(justified->Justify());

    auto *picture = dynamic_cast<TksPictureView *>(&page->Object(3));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->SharedName, "shared");
    ASSERT_TRUE(picture->Picture.hasGraphic());
    // The picture has to keep its encoded bytes exactly; decoding and encoding it again on the way
    // would be allowed to change them.
    EXPECT_EQ(picture->Picture.graphic()->data(), PngBytes());
    EXPECT_EQ(picture->Memo, vexlin::StringList {"[Table.Image]"});

    auto *line = dynamic_cast<TksLineView *>(&page->Object(4));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPixelWidth(), 300);
    EXPECT_EQ(line->FrameWidth, 2.0);
    EXPECT_EQ(line->EffectiveFrames(), ksbTop);

    auto *sub = dynamic_cast<TksSubReportView *>(&page->Object(5));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->SubPage, 1);
    // The pointer itself is not something a file can hold. After loading it has to lead to the
    // page inside the new report, not to the page of the report that was saved.
    EXPECT_EQ(sub->FSubPageObject, &r->Pages().Pages(1));

    EXPECT_EQ(r->Pages().Pages(1).Name(), "SubPage");
    auto *dialog = dynamic_cast<TksPageDialog *>(&r->Pages().Pages(2));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Caption(), "Ask");
}

// A class that does not publish a property writes no key for it. Reading such an object must then
// end at the fixed reading default, not at an error.
TEST_F(TksXMLTemplateTest, ClassesThatDoNotWriteAKeyReadItsDefault)
{
    BuildFullReport(Report());
    const QByteArray bytes = SaveXMLTemplateBytes(Report());
    TVxXMLConfig config;
    config.LoadFromBytes(bytes);
    // Objects count from 1 in the keys but from 0 in the API: Object1 is the band at index 0, and
    // Object5 is the line at index 4.
    const std::string band = "Vexlin/Pages/Page1/Object1/";
    EXPECT_FALSE(config.HasValue(band + "FillColor/Value"));
    EXPECT_FALSE(config.HasValue(band + "Frames/FrameBorders/Value"));
    EXPECT_FALSE(config.HasValue("Vexlin/Pages/Page1/Object5/Frames/FrameBorders/Value"));
    auto r = ReadBack(bytes);
    // Neither band nor line views publish FillColor: they come back with the reading default.
    EXPECT_EQ(static_cast<TksView &>(r->Pages().Pages(0).Object(0)).FillColor, vexlin::clWindow);
    EXPECT_EQ(static_cast<TksView &>(r->Pages().Pages(0).Object(4)).FillColor, vexlin::clWindow);
}

// Empty and absent are different things in the format: a memo without borders still writes the
// key, with no text in it.
TEST_F(TksXMLTemplateTest, AnEmptyBorderSetIsAnEmptyAttribute)
{
    ksCurrentReport = &Report();
    TksPage &page = *Report().Pages().Add("TksPageReport");
    page.AddNew<TksMemoView>().SetName("M");
    TVxXMLConfig config;
    SaveReportToConfig(Report(), config, "Vexlin/");
    const std::string key = "Vexlin/Pages/Page1/Object1/Frames/FrameBorders/Value";
    EXPECT_TRUE(config.HasValue(key));
    // The "?" would come back for a missing key, so getting an empty string shows that the key is
    // there and holds nothing.
    EXPECT_EQ(config.GetValue(key, "?"), "");
    auto r = ReadBack(config.SaveToBytes());
    EXPECT_EQ(static_cast<TksView &>(r->Pages().Pages(0).Object(0)).Frames, 0);
}

// The template has to read the same on a machine with any number format, so neither writer nor
// reader may follow the current settings.
TEST_F(TksXMLTemplateTest, FloatsUseADotWhateverTheDecimalSeparator)
{
    vexlin::FormatSettings comma;
    comma.decimalSeparator = ',';
    // With the dot as thousand separator, a reader that obeyed these settings could not take "1.5"
    // for one and a half.
    comma.thousandSeparator = '.';
    // Stays alive to the end of the test, so that saving and reading back both run under the comma
    // settings.
    vexlin::ScopedFormatSettings scope(comma);
    ksCurrentReport = &Report();
    TksPage &page = *Report().Pages().Add("TksPageReport");
    page.AddNew<TksMemoView>().FrameWidth = 1.5;
    TVxXMLConfig config;
    SaveReportToConfig(Report(), config, "Vexlin/");
    EXPECT_EQ(config.GetValue("Vexlin/Pages/Page1/Object1/Frames/FrameWidth/Value", ""), "1.5");
    auto r = ReadBack(config.SaveToBytes());
    EXPECT_EQ(static_cast<TksView &>(r->Pages().Pages(0).Object(0)).FrameWidth, 1.5);
}

// Numbers are given out as objects are written, not by their index on the page: "A" becomes
// Object1, "Hidden" gets no number, and "C" at index 2 becomes Object2. The stored count is 2 to
// match, as a count of 3 would send the reader to an object that has no keys.
TEST_F(TksXMLTemplateTest, ObjectsOwnedElsewhereAreSkippedAndTheNextTakesTheirNumber)
{
    ksCurrentReport = &Report();
    TksPage &page = *Report().Pages().Add("TksPageReport");
    page.AddNew<TksMemoView>().SetName("A");
    // Lives on the stack, so the page may refer to it but must not delete it.
    TksMemoView hidden(nullptr);
    hidden.SetName("Hidden");
    page.AddObjectOwnedElsewhere(hidden);
    page.AddNew<TksMemoView>().SetName("C");
    TVxXMLConfig config;
    SaveReportToConfig(Report(), config, "Vexlin/");
    EXPECT_EQ(config.GetIntValue("Vexlin/Pages/Page1/ObjectCount/Value", 0), 2);
    EXPECT_EQ(config.GetValue("Vexlin/Pages/Page1/Object2/Name/Value", ""), "C");
    EXPECT_FALSE(config.HasValue("Vexlin/Pages/Page1/Object3/Name/Value"));
    // The page does not own it: the test does.
    EXPECT_EQ(page.TakeObject(hidden), nullptr);
}

// The two ways of counting are part of the file format: the first detail report is Detail0, while
// the first page is Page1, the first object Object1 and the first value Objects1. Changing either
// would make existing files unreadable.
TEST_F(TksXMLTemplateTest, DetailReportsCountFromZeroPagesAndObjectsFromOne)
{
    BuildFullReport(Report());
    Report().DetailReports().Add("Second");
    TVxXMLConfig config;
    SaveReportToConfig(Report(), config, "Vexlin/");
    EXPECT_EQ(config.GetValue("Vexlin/DetailReports/Detail0/ReportName/Value", ""), "Details");
    EXPECT_EQ(config.GetValue("Vexlin/DetailReports/Detail1/ReportName/Value", ""), "Second");
    EXPECT_TRUE(config.HasValue("Vexlin/Pages/Page1/Object1/Name/Value"));
    EXPECT_FALSE(config.HasValue("Vexlin/Pages/Page0/Name/Value"));
    EXPECT_EQ(config.GetValue("Vexlin/Pages/FVal/Objects1/Item/Value", ""), "Total");
}

// Three groups are stored but one report remains. Detail1 has an empty name and is dropped;
// Detail0 and Detail2 share the name "D", so they end as one entry, and the later group supplies
// both body and description.
TEST_F(TksXMLTemplateTest, DetailGroupsWithoutNameAreSkippedAndNamesMerge)
{
    const QByteArray bytes =
        "<CONFIG><Vexlin><Version Value=\"31\"/>"
        "<DetailReports><Count Value=\"3\"/>"
        "<Detail0><ReportName Value=\"D\"/><ReportBody Value=\"one\"/>"
        "<ReportDescription Value=\"first\"/></Detail0>"
        "<Detail1><ReportName Value=\"\"/><ReportBody Value=\"lost\"/></Detail1>"
        "<Detail2><ReportName Value=\"D\"/><ReportBody Value=\"two\"/>"
        "<ReportDescription Value=\"second\"/></Detail2>"
        "</DetailReports></Vexlin></CONFIG>";
    LoadXMLTemplateBytes(Report(), bytes);
    ASSERT_EQ(Report().DetailReports().Count(), 1);
    EXPECT_EQ(Report().DetailReports().Items(0).ReportBody, "two");
    EXPECT_EQ(Report().DetailReports().Items(0).ReportDescription, "second");
}

// Version 32 is one above the current 31. The version is refused before anything is replaced, so
// the title "New" never reaches the report, and the saved bytes are the same as before the
// attempt.
TEST_F(TksXMLTemplateTest, ATooNewVersionLeavesTheLoadedReportAsItWas)
{
    BuildFullReport(Report());
    const QByteArray before = SaveXMLTemplateBytes(Report());
    EXPECT_THROW(
        LoadXMLTemplateBytes(
            Report(),
            "<CONFIG><Vexlin><Version Value=\"32\"/><Title Value=\"New\"/></Vexlin></CONFIG>"),
        EVexlinException);
    EXPECT_EQ(SaveXMLTemplateBytes(Report()), before);
}

// Templates that fail part-way: after a page, or after an object, has been read.
const char *const kBrokenTemplates[] = {
    "<CONFIG><Vexlin><Version Value=\"31\"/><Title Value=\"Broken\"/><Script Value=\"x\"/>"
    "<Pages><PageCount Value=\"2\"/><Page1><Name Value=\"P1\"/><ObjectCount Value=\"1\"/>"
    "<Object1><Typ Value=\"gtLine\"/><Name Value=\"L1\"/></Object1></Page1>"
    "<Page2><ClassName Value=\"TNoSuchPage\"/></Page2></Pages></Vexlin></CONFIG>",
    "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
    "<ObjectCount Value=\"2\"/><Object1><Typ Value=\"gtLine\"/><Name Value=\"L1\"/></Object1>"
    "<Object2><Typ Value=\"7\"/></Object2></Page1></Pages></Vexlin></CONFIG>",
};

// A load that throws has to leave the old template complete, so that the user can go on with it.
// Both broken templates are tried on the same report, and after each the saved bytes and the file
// name must be those of the good one.
TEST_F(TksXMLTemplateTest, AFailedLoadLeavesTheTemplateLoadedBefore)
{
    BuildFullReport(Report());
    const QString path = FDir.filePath(QStringLiteral("full.vxf"));
    const QString brokenPath = FDir.filePath(QStringLiteral("broken.vxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SaveXMLTemplateBytes(Report()));
    file.close();
    // Loading the good template by its path gives the report a file name, which the failing loads
    // could wrongly replace.
    LoadXMLTemplateFile(Report(), path.toStdString());
    // Taken after the good load, since the comparison is with the state the report was in just
    // before a load failed.
    const QByteArray before = SaveXMLTemplateBytes(Report());
    for (const char *broken : kBrokenTemplates) {
        // Adds the template text to a failure message, as both rounds run through the same lines.
        SCOPED_TRACE(broken);
        QFile brokenFile(brokenPath);
        // Both rounds use the same path, so the file is emptied first and nothing of the earlier
        // template can remain behind the new one.
        ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        brokenFile.write(broken);
        // Closing writes out what is still buffered; the loader opens the file by its path and
        // would otherwise find it incomplete.
        brokenFile.close();
        EXPECT_THROW(LoadXMLTemplateFile(Report(), brokenPath.toStdString()), EVexlinException);
        EXPECT_EQ(SaveXMLTemplateBytes(Report()), before);
        EXPECT_EQ(Report().FFileName, path.toStdString());
        EXPECT_EQ(Report().DetailReports().Count(), 1);
    }
}

// Where each stored count of a written template stands: the text before its number.
const char *const kCountKeys[] = {
    R"((<PageCount Value="))",
    R"((<ObjectCount Value="))",
    R"((<FVal>\s*<Count Value="))",
    R"((<DetailReports>\s*<Count Value="))",
};

// A count that is negative or not a whole number is a load error, as one too large is: read as
// 0 it would drop the objects silently (and a converted template would lose them).
TEST_F(TksXMLTemplateTest, CountsThatAreNoCountAreLoadErrors)
{
    BuildFullReport(Report());
    // Kept as a named string for the whole test: the match results below hold iterators into it,
    // not copies.
    const std::string written = SaveXMLTemplateBytes(Report()).toStdString();
    for (const char *key : kCountKeys) {
        for (const char *count : {"-1", "1e308", "NaN", "1.5", ""}) {
            std::smatch found;
            // The first match is taken, and the digits lie outside the captured group so that they
            // can be exchanged. The first ObjectCount is that of page 1, for example.
            ASSERT_TRUE(std::regex_search(written, found, std::regex(std::string(key) + "[0-9]+")));
            // Puts the text back together with another number: <PageCount Value="3" becomes
            // <PageCount Value="-1", and everything around it stays as written.
            const std::string text =
                found.prefix().str() + found[1].str() + count + found.suffix().str();
            SCOPED_TRACE(std::string(key) + count);
            // Makes sure the document really differs, so that the expected error cannot come from
            // anything but the changed count.
            ASSERT_NE(text, written);
            auto report = NewReport();
            EXPECT_THAT([&] { LoadXMLTemplateBytes(*report, QByteArray::fromStdString(text)); },
                        testing::ThrowsMessage<EVexlinException>(
                            HasSubstr(std::string("Invalid count (") + count + ")")));
        }
    }
    // The counts as written load.
    EXPECT_NO_THROW(LoadXMLTemplateBytes(*NewReport(), QByteArray::fromStdString(written)));
}

// The document has no DetailReports section at all. The list must be emptied even then, or a
// report from the earlier template would live on in the new one.
TEST_F(TksXMLTemplateTest, LoadingReplacesTheDetailReportsOfTheTemplateBefore)
{
    Report().DetailReports().Add("Stale");
    LoadXMLTemplateBytes(Report(), "<CONFIG><Vexlin><Version Value=\"31\"/></Vexlin></CONFIG>");
    EXPECT_EQ(Report().DetailReports().Count(), 0);
}

// One stored version and the version the loader is expected to work with.
struct VersionCase
{
    // Becomes part of the test name, so it may hold only letters, digits and underscores and has
    // to be unique in the table.
    const char *name;
    // Text rather than a number, so that a version that is no number can be tried too.
    const char *stored;
    int readAs;
};

const VersionCase kVersionCases[] = {
    {"Current", "31", 31},
    {"Oldest", "21", 21},
    // Versions below the oldest read as the oldest.
    {"BelowOldest", "20", 21},
    {"Negative", "-4", 21},
    // A version that is not a number reads as the oldest too.
    {"NotANumber", "x", 21},
};

class XMLVersionTest : public XMLTemplateFixture, public testing::WithParamInterface<VersionCase>
{
};

// Reads the outcome from globals: the load leaves the version it settled on in ksVersion and makes
// the loaded report the current one.
TEST_P(XMLVersionTest, ReadsKnownVersionsAndOlder)
{
    const QByteArray bytes = QByteArray("<CONFIG><Vexlin><Version Value=\"") + GetParam().stored
        + "\"/></Vexlin></CONFIG>";
    LoadXMLTemplateBytes(Report(), bytes);
    EXPECT_EQ(ksVersion, GetParam().readAs);
    EXPECT_EQ(ksCurrentReport, &Report());
}

INSTANTIATE_TEST_SUITE_P(TksXMLTemplateTest, XMLVersionTest, testing::ValuesIn(kVersionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Flags 144 is 128 + 16. In versions 28 and 29 the bit 128 moves to 256 and the 16 stays, which
// gives 272. Versions 27 and 30 stand just outside that range on either side and must keep 144.
TEST_F(TksXMLTemplateTest, BandsOfVersions28And29MoveTheOldChildBit)
{
    for (const int version : {27, 28, 29, 30}) {
        SCOPED_TRACE(version);
        const QByteArray bytes = QByteArray("<CONFIG><Vexlin><Version Value=\"")
            + QByteArray::number(version)
            + "\"/><Pages><PageCount Value=\"1\"/><Page1><Orientation Value=\"poPortrait\"/>"
              "<ObjectCount Value=\"1\"/><Object1><Typ Value=\"gtBand\"/><Flags Value=\"144\"/>"
              "<BandType Value=\"btMasterData\"/></Object1></Page1></Pages></Vexlin></CONFIG>";
        // A new report for each version, so that no band from the round before can be mistaken for
        // the loaded one.
        auto report = NewReport();
        LoadXMLTemplateBytes(*report, bytes);
        const auto &band = static_cast<TksBandView &>(report->Pages().Pages(0).Object(0));
        const bool moved = version == 28 || version == 29;
        EXPECT_EQ(band.Flags, moved ? 16 + 256 : 144);
    }
}

// The first object takes the name "Memo1", so the name generated for the second has to avoid it
// and becomes "Memo2". Alignment is written out for both because a memo without that key is a load
// error.
TEST_F(TksXMLTemplateTest, AnObjectWithoutNameGetsAGeneratedOne)
{
    const QByteArray bytes =
        "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/>"
        "<Page1><Orientation Value=\"poPortrait\"/><ObjectCount Value=\"2\"/>"
        "<Object1><Typ Value=\"0\"/><Name Value=\"Memo1\"/>"
        "<Alignment Value=\"taLeftJustify\"/><Layout Value=\"tlTop\"/></Object1>"
        "<Object2><Typ Value=\"gtMemo\"/>"
        "<Alignment Value=\"taLeftJustify\"/><Layout Value=\"tlTop\"/></Object2>"
        "</Page1></Pages></Vexlin></CONFIG>";
    LoadXMLTemplateBytes(Report(), bytes);
    EXPECT_EQ(Report().Pages().Pages(0).Object(1).Name(), "Memo2");
    // Absent size keys read as 100 by 100, absent flags as 0.
    const auto &memo = static_cast<TksView &>(Report().Pages().Pages(0).Object(1));
    EXPECT_EQ(memo.GetPixelWidth(), 100);
    EXPECT_EQ(memo.GetPixelHeight(), 100);
    EXPECT_EQ(memo.Flags, 0);
}

// The picture is the fourth object BuildFullReport adds, hence Object4. The type element carries
// two attributes, the code in Value and the file extension in Ext.
TEST_F(TksXMLTemplateTest, PictureDataIsHexadecimalUpperCaseWithItsSize)
{
    BuildFullReport(Report());
    TVxXMLConfig config;
    SaveReportToConfig(Report(), config, "Vexlin/");
    const std::string p = "Vexlin/Pages/Page1/Object4/Picture/";
    const QByteArray png = PngBytes();
    EXPECT_EQ(config.GetIntValue(p + "Type/Value", 0), 255);
    EXPECT_EQ(config.GetValue(p + "Type/Ext", ""), "png");
    // The size counts the decoded bytes; the text in Data is twice as long, with two digits for
    // each byte.
    EXPECT_EQ(config.GetIntValue(p + "Size/Value", 0), png.size());
    // A PNG begins with the bytes 0x89 and 0x50, for example, so the stored text begins with
    // "8950".
    EXPECT_EQ(config.GetValue(p + "Data/Value", ""), png.toHex().toUpper().toStdString());
}

// The data is three bytes long, as its size says, so it is the content that cannot be used and not
// the length. Such a picture does not stop the load: the user sees one message, and the object is
// created without a graphic.
TEST_F(TksXMLTemplateTest, PictureDataThatIsNoImageShowsOneMessageAndLoadsEmpty)
{
    const QByteArray bytes =
        "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/>"
        "<Page1><Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/>"
        "<Object1><Typ Value=\"gtPicture\"/><Name Value=\"P\"/><Picture>"
        "<Type Value=\"255\" Ext=\"png\"/><Size Value=\"3\"/>"
        "<Data Value=\"0AFF01\"/></Picture></Object1>"
        "</Page1></Pages></Vexlin></CONFIG>";
    LoadXMLTemplateBytes(Report(), bytes);
    // An assertion and not an expectation, because the next line reads the first entry of this
    // list.
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "Unknown Image Format!");
    const auto &picture = static_cast<TksPictureView &>(Report().Pages().Pages(0).Object(0));
    EXPECT_FALSE(picture.Picture.hasGraphic());
}

// A document that must not load, with a piece of the text its exception has to carry.
struct LoadErrorCase
{
    const char *name;
    const char *document;
    const char *message;
};

const LoadErrorCase kLoadErrors[] = {
    // The key and the object by name, with the line of the key (or, missing, of its object).
    {"MissingAlignmentOfANamedMemo",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>\n"
     "<Name Value=\"Front\"/><Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/>\n"
     "<Object1>\n<Name Value=\"MemoTotal\"/>\n</Object1></Page1></Pages></Vexlin></CONFIG>",
     "Error while loading report: object \"MemoTotal\" on page \"Front\", key Alignment (line 3): "
     "Unknown enumeration value: \"\""},
    {"BadValueOnItsLine",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>\n"
     "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/>\n<Object1>\n"
     "<Name Value=\"M\"/>\n\n<Alignment Value=\"taNowhere\"/>\n</Object1></Page1></Pages>"
     "</Vexlin></CONFIG>",
     "object \"M\" on page \"Page1\", key Alignment (line 6): Unknown enumeration value"},
    {"MissingVersion", "<CONFIG><Vexlin/></CONFIG>",
     "Error while loading report: Invalid report format"},
    // A newer format is refused loudly rather than read as an empty report.
    {"TooNew", "<CONFIG><Vexlin><Version Value=\"35\"/></Vexlin></CONFIG>",
     "Error while loading report: Invalid report version (35)"},
    {"WrongRoot", "<REPORT/>",
     "XML file has wrong root element name: expected \"CONFIG\" but was \"REPORT\""},
    {"Malformed", "<CONFIG><Vexlin>", "Error while loading report: Malformed XML"},
    {"MissingOrientation",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1/>"
     "</Pages></Vexlin></CONFIG>",
     "Error while loading report: page \"Page1\", key Orientation (line 1): Unknown enumeration "
     "value: \"\""},
    {"UnknownAlignment",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/><Object1>"
     "<Alignment Value=\"taNowhere\"/></Object1></Page1></Pages></Vexlin></CONFIG>",
     "Error while loading report: object \"Object1\" on page \"Page1\", key Alignment (line 1): "
     "Unknown enumeration value: \"taNowhere\""},
    {"TypeCodeOfNothing",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/><Object1>"
     "<Typ Value=\"7\"/></Object1></Page1></Pages></Vexlin></CONFIG>",
     "Error while loading report: Invalid object type (7)"},
    {"TypeCodeAboveTen",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/><Object1>"
     "<Typ Value=\"11\"/></Object1></Page1></Pages></Vexlin></CONFIG>",
     "Error while loading report: Invalid object type (11)"},
    {"UnknownAddIn",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/><Object1>"
     "<Typ Value=\"gtAddIn\"/><ClassName Value=\"TNoSuchView\"/></Object1></Page1></Pages>"
     "</Vexlin></CONFIG>",
     "Error while loading report: Class Object \"TNoSuchView\" not found"},
    {"UnknownPageClass",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<ClassName Value=\"TNoSuchPage\"/></Page1></Pages></Vexlin></CONFIG>",
     "Error while loading report: Class TNoSuchPage not found"},
    {"PageCountBeyondData",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"2000000000\"/>"
     "</Pages></Vexlin></CONFIG>",
     "Error while loading report: Length or count exceeds the data (2000000000)"},
    {"ValueCountBeyondData",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><FVal><Count Value=\"99999\"/></FVal>"
     "</Pages></Vexlin></CONFIG>",
     "Error while loading report: Length or count exceeds the data (99999)"},
    {"NoColumns",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<Orientation Value=\"poPortrait\"/><ColCount Value=\"0\"/></Page1></Pages>"
     "</Vexlin></CONFIG>",
     "Error while loading report: page \"Page1\", key ColCount (line 1): \"0\" is not a valid "
     "value for property \"ColCount\""},
    {"SubPageBeyondLastPage",
     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/><Page1>"
     "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/><Object1>"
     "<Typ Value=\"gtSubReport\"/><SubPage Value=\"4\"/></Object1></Page1></Pages>"
     "</Vexlin></CONFIG>",
     "Error while loading report: List index out of bounds (4)"},
};

class XMLLoadErrorTest : public XMLTemplateFixture,
                         public testing::WithParamInterface<LoadErrorCase>
{
};

// The message is searched as a part of the whole, so a row may leave out the common beginning, as
// BadValueOnItsLine does.
TEST_P(XMLLoadErrorTest, RaisesTheLoadErrorWithItsText)
{
    // The load is wrapped in a lambda because the matcher has to call it itself in order to catch
    // what it throws.
    EXPECT_THAT([&] { LoadXMLTemplateBytes(Report(), QByteArray(GetParam().document)); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr(GetParam().message)));
}

INSTANTIATE_TEST_SUITE_P(TksXMLTemplateTest, XMLLoadErrorTest, testing::ValuesIn(kLoadErrors),
                         [](const auto &info) { return std::string(info.param.name); });

// The failure is reported in two ways: the exception for the caller and one message for the user.
// The message has the bare text, without the "Error while loading report:" that begins the
// exception.
TEST_F(TksXMLTemplateTest, UnknownPageClassTellsTheUserOnce)
{
    EXPECT_THROW(LoadXMLTemplateBytes(
                     Report(),
                     "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/>"
                     "<Page1><ClassName Value=\"TNoSuchPage\"/></Page1></Pages></Vexlin></CONFIG>"),
                 EVexlinException);
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "Class TNoSuchPage not found");
}

// No HasSubstr here: the whole message has to match, including the full path in brackets.
TEST_F(TksXMLTemplateTest, AMissingFileIsALoadErrorNamingTheFile)
{
    const std::string name = FDir.filePath(QStringLiteral("absent.vxf")).toStdString();
    EXPECT_THAT([&] { LoadXMLTemplateFile(Report(), name); },
                testing::ThrowsMessage<EVexlinException>(
                    "Error while loading report: File not found (" + name + ")"));
}

// A successful load from a file leaves its path in the report. This uses a fresh report, so the
// name cannot stem from an earlier load.
TEST_F(TksXMLTemplateTest, FilesSetTheReportFileName)
{
    BuildFullReport(Report());
    const QString path = FDir.filePath(QStringLiteral("full.vxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SaveXMLTemplateBytes(Report()));
    // The file has to be closed before it is loaded by name, so that all its bytes are on disk.
    file.close();
    auto r = NewReport();
    LoadXMLTemplateFile(*r, path.toStdString());
    EXPECT_EQ(r->FFileName, path.toStdString());
    EXPECT_EQ(r->Pages().Count(), 3);
}

// The stand-in printers are "Office" and "Lab", with "Lab" current.
struct StoredPrinterCase
{
    const char *name;
    const char *printToDefault; // nullptr: key absent
    const char *storedPrinter;
    // Index in the printer list: 0 is "Office" and 1 is "Lab".
    int selectedIndex;
};

// Because "Lab" is current beforehand, an expected index of 1 means that the stored name had no
// effect, and 0 means that the load changed the selection. Only a printer other than the current
// one can show the difference.
const StoredPrinterCase kStoredPrinterCases[] = {
    {"Applied", "False", "Office", 0},
    {"UnknownTakesTheFirst", "False", "Plotter", 0},
    // PrintToDefault is read before the name is handed on, and keeps the current printer.
    {"PrintToDefaultKeepsCurrent", "True", "Office", 1},
    {"PrintToDefaultIsOnWhenAbsent", nullptr, "Office", 1},
};

// Runs each case with a printer of its own in place of the global one, so that a selection made by
// a load does not reach other tests.
class XMLStoredPrinterTest : public XMLTemplateFixture,
                             public testing::WithParamInterface<StoredPrinterCase>
{
protected:
    void SetUp() override
    {
        XMLTemplateFixture::SetUp();
        // Saved after the base class has set up, so whatever printer is in place by then is the
        // one put back.
        FSavedPrinter = ksPrinter;
        FPrinter.AttachPrinter(std::make_unique<FakePrinterDevice>());
        ksPrinter = &FPrinter;
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp. The global must be restored here, because FPrinter
        // is destroyed along with the fixture and ksPrinter would be left pointing at it.
        ksPrinter = FSavedPrinter;
        XMLTemplateFixture::TearDown();
    }

    // Protected, since the test bodies are classes derived from this one and ask it for the
    // selection.
    TksPrinter FPrinter;

private:
    TksPrinter *FSavedPrinter = nullptr;
};

TEST_P(XMLStoredPrinterTest, SelectsTheStoredPrinterUnlessPrintToDefault)
{
    const StoredPrinterCase &c = GetParam();
    // Checks the starting point the table relies on: with another printer current, the cases that
    // expect 1 would prove nothing.
    ASSERT_EQ(FPrinter.SelectedIndex(), 1);
    QByteArray bytes = "<CONFIG><Vexlin><Version Value=\"31\"/><Pages>";
    // Leaves the element out altogether for a null entry. An absent key is a case of its own,
    // which has to read as printing to the default printer.
    if (c.printToDefault)
        bytes += QByteArray("<PrintToDefault Value=\"") + c.printToDefault + "\"/>";
    bytes += QByteArray("<SelectedPrinter Value=\"") + c.storedPrinter + "\"/>";
    bytes += "</Pages></Vexlin></CONFIG>";
    LoadXMLTemplateBytes(Report(), bytes);
    EXPECT_EQ(FPrinter.SelectedIndex(), c.selectedIndex);
    // The writer stores the printer selected now.
    TVxXMLConfig config;
    // Saving asks the printer for its present name. For an unknown stored name this means that
    // "Plotter" is replaced by "Office" in the next file.
    SaveReportToConfig(Report(), config, "Vexlin/");
    EXPECT_EQ(config.GetValue("Vexlin/Pages/SelectedPrinter/Value", "?"),
              FPrinter.SelectedPrinterName());
    // Ties the index to the name, so the comparison above cannot pass with two wrong but equal
    // names.
    EXPECT_EQ(FPrinter.SelectedPrinterName(), c.selectedIndex == 0 ? "Office" : "Lab");
}

INSTANTIATE_TEST_SUITE_P(TksXMLTemplateTest, XMLStoredPrinterTest,
                         testing::ValuesIn(kStoredPrinterCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ObjectClassCase
{
    const char *typ; // nullptr: key absent
    const char *className; // nullptr: key absent
    // Expected result of ClassName() on the loaded object; for the add-in rows it differs from the
    // class name in the file.
    const char *createdClass;
};

// The test framework finds this overload by the type of its argument and uses it to show the
// parameter of a test. The null entries need words of their own, as streaming a null character
// pointer is undefined.
void PrintTo(const ObjectClassCase &c, std::ostream *os)
{
    *os << (c.typ ? c.typ : "(no Typ)") << " " << (c.className ? c.className : "(no ClassName)");
}

// The type may be given by name, in upper or lower case, or as a number in text form: "4" gives a
// line, and "10" is treated like gtAddIn.
const ObjectClassCase kObjectClassCases[] = {
    {"gtMemo", nullptr, "TksMemoView"},
    {"GTBAND", nullptr, "TksBandView"},
    {"4", nullptr, "TksLineView"},
    {nullptr, nullptr, "TksMemoView"}, // Typ defaults to "0"
    // The framed memo add-in of old designers is read as a memo, its class name in any case.
    {"gtAddIn", "TksFramedMemoView", "TksMemoView"},
    {"10", "TKSFRAMEDMEMOVIEW", "TksMemoView"},
};

class XMLObjectClassTest : public XMLTemplateFixture,
                           public testing::WithParamInterface<ObjectClassCase>
{
};

TEST_P(XMLObjectClassTest, CreatesTheClassOfTheTypeCode)
{
    const ObjectClassCase &c = GetParam();
    // One set of keys serves every row: a memo needs the alignment and layout, and the band type
    // is there for the band. The type is appended after them, so these cases also show that the
    // loader finds it wherever it stands in the object.
    QByteArray object = "<Name Value=\"Obj\"/><Alignment Value=\"taCenter\"/>"
                        "<Layout Value=\"tlBottom\"/><BandType Value=\"btMasterData\"/>"
                        "<Font><Name Value=\"Courier\"/></Font>";
    if (c.typ)
        object += QByteArray("<Typ Value=\"") + c.typ + "\"/>";
    if (c.className)
        object += QByteArray("<ClassName Value=\"") + c.className + "\"/>";
    LoadXMLTemplateBytes(Report(),
                         "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"1\"/>"
                         "<Page1><Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/>"
                         "<Object1>"
                             + object + "</Object1></Page1></Pages></Vexlin></CONFIG>");
    ASSERT_EQ(Report().Pages().Count(), 1);
    // The page has no ClassName key either, so this checks the class a page gets by default.
    EXPECT_EQ(Report().Pages().Pages(0).ClassName(), "TksPageReport");
    ASSERT_EQ(Report().Pages().Pages(0).ObjectCount(), 1);
    TksObject &loaded = Report().Pages().Pages(0).Object(0);
    EXPECT_EQ(loaded.ClassName(), c.createdClass);
    EXPECT_EQ(loaded.Name(), "Obj");
    // The object read its own keys.
    if (auto *memo = dynamic_cast<TksMemoView *>(&loaded)) {
        EXPECT_EQ(memo->Font.Name, "Courier");
        EXPECT_EQ(memo->Alignment(), taCenter);
    }
}

// No name function is passed, so the tests are numbered, and the PrintTo above tells which row a
// number stands for.
INSTANTIATE_TEST_SUITE_P(TksXMLTemplateTest, XMLObjectClassTest,
                         testing::ValuesIn(kObjectClassCases));

// String lists are their lines joined with line breaks; a trailing empty line is a line too.
const vexlin::StringList kStringListCases[] = {
    {}, {"one"}, {"one", ""}, {"", ""}, {"", "", ""}, {"a", "", "b", ""}, {"", "last"},
};

// Derived from the main test class and not from the plain fixture, in order to use ReadBack.
class XMLStringListTest : public TksXMLTemplateTest,
                          public testing::WithParamInterface<vexlin::StringList>
{
};

// Sends the same list through report, page and object properties at once. The list {"one", ""}
// must come back with two entries and {"one"} with one, so the break at the end of the text has to
// be kept.
TEST_P(XMLStringListTest, ReadsBackEveryLineItWrote)
{
    const vexlin::StringList &lines = GetParam();
    ksCurrentReport = &Report();
    Report().FComments = lines;
    Report().Script() = lines;
    Report().VariableList() = lines;
    TksPage &page = *Report().Pages().Add("TksPageReport");
    page.Script = lines;
    auto &memo = page.AddNew<TksMemoView>();
    memo.SetName("Template");
    memo.Memo = lines;
    memo.Script = lines;
    memo.OnClick = lines;
    auto &prepared = page.AddNew<TksMemoView>();
    prepared.SetName("Prepared");
    // This memo carries its lines in Memo1 with StreamMode set to 1, unlike the first one with its
    // lines in Memo. After reading, Memo1 is what is checked for it.
    prepared.StreamMode = 1;
    prepared.Memo1 = lines;
    const QByteArray bytes = SaveXMLTemplateBytes(Report());
    auto r = ReadBack(bytes);
    EXPECT_EQ(r->FComments, lines);
    EXPECT_EQ(r->Script(), lines);
    EXPECT_EQ(r->VariableList(), lines);
    TksPage &readPage = r->Pages().Pages(0);
    EXPECT_EQ(readPage.Script, lines);
    auto &readMemo = static_cast<TksMemoView &>(readPage.Object(0));
    EXPECT_EQ(readMemo.Memo, lines);
    EXPECT_EQ(readMemo.Script, lines);
    EXPECT_EQ(readMemo.OnClick, lines);
    EXPECT_EQ(static_cast<TksMemoView &>(readPage.Object(1)).Memo1, lines);
    // Saving the reread report once more catches any difference in values that are not compared
    // one by one above.
    EXPECT_EQ(SaveXMLTemplateBytes(*r).toStdString(), bytes.toStdString());
}

INSTANTIATE_TEST_SUITE_P(TksXMLTemplateTest, XMLStringListTest,
                         testing::ValuesIn(kStringListCases));

// CR LF counts as one break, and CR or LF alone as one each. The text is split into a, b and c;
// the two LF after c leave an empty line, then comes d, and the break at the end adds a last empty
// line, six in all. The breaks are written as character references because a parser would turn
// literal ones in an attribute into blanks.
TEST_F(TksXMLTemplateTest, EveryKindOfLineBreakSeparatesLines)
{
    LoadXMLTemplateBytes(Report(),
                         "<CONFIG><Vexlin><Version Value=\"31\"/>"
                         "<Script Value=\"a&#13;&#10;b&#13;c&#10;&#10;d&#13;&#10;\"/>"
                         "</Vexlin></CONFIG>");
    EXPECT_EQ(Report().Script(), (vexlin::StringList {"a", "b", "c", "", "d", ""}));
}

} // namespace

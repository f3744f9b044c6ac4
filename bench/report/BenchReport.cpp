/*
 * Builds the list report that the benchmarks prepare, entirely in code and without a template
 * file. The Build() that takes a count makes a GeneratedRecords dataset and passes it to the other
 * Build(), which wraps it in an adaptor and lays out the bands and memos. Bands and memos reach
 * the records by the adaptor's name, "Data", so that name and the field names must agree
 * throughout.
 */
#include "bench/report/BenchReport.h"

#include "engine/TksReport.h"
#include "model/data/TksDBDataSet.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Component.h"
#include "platform/DataField.h"

namespace BenchReport {
namespace {

constexpr int kPaperA4 = 9;
constexpr int kA4WidthTenthsMm = 2100;
constexpr int kA4HeightTenthsMm = 2970;

// Bands share their left edge and width, so only name, type, top and height vary.
TksBandView &AddBand(TksPage &page, const char *name, TksBandType type, int top, int height)
{
    TksBandView &band = page.AddNew<TksBandView>();
    band.SetName(name);
    band.BandType = type;
    band.SetPixelLeft(kBandLeft);
    band.SetPixelTop(top);
    band.SetPixelWidth(kBandWidth);
    band.SetPixelHeight(height);
    return band;
}

void AddMemo(TksPage &page, const char *name, int left, int top, int width, const std::string &text,
             int fontSize = kFontSizePt, int height = kTextHeight)
{
    TksMemoView &memo = page.AddNew<TksMemoView>();
    memo.SetName(name);
    memo.SetPixelLeft(left);
    memo.SetPixelTop(top);
    memo.SetPixelWidth(width);
    memo.SetPixelHeight(height);
    memo.Font.Name = kFontName;
    memo.Font.Size = fontSize;
    memo.Memo = {text};
}

} // namespace

// The one place that forms the name text, so whatever else needs a record's name can match the
// dataset exactly.
std::string NameOf(int record)
{
    return "Name " + std::to_string(record);
}

GeneratedRecords::GeneratedRecords(vexlin::Component *owner, int count)
    : vexlin::DataSet(owner)
    , m_count(count)
{
    // The records come from externalRecordCount() and externalValue() instead of being stored in
    // the dataset.
    setExternalRecords(true);
}

// Clearing first keeps a second open from adding the fields twice. The order matters:
// externalValue() takes index 0 for Id and any other index for Name.
void GeneratedRecords::internalOpen()
{
    clearFields();
    addField(vexlin::FieldDef {"Id", vexlin::ftInteger});
    addField(vexlin::FieldDef {"Name", vexlin::ftString});
}

// Records count from 0 and ids from 1, so record 0 gives 1 and "Name 1".
vexlin::Variant GeneratedRecords::externalValue(int record, int fieldIndex) const
{
    const int id = record + 1;
    return fieldIndex == 0 ? vexlin::Variant(id) : vexlin::Variant(NameOf(id));
}

TksReport &Build(vexlin::Component &owner, int n)
{
    auto *records = new GeneratedRecords(&owner, n);
    records->setName("Records");
    records->open();
    return Build(owner, *records);
}

TksReport &Build(vexlin::Component &owner, vexlin::DataSet &records)
{
    auto *data = new TksDBDataSet(&owner);
    data->setName("Data");
    data->SetDataSet(&records);

    auto *report = new TksReport(&owner);
    report->setName("BenchReport");
    // The footer prints [TOTALPAGES], which is known only once all pages have been made, hence the
    // second pass.
    report->DoublePass = -1;
    TksPage &page = *report->Pages().Add("TksPageReport");
    page.ApplyPaper(kPaperA4, kA4WidthTenthsMm, kA4HeightTenthsMm, poPortrait);

    // Band tops only order the bands of the template; the page engine places them.
    int top = kTitleTop;
    AddBand(page, "ReportTitle1", btReportTitle, top, kTitleHeight);
    AddMemo(page, "MemoTitle", kNumberLeft, top + kTextInset, 400, kTitle, kTitleFontSizePt,
            kTitleTextHeight);
    // Each top adds the height of the band above and a gap of 20: the title is at 20, the header
    // at 20 + 40 + 20 = 80, the rows at 124 and the footer at 164.
    top += kTitleHeight + 20;
    AddBand(page, "PageHeader1", btPageHeader, top, kHeaderHeight);
    AddMemo(page, "MemoNumberCaption", kNumberLeft, top + kTextInset, kNumberWidth, kNumberCaption);
    AddMemo(page, "MemoNameCaption", kNameLeft, top + kTextInset, kNameWidth, kNameCaption);
    top += kHeaderHeight + 20;
    TksBandView &rows = AddBand(page, "MasterData1", btMasterData, top, kRowHeight);
    // Ties the band to the adaptor by name, so the band is repeated for each of its records.
    rows.DataSet = "Data";
    AddMemo(page, "MemoNumber", kNumberLeft, top + kTextInset, kNumberWidth, "[Data.Id]");
    AddMemo(page, "MemoName", kNameLeft, top + kTextInset, kNameWidth, "[Data.Name]");
    top += kRowHeight + 20;
    AddBand(page, "PageFooter1", btPageFooter, top, kFooterHeight);
    AddMemo(page, "MemoPage", kNumberLeft, top + kTextInset, kNameWidth,
            "Page [PAGE#] of [TOTALPAGES]");
    // Called last, when the page holds all its bands and memos.
    report->Pages().FinishLoading();
    return *report;
}

} // namespace BenchReport

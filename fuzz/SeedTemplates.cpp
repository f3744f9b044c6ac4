/*
 * Builds report templates in memory and returns them as bytes. RichTemplate and KeptTemplate fill
 * a TksReport with pages, bands and views and pass it to SaveXMLTemplateBytes, while
 * BinaryTemplates and ViewRecords describe views to a BinaryTemplateBuilder and take the bytes it
 * has gathered. Each call makes its own report or builders, so the functions here share only the
 * constant text tables.
 */
#include "SeedTemplates.h"

#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/data/TksValues.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksView.h"
#include "tests/files/BinaryTemplateBuilder.h"

#include <QBuffer>
#include <QImage>

#include <string>

namespace vexlin::fuzz {
namespace {

// RichTemplate picks an entry by band kind modulo the table size: with six entries, kind 7 gets
// entry 1. Adding or removing an entry therefore changes which memo gets which text. [Total]
// refers to the value that RichTemplate adds under that name.
const char *const kExpressions[] = {
    "[PAGE#] of [TOTALPAGES]",
    "[LINE#] [DATE] [TIME]",
    "[IF([LINE#] > 1, 'more', 'first')]",
    "[SUM([LINE#])] [COUNT(MasterData1)] [AVG([LINE#])]",
    "[UPPERCASE('x') + COPY('abcdef', 2, 3)] [FORMATFLOAT('#,##0.00', 1234.5)]",
    "[Total] [Report1.Title] [MasterData1.Height]",
};

// Also picked by band kind, here modulo four, so kind 7 gets entry 3. The first entry doubles as
// the report's own script.
const char *const kScripts[] = {
    "begin a := 1; if a > 0 then b := 'x' else b := 'y'; while a < 3 do a := a + 1 end",
    "repeat c := c + 1 until c > 2",
    "for i := 1 to 3 do Memo1.Font.Size := 8 + i",
    "begin 1: x := x + 1; if x < 3 then goto 1 end",
};

// The buffer writes straight into the array, so the encoded image is there once save returns.
QByteArray PngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QByteArray RichTemplate()
{
    TksReport report(nullptr);
    report.Script() = {kScripts[0]};
    const int total = report.Values().AppendEntry();
    report.Values().SetName(total, "Total");
    TksPage &page = *report.Pages().Add("TksPageReport");
    TksPage &subPage = *report.Pages().Add("TksPageReport");
    int top = 20;
    // Runs up to but not including btNone, so a kind added between the two ends gets a band
    // without a change here.
    for (int kind = btReportTitle; kind < btNone; ++kind) {
        TksBandView &band = page.AddNew<TksBandView>();
        band.SetName("Band" + std::to_string(kind));
        band.BandType = TksBandType(kind);
        band.FPixelTop = top;
        band.FPixelWidth = 700;
        band.FPixelHeight = 24;
        band.Flags = 16 | 128;
        if (kind == btGroupHeader)
            band.GroupCondition = "[LINE#] div 2";
        else if (kind == btMasterData || kind == btDetailData || kind == btSubDetailData
                 || kind == btCrossData)
            band.DataSet = "3";
        band.Script = {kScripts[std::size_t(kind) % std::size(kScripts)]};
        TksMemoView &memo = page.AddNew<TksMemoView>();
        memo.SetName("Memo" + std::to_string(kind));
        // Kinds cycle through lefts of 10, 210 and 410. The rightmost memo ends at 590, inside the
        // 700 wide band, and each one spans 2 to 22 of the band's 24 pixels of height.
        memo.FPixelLeft = 10 + (kind % 3) * 200;
        memo.FPixelTop = top + 2;
        memo.FPixelWidth = 180;
        memo.FPixelHeight = 20;
        memo.Memo = {kExpressions[std::size_t(kind) % std::size(kExpressions)]};
        memo.HighlightStr = kind % 2 ? "[LINE#] > 1" : "";
        memo.FormatStr = "#,##0.00";
        top += 30;
    }
    TksLineView &line = page.AddNew<TksLineView>();
    line.SetName("Line1");
    line.FPixelTop = top;
    line.FPixelWidth = 500;
    TksPictureView &picture = page.AddNew<TksPictureView>();
    picture.SetName("Picture1");
    picture.FPixelTop = top + 10;
    picture.FPixelWidth = 40;
    picture.FPixelHeight = 30;
    picture.Picture.loadDetecting(PngBytes());
    TksSubReportView &sub = page.AddNew<TksSubReportView>();
    sub.SetName("SubReport1");
    sub.FPixelTop = top + 50;
    sub.FPixelWidth = 300;
    sub.FPixelHeight = 20;
    // The pointer and the index must mean the same page: subPage was added second, so its index
    // counted from zero is 1.
    sub.FSubPageObject = &subPage;
    sub.SubPage = 1;
    TksBandView &subBand = subPage.AddNew<TksBandView>();
    subBand.SetName("SubData1");
    subBand.BandType = btMasterData;
    subBand.DataSet = "2";
    subBand.FPixelTop = 20;
    subBand.FPixelWidth = 300;
    subBand.FPixelHeight = 20;
    return SaveXMLTemplateBytes(report);
}

QByteArray KeptTemplate()
{
    TksReport report(nullptr);
    // The cast reaches the column settings. As a reference cast it throws std::bad_cast if the
    // page is of another class.
    auto &page = dynamic_cast<TksPageReport &>(*report.Pages().Add("TksPageReport"));
    page.ColCount = 2;
    page.ColGap = 10;
    // Names come from the top position, so the band at 150 is Band150. The child links and the SUM
    // text use these names: moving a band means updating them, and two bands must not share a top.
    // The band is returned so that the caller can set what only its kind needs.
    const auto addBand = [&](TksBandType kind, int top, int height, std::uint16_t flags) {
        TksBandView &band = page.AddNew<TksBandView>();
        band.SetName("Band" + std::to_string(top));
        band.BandType = kind;
        band.FPixelTop = top;
        band.FPixelWidth = 300;
        band.FPixelHeight = height;
        band.Flags = flags;
        TksMemoView &memo = page.AddNew<TksMemoView>();
        memo.SetName("Memo" + std::to_string(top));
        memo.FPixelTop = top;
        memo.FPixelWidth = 280;
        memo.FPixelHeight = height;
        memo.Flags = ksFlagStretched | ksFlagWordWrap;
        memo.Memo = {"[LINE#] [CURRENT#] [SUM([LINE#], Band150)]"};
        return &band;
    };
    const std::uint16_t kept = ksBandKeepGroupTogether | ksBandKeepWithNext | ksBandKeepChildren;
    // The two conditions change at different rows, INT(n / 7) at 7 and 14, INT(n / 3) at 3, 6 and
    // 9. At 7 the outer group breaks while the inner value stays 2.
    addBand(btGroupHeader, 50, 40, kept)->GroupCondition = "INT([CURRENT#] / 7)";
    addBand(btGroupHeader, 100, 30, kept)->GroupCondition = "INT([CURRENT#] / 3)";
    addBand(btMasterHeader, 140, 10, ksBandKeepWithNext);
    TksBandView *data = addBand(btMasterData, 150, 120, ksBandStretched | ksBandKeepChildren);
    data->DataSet = "40";
    // Starts a chain linked by name: Band150 leads to Band280, which leads to Band380.
    data->Child = "Band280";
    addBand(btChild, 280, 90, ksBandKeepChildren)->Child = "Band380";
    addBand(btChild, 380, 30, 0);
    addBand(btDetailData, 420, 25, 0)->DataSet = "2";
    addBand(btGroupFooter, 460, 30, ksBandKeepChildren);
    addBand(btGroupFooter, 500, 40, 0);
    addBand(btPageFooter, 560, 60, ksBandOnFirstPage | ksBandOnLastPage);
    return SaveXMLTemplateBytes(report);
}

std::vector<QByteArray> BinaryTemplates(int version)
{
    BinaryTemplateBuilder b(version);
    b.Header(false, true).Page();
    BinaryTemplateBuilder::ViewFields band;
    band.name = "Band1";
    band.top = 50;
    band.height = 30;
    band.flags = 128 | 16 | ksBandKeepChildren | ksBandKeepWithNext;
    // Below version 24 the band type and data set are also put in the view record's own fields;
    // BandRecord is given the same values for every version.
    if (version < 24) {
        band.legacyFrameWord = btMasterData;
        band.formatStr = "3";
    }
    b.View(gtBand, band).BandRecord(btMasterData, "", "3", "");
    BinaryTemplateBuilder::ViewFields memo;
    memo.name = "MemoA";
    memo.left = 4;
    memo.top = 52;
    memo.width = 300;
    memo.flags = 1;
    memo.memo = {"[LINE#] [PAGE#]", "second line"};
    b.View(gtMemo, memo).MemoRecord();
    BinaryTemplateBuilder::ViewFields line;
    line.name = "Line1";
    line.top = 90;
    b.View(gtLine, line);
    return {b.Bytes()};
}

std::vector<std::pair<int, QByteArray>> ViewRecords(int version)
{
    // The builder writes each record after its object's type code and page index.
    constexpr qsizetype kObjectHeaderBytes = 2;
    // One set of fields serves all three records, so the band and line get the memo text too. Each
    // record has its own builder without a Header or Page call, so its bytes begin with the object
    // and the prefix can be cut off.
    BinaryTemplateBuilder::ViewFields fields;
    fields.name = "View1";
    fields.memo = {"[LINE#]"};
    BinaryTemplateBuilder memo(version);
    memo.View(gtMemo, fields).MemoRecord();
    BinaryTemplateBuilder band(version);
    band.View(gtBand, fields).BandRecord(btMasterData, "[LINE#] > 0", "3", "");
    BinaryTemplateBuilder line(version);
    line.View(gtLine, fields);
    return {{gtMemo, memo.Bytes().mid(kObjectHeaderBytes)},
            {gtBand, band.Bytes().mid(kObjectHeaderBytes)},
            {gtLine, line.Bytes().mid(kObjectHeaderBytes)}};
}

} // namespace vexlin::fuzz

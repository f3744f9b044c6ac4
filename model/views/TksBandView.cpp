/*
 * Draws, hit-tests and stores a band of a template page, and passes height and visibility on to
 * the band state attached to it. Draw first fixes the band's extent from its page, then paints the
 * body and the title. BandRect and TitleRect also serve GetClipRegion and ContainsPoint, so
 * painting, clipping and hit testing share the same rectangles while ksShowBandTitles is on.
 * LoadFromStream follows the layout that ksVersion calls for, whereas SaveToStream writes a single
 * layout, the one with a child name.
 */
#include "model/views/TksBandView.h"

#include "model/TksGlobals.h"
#include "model/internal/ModelGeometry.h"
#include "model/internal/ModelStreamChecks.h"
#include "model/internal/ModelText.h"
#include "model/pages/TksBandState.h"
#include "model/pages/TksPage.h"
#include "model/views/TksViewProperties.h"
#include "model/views/TksViewScopes.h"
#include "platform/MemoryStream.h"
#include "platform/StreamText.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_model.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace {

// From version 24 a band record has fields of its own; from 28 it also stores a child name, and
// kind 21 means a child band.
constexpr int kVersionBandFields = 24;
constexpr int kVersionChild = 28;
constexpr int kTitleTabHeight = 18;
constexpr int kMinimalTitleWidth = 100;

// The widest display name in the title font, measured from "-" and never below 100; measured
// once.
int TitleWidth()
{
    // The static delays measuring until the first call, since Qt's font classes need the
    // application object to exist.
    static const int width = [] {
        TksFont font;
        font.Size = 8;
        const QFontMetrics metrics(font.ToQFont());
        int widest = metrics.horizontalAdvance(QStringLiteral("-"));
        for (int i = 0; i < ksBandKindCount; ++i)
            widest = std::max(
                widest, metrics.horizontalAdvance(QString::fromStdString(BandTypeDisplayName(i))));
        return std::max(kMinimalTitleWidth, widest);
    }();
    return width;
}

} // namespace

bool BandOptionOffered(TksBandType type, std::uint16_t optionBit)
{
    const TksBandKindTraits *traits = FindBandKind(type);
    // A mask of several bits passes only if all of them are offered, and 0 is refused. With 0x6
    // offered, 0x2 and 0x6 pass but 0x3 fails on its lowest bit.
    return traits && optionBit != 0 && (traits->OfferedOptions & optionBit) == optionBit;
}

TksBandView::TksBandView(TksPage *owner)
    : TksView(owner)
{
    FBaseName = "Band";
    Typ = gtBand;
    Format = 0;
    // Plain assignment, so flags set by the base constructor do not survive; a new band starts
    // with just these two.
    Flags = ksBandOnFirstPage | ksBandOnLastPage;
}

const vexlin::PublishedClass &TksBandView::StaticPublishedClass()
{
    // Filled step by step in a lambda because the view_properties helpers take the table itself
    // and cannot join a chain of calls.
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksBandView> table;
        table.string(
            "DataSet", [](const TksBandView &b) { return b.DataSet; },
            [](TksBandView &b, const std::string &v) { b.DataSet = v; });
        table.string(
            "GroupCondition", [](const TksBandView &b) { return b.GroupCondition; },
            [](TksBandView &b, const std::string &v) { b.GroupCondition = v; });
        table.string(
            "Child", [](const TksBandView &b) { return b.Child; },
            [](TksBandView &b, const std::string &v) { b.Child = v; });
        table.string(
            "Outline", [](const TksBandView &b) { return b.Outline; },
            [](TksBandView &b, const std::string &v) { b.Outline = v; });
        table.enumeration(
            "BandType", BandTypeEnum(), [](const TksBandView &b) { return int(b.BandType); },
            [](TksBandView &b, std::int64_t v) { b.BandType = TksBandType(v); });
        table.stringList(
            "Script", "TksScriptStrings", [](const TksBandView &b) { return b.Script; },
            [](TksBandView &b, const vexlin::StringList &l) { b.Script = l; });
        view_properties::Stretched(table);
        view_properties::Restrictions(table);
        return vexlin::PublishedClass("TksBandView", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksBandView::publishedClass() const
{
    return StaticPublishedClass();
}

void TksBandView::Assign(const TksObject &source)
{
    TksView::Assign(source);
    // The source may be any object: one that is not a band gives only what the base Assign copies,
    // and the band fields here keep their values.
    if (auto *band = dynamic_cast<const TksBandView *>(&source); band && band != this) {
        BandType = band->BandType;
        DataSet = band->DataSet;
        GroupCondition = band->GroupCondition;
        Child = band->Child;
        Outline = band->Outline;
    }
}

void TksBandView::SetHeight(double value)
{
    TksView::SetHeight(value);
    // Copies the pixel height the base call has just stored, not the argument, so view and band
    // state agree exactly after any conversion.
    if (FParentBand)
        FParentBand->FPixelHeight = FPixelHeight;
}

void TksBandView::SetVisible(bool value)
{
    TksObject::SetVisible(value);
    if (FParentBand)
        FParentBand->SetVisible(value);
}

TRect TksBandView::BandRect() const
{
    return model_internal::SpanRect(FPixelLeft, FPixelTop, FPixelWidth, FPixelHeight, 1);
}

TRect TksBandView::TitleRect(int titleWidth) const
{
    // The tab lies outside the band: above it, or to its left for a cross band, where width and
    // height change places because the title is turned. A band at top 100 has its tab start at 82.
    // The subtraction is widened to 64 bits so that a position near the lowest int does not
    // overflow.
    if (IsCrossBand(BandType))
        return model_internal::SpanRect(std::int64_t(FPixelLeft) - kTitleTabHeight, FPixelTop,
                                        kTitleTabHeight, titleWidth + 10, 0);
    return model_internal::SpanRect(FPixelLeft, std::int64_t(FPixelTop) - kTitleTabHeight,
                                    titleWidth + 10, kTitleTabHeight, 0);
}

void TksBandView::Draw(TksCanvas &canvas)
{
    // The band's extent comes from the page it lies on: cross bands span its height, the others
    // its width.
    FrameWidth = 1;
    // This changes the view's stored position, which later clipping and hit tests read as well. A
    // band without a page keeps the extent it has.
    if (FOwnerPage) {
        if (IsCrossBand(BandType)) {
            FPixelTop = 0;
            FPixelHeight = FOwnerPage->FPrinterInfo.ScrPageHeight;
        } else {
            FPixelLeft = 0;
            FPixelWidth = FOwnerPage->FPrinterInfo.ScrPageWidth;
        }
    }
    AttachCanvas(canvas);
    // Created after the extent is settled, because it works on this view. It needs a name: an
    // unnamed temporary would be destroyed on this line instead of living until Draw returns.
    const TksScaledGeometry geometry(*this);
    // The solid ground goes first and the hatching over it; the other way round, the solid fill
    // would cover the pattern.
    canvas.Brush = {vexlin::clBtnFace, TksBrushStyle::Solid};
    canvas.FillRect(FDrawRect);
    canvas.Brush = {vexlin::clSilver, TksBrushStyle::DiagCross};
    canvas.FillRect(FDrawRect);
    canvas.Pen = {vexlin::clBtnFace, 1, TksPenStyle::Solid};
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.Rectangle(BandRect());

    canvas.Font = TksFont {};
    canvas.Font.Size = 8;
    const std::string title = BandTypeDisplayName(BandType);
    const int titleWidth = TitleWidth();
    const bool cross = IsCrossBand(BandType);
    canvas.Font.Orientation = cross ? 900 : 0;
    if (!ksShowBandTitles) {
        canvas.Brush.Style = TksBrushStyle::Clear;
        // No tab is painted in this branch, but its bottom edge still sets where the turned title
        // of a cross band starts.
        if (cross)
            canvas.TextOut(BandRect().Left + 2, TitleRect(titleWidth).Bottom - 6, title);
        else
            canvas.TextOut(BandRect().Left + 4, BandRect().Top + 2, title);
    } else {
        const TRect tab = TitleRect(titleWidth);
        canvas.Brush = {vexlin::clBtnFace, TksBrushStyle::Solid};
        canvas.FillRect(tab);
        canvas.Pen = {vexlin::clBtnShadow, 1, TksPenStyle::Solid};
        if (cross) {
            canvas.MoveTo(tab.Left, tab.Bottom);
            canvas.LineTo(tab.Left, tab.Top);
            canvas.Pen.Color = vexlin::clBtnHighlight;
            canvas.MoveTo(tab.Left + 1, tab.Top);
            canvas.LineTo(tab.Left + 1, tab.Bottom);
            canvas.Pen.Color = vexlin::clBlack;
            canvas.MoveTo(tab.Right - 1, tab.Top);
            canvas.LineTo(tab.Right - 1, tab.Bottom);
        } else {
            canvas.MoveTo(tab.Left, tab.Bottom);
            canvas.LineTo(tab.Left, tab.Top);
            canvas.LineTo(tab.Right, tab.Top);
            canvas.Pen.Color = vexlin::clBlack;
            // Right and Bottom lie just outside the tab, as ContainsPoint also treats them, so the
            // closing dark line is drawn one pixel inside. For a tab from 82 to 100 it falls on
            // 99.
            canvas.MoveTo(tab.Left, tab.Bottom - 1);
            canvas.LineTo(tab.Right, tab.Bottom - 1);
        }
        canvas.Brush.Style = TksBrushStyle::Clear;
        if (cross)
            canvas.TextOut(tab.Left + 3, tab.Bottom - 6, title);
        else
            canvas.TextOut(tab.Left + 5, tab.Top + 1, title);
    }
    // The canvas belongs to the caller, and a turned font or a clear brush would stay in force for
    // whatever is drawn next.
    canvas.Font.Orientation = 0;
    canvas.Brush.Style = TksBrushStyle::Solid;
}

QRegion TksBandView::GetClipRegion(bool expanded)
{
    if (!ksShowBandTitles)
        return TksView::GetClipRegion(expanded);
    TRect band = BandRect();
    if (expanded)
        band = model_internal::Grown(band, 10);
    // Only the body grows when expanded is set; the tab keeps its size. The union keeps the two
    // rectangles apart from the empty space beside the tab, which a bounding box would include.
    return QRegion(band.ToQRect()).united(QRegion(TitleRect(TitleWidth()).ToQRect()));
}

bool TksBandView::ContainsPoint(int x, int y)
{
    if (!ksShowBandTitles)
        return TksView::ContainsPoint(x, y);
    const TRect band = BandRect();
    // The body is tested without its border on all four sides, whereas the tab below counts its
    // left and top edges but not its right and bottom ones.
    if (band.Left < x && x < band.Right && band.Top < y && y < band.Bottom)
        return true;
    const TRect tab = TitleRect(TitleWidth());
    return tab.Left <= x && x < tab.Right && tab.Top <= y && y < tab.Bottom;
}

std::span<const TksFlagName> TksBandView::FlagNames() const
{
    // Static because the returned span only refers to the array; a plain local would be gone when
    // the caller reads it.
    static constexpr TksFlagName kNames[] = {
        {"Stretched", ksFlagStretched},
        {"ForceNewPage", ksBandForceNewPage},
        {"PrintIfDetailEmpty", ksBandPrintIfDetailEmpty},
        {"Breaked", ksBandBreaked},
        {"OnFirstPage", ksBandOnFirstPage},
        {"OnLastPage", ksBandOnLastPage},
        {"ShowOnAllPages", ksBandShowOnAllPages},
        {"PrintChildIfNotVisible", ksBandPrintChildIfInvisible},
        {"KeepGroupTogether", ksBandKeepGroupTogether},
        {"KeepWithNext", ksBandKeepWithNext},
        {"KeepChildren", ksBandKeepChildren},
        {"HookView", ksFlagHookView},
    };
    return kNames;
}

void TksBandView::UpgradeLegacyFlags(int version)
{
    // Only versions 28 and 29 have their old bit moved to ksBandPrintChildIfInvisible. The old bit
    // is cleared and the other flags stay; in other versions the word is left as it is.
    if ((version == 28 || version == 29) && (Flags & ksBandLegacyPrintChild))
        Flags = std::uint16_t((Flags & ~ksBandLegacyPrintChild) | ksBandPrintChildIfInvisible);
}

void TksBandView::LoadFromStream(vexlin::MemoryStream &stream)
{
    // The common view record comes first in the stream, so the band's own fields can be read only
    // after it.
    TksView::LoadFromStream(stream);
    const int version = ksVersion;
    if (version >= kVersionBandFields) {
        std::int32_t kind = stream.readInt32();
        // Before version 28 there was no child band: 21 was the "none" kind.
        if (version < kVersionChild && kind == btChild)
            kind = btNone;
        // The range is inclusive and is checked before the cast. The change above has to come
        // first: a 21 from version 24 is within range and would otherwise load as a child band.
        BandType = TksBandType(model_internal::CheckedOrdinal(kind, 0, ksBandKindCount - 1));
        GroupCondition = vexlin::readStreamString(stream, version);
        DataSet = vexlin::readStreamString(stream, version);
        if (version >= kVersionChild)
            Child = vexlin::readStreamString(stream, version);
    } else if (StreamMode == 0) {
        // Before version 24 the frame word carries the kind, and one format text serves as both
        // group condition and data set. Frames is reset because that word does not describe a
        // frame here. With another StreamMode, these fields keep their present values.
        const int kind = FLegacyFrameWord;
        BandType = TksBandType(model_internal::CheckedOrdinal(kind, 0, ksBandKindCount - 1));
        Frames = 0;
        GroupCondition = FormatStr;
        DataSet = FormatStr;
    }
    UpgradeLegacyFlags(version);
}

void TksBandView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksView::SaveToStream(stream);
    // The order must match what LoadFromStream reads from version 28 on: kind, condition, data
    // set, child. Exchanging two of the strings would go unnoticed on loading, as nothing in the
    // record tells them apart.
    stream.writeInt32(BandType);
    vexlin::writeStreamString(stream, GroupCondition);
    vexlin::writeStreamString(stream, DataSet);
    vexlin::writeStreamString(stream, Child);
}

/*
 * Links a view to another page of the current report and draws it as a labelled box. Loading takes
 * two steps: LoadFromStream reads a page index, and FinishLoading turns it into a page pointer
 * through ksCurrentReport. From then on the pointer counts, and drawing and saving look up its
 * current index, so the link follows a page that changes position.
 */
#include "model/views/TksSubReportView.h"

#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/internal/ModelGeometry.h"
#include "model/internal/ModelText.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksViewProperties.h"
#include "model/views/TksViewScopes.h"
#include "platform/ListError.h"
#include "platform/MemoryStream.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_model.h"

TksSubReportView::TksSubReportView(TksPage *owner)
    : TksView(owner)
{
    FBaseName = "SubReport";
    Typ = gtSubReport;
}

const vexlin::PublishedClass &TksSubReportView::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksSubReportView> table;
        view_properties::Restrictions(table);
        return vexlin::PublishedClass("TksSubReportView", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksSubReportView::publishedClass() const
{
    return StaticPublishedClass();
}

void TksSubReportView::FinishLoading()
{
    TksView::FinishLoading();
    // Without a current report the count is 0, so any index throws, as -1 always does. The check
    // precedes the lookup, so a failure leaves FSubPageObject as it was.
    const int count = ksCurrentReport ? ksCurrentReport->Pages().Count() : 0;
    if (SubPage < 0 || SubPage >= count)
        throw vexlin::ListError(
            model_internal::FillText(vx_const::slistindexerror, {std::to_string(SubPage)}));
    FSubPageObject = &ksCurrentReport->Pages().Pages(SubPage);
}

void TksSubReportView::Assign(const TksObject &source)
{
    TksView::Assign(source);
    if (auto *sub = dynamic_cast<const TksSubReportView *>(&source); sub && sub != this) {
        // The copy points to the same page as the source; neither view owns it.
        FSubPageObject = sub->FSubPageObject;
        SubPage = sub->SubPage;
    }
}

int TksSubReportView::CurrentSubPageIndex() const
{
    if (!FSubPageObject || !ksCurrentReport)
        return -1;
    return ksCurrentReport->Pages().IndexOf(*FSubPageObject);
}

void TksSubReportView::Draw(TksCanvas &canvas)
{
    // Must precede the scaled geometry, which is computed from FrameWidth. The value 1 also stays
    // after the draw, since it is what gets saved and restored.
    FrameWidth = 1;
    AttachCanvas(canvas);
    const TksScaledGeometry geometry(*this);
    canvas.Font = TksFont {};
    canvas.Font.Size = 8;
    canvas.Pen = {vexlin::clBlack, 1, TksPenStyle::Solid};
    canvas.Brush = {vexlin::clWhite, TksBrushStyle::Solid};
    canvas.Rectangle(model_internal::SpanRect(FPixelLeft, FPixelTop, FPixelWidth, FPixelHeight, 1));
    // Keeps the text from painting its own background over the box.
    canvas.Brush.Style = TksBrushStyle::Clear;
    // Pages are shown counting from 1, so a view without a resolved page shows 0.
    const std::string text =
        std::string(vx_const::ssubreportonpage) + " " + std::to_string(CurrentSubPageIndex() + 1);
    canvas.TextRect(FDrawRect, model_internal::Clamp(std::int64_t(FPixelLeft) + 2),
                    model_internal::Clamp(std::int64_t(FPixelTop) + 2), text);
}

void TksSubReportView::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksView::LoadFromStream(stream);
    // Only the number is stored here; FSubPageObject does not change before FinishLoading.
    SubPage = stream.readInt32();
}

void TksSubReportView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksView::SaveToStream(stream);
    // A view whose page was never resolved is written with -1.
    stream.writeInt32(FSubPageObject ? CurrentSubPageIndex() : -1);
}

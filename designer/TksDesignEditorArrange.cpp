// Arranging views (alignment, sizes, spacing, stacking order), the clipboard, bands put in
// another order, pages and the report's own settings.
#include "designer/TksClipboard.h"
#include "designer/TksDesignCommands.h"
#include "designer/TksDesignEditor.h"
#include "designer/TksObjectSnapshot.h"
#include "engine/TksReport.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksSubReportView.h"
#include "resources/vx_const_designer.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// Box i belongs to views[i]. SetBoxes pairs views and boxes by position, so a layout rule fed from
// this list has to answer its boxes in the same order.
std::vector<TksBox> BoxesOf(const std::vector<TksView *> &views)
{
    std::vector<TksBox> boxes;
    boxes.reserve(views.size());
    for (const TksView *view : views)
        boxes.push_back(BoxOf(*view));
    return boxes;
}

} // namespace

// The layout rule works out all new boxes from the present ones, then SetBoxes applies them as one
// undo step. No merge id is passed, so the step is kept apart from drags and arrow-key runs.
// MatchSize and Distribute work the same way.
void TksDesignEditor::Align(const std::vector<TksView *> &views, TksAlignment alignment)
{
    SetBoxes(views, AlignedBoxes(BoxesOf(views), alignment), Text(vx_const::sdsAlign));
}

void TksDesignEditor::MatchSize(const std::vector<TksView *> &views, TksSizeMatch match)
{
    SetBoxes(views, SizeMatchedBoxes(BoxesOf(views), match), Text(vx_const::sdsSameSize));
}

void TksDesignEditor::Distribute(const std::vector<TksView *> &views, TksAxis axis)
{
    SetBoxes(views, DistributedBoxes(BoxesOf(views), axis), Text(vx_const::sdsDistribute));
}

// Handles the page of the first view only. The new order is a list of old indexes: with five
// objects and 1 and 3 chosen, bringing to front gives 0, 2, 4, 1, 3 and sending to back gives 1,
// 3, 0, 2, 4.
void TksDesignEditor::Reorder(const std::vector<TksView *> &views, bool toFront)
{
    if (views.empty())
        return;
    const TksObjectRef first = FDocument.RefOf(*views.front());
    if (first.Page < 0)
        return;
    TksPage &page = FDocument.Page(first.Page);
    // Views on other pages are skipped, because their index counts in another page's list and
    // would pick the wrong object here.
    std::set<int> chosen;
    for (TksView *view : views)
        if (const TksObjectRef ref = FDocument.RefOf(*view); ref.Page == first.Page)
            chosen.insert(ref.Index);
    // The chosen objects keep their order among themselves and go to the end (drawn last, on
    // top) or to the start of the list.
    std::vector<int> order;
    order.reserve(std::size_t(page.ObjectCount()));
    // True for the objects of the first pass: the unchosen ones when bringing to front, the chosen
    // ones when sending to back.
    const auto leading = [&](int i) { return (chosen.count(i) != 0) != toFront; };
    for (int i = 0; i < page.ObjectCount(); ++i)
        if (leading(i))
            order.push_back(i);
    for (int i = 0; i < page.ObjectCount(); ++i)
        if (!leading(i))
            order.push_back(i);
    // When the views already stand where they should, such as the topmost view brought to front,
    // the order equals 0, 1, 2... and no empty undo step is pushed.
    std::vector<int> identity(order.size());
    std::iota(identity.begin(), identity.end(), 0);
    if (order == identity)
        return;
    ArrangeObjects(page, order);
    const QString text = Text(toFront ? vx_const::sdsBringToFront : vx_const::sdsSendToBack);
    FDocument.UndoStack().push(
        new TksReorderObjectsCommand(FDocument, text, first.Page, std::move(order)));
}

void TksDesignEditor::BringToFront(const std::vector<TksView *> &views)
{
    Reorder(views, true);
}

void TksDesignEditor::SendToBack(const std::vector<TksView *> &views)
{
    Reorder(views, false);
}

// The clipboard is read in full before the page is touched. A snapshot that fails later takes the
// views already pasted off the page again, and the error goes on to the caller with nothing
// pushed.
std::vector<TksView *> TksDesignEditor::Paste(int page, const QByteArray &clipboard, int dx, int dy)
{
    const std::vector<QByteArray> snapshots = ReadClipboardObjects(clipboard);
    TksPage &p = FDocument.Page(page);
    std::vector<TksView *> pasted;
    try {
        for (const QByteArray &snapshot : snapshots) {
            TksView &view = CreateFromSnapshot(p, snapshot);
            pasted.push_back(&view);
            // A copy beside its original, or from another template, may bring a name the
            // template holds already.
            TksObject *holder = FindObjectInReport(view.Name());
            // The search can find the new view itself, as it is on the page by now, so only a
            // different holder of the name counts as a clash.
            if (view.Name().empty() || (holder && holder != &view))
                MakeUniqueName(view);
            view.FPixelLeft += dx;
            view.FPixelTop += dy;
        }
    } catch (...) {
        for (auto view = pasted.rbegin(); view != pasted.rend(); ++view)
            p.TakeObject(**view);
        throw;
    }
    PushInserted(page, pasted, Text(vx_const::sdsPaste));
    return pasted;
}

// Copies go through the clipboard format straight into Paste, so they get unique names there and
// the undo step carries the paste text. All go to the page of the first view, 8 pixels right and
// down: a view at (40, 100) is copied to (48, 108).
std::vector<TksView *> TksDesignEditor::Duplicate(const std::vector<TksView *> &views)
{
    if (views.empty())
        return {};
    const TksObjectRef ref = FDocument.RefOf(*views.front());
    if (ref.Page < 0)
        return {};
    constexpr int kDuplicateOffset = 8;
    return Paste(ref.Page, ClipboardBytesOf(views), kDuplicateOffset, kDuplicateOffset);
}

// Slots count the bands of StackedBands from the top, so a cross band is not found there and stays
// where it is.
void TksDesignEditor::ReorderBand(TksBandView &band, int toSlot)
{
    const TksObjectRef ref = FDocument.RefOf(band);
    if (ref.Page < 0)
        return;
    const std::vector<TksBandView *> bands = StackedBands(ref.Page);
    const auto found = std::find(bands.begin(), bands.end(), &band);
    if (found == bands.end())
        return;
    const int from = int(found - bands.begin());
    // A slot past either end means the end: with four bands, 9 becomes 3 and -2 becomes 0. The
    // list holds at least this band, so the upper bound is not negative.
    toSlot = std::clamp(toSlot, 0, int(bands.size()) - 1);
    if (from == toSlot)
        return;
    std::vector<TksBox> boxes;
    for (TksBandView *b : bands)
        boxes.push_back(BoxOf(*b));
    // tops[i] is the new top of bands[i]; the list keeps the old band order, not the new one.
    const std::vector<int> tops = RestackedTops(boxes, from, toSlot);
    // Each band's views go along by the distance their band moves.
    std::vector<TksView *> moving;
    std::vector<TksBox> moved;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int shift = tops[i] - bands[i]->FPixelTop;
        if (shift == 0)
            continue;
        // Membership is read while every band is still in its old place, and the boxes are applied
        // together at the end. Moving bands one by one could make a view count as lying in the
        // wrong band. A band going from top 120 to 80 takes a view at 130 to 90.
        std::vector<TksView *> group = ViewsInBand(*bands[i]);
        group.insert(group.begin(), bands[i]);
        for (TksView *view : group) {
            TksBox box = BoxOf(*view);
            box.Top += shift;
            moving.push_back(view);
            moved.push_back(box);
        }
    }
    SetBoxes(moving, moved, Text(vx_const::sdsMoveBand));
}

// Answers -1, with nothing pushed, when no page comes of the class name. The snapshot in the
// command is what redo makes the page from.
int TksDesignEditor::AddPage(const std::string &className)
{
    TksPages &pages = FDocument.Report().Pages();
    TksPage *page = pages.Add(className);
    if (!page)
        return -1;
    const int index = pages.Count() - 1;
    FDocument.UndoStack().push(new TksPageCommand(TksStructureEdit::Insert, FDocument,
                                                  Text(vx_const::sdsAddPage), index,
                                                  PageSnapshotOf(*page)));
    return index;
}

// A bad index or the last remaining page is ignored. The macro holds the sub-report change before
// the page removal; undo runs backwards, so the page is there again before the sub-reports are
// restored.
void TksDesignEditor::DeletePage(int index)
{
    TksPages &pages = FDocument.Report().Pages();
    if (index < 0 || index >= pages.Count() || pages.Count() < 2)
        return;
    TksPage &doomed = pages.Pages(index);
    FDocument.UndoStack().beginMacro(Text(vx_const::sdsDeletePage));
    // The sub-reports that print the page print none afterwards; undoing gives them the page
    // back, made again at its index.
    std::vector<TksObject *> printers;
    for (int p = 0; p < pages.Count(); ++p)
        for (TksView *view : FDocument.ViewsOf(p))
            if (auto *subReport = dynamic_cast<TksSubReportView *>(view);
                subReport && subReport->FSubPageObject == &doomed)
                printers.push_back(subReport);
    Change(printers, Text(vx_const::sdsDeletePage), [&] {
        for (TksObject *printer : printers) {
            auto &subReport = static_cast<TksSubReportView &>(*printer);
            subReport.FSubPageObject = nullptr;
            subReport.SubPage = -1;
        }
    });
    // Taken while the page is still in the list, since undo rebuilds the page from these bytes.
    QByteArray snapshot = PageSnapshotOf(doomed);
    pages.TakePage(index);
    FDocument.UndoStack().push(new TksPageCommand(TksStructureEdit::Remove, FDocument,
                                                  Text(vx_const::sdsDeletePage), index,
                                                  std::move(snapshot)));
    FDocument.UndoStack().endMacro();
}

void TksDesignEditor::MovePage(int from, int to)
{
    TksPages &pages = FDocument.Report().Pages();
    if (from == to || from < 0 || to < 0 || from >= pages.Count() || to >= pages.Count())
        return;
    pages.Move(from, to);
    FDocument.UndoStack().push(
        new TksMovePageCommand(FDocument, Text(vx_const::sdsMovePage), from, to));
}

// Compares the whole template before and after the action, so an action that changes nothing
// leaves no undo step. If the action throws, the old bytes are loaded back and the error
// propagates.
void TksDesignEditor::ChangeTemplate(const QString &text, const std::function<void()> &action)
{
    const QByteArray before = FDocument.TemplateBytes();
    try {
        action();
    } catch (...) {
        FDocument.ReplaceTemplate(before);
        throw;
    }
    QByteArray after = FDocument.TemplateBytes();
    if (after == before)
        return;
    FDocument.UndoStack().push(new TksTemplateCommand(FDocument, text, before, std::move(after)));
}

// Inserting, deleting, moving and changing objects.
#include "designer/TksDesignEditor.h"

#include "designer/TksDesignCommands.h"
#include "designer/TksObjectSnapshot.h"
#include "engine/TksReport.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksControl.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksSubReportView.h"
#include "platform/PublishedProperties.h"
#include "resources/vx_const_designer.h"

#include <algorithm>
#include <set>

namespace {

// Starting height of an ordinary band; its width is taken from the page.
constexpr int kNewBandHeight = 32;
// Room above a band for its title tab, which is drawn outside the band.
constexpr int kBandTitleRoom = 20;
// Starting width of a cross band; its height is taken from the page.
constexpr int kNewCrossBandWidth = 100;

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// Drops objects outside the document, then sorts by page and index and removes duplicates: {0, 3},
// {0, -1}, {0, 3} becomes {0, -1}, {0, 3}. Delete needs the refs of a page side by side, and
// merging of change commands needs the same objects in the same order.
std::vector<TksObjectRef> RefsOf(const TksDesignDocument &document,
                                 const std::vector<TksObject *> &objects)
{
    std::vector<TksObjectRef> refs;
    for (TksObject *object : objects) {
        const TksObjectRef ref = document.RefOf(*object);
        if (ref.Page >= 0)
            refs.push_back(ref);
    }
    std::sort(refs.begin(), refs.end());
    refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
    return refs;
}

// The band's enumeration name without its prefix: "btMasterData" names bands "MasterData1".
std::string BandBaseName(TksBandType type)
{
    const std::string name = BandTypeName(type);
    // A name with nothing after the two prefix letters falls back to "Band".
    return name.size() > 2 ? name.substr(2) : std::string("Band");
}

// "TksCheckBoxControl" shows as "CheckBox", "TVXDataSetControl" as "DataSet", "TksBarcodeView"
// as "Barcode".
std::string AddInLabel(const TksAddInObjectInfo &info)
{
    if (!info.Description.empty())
        return info.Description;
    std::string label = info.ClassName;
    // Only the first match is cut, so plain "T" has to come last: tried first, it would turn
    // "TVXDataSetControl" into "VXDataSet".
    for (const char *prefix : {"Tks", "TVX", "T"})
        if (label.rfind(prefix, 0) == 0) {
            label.erase(0, std::char_traits<char>::length(prefix));
            break;
        }
    // The size test keeps the label from becoming empty: "TksView" is down to "View" by now and
    // stays so.
    for (const std::string suffix : {"Control", "View"})
        if (label.size() > suffix.size()
            && label.compare(label.size() - suffix.size(), suffix.size(), suffix) == 0) {
            label.erase(label.size() - suffix.size());
            break;
        }
    return label;
}

// These are the properties after which SetPropertyText has to apply a report page's paper again.
bool SettlesPaper(const std::string &propertyName)
{
    return propertyName == "Orientation" || propertyName == "Width" || propertyName == "Height";
}

} // namespace

TksBox BoxOf(const TksView &view)
{
    return {view.FPixelLeft, view.FPixelTop, view.FPixelWidth, view.FPixelHeight};
}

// A negative size becomes 0, while left and top are stored as given: a width of -5 gives an empty
// box at the same left edge.
void SetBox(TksView &view, const TksBox &box)
{
    view.FPixelLeft = box.Left;
    view.FPixelTop = box.Top;
    view.FPixelWidth = std::max(0, box.Width);
    view.FPixelHeight = std::max(0, box.Height);
}

std::vector<TksViewKind> InsertableViewKinds()
{
    std::vector<TksViewKind> kinds = {
        {"Memo", gtMemo, "", false},
        {"Picture", gtPicture, "", false},
        {"Line", gtLine, "", false},
        {"Sub-report", gtSubReport, "", false},
    };
    // Without a class registry only the four built-in kinds are offered.
    if (!ksClassRegistry)
        return kinds;
    for (int i = 0; i < ksClassRegistry->AddInCount(); ++i) {
        const TksAddInObjectInfo &info = ksClassRegistry->AddIn(i);
        if (!info.Create)
            continue;
        // The class entry does not tell whether it is a dialog control, so a throwaway object is
        // made to ask its type. It is freed at the end of each turn.
        const std::unique_ptr<TksView> probe = info.Create(nullptr);
        const bool control = dynamic_cast<TksControl *>(probe.get()) != nullptr;
        kinds.push_back({AddInLabel(info), gtAddIn, info.ClassName, control});
    }
    return kinds;
}

TksDesignEditor::TksDesignEditor(TksDesignDocument &document)
    : FDocument(document)
{
}

// The views must already be on the page with their final name, box and content: redo builds them
// from the snapshot taken here, and anything set later without a command of its own would be lost.
// The push itself only announces the new structure.
void TksDesignEditor::PushInserted(int page, const std::vector<TksView *> &views,
                                   const QString &text)
{
    std::vector<TksStructureCommand::Item> items;
    TksPage &p = FDocument.Page(page);
    for (TksView *view : views)
        items.push_back({p.IndexOfObject(*view), SnapshotOf(*view)});
    FDocument.UndoStack().push(
        new TksStructureCommand(TksStructureEdit::Insert, FDocument, text, page, std::move(items)));
}

// Ordinary bands from top to bottom; cross bands are left out. The stable sort keeps list order
// for bands with the same top, so the result does not vary between calls.
std::vector<TksBandView *> TksDesignEditor::StackedBands(int page) const
{
    std::vector<TksBandView *> bands;
    for (TksView *view : FDocument.ViewsOf(page))
        if (auto *band = dynamic_cast<TksBandView *>(view); band && !IsCrossBand(band->BandType))
            bands.push_back(band);
    std::stable_sort(bands.begin(), bands.end(), [](const TksBandView *a, const TksBandView *b) {
        return a->FPixelTop < b->FPixelTop;
    });
    return bands;
}

// Membership is worked out from the present geometry and stored nowhere, so it can change whenever
// a band or view moves. Cross bands, and bands outside the document, hold nothing.
std::vector<TksView *> TksDesignEditor::ViewsInBand(const TksBandView &band) const
{
    std::vector<TksView *> inside;
    const TksObjectRef ref = FDocument.RefOf(band);
    if (ref.Page < 0 || IsCrossBand(band.BandType))
        return inside;
    std::vector<TksBox> boxes;
    std::vector<TksBandView *> bands = StackedBands(ref.Page);
    for (TksBandView *b : bands)
        boxes.push_back(BoxOf(*b));
    for (TksView *view : FDocument.ViewsOf(ref.Page)) {
        if (dynamic_cast<TksBandView *>(view))
            continue;
        // The index returned counts in boxes, which runs parallel to bands. A view gets at most
        // one owner, so it is never listed for two bands.
        const std::optional<int> owner = BandOfView(BoxOf(*view), boxes);
        if (owner && bands[std::size_t(*owner)] == &band)
            inside.push_back(view);
    }
    return inside;
}

TksBandView &TksDesignEditor::InsertBand(int page, TksBandType type)
{
    TksPage &p = FDocument.Page(page);
    auto &band = p.AddNew<TksBandView>();
    band.BandType = type;
    // The type's own base name serves only for the naming; it is set back to "Band" before the
    // snapshot is taken.
    band.FBaseName = BandBaseName(type);
    MakeUniqueName(band);
    band.FBaseName = "Band";
    if (IsCrossBand(type)) {
        // Cross bands line up to the right of the rightmost one. The first starts at 20; with its
        // width of 100 the next starts at 20 + 100 + 20 = 140.
        int right = kBandTitleRoom;
        for (TksView *view : FDocument.ViewsOf(page))
            if (auto *other = dynamic_cast<TksBandView *>(view);
                other && other != &band && IsCrossBand(other->BandType))
                right = std::max(right, other->FPixelLeft + other->FPixelWidth + kBandTitleRoom);
        SetBox(band, {right, 0, kNewCrossBandWidth, p.FPrinterInfo.ScrPageHeight});
    } else {
        // The new band goes below the lowest one and is itself skipped, being on the page already.
        // On an empty page its top is 20; the next one's is 20 + 32 + 20 = 72.
        int bottom = 0;
        for (TksBandView *other : StackedBands(page))
            if (other != &band)
                bottom = std::max(bottom, other->FPixelTop + other->FPixelHeight);
        SetBox(band, {0, bottom + kBandTitleRoom, p.FPrinterInfo.ScrPageWidth, kNewBandHeight});
    }
    PushInserted(page, {&band}, Text(vx_const::sdsInsertBand));
    return band;
}

TksView &TksDesignEditor::InsertView(int page, const TksViewKind &kind, const TksBox &box)
{
    // A sub-report prints a page of its own, made first so the view can name it.
    const bool subReport = kind.TypeCode == gtSubReport;
    // The macro joins the new page and the view into one undo step, so undoing cannot leave one
    // without the other. It has to be closed by the endMacro below.
    if (subReport)
        FDocument.UndoStack().beginMacro(Text(vx_const::sdsInsertObject));
    const int subPage = subReport ? AddPage("TksPageReport") : -1;
    TksPage &p = FDocument.Page(page);
    std::unique_ptr<TksView> made = CreateObjectOfType(kind.TypeCode, kind.ClassName, &p);
    Q_ASSERT_X(made, "TksDesignEditor::InsertView", "an insertable kind makes a view");
    // Taken before ownership passes to the page, since made is empty after the move.
    TksView &view = *made;
    p.AddObject(std::move(made));
    MakeUniqueName(view);
    SetBox(view, box);
    if (subReport) {
        // Set before PushInserted, so that the snapshot carries the page link and redo brings it
        // back. The cast relies on the sub-report type code making a TksSubReportView.
        static_cast<TksSubReportView &>(view).SubPage = subPage;
        view.FinishLoading();
    }
    PushInserted(page, {&view}, Text(vx_const::sdsInsertObject));
    if (subReport)
        FDocument.UndoStack().endMacro();
    return view;
}

TksMemoView &TksDesignEditor::InsertMemo(int page, const TksBox &box, const std::string &text)
{
    TksPage &p = FDocument.Page(page);
    auto &memo = p.AddNew<TksMemoView>();
    MakeUniqueName(memo);
    SetBox(memo, box);
    // The text has to be in place before the push, or redo would bring back an empty memo.
    memo.SetText(text);
    PushInserted(page, {&memo}, Text(vx_const::sdsInsertObject));
    return memo;
}

void TksDesignEditor::Delete(const std::vector<TksObject *> &objects)
{
    // Views inside the bands are gathered while everything is still on the page, because
    // ViewsInBand needs the bands in place. A view selected along with its band appears twice
    // here; RefsOf drops the repeat.
    std::vector<TksObject *> doomed = objects;
    for (TksObject *object : objects)
        if (auto *band = dynamic_cast<TksBandView *>(object))
            for (TksView *view : ViewsInBand(*band))
                doomed.push_back(view);
    // From here on refs are used, sorted so that each page's objects form one run.
    const std::vector<TksObjectRef> refs = RefsOf(FDocument, doomed);
    if (refs.empty())
        return;
    FDocument.UndoStack().beginMacro(Text(vx_const::sdsDelete));
    // One command per page, each removing from the highest index down.
    for (auto first = refs.begin(); first != refs.end();) {
        const int page = first->Page;
        auto last =
            std::find_if(first, refs.end(), [page](const auto &r) { return r.Page != page; });
        std::vector<TksStructureCommand::Item> items;
        // Snapshots are taken before anything leaves the page, at the indexes undo will put the
        // objects back to. Pages themselves are not deleted here.
        for (auto ref = first; ref != last; ++ref)
            if (!ref->IsPage())
                items.push_back({ref->Index, SnapshotOf(*FDocument.Resolve(*ref))});
        TksPage &p = FDocument.Page(page);
        // The objects go now, as the command's first redo only tells the views. Pointers the
        // caller passed in may be gone after this.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            p.TakeObject(p.Object(item->Index));
        FDocument.UndoStack().push(new TksStructureCommand(TksStructureEdit::Remove, FDocument,
                                                           Text(vx_const::sdsDelete), page,
                                                           std::move(items)));
        first = last;
    }
    FDocument.UndoStack().endMacro();
}

// Records an edit by comparing snapshots from before and after the action. The action may change
// only the listed objects and must not add, remove or reorder any: the refs are resolved again
// afterwards, and changes to other objects would not be undone.
void TksDesignEditor::Change(const std::vector<TksObject *> &objects, const QString &text,
                             const std::function<void()> &action, int mergeId)
{
    const std::vector<TksObjectRef> refs = RefsOf(FDocument, objects);
    std::vector<TksChangeObjectsCommand::State> states;
    states.reserve(refs.size());
    for (const TksObjectRef &ref : refs)
        states.push_back({ref, SnapshotOf(*FDocument.Resolve(ref)), {}});
    try {
        action();
    } catch (...) {
        // A failed action is taken back on all recorded objects, even those it had already
        // changed. No command is pushed, and the caller gets the original exception.
        for (const auto &state : states)
            RestoreSnapshot(*FDocument.Resolve(state.Ref), state.Before);
        throw;
    }
    bool changed = false;
    for (auto &state : states) {
        state.After = SnapshotOf(*FDocument.Resolve(state.Ref));
        changed = changed || state.After != state.Before;
    }
    // An action without effect leaves no empty step in the history, and no change signal is sent.
    if (!changed)
        return;
    // With a merge id other than -1 the stack may fold this command into the one before it.
    FDocument.UndoStack().push(
        new TksChangeObjectsCommand(FDocument, text, std::move(states), mergeId));
}

void TksDesignEditor::SetBoxes(const std::vector<TksView *> &views,
                               const std::vector<TksBox> &boxes, const QString &text, int mergeId)
{
    Q_ASSERT_X(views.size() == boxes.size(), "TksDesignEditor::SetBoxes", "a box per view");
    Change(
        {views.begin(), views.end()}, text,
        [&] {
            // Boxes pair with views by position in the caller's lists; the sorted refs inside
            // Change play no part in it.
            for (std::size_t i = 0; i < views.size(); ++i)
                SetBox(*views[i], boxes[i]);
        },
        mergeId);
}

void TksDesignEditor::MoveBy(const std::vector<TksView *> &views, int dx, int dy, int mergeId)
{
    std::vector<TksView *> moving;
    // Keeps a view that is selected together with its band, or selected twice, from being listed
    // more than once.
    std::set<TksView *> seen;
    for (TksView *view : views) {
        if (seen.insert(view).second)
            moving.push_back(view);
        if (auto *band = dynamic_cast<TksBandView *>(view))
            for (TksView *inside : ViewsInBand(*band))
                if (seen.insert(inside).second)
                    moving.push_back(inside);
    }
    // Targets are computed from the present boxes before any is set. Moves in a row merge only
    // while they cover the same objects: if a band comes to hold another view on the way, a new
    // undo step begins.
    std::vector<TksBox> boxes;
    for (TksView *view : moving) {
        TksBox box = BoxOf(*view);
        box.Left += dx;
        box.Top += dy;
        boxes.push_back(box);
    }
    SetBoxes(moving, boxes, Text(vx_const::sdsMove), mergeId);
}

void TksDesignEditor::SetPropertyText(const std::vector<TksObject *> &objects,
                                      const std::string &name, const std::string &text)
{
    Change(objects, Text(vx_const::sdsSetProperty).arg(QString::fromStdString(name)), [&] {
        for (TksObject *object : objects) {
            // If this throws for one object, Change puts back those already set, so the property
            // is changed on all of them or on none.
            vexlin::setPropertyText(*object, name, text);
            // The printer wrapper settles a report page's paper, as the template reader does
            // once it has read the page: the canvas then shows the paper the page prints on.
            if (auto *page = dynamic_cast<TksPageReport *>(object); page && SettlesPaper(name))
                page->ApplyPaper(page->PgSize, page->Width(), page->Height(), page->Orientation);
        }
    });
}

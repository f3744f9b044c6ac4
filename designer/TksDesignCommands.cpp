/*
 * Plays recorded edits backwards and forwards on a TksDesignDocument. Targets are looked up afresh
 * on each run by page and object index, so a command relies on the undo stack's strict order: the
 * template must stand as it did when the command last ran. The model is changed first and the
 * views are told after it, through the document's Notify methods or, for the template command,
 * through ReplaceTemplate. FDone says the change is already in the model; the first redo clears
 * it.
 */
#include "designer/TksDesignCommands.h"

#include "designer/TksObjectSnapshot.h"
#include "engine/TksReport.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksView.h"

#include <algorithm>

// Every command's first redo comes from QUndoStack::push right after the change was made: it
// only tells the views (FDone starts true).

TksChangeObjectsCommand::TksChangeObjectsCommand(TksDesignDocument &document, const QString &text,
                                                 std::vector<State> states, int mergeId)
    : QUndoCommand(text)
    , FDocument(document)
    , FStates(std::move(states))
    , FMergeId(mergeId)
{
}

// Undo and redo share this pass. The stack calls redo on push, so FDone is already false when undo
// runs and the restore does happen.
void TksChangeObjectsCommand::Apply(bool after)
{
    for (const State &state : FStates) {
        TksObject *object = FDocument.Resolve(state.Ref);
        Q_ASSERT_X(object, "TksChangeObjectsCommand", "the object is at its place");
        // Without asserts, a ref that finds nothing is skipped and the remaining objects are still
        // restored.
        if (!object)
            continue;
        if (!FDone)
            RestoreSnapshot(*object, after ? state.After : state.Before);
        FDocument.NotifyObjectChanged(*object);
    }
    FDone = false;
}

void TksChangeObjectsCommand::undo()
{
    Apply(false);
}

void TksChangeObjectsCommand::redo()
{
    Apply(true);
}

// QUndoStack asks this only when both ids are equal and not -1, so commands with the default merge
// id stay apart. Refs are compared position by position, which works because the editor records
// them sorted.
bool TksChangeObjectsCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const TksChangeObjectsCommand *>(other);
    if (!next || next->FMergeId != FMergeId || next->FStates.size() != FStates.size())
        return false;
    for (std::size_t i = 0; i < FStates.size(); ++i)
        if (!(next->FStates[i].Ref == FStates[i].Ref))
            return false;
    // Before stays as it is, so one undo goes back to the start: 10 to 12 and then 12 to 15
    // becomes 10 to 15.
    for (std::size_t i = 0; i < FStates.size(); ++i)
        FStates[i].After = next->FStates[i].After;
    return true;
}

TksStructureCommand::TksStructureCommand(TksStructureEdit kind, TksDesignDocument &document,
                                         const QString &text, int page, std::vector<Item> items)
    : QUndoCommand(text)
    , FDocument(document)
    , FPage(page)
    , FItems(std::move(items))
    , FInsertOnRedo(kind == TksStructureEdit::Insert)
{
    std::sort(FItems.begin(), FItems.end(),
              [](const Item &a, const Item &b) { return a.Index < b.Index; });
}

// Indexes are those of the page with the objects present, so the lowest goes in first. With A D on
// the page, B for 1 gives A B D, then C for 2 gives A B C D.
void TksStructureCommand::Insert()
{
    TksPage &page = FDocument.Page(FPage);
    for (const Item &item : FItems) {
        TksView &view = CreateFromSnapshot(page, item.Snapshot);
        page.MoveObject(page.IndexOfObject(view), item.Index);
    }
}

// Highest first, so the indexes still to come stay right: in A B C D, taking 2 and then 1 leaves A
// D.
void TksStructureCommand::Remove()
{
    TksPage &page = FDocument.Page(FPage);
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item)
        page.TakeObject(page.Object(item->Index));
}

void TksStructureCommand::undo()
{
    if (FInsertOnRedo)
        Remove();
    else
        Insert();
    FDocument.NotifyStructureChanged(FPage);
}

void TksStructureCommand::redo()
{
    if (!FDone) {
        if (FInsertOnRedo)
            Insert();
        else
            Remove();
    }
    FDone = false;
    FDocument.NotifyStructureChanged(FPage);
}

TksReorderObjectsCommand::TksReorderObjectsCommand(TksDesignDocument &document, const QString &text,
                                                   int page, std::vector<int> order)
    : QUndoCommand(text)
    , FDocument(document)
    , FPage(page)
    , FOrder(std::move(order))
    , FInverse(FOrder.size())
{
    // The order must hold each index from 0 to n-1 once, as its entries serve as indexes here. {2,
    // 0, 1} gives the inverse {1, 2, 0}.
    for (std::size_t i = 0; i < FOrder.size(); ++i)
        FInverse[std::size_t(FOrder[i])] = int(i);
}

void ArrangeObjects(TksPage &page, const std::vector<int> &order)
{
    // Pointers are collected first because moves shift the indexes. Filling from the front leaves
    // settled places alone: A B C with {2, 0, 1} becomes C A B.
    std::vector<TksObject *> wanted;
    wanted.reserve(order.size());
    for (int oldIndex : order)
        wanted.push_back(&page.Object(oldIndex));
    for (std::size_t i = 0; i < wanted.size(); ++i)
        page.MoveObject(page.IndexOfObject(*wanted[i]), int(i));
}

void TksReorderObjectsCommand::undo()
{
    ArrangeObjects(FDocument.Page(FPage), FInverse);
    FDocument.NotifyStructureChanged(FPage);
}

void TksReorderObjectsCommand::redo()
{
    if (!FDone)
        ArrangeObjects(FDocument.Page(FPage), FOrder);
    FDone = false;
    FDocument.NotifyStructureChanged(FPage);
}

TksPageCommand::TksPageCommand(TksStructureEdit kind, TksDesignDocument &document,
                               const QString &text, int index, QByteArray snapshot)
    : QUndoCommand(text)
    , FDocument(document)
    , FIndex(index)
    , FSnapshot(std::move(snapshot))
    , FInsertOnRedo(kind == TksStructureEdit::Insert)
{
}

void TksPageCommand::Insert()
{
    TksPages &pages = FDocument.Report().Pages();
    pages.AddPage(CreatePageFromSnapshot(FSnapshot));
    pages.Move(pages.Count() - 1, FIndex);
    // Runs only once the page stands at its final index in the list.
    pages.Pages(FIndex).FinishLoading();
}

void TksPageCommand::Remove()
{
    FDocument.Report().Pages().TakePage(FIndex);
}

void TksPageCommand::undo()
{
    if (FInsertOnRedo)
        Remove();
    else
        Insert();
    FDocument.NotifyPagesChanged();
}

void TksPageCommand::redo()
{
    if (!FDone) {
        if (FInsertOnRedo)
            Insert();
        else
            Remove();
    }
    FDone = false;
    FDocument.NotifyPagesChanged();
}

TksMovePageCommand::TksMovePageCommand(TksDesignDocument &document, const QString &text, int from,
                                       int to)
    : QUndoCommand(text)
    , FDocument(document)
    , FFrom(from)
    , FTo(to)
{
}

void TksMovePageCommand::undo()
{
    FDocument.Report().Pages().Move(FTo, FFrom);
    FDocument.NotifyPagesChanged();
}

void TksMovePageCommand::redo()
{
    if (!FDone)
        FDocument.Report().Pages().Move(FFrom, FTo);
    FDone = false;
    FDocument.NotifyPagesChanged();
}

TksTemplateCommand::TksTemplateCommand(TksDesignDocument &document, const QString &text,
                                       QByteArray before, QByteArray after)
    : QUndoCommand(text)
    , FDocument(document)
    , FBefore(std::move(before))
    , FAfter(std::move(after))
{
}

void TksTemplateCommand::undo()
{
    FDocument.ReplaceTemplate(FBefore);
}

void TksTemplateCommand::redo()
{
    if (!FDone)
        FDocument.ReplaceTemplate(FAfter);
    FDone = false;
}

/*
 * Holds the shared selection as plain pointers into the document. The public setters build a list
 * and hand it to Apply, which filters it, moves the FSelected flags and emits Changed only on a
 * real difference. Objects that vanish go through Prune or the reset handler instead, and these
 * leave the flags alone because the views may no longer exist.
 */
#include "designer/TksSelection.h"

#include "designer/TksDesignDocument.h"
#include "model/pages/TksPage.h"
#include "model/views/TksView.h"

#include <algorithm>

TksSelection::TksSelection(TksDesignDocument &document, QObject *parent)
    : QObject(parent)
    , FDocument(document)
{
    connect(&document, &TksDesignDocument::TemplateReset, this, [this] {
        FObjects.clear();
        FPage = -1;
        emit Changed();
    });
    connect(&document, &TksDesignDocument::StructureChanged, this, &TksSelection::Prune);
    connect(&document, &TksDesignDocument::PagesChanged, this, &TksSelection::Prune);
}

std::vector<TksView *> TksSelection::Views() const
{
    std::vector<TksView *> views;
    for (TksObject *object : FObjects)
        if (auto *view = dynamic_cast<TksView *>(object))
            views.push_back(view);
    return views;
}

bool TksSelection::Contains(const TksObject *object) const
{
    return std::find(FObjects.begin(), FObjects.end(), object) != FObjects.end();
}

void TksSelection::Clear()
{
    Apply({});
}

void TksSelection::Select(TksObject *object)
{
    Apply(object ? std::vector<TksObject *> {object} : std::vector<TksObject *> {});
}

void TksSelection::SetObjects(std::vector<TksObject *> objects)
{
    Apply(std::move(objects));
}

void TksSelection::Toggle(TksObject *object)
{
    // Works on a copy because Apply compares the new list with FObjects. A new object goes to the
    // end, so the primary stays; taking the primary away makes the next one primary.
    std::vector<TksObject *> objects = FObjects;
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end())
        objects.erase(found);
    else
        objects.push_back(object);
    Apply(std::move(objects));
}

void TksSelection::Add(TksObject *object)
{
    if (Contains(object))
        return;
    std::vector<TksObject *> objects = FObjects;
    objects.push_back(object);
    Apply(std::move(objects));
}

void TksSelection::Prune()
{
    std::vector<TksObject *> kept;
    for (TksObject *object : FObjects)
        if (FDocument.IsLive(object))
            kept.push_back(object);
    // Pruning only drops entries, so an equal count means nothing changed.
    if (kept.size() == FObjects.size())
        return;
    FObjects = std::move(kept);
    if (FObjects.empty())
        FPage = -1;
    emit Changed();
}

void TksSelection::Apply(std::vector<TksObject *> objects)
{
    // One page at a time: objects of another page than the first are left out.
    int page = -1;
    std::vector<TksObject *> kept;
    for (TksObject *object : objects) {
        const TksObjectRef ref = object ? FDocument.RefOf(*object) : TksObjectRef {};
        if (ref.Page < 0 || (page >= 0 && ref.Page != page))
            continue;
        page = ref.Page;
        if (std::find(kept.begin(), kept.end(), object) == kept.end())
            kept.push_back(object);
    }
    // The order counts: the same objects with another one first are a change, since the primary
    // differs.
    if (kept == FObjects)
        return;
    // This dereferences the old objects, so removed ones must have been pruned by now. Flags are
    // cleared before the new ones are set, so a view in both lists ends up selected.
    for (TksObject *object : FObjects)
        if (auto *view = dynamic_cast<TksView *>(object))
            view->FSelected = false;
    FObjects = std::move(kept);
    FPage = page;
    for (TksObject *object : FObjects)
        if (auto *view = dynamic_cast<TksView *>(object))
            view->FSelected = true;
    emit Changed();
}

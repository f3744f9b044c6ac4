#pragma once

#include <QObject>

#include <vector>

class TksDesignDocument;
class TksObject;
class TksView;

// The objects selected on the page being edited, the primary one first (alignment lines up with
// it). Canvas, inspector and structure tree share one selection and follow its signal. The views
// of the page carry it too, in FSelected, which the design menus act on.
class TksSelection : public QObject
{
    Q_OBJECT

public:
    explicit TksSelection(TksDesignDocument &document, QObject *parent = nullptr);

    const std::vector<TksObject *> &Objects() const { return FObjects; }

    // The selected views, bands included (a selected page is no view).
    std::vector<TksView *> Views() const;

    TksObject *Primary() const { return FObjects.empty() ? nullptr : FObjects.front(); }

    bool IsEmpty() const { return FObjects.empty(); }

    bool Contains(const TksObject *object) const;

    // The page the selection is on; -1 when nothing is selected.
    int PageIndex() const { return FPage; }

    void Clear();
    void Select(TksObject *object); // that object alone
    void SetObjects(std::vector<TksObject *> objects);
    void Toggle(TksObject *object); // added, or taken away when selected
    void Add(TksObject *object);

signals:
    void Changed();

private:
    // Keeps only the objects the document still holds (after objects were removed or the
    // template replaced), without touching one that may be gone.
    void Prune();
    void Apply(std::vector<TksObject *> objects);

    TksDesignDocument &FDocument;
    std::vector<TksObject *> FObjects; // not owned
    int FPage = -1;
};

#pragma once

#include "designer/TksDesignDocument.h"

#include <QByteArray>
#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <vector>

class TksPage;

// Whether a structure command adds what it holds (and its undo takes it away) or takes it away.
enum class TksStructureEdit : std::uint8_t { Insert, Remove };

// The undo commands of the designer. Each holds places (TksObjectRef) and stored states
// (snapshots, see TksObjectSnapshot.h) rather than pointers, so that undo and redo work after the
// objects they touch have been deleted and made again. A command pushed onto the stack describes
// a change already made: its first redo only tells the views.

// Objects whose state changed: each is read back from its state before (undo) or after (redo).
// Commands with the same merge id and the same objects merge, so a drag or a run of arrow keys
// is one step.
class TksChangeObjectsCommand : public QUndoCommand
{
public:
    struct State
    {
        TksObjectRef Ref;
        QByteArray Before;
        QByteArray After;
    };

    TksChangeObjectsCommand(TksDesignDocument &document, const QString &text,
                            std::vector<State> states, int mergeId = -1);

    void undo() override;
    void redo() override;

    int id() const override { return FMergeId; }

    bool mergeWith(const QUndoCommand *other) override;

private:
    void Apply(bool after);

    TksDesignDocument &FDocument;
    std::vector<State> FStates;
    int FMergeId;
    bool FDone = true;
};

// Objects added to one page at the given places (ascending), or, as a deletion, taken away
// from them: undo does the other.
class TksStructureCommand : public QUndoCommand
{
public:
    struct Item
    {
        int Index;
        QByteArray Snapshot;
    };

    TksStructureCommand(TksStructureEdit kind, TksDesignDocument &document, const QString &text,
                        int page, std::vector<Item> items);

    void undo() override;
    void redo() override;

private:
    void Insert();
    void Remove();

    TksDesignDocument &FDocument;
    int FPage;
    std::vector<Item> FItems;
    bool FInsertOnRedo; // false: the command removes (a deletion), true: it inserts
    bool FDone = true;
};

// Puts the objects of a page into a new order: order[i] is the old index of the object that
// comes to index i.
void ArrangeObjects(TksPage &page, const std::vector<int> &order);

// The objects of one page put into a new order (ArrangeObjects).
class TksReorderObjectsCommand : public QUndoCommand
{
public:
    TksReorderObjectsCommand(TksDesignDocument &document, const QString &text, int page,
                             std::vector<int> order);

    void undo() override;
    void redo() override;

private:
    TksDesignDocument &FDocument;
    int FPage;
    std::vector<int> FOrder;
    std::vector<int> FInverse;
    bool FDone = true;
};

// A page with its objects added at an index (or, as a deletion, taken away from it).
class TksPageCommand : public QUndoCommand
{
public:
    TksPageCommand(TksStructureEdit kind, TksDesignDocument &document, const QString &text,
                   int index, QByteArray snapshot);

    void undo() override;
    void redo() override;

private:
    void Insert();
    void Remove();

    TksDesignDocument &FDocument;
    int FIndex;
    QByteArray FSnapshot;
    bool FInsertOnRedo;
    bool FDone = true;
};

// A page moved within the page list.
class TksMovePageCommand : public QUndoCommand
{
public:
    TksMovePageCommand(TksDesignDocument &document, const QString &text, int from, int to);

    void undo() override;
    void redo() override;

private:
    TksDesignDocument &FDocument;
    int FFrom;
    int FTo;
    bool FDone = true;
};

// A change of the report's own settings (title, script, variables, options): the whole
// template before and after.
class TksTemplateCommand : public QUndoCommand
{
public:
    TksTemplateCommand(TksDesignDocument &document, const QString &text, QByteArray before,
                       QByteArray after);

    void undo() override;
    void redo() override;

private:
    TksDesignDocument &FDocument;
    QByteArray FBefore;
    QByteArray FAfter;
    bool FDone = true;
};

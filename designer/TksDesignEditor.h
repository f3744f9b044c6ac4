#pragma once

#include "designer/TksDesignDocument.h"
#include "designer/TksLayoutRules.h"
#include "model/pages/TksBandType.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class TksBandView;
class TksMemoView;
class TksObject;
class TksView;

// A kind of view the designer inserts: memo, picture, line, sub-report, or a registered add-in
// (the dialog controls among them go on dialog pages).
struct TksViewKind
{
    std::string Label; // what the tool bar and the Insert menu show
    int TypeCode = 0; // gtMemo ... gtAddIn
    std::string ClassName; // the add-in's class; empty for the built-in kinds
    bool ForDialogPages = false;
};

// The built-in kinds, then every add-in of the class registry.
std::vector<TksViewKind> InsertableViewKinds();

// Every edit of a template the designer makes, each one command of the document's undo stack
// (or one macro of them). An edit is made first and then pushed as the command that can take it
// back, so what is on the stack always describes the template as it is.
class TksDesignEditor
{
public:
    explicit TksDesignEditor(TksDesignDocument &document);

    // Commands of one gesture (a drag, a run of arrow keys) merge when they carry the same id.
    static constexpr int kMergeDrag = 1;
    static constexpr int kMergeKeys = 2;

    TksDesignDocument &Document() const { return FDocument; }

    // A band of the kind below the lowest band of the page (cross bands right of the others),
    // named after its kind ("MasterData1").
    TksBandView &InsertBand(int page, TksBandType type);
    // A view of the kind at box. A sub-report gets a new report page of its own to print.
    TksView &InsertView(int page, const TksViewKind &kind, const TksBox &box);
    // A memo at box showing text (a field dropped from the data tree).
    TksMemoView &InsertMemo(int page, const TksBox &box, const std::string &text);

    // Removes the objects; a band takes the views lying in it along.
    void Delete(const std::vector<TksObject *> &objects);

    // New boxes for the views, one command (merged with the last one of the same mergeId).
    void SetBoxes(const std::vector<TksView *> &views, const std::vector<TksBox> &boxes,
                  const QString &text, int mergeId = -1);
    // Moves the views; a band moved takes the views lying in it along.
    void MoveBy(const std::vector<TksView *> &views, int dx, int dy, int mergeId = -1);

    // Writes a published property of every object in its text form. Raises the property's
    // error (nothing is changed then); a name the model refuses changes nothing.
    void SetPropertyText(const std::vector<TksObject *> &objects, const std::string &name,
                         const std::string &text);
    // Runs an action that changes the objects (a design-menu entry, a dialog) as one command;
    // no command when nothing changed. An error of the action puts the objects back and
    // propagates.
    void Change(const std::vector<TksObject *> &objects, const QString &text,
                const std::function<void()> &action, int mergeId = -1);

    void Align(const std::vector<TksView *> &views, TksAlignment alignment);
    void MatchSize(const std::vector<TksView *> &views, TksSizeMatch match);
    void Distribute(const std::vector<TksView *> &views, TksAxis axis);
    void BringToFront(const std::vector<TksView *> &views);
    void SendToBack(const std::vector<TksView *> &views);

    // The objects of clipboard bytes (TksClipboard) added to the page, moved by (dx, dy), names
    // made unique. Raises the clipboard reader's error; nothing is added then.
    std::vector<TksView *> Paste(int page, const QByteArray &clipboard, int dx, int dy);
    std::vector<TksView *> Duplicate(const std::vector<TksView *> &views);

    // The band taken to another slot of its page's stack of bands, with its views; the bands in
    // between move up or down by its height.
    void ReorderBand(TksBandView &band, int toSlot);

    // Pages. AddPage answers the new page's index.
    int AddPage(const std::string &className);
    void DeletePage(int index);
    void MovePage(int from, int to);

    // A change of the report's own settings as one command over the whole template.
    void ChangeTemplate(const QString &text, const std::function<void()> &action);

    // The views lying in a band (the page engine's rule), the band excluded.
    std::vector<TksView *> ViewsInBand(const TksBandView &band) const;
    // The report bands of a page in top order (cross bands excluded).
    std::vector<TksBandView *> StackedBands(int page) const;

private:
    void PushInserted(int page, const std::vector<TksView *> &views, const QString &text);
    void Reorder(const std::vector<TksView *> &views, bool toFront);

    TksDesignDocument &FDocument;
};

TksBox BoxOf(const TksView &view);
void SetBox(TksView &view, const TksBox &box);

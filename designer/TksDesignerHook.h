#pragma once

#include "model/TksDesigner.h"

#include <functional>
#include <memory>

class QWidget;
class TksDesignDocument;

// The designer as the model and the preview reach it through ksDesigner: passes the model's change
// notifications to the document being edited, answers whether names are checked, opens the
// font dialog and the format editor of the design menus, and edits a prepared page for the
// preview in a modal designer window. Registering it is the caller's (TksDesignerRegistration).
class TksDesignerHook : public TksDesigner
{
public:
    TksDesignerHook() = default;

    // The document that hears of changes; nullptr: none. Not owned.
    void SetDocument(TksDesignDocument *document) { FDocument = document; }

    TksDesignDocument *Document() const { return FDocument; }

    // The window the dialogs belong to; nullptr: none. Not owned.
    void SetDialogParent(QWidget *parent) { FDialogParent = parent; }

    std::unique_ptr<TksDesigner> CreateSameKind() const override;
    // A modal designer window over Report's first page; true when the user changed it.
    bool ShowModalEditor() override;

    void ObjectChanged(TksObject &object) override;

    bool ChecksNames() const override { return FNameCheckPauses == 0; }

    std::optional<TksFont> ChooseFont(const TksFont &initial) override;
    bool EditDisplayFormats(const std::vector<TksView *> &views) override;

    // How ShowModalEditor shows its window; tests replace it to act for the user. It gets the
    // window and returns when the user is done with it.
    std::function<void(QWidget &window)> RunModalWindow;

private:
    friend class TksNamesUnchecked;

    TksDesignDocument *FDocument = nullptr; // not owned
    QWidget *FDialogParent = nullptr; // not owned
    int FNameCheckPauses = 0;
};

// While it lives, the registered designer (when it is a TksDesignerHook) checks no names: for
// reading objects in that are named afterwards (undo, paste, recovery).
class TksNamesUnchecked
{
public:
    TksNamesUnchecked();
    ~TksNamesUnchecked();
    TksNamesUnchecked(const TksNamesUnchecked &) = delete;
    TksNamesUnchecked &operator=(const TksNamesUnchecked &) = delete;

private:
    TksDesignerHook *FHook; // not owned; null when another designer is registered
};

// Registers a designer in ksDesigner for its lifetime, then puts the previous one back.
class TksDesignerRegistration
{
public:
    explicit TksDesignerRegistration(TksDesigner &designer);
    ~TksDesignerRegistration();
    TksDesignerRegistration(const TksDesignerRegistration &) = delete;
    TksDesignerRegistration &operator=(const TksDesignerRegistration &) = delete;

private:
    TksDesigner *FPrevious; // not owned
};

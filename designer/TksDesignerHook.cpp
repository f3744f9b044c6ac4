/*
 * Connects the report model to the designer through the global ksDesigner, offering modal page
 * editing, font and format dialogs, and change notices passed on to the open document.
 * TksDesignerRegistration sets that global for its lifetime and then restores the earlier one, so
 * nested registrations must end in reverse order. TksNamesUnchecked keeps a count on the hook it
 * found at construction, which lets pauses nest.
 */
#include "designer/TksDesignerHook.h"

#include "designer/TksDesignDocument.h"
#include "designer/TksFontDialog.h"
#include "designer/TksPageEditing.h"
#include "model/TksGlobals.h"
#include "model/views/TksView.h"
#include "platform/UiServices.h"
#include "script/TksFmtForm.h"

std::unique_ptr<TksDesigner> TksDesignerHook::CreateSameKind() const
{
    // Only settings are copied; the new designer starts without this one's report or document.
    auto designer = std::make_unique<TksDesignerHook>();
    designer->FDialogParent = FDialogParent;
    designer->RunModalWindow = RunModalWindow;
    return designer;
}

bool TksDesignerHook::ShowModalEditor()
{
    if (!Report)
        return false;
    return EditPagesModally(*this, *Report);
}

void TksDesignerHook::ObjectChanged(TksObject &object)
{
    if (FDocument && FDocument->Holds(object))
        FDocument->NotifyObjectChanged(object);
}

std::optional<TksFont> TksDesignerHook::ChooseFont(const TksFont &initial)
{
    TksFontDialog dialog(initial, FDialogParent);
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Font();
}

bool TksDesignerHook::EditDisplayFormats(const std::vector<TksView *> &views)
{
    if (views.empty())
        return false;
    TksFmtForm form(FDialogParent);
    // The form starts from the first view's format, but accepting it applies the result to all of
    // them.
    form.LoadFrom(*views.front());
    if (vexlin::uiServices().execDialog(form) != QDialog::Accepted)
        return false;
    form.ApplyTo(views);
    for (TksView *view : views)
        NotifyDesignerChanged(*view);
    return true;
}

TksNamesUnchecked::TksNamesUnchecked()
    : FHook(dynamic_cast<TksDesignerHook *>(ksDesigner))
{
    if (FHook)
        ++FHook->FNameCheckPauses;
}

TksNamesUnchecked::~TksNamesUnchecked()
{
    if (FHook)
        --FHook->FNameCheckPauses;
}

TksDesignerRegistration::TksDesignerRegistration(TksDesigner &designer)
    : FPrevious(ksDesigner)
{
    ksDesigner = &designer;
}

TksDesignerRegistration::~TksDesignerRegistration()
{
    ksDesigner = FPrevious;
}

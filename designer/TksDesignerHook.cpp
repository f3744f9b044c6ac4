#include "designer/TksDesignerHook.h"

#include "designer/TksDesignDocument.h"
#include "designer/TksPageEditing.h"
#include "model/TksGlobals.h"
#include "platform/UiServices.h"
#include "script/TksFmtForm.h"

#include <QFontDialog>

std::unique_ptr<TksDesigner> TksDesignerHook::CreateSameKind() const
{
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
    QFont start = initial.ToQFont();
    start.setPointSize(std::max(1, initial.Size));
    QFontDialog dialog(start, FDialogParent);
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    TksFont font = initial;
    font.Name = chosen.family().toStdString();
    if (chosen.pointSize() > 0) {
        font.Size = chosen.pointSize();
        font.Height = 0;
    }
    font.Style = std::uint8_t((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0)
                              | (chosen.underline() ? fsUnderline : 0)
                              | (chosen.strikeOut() ? fsStrikeOut : 0));
    return font;
}

bool TksDesignerHook::EditDisplayFormats(const std::vector<TksView *> &views)
{
    if (views.empty())
        return false;
    TksFmtForm form(FDialogParent);
    form.LoadFrom(*views.front());
    if (vexlin::uiServices().execDialog(form) != QDialog::Accepted)
        return false;
    form.ApplyTo(views);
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

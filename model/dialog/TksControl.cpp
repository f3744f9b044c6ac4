/*
 * The common base of dialog controls: it marks the view as an add-in, publishes the restriction
 * properties on top of those of TksView, and fixes the drawing sequence around the PaintControl
 * each control supplies.
 */
#include "model/dialog/TksControl.h"

#include "model/dialog/TksPageDialog.h"
#include "model/views/TksViewProperties.h"

TksControl::TksControl(TksPage *owner)
    : TksView(owner)
{
    Typ = gtAddIn;
}

const vexlin::PublishedClass &TksControl::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksControl> table;
        view_properties::Restrictions(table);
        return vexlin::PublishedClass("TksControl", &TksView::StaticPublishedClass(), table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksControl::publishedClass() const
{
    return StaticPublishedClass();
}

TksDialogForm *TksControl::OwnerForm() const
{
    // A null owner page or one of another kind makes the cast give null, which becomes a null
    // form.
    const auto *dialog = dynamic_cast<const TksPageDialog *>(FOwnerPage);
    return dialog ? dialog->Form() : nullptr;
}

void TksControl::Draw(TksCanvas &canvas)
{
    AttachCanvas(canvas);
    PrepareDrawRect();
    PaintControl();
    RestoreGeometry();
}

#pragma once

#include "model/views/TksView.h"

class TksControlSettings;
class TksDialogForm;

// A view placed on a dialog page. While the dialog runs, the page hands every control its window
// (AttachToForm), then prepares the visual ones (PrepareForShow) before the page script runs;
// outside the dialog a control only paints a likeness of itself (PaintControl), without
// background or frame. Controls are add-ins (type code 10), created by class name.
class TksControl : public TksView
{
public:
    explicit TksControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // Paints the control inside FDrawRect.
    virtual void PaintControl() = 0;

    // Called for every visual control after AttachToForm, before the page script runs.
    virtual void PrepareForShow() { }

    // Called for every object of the page once the window exists and is named.
    virtual void AttachToForm() { }

    // The window of the owner dialog page while its dialog runs; nullptr otherwise (and on any
    // other kind of page).
    virtual TksDialogForm *OwnerForm() const;

    // The answer a control closes its dialog with: 1 for OK, 2 for Cancel, 0 when it closes
    // nothing. A dialog whose controls answer neither gets an OK and a Cancel button.
    virtual int ModalResult() const { return 0; }

    // AttachCanvas, PrepareDrawRect, PaintControl, RestoreGeometry.
    void Draw(TksCanvas &canvas) override;
};

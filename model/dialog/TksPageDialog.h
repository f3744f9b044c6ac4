#pragma once

#include "model/pages/TksPage.h"

#include <memory>
#include <string>

class TksDialogForm;

// A page shown as a modal dialog window at the start of a preparation pass: it asks for the
// report's parameters through the controls placed on it. Left, Top, Width and Height are the
// window's position and size; while the window exists, changing them or the caption changes the
// window at once.
class TksPageDialog : public TksPage
{
public:
    TksPageDialog();
    ~TksPageDialog() override;

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const std::string &Caption() const { return FCaption; }

    void SetCaption(const std::string &value);

    // Each stores the value, then copies the page geometry to the window when it exists.
    void SetPixelLeft(int value) override;
    void SetPixelTop(int value) override;
    void SetPixelWidth(int value) override;
    void SetPixelHeight(int value) override;

    // Runs the dialog: a new window (an earlier pass's is freed first), named after the page,
    // the controls attached and prepared, the page script, and, when a visual control is on it,
    // the modal show. Any answer but OK sets the current report's FTerminated. Nothing happens
    // on an invisible page.
    void StartPreparation() override;
    // Frees the window.
    void EndPreparation() override;

    void BindViewFields() override { }

    // Copies the page geometry to the window (its height 20 less, for the caption bar) and
    // centres it on the screen; nothing while no window exists.
    void UpdateFormSize();

    // The window while the dialog runs (from StartPreparation to EndPreparation); else nullptr.
    TksDialogForm *Form() const { return FForm.get(); }

    bool FHasVisibleControls = false;

private:
    void CreateForm();
    void NameForm();
    void AttachControls();
    void AddDefaultButtons();
    void RunPageScript();
    std::unique_ptr<TksDialogForm> FForm;
    std::string FCaption;
};

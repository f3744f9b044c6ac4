#pragma once

#include "model/TksPage.h"

#include <functional>
#include <string>

class TksDialogForm;

// A page shown as a modal dialog window before the report is prepared. Left, Top, Width and
// Height are the window's position and size.
class TksPageDialog : public TksPage
{
public:
    TksPageDialog();

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const std::string &Caption() const { return FCaption; }

    void SetCaption(const std::string &value);

    // Each stores the value, then copies the page geometry to the window when it exists.
    void SetPixelLeft(int value) override;
    void SetPixelTop(int value) override;
    void SetPixelWidth(int value) override;
    void SetPixelHeight(int value) override;

    bool FHasVisibleControls = false;
    TksDialogForm *FForm = nullptr; // not owned: the window while the dialog runs
    // Called with the page when the window must follow a caption or geometry change; set by the
    // dialog run while its window exists.
    std::function<void(TksPageDialog &)> FOnFormChange;

private:
    void UpdateForm();
    std::string FCaption;
};

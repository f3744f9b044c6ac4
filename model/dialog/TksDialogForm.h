#pragma once

#include "platform/Component.h"

#include <QDialog>

// The window of a dialog page while its dialog runs: created empty, filled by the page's
// controls. As a form of the application it is found by name, so a second window for a page of
// the same name takes a numbered one.
class TksDialogForm : public QDialog, public vexlin::Form
{
public:
    TksDialogForm() = default;
};

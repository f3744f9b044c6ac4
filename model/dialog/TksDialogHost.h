#pragma once

class TksDialogForm;
class TksPageDialog;

// How a dialog page meets the person the report asks. Without a host installed (ksDialogHost)
// the window is shown modally through the UI services; a program where no one can answer a
// window (the command line) installs one that fills the controls from elsewhere and answers for
// the user.
class TksDialogHost
{
public:
    virtual ~TksDialogHost() = default;

    // The page's controls are on the window and prepared; the page script runs next.
    virtual void ControlsPrepared(TksPageDialog &page) = 0;
    // Answers the window of a page with visual controls: QDialog::Accepted (1) for OK, anything
    // else stops the preparation. May raise, which ends the pass with that error.
    virtual int Answer(TksPageDialog &page, TksDialogForm &form) = 0;
};

#pragma once

class QWidget;
class TksDesignEditor;

// Page setup for one page of the template, as one undo step: for a report page its paper (from
// the printer wrapper's list, or a custom size), orientation, margins and columns; for a dialog
// page its caption and size. False when the dialog was cancelled.
bool EditPageSetup(TksDesignEditor &editor, int page, QWidget *parent);

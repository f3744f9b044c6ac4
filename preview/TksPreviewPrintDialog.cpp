/*
 * Shows the print dialog for a preview form and copies the confirmed choices into a request.
 */
#include "preview/TksPreviewPrintDialog.h"

#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksPrintForm.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

std::optional<TksPrintRequest> AskPrintRequestWithDialog(TksPreviewForm &form)
{
    TksReport *report = form.Report();
    // Without a report or a printer no dialog opens, and the caller gets the same empty result as
    // after a cancel.
    if (!report || !ksPrinter)
        return std::nullopt;
    TksPrintForm dialog(*ksPrinter, &form);
    dialog.E1->setValue(report->DefaultCopies());
    dialog.cbCollate->setChecked(report->FCollate);
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    TksPrintRequest request;
    request.Copies = dialog.Copies();
    request.Collate = dialog.Collate();
    switch (dialog.PageRange()) {
    case TksPrintForm::TPageRange::All:
        request.Pages = TksPrintRequest::Range::All;
        break;
    case TksPrintForm::TPageRange::CurrentPage:
        request.Pages = TksPrintRequest::Range::CurrentPage;
        break;
    case TksPrintForm::TPageRange::Numbers:
        // The page numbers are passed on as typed, and only for this range; with the other ranges
        // the text field is ignored.
        request.Pages = TksPrintRequest::Range::Numbers;
        request.Numbers = dialog.E2->text().toStdString();
        break;
    }
    return request;
}

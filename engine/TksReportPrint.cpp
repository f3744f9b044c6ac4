#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "output/TksPageList.h"
#include "output/TksProgressForm.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/PrinterDevice.h"
#include "platform/ScopeGuard.h"
#include "platform/UiServices.h"
#include "resources/vx_const.h"
#include "script/TksRunStateSaver.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

// The state of one print request while PrintJob runs.
struct TksReport::TPrintRun
{
    vexlin::PrinterDevice &Device;
    TksPageList PageList;
    QString Title;
    bool DocumentOpen = false;
    bool Aborted = false;
    int PagesPrinted = 0; // copies included
};

namespace {

QString PrintJobTitle(const std::string &reportTitle)
{
    if (!reportTitle.empty())
        return QString::fromStdString(reportTitle);
    return QString::fromStdString(
        vexlin::formatMessage(vx_const::sPrintJobTitle, {vx_const::suntitled}));
}

// An error while a document is open (a failing printer, a view that cannot be drawn) must not
// leave the printer in the middle of a job: the next request could not begin one.
class TOpenDocumentGuard
{
public:
    TOpenDocumentGuard(vexlin::PrinterDevice &device, const bool &documentOpen)
        : FDevice(device)
        , FDocumentOpen(documentOpen)
    {
    }

    ~TOpenDocumentGuard()
    {
        if (!FDocumentOpen)
            return;
        try {
            FDevice.abortDocument();
        } catch (...) {
            // The error that brought us here is the one the caller must see.
        }
    }

    TOpenDocumentGuard(const TOpenDocumentGuard &) = delete;
    TOpenDocumentGuard &operator=(const TOpenDocumentGuard &) = delete;

private:
    vexlin::PrinterDevice &FDevice;
    const bool &FDocumentOpen;
};

} // namespace

void TksReport::PrintPrepared(const std::string &pageNumbers, int copies)
{
    // The views drawn are re-created per page and freed with it.
    const TksRunStateSaver workingState(TksSavedState::Working);
    ksCurrentReport = this;
    ksRootReport = this;
    FTerminated = false;
    FPageNumbers = pageNumbers;
    FCopies = copies;

    // The terminate flag is this request's alone: whatever ends the job clears it for the next.
    const vexlin::ScopeGuard resetTerminated([this] { FTerminated = false; });

    if (OnProgress || !ShowProgress() || !ksProgressForm) {
        PrintJob(FPageNumbers, FCopies);
        return;
    }
    TksProgressForm &form = *ksProgressForm;
    std::string caption = vx_const::sreportpreparing;
    if (!Title().empty())
        caption += " - " + Title();
    form.SetCaption(caption);
    form.FFirstCaption = vx_const::spageprinting;
    form.SetLabel(vx_const::spageprinting);
    form.FTask = [this, &form] {
        PrintJob(FPageNumbers, FCopies);
        form.SetModalResult(TksProgressForm::mrOk);
    };
    // The window's result says nothing here: Cancel shows in FTerminated, failures are raised.
    form.RunModal(FTerminated);
}

void TksReport::PrintJob(const std::string &pageNumbers, int copies)
{
    if (ksPrinter->IsVirtual()) {
        const vexlin::PrinterDevice *platform = ksPrinter->PlatformPrinter();
        SwitchPrinter(ksPrinter->VirtualIndex(), platform ? platform->currentPrinterIndex() : 0);
    }
    if (OnBeforePrint)
        OnBeforePrint(this);
    ksPrinter->AttachPrinter();
    TksPageList pageList = ParsePageList(pageNumbers);
    copies = std::max(copies, 1);
    if (FEMFPages->Count() == 0) {
        // Nothing to print is not a failure, but the user who asked must learn why no paper came.
        vexlin::uiServices().messageBox(std::string(), vx_const::sNoPagesToPrint,
                                        vexlin::MessageIcon::Information);
        if (OnAfterPrint)
            OnAfterPrint(this);
        return;
    }
    TksPreparedPage &firstPage = FEMFPages->Entries(0);
    ksPrinter->AdoptPaper(firstPage.PaperSize, firstPage.PageWidth, firstPage.PageHeight,
                          firstPage.Orientation);
    ksPrinter->FillGeometry(firstPage.PrinterInfo);
    vexlin::PrinterDevice *device = ksPrinter->PlatformPrinter();
    if (!device)
        throw vexlin::Exception(vx_const::SNoPrinter);

    TPrintRun run {*device, std::move(pageList), PrintJobTitle(Title())};
    {
        TOpenDocumentGuard guard(*device, run.DocumentOpen);
        if (FCollate) {
            for (int pass = 0; pass < copies && !run.Aborted; ++pass)
                PrintPass(run, 1);
        } else {
            PrintPass(run, copies);
        }
        if (run.DocumentOpen) {
            run.DocumentOpen = false;
            device->endDocument();
        }
    }
    // A list naming only pages the report does not have ("9" of 3, "4-2") prints nothing; the
    // user who asked must learn why no paper came.
    if (run.PagesPrinted == 0)
        vexlin::uiServices().messageBox(
            std::string(), vexlin::formatMessage(vx_const::sNoSelectedPagesToPrint, {pageNumbers}),
            vexlin::MessageIcon::Information);
    if (OnAfterPrint)
        OnAfterPrint(this);
}

void TksReport::PrintPass(TPrintRun &run, int copiesPerPage)
{
    for (int i = 0; i < FEMFPages->Count(); ++i) {
        if (!run.PageList.IsEmpty() && !run.PageList.Contains(i + 1))
            continue;
        for (int copy = 0; copy < copiesPerPage; ++copy) {
            PrintOnePage(run, i);
            if (FTerminated) {
                // The abort closes the document: nothing more of this or a later pass prints.
                run.Aborted = true;
                run.DocumentOpen = false;
                run.Device.abortDocument();
                return;
            }
        }
    }
}

void TksReport::PrintOnePage(TPrintRun &run, int index)
{
    TksPreparedPage &page = FEMFPages->Entries(index);
    const bool samePaper =
        ksPrinter->SameSettings(page.PaperSize, page.PageWidth, page.PageHeight, page.Orientation);
    // The document opens with the first page that prints, so a request selecting no page sends
    // no empty sheet; every change of paper starts a new document.
    if (run.DocumentOpen && samePaper) {
        run.Device.newPage();
    } else {
        if (run.DocumentOpen) {
            run.DocumentOpen = false;
            run.Device.endDocument();
        }
        if (!samePaper)
            ksPrinter->AdoptPaper(page.PaperSize, page.PageWidth, page.PageHeight,
                                  page.Orientation);
        run.Device.beginDocument(run.Title);
        run.DocumentOpen = true;
    }
    ksPrinter->FillGeometry(page.PrinterInfo);
    const TksPrinterInfo &info = page.PrinterInfo;
    // Origin at the printable area's corner: a page that uses the whole paper starts above and
    // left of it.
    const TRect destination = page.UseMargins
        ? TRect {-info.PrnOffsetX, -info.PrnOffsetY, info.PrnPageWidth - info.PrnOffsetX,
                 info.PrnPageHeight - info.PrnOffsetY}
        : TRect {0, 0, info.PrnPrintWidth, info.PrnPrintHeight};
    {
        // A page is visible only while it is drawn, whatever the drawing throws.
        page.Visible = true;
        const vexlin::ScopeGuard hidden([&page] { page.Visible = false; });
        FEMFPages->Draw(index, *run.Device.canvas(), destination);
    }
    ++run.PagesPrinted;
    ReportProgress(index + 1);
    // Cancel in the progress window can only be pressed while messages are processed.
    QCoreApplication::processEvents();
}

bool TksReport::SwitchPrinter(int oldIndex, int newIndex)
{
    try {
        ksPrinter->SelectPrinter(newIndex);
        ksPrinter->SetPaperCode(-1);
        ApplyPaperToTemplatePages();
        return true;
    } catch (const std::exception &) {
        vexlin::uiServices().messageBox(std::string(), vx_const::sPrinterNotValid,
                                        vexlin::MessageIcon::Critical, vexlin::MessageButton::Ok);
        ksPrinter->SelectPrinter(oldIndex);
        ksPrinter->SetPaperCode(-1);
        ApplyPaperToTemplatePages();
        return false;
    }
}

void TksReport::ApplyPaperToTemplatePages()
{
    for (int i = 0; i < Pages().Count(); ++i) {
        TksPage &page = Pages().Pages(i);
        if (dynamic_cast<TksPageReport *>(&page))
            page.ApplyPaper(page.PgSize, page.Width(), page.Height(), page.Orientation);
    }
}

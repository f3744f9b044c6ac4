#pragma once

#include "platform/PrinterDevice.h"

#include <QList>
#include <QPageSize>

#include <memory>

class QPainter;
class TksPainterCanvas;

namespace vexlin {

// A printer device over one QPrinter, made on the first call that needs it. Subclasses say
// which printers exist, how the QPrinter is made and which papers it offers.
class QtPrinterDevice : public PrinterDevice
{
public:
    QtPrinterDevice();
    ~QtPrinterDevice() override;

    bool isPrinting() const override;
    int orientation() const override;
    void setOrientation(int orientation) override;
    int resolutionX() const override;
    int resolutionY() const override;
    std::vector<PrinterPaper> supportedPapers() const override;
    QString currentPaperName() const override;
    void setCurrentPaperName(const QString &name) override;
    QRect paperRect() const override;
    QRect printableRect() const override;
    QRect paperRect(int index) const override;

    QPrinter *printer() override { return ensurePrinter(); }

    void beginDocument(const QString &title) override;
    void newPage() override;
    void endDocument() override;
    bool abortDocument() override;
    TksCanvas *canvas() override;

protected:
    // nullptr when no printer can be made (no application, no printer installed).
    virtual std::unique_ptr<QPrinter> makePrinter() const = 0;
    virtual QList<QPageSize> pageSizes(const QPrinter &printer) const = 0;

    QPrinter *ensurePrinter() const;

    // Around a document: raises when the printer will not take a job at all, and after the
    // document is closed when the system refused what was sent. Nothing to check by default.
    virtual void checkAcceptsJobs(const QPrinter &printer) const { }

    virtual void checkJobSubmitted(const QPrinter &printer) const { }

    QPrinter *existingPrinter() const { return m_printer.get(); }

private:
    QList<QPageSize> pageSizes() const;
    void placeOrigin();
    bool closeDocument(); // false when the printer failed to finish it

    mutable std::unique_ptr<QPrinter> m_printer;
    // Only while a document is open; the canvas draws through the painter.
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<TksPainterCanvas> m_canvas;
};

bool hasGuiApplication();

} // namespace vexlin

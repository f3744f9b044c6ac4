#pragma once

#include "platform/PrinterDevice.h"

#include <QList>
#include <QPageSize>

#include <memory>

namespace vexlin {

// A printer device over one QPrinter, made on the first call that needs it. Subclasses say
// which printers exist, how the QPrinter is made and which papers it offers.
class QtPrinterDevice : public PrinterDevice
{
public:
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

protected:
    // nullptr when no printer can be made (no application, no printer installed).
    virtual std::unique_ptr<QPrinter> makePrinter() const = 0;
    virtual QList<QPageSize> pageSizes(const QPrinter &printer) const = 0;

    QPrinter *ensurePrinter() const;

    QPrinter *existingPrinter() const { return m_printer.get(); }

private:
    QList<QPageSize> pageSizes() const;

    mutable std::unique_ptr<QPrinter> m_printer;
};

bool hasGuiApplication();

} // namespace vexlin

#include "platform/PrinterDevice.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace vexlin {

namespace {

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The installed printers through Qt. The QPrinter is made on the first call that needs one:
// Qt aborts when a printer object exists before the application object, and a program that
// never prints on a real printer never pays for opening one.
class SystemPrinterDevice : public PrinterDevice
{
public:
    SystemPrinterDevice()
    {
        const QStringList names = printerNames();
        const int defaultIndex = names.indexOf(QPrinterInfo::defaultPrinterName());
        m_current = defaultIndex < 0 ? 0 : defaultIndex;
    }

    QStringList printerNames() const override
    {
        return hasGuiApplication() ? QPrinterInfo::availablePrinterNames() : QStringList();
    }

    int currentPrinterIndex() const override { return m_current; }

    void setCurrentPrinterIndex(int index) override
    {
        const QStringList names = printerNames();
        if (index < 0 || index >= names.size())
            return;
        m_current = index;
        if (m_printer)
            m_printer->setPrinterName(names.at(index));
    }

    bool isPrinting() const override
    {
        return m_printer && m_printer->printerState() == QPrinter::Active;
    }

    int orientation() const override
    {
        QPrinter *qprinter = ensurePrinter();
        if (!qprinter)
            return 0;
        return qprinter->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    }

    void setOrientation(int orientation) override
    {
        if (QPrinter *qprinter = ensurePrinter()) {
            const bool landscape = orientation == 1 || orientation == 2;
            qprinter->setPageOrientation(landscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
        }
    }

    int resolutionX() const override
    {
        QPrinter *qprinter = ensurePrinter();
        return qprinter ? qprinter->resolution() : 0;
    }

    int resolutionY() const override { return resolutionX(); }

    std::vector<PrinterPaper> supportedPapers() const override
    {
        std::vector<PrinterPaper> papers;
        for (const QPageSize &size : pageSizes())
            papers.push_back({size.name(), size.windowsId()});
        return papers;
    }

    QString currentPaperName() const override
    {
        QPrinter *qprinter = ensurePrinter();
        return qprinter ? qprinter->pageLayout().pageSize().name() : QString();
    }

    void setCurrentPaperName(const QString &name) override
    {
        QPrinter *qprinter = ensurePrinter();
        if (!qprinter)
            return;
        for (const QPageSize &size : pageSizes()) {
            if (size.name() == name) {
                qprinter->setPageSize(size);
                return;
            }
        }
    }

    QRect paperRect() const override
    {
        QPrinter *qprinter = ensurePrinter();
        return qprinter ? qprinter->pageLayout().fullRectPixels(qprinter->resolution()) : QRect();
    }

    QRect printableRect() const override
    {
        QPrinter *qprinter = ensurePrinter();
        if (!qprinter)
            return QRect();
        // The printable area is the sheet less the margins the device cannot print on, not
        // less whatever margins a previous job asked for.
        QPageLayout layout = qprinter->pageLayout();
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(qprinter->pageLayout().minimumMargins());
        return layout.paintRectPixels(qprinter->resolution());
    }

    QRect paperRect(int index) const override
    {
        QPrinter *qprinter = ensurePrinter();
        const QList<QPageSize> sizes = pageSizes();
        if (!qprinter || index < 0 || index >= sizes.size())
            return QRect();
        const QSize dots = sizes.at(index).sizePixels(qprinter->resolution());
        if (qprinter->pageLayout().orientation() == QPageLayout::Landscape)
            return QRect(0, 0, dots.height(), dots.width());
        return QRect(0, 0, dots.width(), dots.height());
    }

    QPrinter *printer() override { return ensurePrinter(); }

private:
    QList<QPageSize> pageSizes() const
    {
        QPrinter *qprinter = ensurePrinter();
        return qprinter ? QPrinterInfo(*qprinter).supportedPageSizes() : QList<QPageSize>();
    }

    QPrinter *ensurePrinter() const
    {
        if (m_printer)
            return m_printer.get();
        const QStringList names = printerNames();
        if (m_current < 0 || m_current >= names.size())
            return nullptr;
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(names.at(m_current)),
                                               QPrinter::HighResolution);
        return m_printer.get();
    }

    int m_current = 0;
    mutable std::unique_ptr<QPrinter> m_printer;
};

} // namespace

std::unique_ptr<PrinterDevice> createSystemPrinterDevice()
{
    return std::make_unique<SystemPrinterDevice>();
}

} // namespace vexlin

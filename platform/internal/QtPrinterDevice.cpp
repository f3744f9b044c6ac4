#include "platform/internal/QtPrinterDevice.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>

namespace vexlin {

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

QtPrinterDevice::~QtPrinterDevice() = default;

QPrinter *QtPrinterDevice::ensurePrinter() const
{
    // Qt aborts when a printer object exists before the application object.
    if (!m_printer && hasGuiApplication())
        m_printer = makePrinter();
    return m_printer.get();
}

QList<QPageSize> QtPrinterDevice::pageSizes() const
{
    QPrinter *qprinter = ensurePrinter();
    return qprinter ? pageSizes(*qprinter) : QList<QPageSize>();
}

bool QtPrinterDevice::isPrinting() const
{
    return m_printer && m_printer->printerState() == QPrinter::Active;
}

int QtPrinterDevice::orientation() const
{
    QPrinter *qprinter = ensurePrinter();
    if (!qprinter)
        return 0;
    return qprinter->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

void QtPrinterDevice::setOrientation(int orientation)
{
    if (QPrinter *qprinter = ensurePrinter()) {
        const bool landscape = orientation == 1 || orientation == 2;
        qprinter->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

int QtPrinterDevice::resolutionX() const
{
    QPrinter *qprinter = ensurePrinter();
    return qprinter ? qprinter->resolution() : 0;
}

int QtPrinterDevice::resolutionY() const
{
    return resolutionX();
}

std::vector<PrinterPaper> QtPrinterDevice::supportedPapers() const
{
    std::vector<PrinterPaper> papers;
    for (const QPageSize &size : pageSizes())
        papers.push_back({size.name(), size.windowsId()});
    return papers;
}

QString QtPrinterDevice::currentPaperName() const
{
    QPrinter *qprinter = ensurePrinter();
    return qprinter ? qprinter->pageLayout().pageSize().name() : QString();
}

void QtPrinterDevice::setCurrentPaperName(const QString &name)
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

QRect QtPrinterDevice::paperRect() const
{
    QPrinter *qprinter = ensurePrinter();
    return qprinter ? qprinter->pageLayout().fullRectPixels(qprinter->resolution()) : QRect();
}

QRect QtPrinterDevice::printableRect() const
{
    QPrinter *qprinter = ensurePrinter();
    if (!qprinter)
        return QRect();
    // The printable area is the sheet less the margins the device cannot print on, not less
    // whatever margins a previous job asked for.
    QPageLayout layout = qprinter->pageLayout();
    const QMarginsF minimum = layout.minimumMargins();
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(minimum);
    return layout.paintRectPixels(qprinter->resolution());
}

QRect QtPrinterDevice::paperRect(int index) const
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

} // namespace vexlin

#include "platform/internal/QtPrinterDevice.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/TksPainterCanvas.h"
#include "resources/vx_const_platform.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace vexlin {

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

QtPrinterDevice::QtPrinterDevice() = default;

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
    // A running job draws on the full page (see beginDocument); the printable area stays the same.
    layout.setMode(QPageLayout::StandardMode);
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

void QtPrinterDevice::beginDocument(const QString &title)
{
    Q_ASSERT_X(!m_painter, "QtPrinterDevice::beginDocument", "a document is already open");
    QPrinter *qprinter = ensurePrinter();
    if (!qprinter)
        throw Exception(vx_const::SNoPrinter);
    checkAcceptsJobs(*qprinter);
    qprinter->setDocName(title);
    // The painter covers the whole sheet, and placeOrigin moves the origin to the printable
    // area, so that the geometry the wrapper computed is the geometry drawn on whatever margins
    // an earlier job left on the printer.
    qprinter->setFullPage(true);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(qprinter)) {
        qprinter->setFullPage(false);
        throw Exception(
            formatMessage(vx_const::SPrintJobRefused, {qprinter->printerName().toStdString()}));
    }
    m_painter = std::move(painter);
    m_canvas = std::make_unique<TksPainterCanvas>(*m_painter, true);
    placeOrigin();
}

void QtPrinterDevice::placeOrigin()
{
    const QRect printable = printableRect();
    m_painter->resetTransform();
    m_painter->translate(printable.topLeft());
    m_painter->setClipping(false);
}

void QtPrinterDevice::newPage()
{
    Q_ASSERT_X(m_painter, "QtPrinterDevice::newPage", "no document is open");
    if (!m_printer->newPage())
        throw Exception(
            formatMessage(vx_const::SPrintJobRefused, {m_printer->printerName().toStdString()}));
    placeOrigin();
}

bool QtPrinterDevice::closeDocument()
{
    m_canvas.reset();
    const bool ended = m_painter->end();
    m_painter.reset();
    m_printer->setFullPage(false);
    return ended;
}

void QtPrinterDevice::endDocument()
{
    Q_ASSERT_X(m_painter, "QtPrinterDevice::endDocument", "no document is open");
    if (!closeDocument())
        throw Exception(
            formatMessage(vx_const::SPrintJobRefused, {m_printer->printerName().toStdString()}));
    checkJobSubmitted(*m_printer);
}

bool QtPrinterDevice::abortDocument()
{
    Q_ASSERT_X(m_painter, "QtPrinterDevice::abortDocument", "no document is open");
    // Qt's CUPS and PDF engines cannot withdraw a document they are writing: they refuse the
    // abort, and ending the painter then sends what was drawn.
    const bool withdrawn = m_printer->abort();
    closeDocument();
    return withdrawn;
}

TksCanvas *QtPrinterDevice::canvas()
{
    return m_canvas.get();
}

} // namespace vexlin

/*
 * Provides a printer device whose print jobs end up in a PDF file. QtPrinterDevice is the base,
 * and this class supplies what it asks for through virtual calls: the printer list, a configured
 * QPrinter and the papers to offer. The class is local, so callers get it through the factory at
 * the end.
 */
#include "platform/PrinterDevice.h"
#include "platform/internal/QtPrinterDevice.h"

#include <QPrinter>

namespace vexlin {

namespace {

// One printer that writes a PDF file: every standard paper with a paper number, the whole
// sheet printable, at the high resolution of Qt's PDF engine.
class PdfPrinterDevice : public QtPrinterDevice
{
public:
    explicit PdfPrinterDevice(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }

    QStringList printerNames() const override
    {
        return hasGuiApplication() ? QStringList {QStringLiteral("PDF")} : QStringList();
    }

    int currentPrinterIndex() const override { return 0; }

    // The list has at most one entry, so the index stays 0 whatever is passed.
    void setCurrentPrinterIndex(int) override { }

protected:
    std::unique_ptr<QPrinter> makePrinter() const override
    {
        auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        qprinter->setOutputFormat(QPrinter::PdfFormat);
        qprinter->setOutputFileName(m_fileName);
        qprinter->setPageSize(QPageSize(QPageSize::A4));
        return qprinter;
    }

    QList<QPageSize> pageSizes(const QPrinter &) const override
    {
        QList<QPageSize> sizes;
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
            // Qt gives 0 as windowsId() for sizes without a Windows paper number, and those are
            // left out.
            if (size.isValid() && size.windowsId() > 0)
                sizes.push_back(size);
        }
        return sizes;
    }

private:
    QString m_fileName;
};

} // namespace

std::unique_ptr<PrinterDevice> createPdfPrinterDevice(const QString &fileName)
{
    return std::make_unique<PdfPrinterDevice>(fileName);
}

} // namespace vexlin

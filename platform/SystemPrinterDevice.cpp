#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/PrinterDevice.h"
#include "platform/internal/QtPrinterDevice.h"
#include "resources/vx_const_platform.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <string>

namespace vexlin {

namespace {

// The installed printers through Qt (CUPS on Linux). A program that never prints on a real
// printer never opens one: the QPrinter is made on the first call that needs it.
class SystemPrinterDevice : public QtPrinterDevice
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
        if (QPrinter *qprinter = existingPrinter())
            qprinter->setPrinterName(names.at(index));
    }

protected:
    std::unique_ptr<QPrinter> makePrinter() const override
    {
        const QStringList names = printerNames();
        if (m_current < 0 || m_current >= names.size())
            return nullptr;
        return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(names.at(m_current)),
                                          QPrinter::HighResolution);
    }

    QList<QPageSize> pageSizes(const QPrinter &printer) const override
    {
        return QPrinterInfo(printer).supportedPageSizes();
    }

    // A queue that rejects jobs would take Qt's document and drop it without a word.
    void checkAcceptsJobs(const QPrinter &printer) const override
    {
        const QByteArray name = printer.printerName().toLocal8Bit();
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            throw Exception(formatMessage(vx_const::SPrintJobRefusedBecause,
                                          {name.toStdString(), cupsLastErrorString()}));
        const char *accepting =
            cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        const bool refuses = accepting && std::string(accepting) == "false";
        cupsFreeDests(1, dest);
        if (refuses)
            throw Exception(formatMessage(vx_const::SPrintJobRefusedBecause,
                                          {name.toStdString(), "it is not accepting jobs"}));
    }

    // Qt hands the finished document to CUPS when the painter ends and keeps the answer to
    // itself; the client library still holds it as the status of its last request.
    void checkJobSubmitted(const QPrinter &printer) const override
    {
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            throw Exception(
                formatMessage(vx_const::SPrintJobRefusedBecause,
                              {printer.printerName().toStdString(), cupsLastErrorString()}));
    }

private:
    int m_current = 0;
};

} // namespace

std::unique_ptr<PrinterDevice> createSystemPrinterDevice()
{
    return std::make_unique<SystemPrinterDevice>();
}

} // namespace vexlin

#include "platform/PrinterDevice.h"
#include "platform/internal/QtPrinterDevice.h"

#include <QPrinter>
#include <QPrinterInfo>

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

private:
    int m_current = 0;
};

} // namespace

std::unique_ptr<PrinterDevice> createSystemPrinterDevice()
{
    return std::make_unique<SystemPrinterDevice>();
}

} // namespace vexlin

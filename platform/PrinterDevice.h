#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class TksCanvas;

namespace vexlin {

// One paper a printer offers: its display name and its standard paper number (0 when the
// platform knows none for it).
struct PrinterPaper
{
    QString name;
    int code = 0;
};

// The platform's printers as the printer wrapper sees them: a list of installed printers with
// a current one, and for the current printer its orientation, resolution, papers and the
// rectangles of its current paper. All rectangles are in printer dots. Implementations must
// not create a platform printer object before the application object exists.
class PrinterDevice
{
public:
    virtual ~PrinterDevice() = default;

    virtual QStringList printerNames() const = 0;
    virtual int currentPrinterIndex() const = 0;
    virtual void setCurrentPrinterIndex(int index) = 0;

    // True while a print document is open on the current printer.
    virtual bool isPrinting() const = 0;

    // 0 portrait, 1 landscape, 2 reverse landscape, 3 reverse portrait.
    virtual int orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;

    virtual int resolutionX() const = 0; // dots per inch
    virtual int resolutionY() const = 0;

    virtual std::vector<PrinterPaper> supportedPapers() const = 0;
    virtual QString currentPaperName() const = 0;
    virtual void setCurrentPaperName(const QString &name) = 0;

    // The current paper: the whole sheet and the area the printer can print on.
    virtual QRect paperRect() const = 0;
    virtual QRect printableRect() const = 0;
    // The whole sheet of supported paper `index` at the current orientation.
    virtual QRect paperRect(int index) const = 0;

    // The printer the print job draws on, created on first use; nullptr without printers.
    virtual QPrinter *printer() = 0;

    // The print job. beginDocument opens a document with that title on the current printer at
    // the current paper and raises vexlin::Exception when there is no printer or it refuses the
    // job. While the document is open, canvas() draws on the current page in printer dots, with
    // the origin at the top-left corner of the printable area.
    virtual void beginDocument(const QString &title) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // Stops the open document and closes it. True when the platform withdrew the document; false
    // when it could not, and the pages drawn so far went out as a shorter document.
    virtual bool abortDocument() = 0;
    virtual TksCanvas *canvas() = 0; // nullptr unless a document is open
};

// The installed printers through Qt's printing (CUPS on Linux). Without an application object
// it reports no printers.
std::unique_ptr<PrinterDevice> createSystemPrinterDevice();

// One printer, "PDF", that prints into a PDF file: the standard papers with their paper numbers
// and the whole sheet printable. Without an application object it reports no printers.
std::unique_ptr<PrinterDevice> createPdfPrinterDevice(const QString &fileName);

} // namespace vexlin

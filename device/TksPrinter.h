#pragma once

#include "device/TPrinterOrientation.h"
#include "device/TksPrinterInfo.h"
#include "platform/PrinterDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One face on the platform's printers for the whole engine: the installed printers plus the
// virtual "Default printer" (always the last entry), which needs no device and takes its papers
// from the paper table. It keeps the current paper setting (code, size, orientation), applies
// it to the selected printer and turns it into page geometry.
class TksPrinter
{
public:
    using TDeviceFactory = std::function<std::unique_ptr<vexlin::PrinterDevice>()>;

    // Only the virtual printer until a device is attached.
    TksPrinter();
    // The device is made and attached on first use, so that creating the wrapper at start-up
    // opens no printer.
    explicit TksPrinter(TDeviceFactory deviceFactory);
    ~TksPrinter();
    TksPrinter(const TksPrinter &) = delete;
    TksPrinter &operator=(const TksPrinter &) = delete;

    // Reads the printer list and the platform's current printer, then appends "Default printer".
    // A null device means no printers are installed.
    void AttachPrinter(std::unique_ptr<vexlin::PrinterDevice> value);
    // Reads the list and selection of the attached device again.
    void AttachPrinter();

    void SelectPrinter(int index); // out-of-range indices are ignored
    bool IsVirtual() const;
    // Index of the printer called `name` (exact), or -1.
    int FindPrinter(const std::string &name) const;

    // Makes (code, width, height, orientation) the current paper unless it already is.
    void AdoptPaper(int32_t code, int32_t width, int32_t height, TPrinterOrientation orientation);
    bool SameSettings(int32_t code, int32_t width, int32_t height,
                      TPrinterOrientation orientation) const;
    void ApplySettings();
    void ReadSettings(bool paperListChanged);
    void FillGeometry(TksPrinterInfo &info) const;
    // Index of the first platform paper 0 to 6 points larger than width x height (points) in
    // both directions, or -1.
    int FindPaperBySize(int32_t width, int32_t height) const;
    int32_t CurrentPaperCode() const;

    const std::vector<std::string> &PrinterNames() const;
    int SelectedIndex() const;
    int VirtualIndex() const;
    std::string SelectedPrinterName() const;
    // Paper names of the selected printer, with the paper code of each entry alongside.
    const std::vector<std::string> &PaperList() const;
    const std::vector<int32_t> &PaperCodes() const;

    int32_t PaperCode() const;
    // -1 forgets the current paper, so that the next AdoptPaper applies whatever it is given.
    void SetPaperCode(int32_t code);
    int32_t PaperWidth() const;
    int32_t PaperHeight() const;
    TPrinterOrientation Orientation() const;

    // The attached device, or nullptr when no printer is installed.
    vexlin::PrinterDevice *PlatformPrinter();

private:
    struct TPaperEntry
    {
        std::string Name;
        int32_t Code; // the paper's standard number as the platform gave it
    };

    bool HasPlatformPrinters() const;
    void EnsureAttached() const;
    void ApplyVirtualSettings();
    void ApplyPrinterSettings();
    void FillVirtualGeometry(TksPrinterInfo &info) const;
    void FillPrinterGeometry(TksPrinterInfo &info) const;

    TDeviceFactory FDeviceFactory; // set until the first use attaches its device
    std::unique_ptr<vexlin::PrinterDevice> FPlatformPrinter;
    bool FHasPrinters = false; // the device listed printers when it was last attached
    std::vector<TPaperEntry> FPaperList;
    std::vector<std::string> FPaperNames; // names of FPaperList, in order
    std::vector<std::string> FPrinterNames;
    int FSelectedIndex = 0;
    int FVirtualIndex = 0;
    TPrinterOrientation FOrientation = poPortrait;
    int32_t FPaperCode = -1; // -1: none yet
    int32_t FPaperWidth = 0; // tenths of a mm (virtual printer) or points (real printer)
    int32_t FPaperHeight = 0;
    std::vector<int32_t> FPaperCodes; // code of each FPaperList entry; may learn codes by size
};

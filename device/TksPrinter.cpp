/*
 * Keeps one current paper setting and carries it between the caller, the platform's printer device
 * and the built-in virtual printer. Attaching a device fills the printer list and reads its
 * settings; AdoptPaper stores a new setting and applies it, and FillGeometry turns the result into
 * page measures. Each of these steps splits into a virtual branch, fed by the paper table, and a
 * device branch, which reads back what the device took. A device given as a factory is made on
 * first use, so public methods that need it start with EnsureAttached.
 */
#include "device/TksPrinter.h"

#include "device/TksPaperTable.h"
#include "device/TksPaperUnits.h"
#include "platform/Exception.h"
#include "resources/vx_const_output.h"

#include <QDebug>

#include <algorithm>
#include <string>

namespace {

// Only reported as ResX and ResY; the virtual page is converted straight from tenths of a
// millimetre without it.
constexpr int32_t kVirtualResolutionDpi = 300;
constexpr int32_t kVirtualMarginTenthsMm = 50; // the virtual printer cannot print the outer 5 mm
constexpr int32_t kPaperSizeTolerancePt = 6;

// Resolutions come from the device; a device reporting none would divide by zero below.
int32_t CheckedResolution(int resolution)
{
    if (resolution <= 0)
        throw vexlin::Exception(vx_const::sPrinterNoResolution);
    return resolution;
}

} // namespace

TksPrinter::TksPrinter()
{
    // Leaves a list holding just the virtual printer, with both the selected and the virtual index
    // at 0.
    AttachPrinter(nullptr);
}

TksPrinter::TksPrinter(TDeviceFactory deviceFactory)
    : TksPrinter()
{
    // Stored after the delegated constructor has run, because AttachPrinter clears FDeviceFactory.
    FDeviceFactory = std::move(deviceFactory);
}

TksPrinter::~TksPrinter() = default;

void TksPrinter::EnsureAttached() const
{
    if (!FDeviceFactory)
        return;
    // The wrapper is never a const object; only the moment of attaching is deferred.
    auto *self = const_cast<TksPrinter *>(this);
    // The factory is taken out of the member before it runs, so nested EnsureAttached calls return
    // at once instead of attaching again. It runs once at most: if it throws, the wrapper stays
    // with the virtual printer.
    TDeviceFactory factory = std::move(self->FDeviceFactory);
    self->FDeviceFactory = nullptr;
    self->AttachPrinter(factory());
}

void TksPrinter::AttachPrinter(std::unique_ptr<vexlin::PrinterDevice> value)
{
    // A device attached explicitly replaces a pending factory, which would otherwise override it
    // on the next use.
    FDeviceFactory = nullptr;
    FPlatformPrinter = std::move(value);
    AttachPrinter();
}

void TksPrinter::AttachPrinter()
{
    FPrinterNames.clear();
    FSelectedIndex = 0;
    FHasPrinters = false;
    if (FPlatformPrinter) {
        const QStringList names = FPlatformPrinter->printerNames();
        FHasPrinters = !names.isEmpty();
        for (const QString &name : names)
            FPrinterNames.push_back(name.toStdString());
        // A device without a current printer may report an index outside the list; -1 selects
        // entry 0. The check for printers matters because std::clamp needs an upper bound that is
        // not below the lower one.
        if (FHasPrinters)
            FSelectedIndex = std::clamp(FPlatformPrinter->currentPrinterIndex(), 0,
                                        static_cast<int>(names.size()) - 1);
    }
    // The virtual entry is appended even when reading the settings fails, so that the list
    // always ends with it.
    auto appendVirtual = [this] {
        FPrinterNames.push_back(vx_const::sDefaultPrinter);
        FVirtualIndex = static_cast<int>(FPrinterNames.size()) - 1;
    };
    try {
        ReadSettings(true);
    } catch (...) {
        appendVirtual();
        throw;
    }
    appendVirtual();
}

bool TksPrinter::HasPlatformPrinters() const
{
    // Does not attach anything itself: while a factory is still pending this is false.
    return FHasPrinters && FPlatformPrinter;
}

void TksPrinter::SelectPrinter(int index)
{
    EnsureAttached();
    if (index < 0 || index >= static_cast<int>(FPrinterNames.size()))
        return;
    FSelectedIndex = index;
    if (index == FVirtualIndex) {
        // The virtual printer takes over the stored paper code, whereas a real printer's own size,
        // orientation and paper list replace the stored ones. FPaperCode survives both ways.
        ApplySettings();
    } else if (HasPlatformPrinters()) {
        FPlatformPrinter->setCurrentPrinterIndex(index);
        ReadSettings(true);
    }
}

bool TksPrinter::IsVirtual() const
{
    EnsureAttached();
    return FSelectedIndex == FVirtualIndex;
}

int TksPrinter::FindPrinter(const std::string &name) const
{
    EnsureAttached();
    const auto found = std::find(FPrinterNames.begin(), FPrinterNames.end(), name);
    return found == FPrinterNames.end() ? -1 : static_cast<int>(found - FPrinterNames.begin());
}

void TksPrinter::AdoptPaper(int32_t code, int32_t width, int32_t height,
                            TPrinterOrientation orientation)
{
    EnsureAttached();
    if (SameSettings(code, width, height, orientation))
        return;
    FPaperCode = code;
    FPaperWidth = width;
    FPaperHeight = height;
    FOrientation = orientation;
    // Applying may overwrite the size just stored: with the table's size for a standard paper on
    // the virtual printer, or with the size the device reports on a real one.
    ApplySettings();
}

bool TksPrinter::SameSettings(int32_t code, int32_t width, int32_t height,
                              TPrinterOrientation orientation) const
{
    EnsureAttached();
    if (code != FPaperCode)
        return false;
    // Only a custom paper is told apart by its size. For other codes the stored size may come from
    // the table or the device, so comparing it with the caller's would report changes where there
    // are none.
    if (code == kCustomPaperCode)
        return width == FPaperWidth && height == FPaperHeight && orientation == FOrientation;
    return orientation == FOrientation;
}

void TksPrinter::ApplySettings()
{
    EnsureAttached();
    if (IsVirtual())
        ApplyVirtualSettings();
    else
        ApplyPrinterSettings();
}

void TksPrinter::ApplyVirtualSettings()
{
    FPaperList.clear();
    FPaperNames.clear();
    FPaperCodes.clear();
    for (const TksPaperInfo &row : ksPaperTable) {
        FPaperList.push_back({row.Name, row.Code});
        FPaperNames.emplace_back(row.Name);
        FPaperCodes.push_back(row.Code);
        // The custom row is 0 x 0 and must not wipe the size the caller gave. A code without a
        // row, such as -1, also leaves the size alone. Landscape swaps the sides: code 9 becomes
        // 2970 x 2100.
        if (FPaperCode != kCustomPaperCode && FPaperCode == row.Code) {
            const bool wide = IsLandscape(FOrientation);
            FPaperWidth = wide ? row.Height : row.Width;
            FPaperHeight = wide ? row.Width : row.Height;
        }
    }
}

void TksPrinter::ApplyPrinterSettings()
{
    if (!HasPlatformPrinters())
        return;
    FPlatformPrinter->setOrientation(FOrientation);
    const int paperCount = static_cast<int>(FPaperList.size());
    if (FPaperCode >= kPrinterPaperCodeBase) {
        // Code 1002 picks FPaperList[2]. An index past the end leaves the device's paper as it is.
        const int64_t index = int64_t(FPaperCode) - kPrinterPaperCodeBase;
        if (index < paperCount)
            FPlatformPrinter->setCurrentPaperName(QString::fromStdString(FPaperList[index].Name));
    } else if (FPaperCode == kCustomPaperCode) {
        qDebug().noquote() << vx_const::sCustomPaperNotSupported;
    } else {
        // FPaperCodes runs parallel to FPaperList, so a position found in one is valid in the
        // other.
        const auto known = std::find(FPaperCodes.begin(), FPaperCodes.end(), FPaperCode);
        if (known != FPaperCodes.end()) {
            const auto index = known - FPaperCodes.begin();
            // The device is told the paper by name, not by code.
            FPlatformPrinter->setCurrentPaperName(QString::fromStdString(FPaperList[index].Name));
        } else if (FPaperWidth > 1 && FPaperHeight > 1) {
            const int index = FindPaperBySize(FPaperWidth, FPaperHeight);
            const std::vector<vexlin::PrinterPaper> papers = FPlatformPrinter->supportedPapers();
            if (index >= 0 && index < static_cast<int>(papers.size())) {
                FPlatformPrinter->setCurrentPaperName(papers[index].name);
                if (index < static_cast<int>(FPaperCodes.size()))
                    FPaperCodes[index] = FPaperCode;
            }
        }
    }
    // The device has the last word: size and orientation are read back from it. The paper list is
    // kept, as the printer has not changed.
    ReadSettings(false);
}

void TksPrinter::ReadSettings(bool paperListChanged)
{
    if (!HasPlatformPrinters())
        return;
    try {
        // The names are fetched again only for another printer; the codes below are rebuilt from
        // FPaperList in either case.
        if (paperListChanged) {
            FPaperList.clear();
            FPaperNames.clear();
            for (const vexlin::PrinterPaper &paper : FPlatformPrinter->supportedPapers()) {
                FPaperList.push_back({paper.name.toStdString(), paper.code});
                FPaperNames.push_back(paper.name.toStdString());
            }
        }
        FPaperCodes.clear();
        for (const TPaperEntry &entry : FPaperList)
            FPaperCodes.push_back(entry.Code);
        const QRect paper = FPlatformPrinter->paperRect();
        // 2480 dots at 300 dots per inch are 595.2 points, stored as 595.
        FPaperWidth = TksPaperUnits::DotsToPoints(
            paper.width(), CheckedResolution(FPlatformPrinter->resolutionX()));
        FPaperHeight = TksPaperUnits::DotsToPoints(
            paper.height(), CheckedResolution(FPlatformPrinter->resolutionY()));
        // Clamped so that the cast yields one of the four orientations whatever number the device
        // reports.
        FOrientation =
            static_cast<TPrinterOrientation>(std::clamp(FPlatformPrinter->orientation(), 0, 3));
    } catch (...) {
        // Marks the size as unknown before the error goes on to the caller; ApplyPrinterSettings
        // skips its search by size for such values.
        FPaperWidth = 1;
        FPaperHeight = 1;
        throw;
    }
}

void TksPrinter::FillGeometry(TksPrinterInfo &info) const
{
    EnsureAttached();
    if (IsVirtual() || !HasPlatformPrinters())
        FillVirtualGeometry(info);
    else
        FillPrinterGeometry(info);
}

void TksPrinter::FillVirtualGeometry(TksPrinterInfo &info) const
{
    using namespace TksPaperUnits;
    // For a 2100 x 2970 sheet the page is 752 x 1071 report pixels. The margin rounds to 18 both
    // ways, which leaves a print area of 716 x 1035. The Prn fields are not touched here.
    info.ScrPageWidth = TenthsMmToReportPixelsX(FPaperWidth);
    info.ScrPageHeight = TenthsMmToReportPixelsY(FPaperHeight);
    info.ScrOffsetX = TenthsMmToReportPixelsX(kVirtualMarginTenthsMm);
    info.ScrOffsetY = TenthsMmToReportPixelsY(kVirtualMarginTenthsMm);
    info.ScrPrintWidth = info.ScrPageWidth - 2 * info.ScrOffsetX;
    info.ScrPrintHeight = info.ScrPageHeight - 2 * info.ScrOffsetY;
    info.ResX = kVirtualResolutionDpi;
    info.ResY = kVirtualResolutionDpi;
}

void TksPrinter::FillPrinterGeometry(TksPrinterInfo &info) const
{
    using namespace TksPaperUnits;
    // Both resolutions are checked before the first field is written, so a device without one
    // raises and leaves info unchanged.
    const int32_t resX = CheckedResolution(FPlatformPrinter->resolutionX());
    const int32_t resY = CheckedResolution(FPlatformPrinter->resolutionY());
    const QRect paper = FPlatformPrinter->paperRect();
    const QRect printable = FPlatformPrinter->printableRect();
    info.PrnPageWidth = paper.width();
    info.PrnPageHeight = paper.height();
    info.PrnOffsetX = printable.left();
    info.PrnOffsetY = printable.top();
    info.PrnPrintWidth = printable.width();
    info.PrnPrintHeight = printable.height();
    // Each measure is rounded on its own, so offsets and print size need not add up to the page to
    // the pixel. A width of 2480 dots at 300 dots per inch gives 752.
    info.ScrPageWidth = DotsToReportPixelsX(info.PrnPageWidth, resX);
    info.ScrPageHeight = DotsToReportPixelsY(info.PrnPageHeight, resY);
    info.ScrOffsetX = DotsToReportPixelsX(info.PrnOffsetX, resX);
    info.ScrOffsetY = DotsToReportPixelsY(info.PrnOffsetY, resY);
    info.ScrPrintWidth = DotsToReportPixelsX(info.PrnPrintWidth, resX);
    info.ScrPrintHeight = DotsToReportPixelsY(info.PrnPrintHeight, resY);
    info.ResX = resX;
    info.ResY = resY;
}

int TksPrinter::FindPaperBySize(int32_t width, int32_t height) const
{
    EnsureAttached();
    if (!HasPlatformPrinters())
        return -1;
    const double resX = CheckedResolution(FPlatformPrinter->resolutionX());
    const double resY = CheckedResolution(FPlatformPrinter->resolutionY());
    const int count = static_cast<int>(FPlatformPrinter->supportedPapers().size());
    for (int index = 0; index < count; ++index) {
        // The index counts in the order of supportedPapers(), and ApplyPrinterSettings uses it to
        // pick the name from that list.
        const QRect paper = FPlatformPrinter->paperRect(index);
        const double right = double(paper.left()) + paper.width();
        const double bottom = double(paper.top()) + paper.height();
        const int64_t dW =
            vexlin::RoundHalfEven((right * 72.0 - paper.left() * 72.0) / resX) - width;
        const int64_t dH =
            vexlin::RoundHalfEven((bottom * 72.0 - paper.top() * 72.0) / resY) - height;
        // The paper may be larger but not smaller than asked: a 595 point width fits a request for
        // 590 and fails one for 596. The first fit wins, even if a later paper is closer.
        if (dW >= 0 && dW <= kPaperSizeTolerancePt && dH >= 0 && dH <= kPaperSizeTolerancePt)
            return index;
    }
    return -1;
}

int32_t TksPrinter::CurrentPaperCode() const
{
    EnsureAttached();
    if (FPaperList.empty())
        return kA4PaperCode;
    // The virtual printer's current paper is the setting itself; looking the real printer's
    // paper name up in the table would find nothing (or the nameless custom row).
    if (IsVirtual() || !HasPlatformPrinters()) {
        // The custom size, -1 and codes of a printer's own list have no standard code to report,
        // so A4 stands in.
        const bool tableCode = FPaperCode != kCustomPaperCode && FindPaperByCode(FPaperCode);
        return tableCode ? FPaperCode : kA4PaperCode;
    }
    const std::string current = FPlatformPrinter->currentPaperName().toStdString();
    const auto found = std::find(FPaperNames.begin(), FPaperNames.end(), current);
    // A current paper missing from the list counts as the first entry.
    const auto index = found == FPaperNames.end() ? 0 : found - FPaperNames.begin();
    return index < static_cast<int64_t>(FPaperCodes.size()) ? FPaperCodes[index] : kA4PaperCode;
}

const std::vector<std::string> &TksPrinter::PrinterNames() const
{
    EnsureAttached();
    // The reference is to the live list, which the next attach clears and refills.
    return FPrinterNames;
}

int TksPrinter::SelectedIndex() const
{
    EnsureAttached();
    return FSelectedIndex;
}

int TksPrinter::VirtualIndex() const
{
    EnsureAttached();
    return FVirtualIndex;
}

std::string TksPrinter::SelectedPrinterName() const
{
    EnsureAttached();
    // The index is valid because the list ends with the virtual entry even after a failed attach,
    // and SelectPrinter ignores indices out of range.
    return FPrinterNames[FSelectedIndex];
}

const std::vector<std::string> &TksPrinter::PaperList() const
{
    EnsureAttached();
    return FPaperNames;
}

const std::vector<int32_t> &TksPrinter::PaperCodes() const
{
    EnsureAttached();
    return FPaperCodes;
}

int32_t TksPrinter::PaperCode() const
{
    EnsureAttached();
    return FPaperCode;
}

void TksPrinter::SetPaperCode(int32_t code)
{
    EnsureAttached();
    // Only stores the code; nothing reaches the printer until the settings are applied.
    FPaperCode = code;
}

int32_t TksPrinter::PaperWidth() const
{
    EnsureAttached();
    return FPaperWidth;
}

int32_t TksPrinter::PaperHeight() const
{
    EnsureAttached();
    return FPaperHeight;
}

TPrinterOrientation TksPrinter::Orientation() const
{
    EnsureAttached();
    return FOrientation;
}

vexlin::PrinterDevice *TksPrinter::PlatformPrinter()
{
    EnsureAttached();
    // A device that listed no printers is hidden as well. The wrapper still owns the device, and
    // changes made directly on it show up here only after ReadSettings.
    return FHasPrinters ? FPlatformPrinter.get() : nullptr;
}

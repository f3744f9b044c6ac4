#pragma once

#include "export/TksLinesExportFilter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTemporaryDir;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An Excel workbook (Office Open XML), written with libxlsxwriter: one worksheet, one row per
// output line that holds texts, one cell per text in x order; a text that reads as a number in
// the engine's number format is stored as that number. The columns take the widths of the
// first page's texts. A report longer than a worksheet's rows goes on in a second sheet.
class TksXlsxExportFilter : public TksLinesExportFilter
{
public:
    static constexpr char kClassName[] = "TksXlsxExportFilter";

    explicit TksXlsxExportFilter(QIODevice *stream);
    ~TksXlsxExportFilter() override;

    void StartExport() override;
    void FinishExport() override;

    // The number text stands for: optional minus, digits in groups of three when the thousands
    // separator is used, optional decimal separator and digits. A number with a leading zero
    // ("007") stays text, as codes do.
    static std::optional<double> NumberOf(const std::string &text, char decimalSeparator,
                                          char thousandSeparator);

protected:
    void WriteLine(const TksExportTextRecord *first) override;
    void PageWritten() override;

private:
    void Check(int error) const; // raises the workbook error for a libxlsxwriter error code
    void SetColumnWidths();
    void NewSheet();

    std::unique_ptr<QTemporaryDir> FFolder; // the workbook is assembled there, then copied
    std::string FWorkbookFile;
    lxw_workbook *FWorkbook = nullptr; // owned; closed in FinishExport or freed unfinished
    lxw_worksheet *FSheet = nullptr; // owned by the workbook
    lxw_format *FWrapped = nullptr; // owned by the workbook: cells of several lines
    int FRow = 0;
    int FSheets = 0;
    bool FWidthsSet = false;
    std::vector<int> FColumnWidths; // report pixels, the widest text of each column on page 1
};

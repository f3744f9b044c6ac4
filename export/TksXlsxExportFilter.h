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
// the engine's number format is stored as that number. The columns are as wide as the first
// page's longest texts in them. A report longer than a worksheet's rows goes on in a second sheet.
class TksXlsxExportFilter : public TksLinesExportFilter
{
public:
    static constexpr char kClassName[] = "TksXlsxExportFilter";

    explicit TksXlsxExportFilter(QIODevice *stream);
    ~TksXlsxExportFilter() override;

    void StartExport() override;
    void FinishExport() override;

    // A number as a text shows it: its value, its decimal places and whether its digits are
    // grouped in thousands. The cell shows it the same way.
    struct TNumber
    {
        double Value = 0;
        int Decimals = 0;
        bool Grouped = false;
    };

    // The number text stands for: optional minus, digits in groups of three when the thousands
    // separator is used, optional decimal separator and digits. A number with a leading zero
    // ("007") stays text, as codes do, and so does one of more than 15 significant digits (a
    // spreadsheet would keep only 15 of them).
    static constexpr int kSignificantDigits = 15;
    static std::optional<TNumber> NumberOf(const std::string &text, char decimalSeparator,
                                           char thousandSeparator);

    // The name of the sheetNumber-th worksheet (from 1) of a report with this title, by the
    // spreadsheet's rules: at most 31 characters, none of []:*?/\ or control characters
    // ('_' instead), no apostrophe at either end, not "History"; "Sheet1" for a report without
    // a usable title; from the second sheet on, " (N)" at the end.
    static std::string SheetName(const std::string &title, int sheetNumber);

protected:
    void WriteLine(const TksExportTextRecord *first) override;
    void PageWritten() override;

private:
    void Check(int error) const; // raises the workbook error for a libxlsxwriter error code
    void SetColumnWidths();
    void NewSheet();
    lxw_format *NumberFormat(const TNumber &number); // owned by the workbook

    std::unique_ptr<QTemporaryDir> FFolder; // the workbook is assembled there, then copied
    std::string FWorkbookFile;
    lxw_workbook *FWorkbook = nullptr; // owned; closed in FinishExport or freed unfinished
    lxw_worksheet *FSheet = nullptr; // owned by the workbook
    lxw_format *FWrapped = nullptr; // owned by the workbook: cells of several lines
    // Number formats by decimal places, plain and grouped; owned by the workbook.
    std::vector<lxw_format *> FNumberFormats[2];
    int FRow = 0;
    int FSheets = 0;
    std::string FTitle; // the report's, for the sheet names
    bool FWidthsSet = false;
    std::vector<int> FColumnWidths; // characters, the longest text of each column on page 1
};

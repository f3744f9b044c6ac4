#pragma once

#include "export/TksLinesExportFilter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TksXlsxSheetXml;
class TksXlsxStyles;
class TksZipWriter;

// An Excel workbook (Office Open XML): one worksheet, one row per output line that holds texts,
// one cell per text in x order; a text that reads as a number in the engine's number format is
// stored as that number, shown with the places and grouping the report showed. The columns are
// as wide as the first page's longest texts in them. A report longer than a worksheet's rows
// goes on in a second sheet. The workbook streams to the target as the pages come (its zip
// written front to back), so memory stays bounded by a page whatever the report's length, and
// the same pages and creation time give the same bytes.
class TksXlsxExportFilter : public TksLinesExportFilter
{
public:
    static constexpr char kClassName[] = "TksXlsxExportFilter";

    explicit TksXlsxExportFilter(QIODevice *stream);
    ~TksXlsxExportFilter() override;

    void StartExport() override;
    void FinishExport() override;

    // The rows a worksheet holds before the next one begins: as many as a spreadsheet allows.
    // Set lower by a setup handler, it splits the report sooner (as tests of the split do).
    static constexpr int kMaxRows = 1048576;
    int FRowsPerSheet = kMaxRows;

    // A number as a text shows it: its value, its decimal places and whether its digits are
    // grouped in thousands. The cell shows it the same way.
    struct TNumber
    {
        double Value = 0;
        int Decimals = 0;
        bool Grouped = false;
    };

    // The number text stands for (the double nearest to it, so the value rounded to the places
    // the report printed): optional minus, digits in groups of three when the thousands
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
    void NewSheet();
    void WriteSheetHead(); // the current sheet's head, then the rows held back for it
    void FinishSheet();
    void FlushRows(); // hands the rows gathered so far to the zip, once the head is out
    [[noreturn]] void Fail(const std::string &reason) const; // raises the workbook error

    std::unique_ptr<TksZipWriter> FZip;
    std::unique_ptr<TksXlsxStyles> FStyles;
    std::unique_ptr<TksXlsxSheetXml> FSheet; // the XML of the sheet being written
    bool FSheetHeadWritten = false; // the rows of a sheet wait until its column widths are known
    std::vector<std::string> FSheetNames;
    int FRow = 0; // in the current sheet, from 0
    std::string FTitle; // the report's, for the sheet names
    bool FWidthsSet = false;
    std::vector<int> FColumnWidths; // characters, the longest text of each column on page 1
};

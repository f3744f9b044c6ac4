#pragma once

// Texts of the export filters. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// The save dialog's file types, one per filter.
inline constexpr const char sExportPdfDescription[] = "PDF document (*.pdf)";
inline constexpr const char sExportPngDescription[] = "PNG images, one per page (*.png)";
inline constexpr const char sExportXlsxDescription[] = "Excel workbook (*.xlsx)";
inline constexpr const char sExportCsvDescription[] = "CSV table (*.csv)";
inline constexpr const char sExportTextDescription[] = "Plain text (*.txt)";
inline constexpr const char sExportHtmlDescription[] = "Web page (*.html)";

// Failures while writing.
inline constexpr const char sExportWorkbookFailed[] = "Cannot write the workbook \"%s\": %s";
inline constexpr const char sExportTooManyColumns[] =
    "An output line has more texts than a worksheet has columns (%d)";
// Reasons a zip archive cannot be written.
inline constexpr const char sZipTooLarge[] =
    "the archive would be larger than 4 GB, more than a zip archive without its 64-bit extension "
    "holds";
inline constexpr const char sZipTooManyEntries[] = "the archive would hold more than 65535 files";
inline constexpr const char sZipDeflateFailed[] = "compressing failed (zlib error %d)";

} // namespace vx_const

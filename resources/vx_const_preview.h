/*
 * Supplies the wording that the preview window, its find dialog and the command-line preview show,
 * as compile-time arrays with no logic of their own. Because they are inline, each text stays one
 * object however many sources include the header. An ampersand marks the next letter as the
 * keyboard mnemonic in Qt menus and labels, and a %s is a place to be filled before the text is
 * shown.
 */
#pragma once

// Texts of the preview subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Preview window: tool bar hints, zoom menu, page counter and dialogs.
inline constexpr const char sOpenReportHint[] = "Open report";
inline constexpr const char sSaveReportHint[] = "Save report";
inline constexpr const char sPrintReportHint[] = "Print report";
inline constexpr const char sScaleHint[] = "Scale";
inline constexpr const char sFindTextHint[] = "Find text";
inline constexpr const char sClosePreviewHint[] = "Close preview";
inline constexpr const char sOutlineHint[] = "Show or hide the outline";
inline constexpr const char sPageWidth[] = "&Page width";
inline constexpr const char sWholePage[] = "&Whole page";
inline constexpr const char sTwoPages[] = "&Two pages";
inline constexpr const char sEditPage[] = "Edit page";
inline constexpr const char sAddPage[] = "Add page";
inline constexpr const char sDeletePage[] = "Delete page";
inline constexpr const char spg[] = "Page";
inline constexpr const char sRemoveThisPage[] = "Remove this page?";
inline constexpr const char sConfirm[] = "Confirm";
inline constexpr const char sSaveChanges[] = "Save changes";
// The leading space lets it follow another text: behind sSaveChanges it gives "Save changes ?".
inline constexpr const char sQuestionMark[] = " ?";
inline constexpr const char sReportFile[] = "Report file";
// The leading space lets the mask follow a description: behind sReportFile it gives "Report file
// (*.ksp)|*.ksp", with the bar between the shown part and the pattern.
inline constexpr const char sReportFileMask[] = " (*.ksp)|*.ksp";
// Keep this equal to the extension in sReportFileMask, or files named with one would not match the
// other.
inline constexpr const char sPreparedFileExtension[] = ".ksp";
inline constexpr const char sExportIndexOutOfRange[] = "Export filter index out of range";
inline constexpr const char sHelpFileName[] = "KSuser.hlp";
inline constexpr const char sReplaceFile[] = "\"%s\" already exists. Replace it?";

// Find dialog and search.
inline constexpr const char sFindCaption[] = "Find text";
// The mnemonics of this group are F, C, W, 1 and P; a new one needs another letter to stay
// unambiguous.
inline constexpr const char sTextToFind[] = "Text to &find";
inline constexpr const char sFindOptions[] = "Options";
inline constexpr const char sCaseSensitive[] = "&Case sensitive";
inline constexpr const char sWholeWords[] = "&Whole words";
inline constexpr const char sFindOrigin[] = "Origin";
inline constexpr const char sFirstPage[] = "&1st page";
inline constexpr const char sCurrentPage[] = "Current &page";
inline constexpr const char sSearchTextNotFound[] = "Search text not found.";
inline constexpr const char sSearchFromTheStart[] =
    "Search text not found after this point. Continue from the first page?";

// The command-line preview.
inline constexpr const char sPreviewNeedsDisplay[] =
    "vexlin preview needs a display: none is available (DISPLAY and WAYLAND_DISPLAY are unset; "
    "xvfb-run -a vexlin preview ... gives it a virtual one)";
// Adjacent literals join with nothing between them, so the space before the first closing quote
// keeps "unset" and the variable name apart.
inline constexpr const char sPreviewPlatformDrawsNowhere[] =
    "vexlin preview needs a display: the Qt platform \"%s\" draws where no one looks (unset "
    "QT_QPA_PLATFORM or give it a display's platform)";
inline constexpr const char sPreviewCannotOpenDisplay[] =
    "vexlin preview cannot open the display \"%s\": no display server answers there (log in "
    "to a desktop, or run it under xvfb-run -a for a virtual one)";
inline constexpr const char sPreviewNoPages[] = "The report has no pages to show.";

} // namespace vx_const

/*
 * Gives the report designer its wording for display failures, file and clipboard errors, questions
 * to the user and undo steps. Nothing here runs: the texts are compile-time arrays, and inline
 * lets many source files include them while sharing one definition. Two placeholder styles occur,
 * %s and %d in the messages and Qt's numbered %1 in sdsOutsideBands and sdsSetProperty, so a text
 * and the call that fills it must change together.
 */
#pragma once

// Texts of the report designer. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

inline constexpr const char sdsProgramName[] = "Vexlin Designer";
// Adjacent literals are joined with nothing between them, so the blank before a closing quote
// matters: without it this text would read "log into a desktop".
inline constexpr const char sdsCannotOpenDisplay[] =
    "vexlin design cannot open the display \"%s\": no display server answers there (log in "
    "to a desktop, or run it under xvfb-run -a for a virtual one)";
inline constexpr const char sdsNeedsDisplay[] =
    "vexlin design needs a display: none is available (DISPLAY and WAYLAND_DISPLAY are unset; "
    "xvfb-run -a vexlin design ... gives it a virtual one)";
inline constexpr const char sdsPlatformDrawsNowhere[] =
    "vexlin design needs a display: the Qt platform \"%s\" draws where no one looks (unset "
    "QT_QPA_PLATFORM or give it a display's platform)";
inline constexpr const char sdsUntitled[] = "Untitled";
inline constexpr const char sdsCannotWrite[] = "Cannot write %s: %s";
inline constexpr const char sdsCannotOpen[] = "Cannot open %s: %s";
inline constexpr const char sdsClipboardNotObjects[] = "The clipboard holds no report objects";
inline constexpr const char sdsClipboardBroken[] =
    "The clipboard's report objects cannot be read: %s";
// The number found comes first and the limit second: 12 and 10 give "The clipboard holds 12
// objects; at most 10 are pasted".
inline constexpr const char sdsClipboardTooMany[] =
    "The clipboard holds %d objects; at most %d are pasted";

// Commands.
inline constexpr const char sdsNoImage[] = "%s holds no picture the designer can read";
inline constexpr const char sdsDeletePageQuestion[] = "Delete the page %s with everything on it?";
inline constexpr const char sdsDataSourcePrompt[] =
    "NAME=SOURCE, as vexlin -d takes it: a CSV file, sqlite:FILE?query=..., "
    "postgresql://HOST/DB?query=... or qtsql:DRIVER?...query=...";
inline constexpr const char sdsSaveChangesTo[] = "Save the changes to %s?";
// Takes the document first and the time of its last copy second; both are %s, so swapped arguments
// would still compile.
inline constexpr const char sdsRecover[] =
    "The designer ended without saving %s (last copy %s). Recover that work?";
// Qt's file dialog form: ";;" parts the entries and a blank parts the masks within one, so the
// first entry matches both template kinds.
inline constexpr const char sdsTemplateFilter[] =
    "Templates (*.vxf *.ksf);;XML templates (*.vxf);;Binary templates (*.ksf);;All files (*)";
inline constexpr const char sdsSaveFilter[] = "XML templates (*.vxf)";

inline constexpr const char sdsTotalPagesNeedsTwoPasses[] =
    "[TOTALPAGES] counts the pages only with two passes: Report > Report Settings > Passes";

// The canvas.
inline constexpr const char sdsOutsideBands[] =
    "%1 lies in no band: it prints on the first page only";

// Undo steps, as the Edit menu names them ("Undo Move").
inline constexpr const char sdsInsertBand[] = "Insert band";
inline constexpr const char sdsInsertObject[] = "Insert object";
inline constexpr const char sdsDelete[] = "Delete";
inline constexpr const char sdsMove[] = "Move";
inline constexpr const char sdsResize[] = "Resize";
// With "Width" for %1 the Edit menu reads "Undo Set Width".
inline constexpr const char sdsSetProperty[] = "Set %1";
inline constexpr const char sdsAlign[] = "Align";
inline constexpr const char sdsSameSize[] = "Same size";
inline constexpr const char sdsDistribute[] = "Distribute";
inline constexpr const char sdsBringToFront[] = "Bring to front";
inline constexpr const char sdsSendToBack[] = "Send to back";
inline constexpr const char sdsPaste[] = "Paste";
inline constexpr const char sdsMoveBand[] = "Move band";
inline constexpr const char sdsAddPage[] = "Add page";
inline constexpr const char sdsDeletePage[] = "Delete page";
inline constexpr const char sdsMovePage[] = "Move page";
inline constexpr const char sdsPageSetup[] = "Page setup";
inline constexpr const char sdsReportSettings[] = "Report settings";
inline constexpr const char sdsEditText[] = "Edit text";

} // namespace vx_const

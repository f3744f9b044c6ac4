/*
 * Holds the wording for progress, page writers, the printer, prepared-report files, paper sizes,
 * the print dialog and hyphenation. Many errors are built from two texts: an outer one ends in %s,
 * and a lower-case fragment gives the reason that completes it. Some limits are spelled out in the
 * text and others are filled in through %d, so a changed limit may need its wording changed too.
 * The paper names carry their paper code in the constant's name, and the codes have gaps. Nothing
 * here checks that the arguments fit the placeholders.
 */
#pragma once

// Texts of the output subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Progress window.
inline constexpr const char scancel[] = "Cancel";
// Ends at the colon with neither a blank nor a placeholder, so a page number shown after it needs
// its own space.
inline constexpr const char spagepreparing[] = "Processing page:";
inline constexpr const char sfirstpass[] = "Performing 1st pass:";
inline constexpr const char sfrom[] = "from";

// Page writers (PDF, PNG, dump).
inline constexpr const char sOutputCannotWrite[] = "Cannot write \"%s\": %s";
inline constexpr const char sOutputNoPages[] = "The report has no pages to write";
// Starts in lower case because it reads as a reason after a colon: Cannot write "out.pdf": it is a
// folder.
inline constexpr const char sOutputIsFolder[] = "it is a folder";
inline constexpr const char sOutputReadOnly[] =
    "the file is read-only, and a read-only file is not replaced";
inline constexpr const char sOutputCannotDraw[] = "Cannot draw the pages of \"%s\"";

// Printer wrapper.
inline constexpr const char sDefaultPrinter[] = "Default printer";
inline constexpr const char sCustomPaperNotSupported[] =
    "SetCustomPaperSize REQUESTED, not yet supported...";
inline constexpr const char sPrinterNoResolution[] = "The printer reports no resolution";

// Prepared pages and the prepared-report file.
inline constexpr const char sReportCorruptOldVersion[] =
    "This report is corrupt, it probably needs \"VXE_OLDV%d_KSF_READ\"=true";
inline constexpr const char sReportCorrupt[] = "This report is corrupt, ksVersion=%d";
// Written as description|mask, the form DialogFilter takes, and not in Qt's own ";;" form. The bar
// is the separator, so a description must not contain one.
inline constexpr const char sPreparedFileFilter[] = "Report file (*.ksp)|*.ksp";
// The fragments below complete this sentence, as in "The prepared report file is damaged: page 2
// has orientation 7".
inline constexpr const char sPreparedFileDamaged[] = "The prepared report file is damaged: %s";
inline constexpr const char sPreparedFileTruncated[] = "the file ends inside %s";
inline constexpr const char sPreparedFileBadCount[] =
    "page count %d is more than the file can hold";
// Four numbers in order: page, offset found, lowest and highest offset allowed. With 3, 900, 120
// and 800 it reads "page 3 ends at offset 900, outside 120..800"; the two dots are plain text.
inline constexpr const char sPreparedFileBadOffset[] = "page %d ends at offset %d, outside %d..%d";
inline constexpr const char sPreparedFileLegacy[] =
    "files of the old picture layout (first byte %d) are not supported";
inline constexpr const char sPreparedFileCannotOpen[] = "Cannot open \"%s\": %s";
inline constexpr const char sPreparedFileCannotSave[] = "Cannot save \"%s\": %s";
inline constexpr const char sPreparedFileBadOrientation[] = "page %d has orientation %d";
// The page number comes first, then the two sides of the paper.
inline constexpr const char sPreparedFileBadPaper[] = "page %d has paper size %d x %d";
// 65535 is the largest value of a 16-bit length. The limit counts bytes, not characters: 40000
// letters that take two bytes each in UTF-8 make 80000 bytes, which is too long.
inline constexpr const char sPreparedStringTooLong[] =
    "A text longer than 65535 bytes cannot be stored in a prepared report";
inline constexpr const char sPreparedFileNoCompressor[] =
    "its pages are compressed and no compressor is installed";
// 2 GB is as far as a signed 32-bit offset reaches. The figure is part of the text, so it has to
// be kept in step with the check that reports it.
inline constexpr const char sPreparedFileTooLarge[] =
    "A prepared report larger than 2 GB cannot be saved";
inline constexpr const char sListIndexError[] = "List index out of bounds (%d)";
// The brackets take one of the short reasons that follow, for example "compressed page data is
// damaged (not zlib data)".
inline constexpr const char sCompressedPageDamaged[] = "compressed page data is damaged (%s)";
inline constexpr const char sCompressedPageTruncated[] = "the data ends inside the page";
inline constexpr const char sCompressedPageInvalid[] = "not zlib data";
// Concerns a single page, and its 64 MB is fixed in the wording.
inline constexpr const char sCompressedPageTooLarge[] = "the page unpacks to more than 64 MB";
inline constexpr const char sCompressedPageTrailing[] = "bytes follow the end of the page";
// Concerns the pages of a file taken together, so many pages that are each small enough can still
// exceed it. Unlike the limit for one page, the figure is filled in.
inline constexpr const char sCompressedFileTooLarge[] = "its pages unpack to more than %d MB";
// Puts the page number in front of a reason, so an error in a file of many pages tells which one
// is damaged.
inline constexpr const char sCompressedPageNumber[] = "page %d: %s";
inline constexpr const char sCompressorFailed[] = "The page compressor failed";
inline constexpr const char sPageSpillFailed[] = "The prepared pages cannot be kept on disk: %s";
inline constexpr const char sPackedPageDamaged[] = "A prepared page kept packed is damaged";

// Names of the paper table, by paper code (the custom size, code 256, has no name).
inline constexpr const char sPaper1[] = "Letter, 8 1/2 x 11\"";
// The number in the constant's name is the paper code, which matches the Windows DMPAPER values: 1
// is Letter and 9 is A4. The escaped quote at the end is the inch sign.
inline constexpr const char sPaper2[] = "Letter small, 8 1/2 x 11\"";
inline constexpr const char sPaper3[] = "Tabloid, 11 x 17\"";
// The same sheet as Tabloid with its sides swapped, so the order of the two measures carries
// meaning.
inline constexpr const char sPaper4[] = "Ledger, 17 x 11\"";
inline constexpr const char sPaper5[] = "Legal, 8 1/2 x 14\"";
inline constexpr const char sPaper6[] = "Statement, 5 1/2 x 8 1/2\"";
inline constexpr const char sPaper7[] = "Executive, 7 1/4 x 10 1/2\"";
inline constexpr const char sPaper8[] = "A3 297 x 420 mm";
inline constexpr const char sPaper9[] = "A4 210 x 297 mm";
inline constexpr const char sPaper10[] = "A4 small sheet, 210 x 297 mm";
inline constexpr const char sPaper11[] = "A5 148 x 210 mm";
inline constexpr const char sPaper12[] = "B4 250 x 354 mm";
// The JIS sheet is larger than the ISO size of the same letter and number: 182 x 257 mm here
// against 176 x 250 mm for the B5 envelope.
inline constexpr const char sPaper13[] = "B5 (JIS) 182 x 257 mm";
inline constexpr const char sPaper14[] = "Folio, 8 1/2 x 13\"";
inline constexpr const char sPaper15[] = "Quarto Sheet, 215 x 275 mm";
inline constexpr const char sPaper16[] = "10 x 14\"";
// Has the same measures as Tabloid, code 3, so a size alone does not lead back to one paper code.
inline constexpr const char sPaper17[] = "11 x 17\"";
inline constexpr const char sPaper18[] = "Note, 8 1/2 x 11\"";
inline constexpr const char sPaper19[] = "9 Envelope, 3 7/8 x 8 7/8\"";
// Two blanks stand before the x, as two follow the comma in some envelope names below; code that
// looks a paper up by its name has to match them exactly.
inline constexpr const char sPaper20[] = "#10 Envelope, 4 1/8  x 9 1/2\"";
inline constexpr const char sPaper21[] = "#11 Envelope, 4 1/2 x 10 3/8\"";
inline constexpr const char sPaper22[] = "#12 Envelope, 4 3/4 x 11\"";
inline constexpr const char sPaper23[] = "#14 Envelope, 5 x 11 1/2\"";
inline constexpr const char sPaper24[] = "C Sheet, 17 x 22\"";
inline constexpr const char sPaper25[] = "D Sheet, 22 x 34\"";
inline constexpr const char sPaper26[] = "E Sheet, 34 x 44\"";
inline constexpr const char sPaper27[] = "DL Envelope, 110 x 220 mm";
inline constexpr const char sPaper28[] = "C5 Envelope, 162 x 229 mm";
inline constexpr const char sPaper29[] = "C3 Envelope,  324 x 458 mm";
inline constexpr const char sPaper30[] = "C4 Envelope,  229 x 324 mm";
inline constexpr const char sPaper31[] = "C6 Envelope,  114 x 162 mm";
inline constexpr const char sPaper32[] = "C65 Envelope, 114 x 229 mm";
inline constexpr const char sPaper33[] = "B4 Envelope, 250 x 353 mm";
inline constexpr const char sPaper34[] = "B5 Envelope,  176 x 250 mm";
inline constexpr const char sPaper35[] = "B6 Envelope,  176 x 125 mm";
inline constexpr const char sPaper36[] = "Italy Envelope, 110 x 230 mm";
inline constexpr const char sPaper37[] = "Monarch Envelope, 3 7/8 x 7 1/2\"";
inline constexpr const char sPaper38[] = "6 3/4 Envelope, 3 5/8 x 6 1/2\"";
inline constexpr const char sPaper39[] = "US Std Fanfold, 14 7/8 x 11\"";
inline constexpr const char sPaper40[] = "German Std Fanfold, 8 1/2 x 12\"";
inline constexpr const char sPaper41[] = "German Legal Fanfold, 8 1/2 x 13\"";
inline constexpr const char sPaper42[] = "B4 (ISO) 250 x 353 mm";
inline constexpr const char sPaper43[] = "Japanese Postcard 100 x 148 mm";
inline constexpr const char sPaper44[] = "9 x 11\"";
inline constexpr const char sPaper45[] = "10 x 11\"";
inline constexpr const char sPaper46[] = "15 x 11\"";
inline constexpr const char sPaper47[] = "Envelope Invite 220 x 220 mm";
// Codes 48 and 49 have no name, so a code is not a position from here on: code 50 is the 48th
// name, at index 47 of a packed list and not 49.
inline constexpr const char sPaper50[] = "Letter Extra 9/275 x 12\"";
inline constexpr const char sPaper51[] = "Legal Extra 9/275 x 15\"";
inline constexpr const char sPaper52[] = "Tabloid Extra 11.69 x 18\"";
// Given in inches although plain A4 is in millimetres: 9.27 x 12.69 inches is about 235 x 322 mm.
inline constexpr const char sPaper53[] = "A4 Extra 9.27 x 12.69\"";
inline constexpr const char sPaper54[] = "Letter Transverse 8/275 x 11\"";
// Shows the same measures as A4, code 9; only the word Transverse and the code tell them apart.
inline constexpr const char sPaper55[] = "A4 Transverse 210 x 297 mm";
inline constexpr const char sPaper56[] = "Letter Extra Transverse 9/275 x 12\"";
inline constexpr const char sPaper57[] = "SuperASuperAA4 227 x 356 mm";
inline constexpr const char sPaper58[] = "SuperBSuperBA3 305 x 487 mm";
inline constexpr const char sPaper59[] = "Letter Plus 8.5 x 12.69\"";
inline constexpr const char sPaper60[] = "A4 Plus 210 x 330 mm";
inline constexpr const char sPaper61[] = "A5 Transverse 148 x 210 mm";
inline constexpr const char sPaper62[] = "B5 (JIS) Transverse 182 x 257 mm";
inline constexpr const char sPaper63[] = "A3 Extra 322 x 445 mm";
inline constexpr const char sPaper64[] = "A5 Extra 174 x 235 mm";
inline constexpr const char sPaper65[] = "B5 (ISO) Extra 201 x 276 mm";
inline constexpr const char sPaper66[] = "A2 420 x 594 mm";
inline constexpr const char sPaper67[] = "A3 Transverse 297 x 420 mm";
inline constexpr const char sPaper68[] = "A3 Extra Transverse 322 x 445 mm";
inline constexpr const char sPaper69[] = "Double Japanese Postcard 200 x 148 mm";
inline constexpr const char sPaper70[] = "A6 105x148 mm";
// From here to code 118 the texts are Windows constant names followed by the size in millimetres,
// with no unit written.
inline constexpr const char sPaper71[] = "DMPAPER_JENV_KAKU2 240X132";
inline constexpr const char sPaper72[] = "DMPAPER_JENV_KAKU3 216X277";
inline constexpr const char sPaper73[] = "DMPAPER_JENV_CHOU3 120X235";
inline constexpr const char sPaper74[] = "DMPAPER_JENV_CHOU4 90X205";
// 279.4 / 25.4 is 11 and 215.9 / 25.4 is 8.5: Letter in millimetres with its long side first.
inline constexpr const char sPaper75[] = "DMPAPER_LETTER_ROTATED 279.4x215.9";
inline constexpr const char sPaper76[] = "DMPAPER_A3_ROTATED 420x297";
// A4 with its sides swapped, 297X210 against 210 x 297 for code 9. The turned sheet is a paper
// code of its own, separate from any page orientation.
inline constexpr const char sPaper77[] = "DMPAPER_A4_ROTATED 297X210";
inline constexpr const char sPaper78[] = "DMPAPER_A5_ROTATED 210X148";
inline constexpr const char sPaper79[] = "DMPAPER_B4_JIS_ROTATED 364X257";
inline constexpr const char sPaper80[] = "DMPAPER_B5_JIS_ROTATED 257X182";
inline constexpr const char sPaper81[] = "DMPAPER_JAPANESE_POSTCARD_ROTATED 148X100";
inline constexpr const char sPaper82[] = "DMPAPER_DBL_JAPANESE_POSTCARD_ROTATED 148X200";
inline constexpr const char sPaper83[] = "DMPAPER_A6_ROTATED 148X105";
inline constexpr const char sPaper84[] = "DMPAPER_JENV_KAKU2_ROTATED 332X240";
inline constexpr const char sPaper85[] = "DMPAPER_JENV_KAKU3_ROTATED 277X216";
inline constexpr const char sPaper86[] = "DMPAPER_JENV_CHOU3_ROTATED 235X120";
inline constexpr const char sPaper87[] = "DMPAPER_JENV_CHOU4_ROTATED 205X90";
inline constexpr const char sPaper88[] = "DMPAPER_B6_JIS 128X122";
inline constexpr const char sPaper89[] = "DMPAPER_B6_JIS_ROTATED 182X128";
inline constexpr const char sPaper90[] = "DMPAPER_12X11 304.8X279.4";
inline constexpr const char sPaper91[] = "DMPAPER_JENV_YOU4 105X235";
inline constexpr const char sPaper92[] = "DMPAPER_JENV_YOU4_ROTATED 235X105";
// Codes 93 to 105 have their rotated forms 13 codes higher: 96 is 102X165 and 109 is 165X102.
// Codes 88 and 91 differ, as their rotated forms are the very next code.
inline constexpr const char sPaper93[] = "DMPAPER_P16K 146X215";
inline constexpr const char sPaper94[] = "DMPAPER_P32K 97X151";
inline constexpr const char sPaper95[] = "DMPAPER_P32KBIG 97X151";
inline constexpr const char sPaper96[] = "DMPAPER_PENV_1 102X165";
inline constexpr const char sPaper97[] = "DMPAPER_PENV_2 102X176";
inline constexpr const char sPaper98[] = "DMPAPER_PENV_3 125X176";
inline constexpr const char sPaper99[] = "DMPAPER_PENV_4 110X208";
inline constexpr const char sPaper100[] = "DMPAPER_PENV_5 110X220";
inline constexpr const char sPaper101[] = "DMPAPER_PENV_6 120X230";
inline constexpr const char sPaper102[] = "DMPAPER_PENV_7 160X230";
inline constexpr const char sPaper103[] = "DMPAPER_PENV_8 120X309";
inline constexpr const char sPaper104[] = "DMPAPER_PENV_9 229X324";
inline constexpr const char sPaper105[] = "DMPAPER_PENV_10 324X458";
inline constexpr const char sPaper106[] = "DMPAPER_P16K_ROTATED 215X146";
inline constexpr const char sPaper107[] = "DMPAPER_P32K_ROTATED 151X97";
inline constexpr const char sPaper108[] = "DMPAPER_P32KBIG_ROTATED 151X97";
inline constexpr const char sPaper109[] = "DMPAPER_PENV_1_ROTATED 165X102";
inline constexpr const char sPaper110[] = "DMPAPER_PENV_2_ROTATED 176X102";
inline constexpr const char sPaper111[] = "DMPAPER_PENV_3_ROTATED 176X125";
inline constexpr const char sPaper112[] = "DMPAPER_PENV_4_ROTATED 208X110";
inline constexpr const char sPaper113[] = "DMPAPER_PENV_5_ROTATED 220X110";
inline constexpr const char sPaper114[] = "DMPAPER_PENV_6_ROTATED 230X120";
inline constexpr const char sPaper115[] = "DMPAPER_PENV_7_ROTATED 230X160";
inline constexpr const char sPaper116[] = "DMPAPER_PENV_8_ROTATED 309X120";
inline constexpr const char sPaper117[] = "DMPAPER_PENV_9_ROTATED 324X229";
inline constexpr const char sPaper118[] = "DMPAPER_PENV_10_ROTATED 458X324";
// The code jumps from 118 to 256, so a table indexed directly by code would need room for the gap,
// and a loop over the codes has to skip it.
inline constexpr const char sPaper256[] = "";

// Print job.
inline constexpr const char sPrintJobTitle[] = "Vexlin : %s";
inline constexpr const char sPrinterNotValid[] = "Selected printer is not valid";
inline constexpr const char sNoPagesToPrint[] = "The report has no pages: nothing was printed";
// Differs from sNoPagesToPrint in that the report does have pages: on a report of five, the list
// "7-9" matches none of them.
inline constexpr const char sNoSelectedPagesToPrint[] =
    "No page of the report is in the list \"%s\": nothing was printed";

// Print dialog.
inline constexpr const char sPrintDialogCaption[] = "Print";
inline constexpr const char sPrintDialogPrinter[] = "Printer";
inline constexpr const char sPrintDialogProperties[] = "Properties";
// The ampersand marks the letter that Alt selects in a Qt label and is not shown. The dialog's
// marked letters are C, A, P and N; giving one letter to two controls would make the shortcut
// ambiguous.
inline constexpr const char sPrintDialogCopies[] = "&Copies:";
inline constexpr const char sPrintDialogCollate[] = "Collate";
inline constexpr const char sPrintDialogPageRange[] = "Page range";
inline constexpr const char sPrintDialogAll[] = "&All";
inline constexpr const char sPrintDialogCurrentPage[] = "Current &page";
inline constexpr const char sPrintDialogNumbers[] = "&Numbers:";
// The example shows both forms the list can mix: "1,3,5-12" means pages 1, 3 and 5 to 12, ten
// pages together.
inline constexpr const char sPrintDialogHint[] =
    "Enter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12";
// Spelled "Ok", unlike the "OK" of the dialog pages and parameter dialogs, so the constants are
// not interchangeable letter for letter.
inline constexpr const char sPrintDialogOk[] = "Ok";
inline constexpr const char sPrintDialogCancel[] = "Cancel";

// Hyphenation (the misspelling is the system's own text).
inline constexpr const char sHyphenLibraryNotLoaded[] = "hyphen libarary not loaded";
inline constexpr const char sHyphenDictionaryNotLoaded[] = "hyphen dictionary not loaded";

} // namespace vx_const

/*
 * Gives the platform layer its wording for component, dataset, SQL, CSV, data file, run limit and
 * printer errors. Many dataset and SQL texts begin with "%s: " for the dataset the error concerns,
 * while the CSV reader's texts begin with a line number instead and get the file's name from
 * SCsvFileError. Reasons from a driver or the system go last, after a colon. Several neighbouring
 * placeholders are of the same kind, so swapped arguments give a wrong message and no compile
 * error.
 */
#pragma once

// Texts of the platform layer (components, datasets, UI services). Each is inline constexpr
// const char[]: UTF-8, letter for letter. "%s" and "%d" are filled in order.
namespace vx_const {

// Components.
inline constexpr const char SDuplicateName[] = "A component named %s already exists";
inline constexpr const char SInvalidTypeCast[] = "Invalid class typecast";

// Datasets.
inline constexpr const char SFieldNotFound[] = "Field not found : \"%s\"";
inline constexpr const char SDataSetClosed[] =
    "%s: Cannot perform this operation on a closed dataset";
inline constexpr const char SDataSetOpen[] = "%s: Cannot perform this operation on an open dataset";
inline constexpr const char SNotEditing[] = "%s: Dataset not in edit or insert mode";
inline constexpr const char SDataSetEmpty[] =
    "%s: Cannot perform this operation on an empty dataset";
inline constexpr const char SDataSetReadOnly[] = "%s: Cannot modify a read-only dataset";
inline constexpr const char SRecordNotFound[] = "%s: Record not found";
inline constexpr const char SRecordWindowForwardOnly[] =
    "%s: a forward-only dataset holds no records to cut into documents";
// The dataset comes first and the repeated field name second.
inline constexpr const char SDuplicateFieldName[] = "%s: Duplicate field name '%s'";
inline constexpr const char SFieldNotBlob[] = "Field '%s' is not a binary field";

// SQL datasets.
inline constexpr const char SSqlDriverMissing[] = "%s: The SQL driver '%s' is not available";
// Takes the dataset, the database and then the driver's reason, in that order.
inline constexpr const char SSqlOpenFailed[] = "%s: Cannot open the database '%s': %s";
inline constexpr const char SSqlQueryFailed[] = "%s: The query failed: %s";
inline constexpr const char SSqlNoQuery[] = "%s: No query to run";
// By this rule "select 1;" passes and "select 1; select 2" does not, while "select ';'" passes
// because the semicolon is quoted.
inline constexpr const char SSqlOneStatement[] =
    "%s: A read-only query is one statement: no ';' but at its end, outside quotes and comments";
inline constexpr const char SSqlWritesRefused[] =
    "%s: A read-only query may only read, and the database refused this one: %s";
// The third placeholder takes a verb phrase, not a name: "is a superuser" gives "which is a
// superuser: a read-only query does not run as...".
inline constexpr const char SSqlPrivilegedRole[] =
    "%s: The query would run as the role '%s', which %s: a read-only query does not run as a role "
    "that can write files on the database server, unless the source allows it "
    "(privileged_role=allow)";
inline constexpr const char SSqlNoReadOnly[] =
    "%s: The SQL driver '%s' offers no read-only access, so it is not used";
inline constexpr const char SSqlNotSelect[] = "%s: The query gives no rows to read: %s";

// Item model datasets.
inline constexpr const char SModelMissing[] = "%s: No item model to read";

// Data files.
inline constexpr const char SDataFileNotRegular[] =
    "it is not a regular file, and gives more than %s bytes";
// A lower-case reason meant to follow a colon, as in "Cannot open the CSV file 'a.csv': not enough
// memory to hold it".
inline constexpr const char SDataFileOutOfMemory[] = "not enough memory to hold it";

// CSV datasets.
inline constexpr const char SCsvCannotOpen[] = "Cannot open the CSV file '%s': %s";
inline constexpr const char SCsvNoHeader[] = "CSV line 1: the header row is missing";
inline constexpr const char SCsvUnterminatedQuote[] =
    "CSV line %d, column %d: a quoted field is not closed before the end of the data";
inline constexpr const char SCsvStrayQuote[] =
    "CSV line %d, column %d: a quote inside an unquoted field";
inline constexpr const char SCsvTextAfterQuote[] =
    "CSV line %d, column %d: text after the closing quote of a field";
inline constexpr const char SCsvTooManyFields[] =
    "CSV line %d, column %d: %d fields, but the header has %d";
inline constexpr const char SCsvTooFewFields[] =
    "CSV line %d, column %d: %d fields, but the header has %d";
// A header such as "id;name" holds no comma and so reads as one field; the second placeholder then
// names the separator found, here semicolons.
inline constexpr const char SCsvOtherSeparator[] =
    "CSV line 1: the header is one field, \"%s\": the file is separated by %s, but report data "
    "is separated by commas (save it as CSV with commas)";
inline constexpr const char SCsvEmptyFieldName[] =
    "CSV line %d, column %d: the header field has no name";
// The byte is passed as text, not as a number: E9, for instance, is a whole letter in Latin-1 but
// only the start of a sequence in UTF-8.
inline constexpr const char SCsvNotUtf8[] =
    "CSV line %d, column %d: the byte %s is not UTF-8 text (save the file as UTF-8)";
inline constexpr const char SCsvNulCharacter[] = "CSV line %d, column %d: a NUL character";
// A CSV file's error: the file, then the reader's text (line, column, what is wrong).
inline constexpr const char SCsvFileError[] = "%s: %s";

// Runs stopped from outside.
inline constexpr const char SStopInterrupt[] = "Cancelled";
// Neither this text nor the page limit's has a placeholder, so the user learns which limit ended
// the run but not its value.
inline constexpr const char SStopTimeLimit[] = "The run took longer than its time limit";
inline constexpr const char SStopPageLimit[] = "The report has more pages than its page limit";

// UI services.
inline constexpr const char SModalLoopBusy[] = "A modal task is already running";

// Printers.
inline constexpr const char SNoPrinter[] = "No printer is installed";
inline constexpr const char SPrintJobRefused[] = "The printer \"%s\" refused the print job";
// For a refusal that comes with a reason; SPrintJobRefused is the form without one, which avoids a
// message ending in a bare colon.
inline constexpr const char SPrintJobRefusedBecause[] =
    "The printer \"%s\" refused the print job: %s";

} // namespace vx_const

#pragma once

// What vexlin-fuzz-seeds starts the corpora from besides the repository's files: templates
// built in code and the small texts the language, page-list and CSV targets read.

#include <QByteArray>

#include <utility>
#include <vector>

namespace vexlin::fuzz {

// An XML template with a band of every kind, each holding a memo of expressions and a script,
// and a line, a picture and a sub-report view.
QByteArray RichTemplate();

// An XML template whose bands keep together: nested groups kept whole and kept with their next
// band over counted rows with child bands kept with them, in two columns, with a page footer.
QByteArray KeptTemplate();

// Binary templates of one format version (21 .. 31): a data band with a memo, and a line.
std::vector<QByteArray> BinaryTemplates(int version);

// Template view records of one version, by object type code, as binary templates hold them.
std::vector<std::pair<int, QByteArray>> ViewRecords(int version);

inline constexpr const char *kFormatTexts[] = {
    "#,##0.00",      "0.###E+00",       "dd.mm.yyyy", "yyyy-mm-dd hh:nn:ss",
    "hh:nn am/pm",   "$#,##0;($#,##0)", "00000",      "mmmm d, yyyy",
    "!99/99/00;1;_", ">LL<ll;0;*",      "%2.3f",      "#.##,\"EUR\""};

inline constexpr const char *kPageLists[] = {"1",           "1-3,5",        "2-", "-4", "1,1,1",
                                             " 3 - 7 , 9 ", "1-2000000000", "0",  ""};

inline constexpr const char *kCsvTexts[] = {
    "a,b\n1,2\n",
    "\xEF\xBB\xBFName,\"Amount, total\"\r\n\"O\"\"Neil\",\"1\n2\"\r\n",
    "Region,Customer,Amount\nEast,,1.5\nWest,Caf\xC3\xA9,\n",
};

} // namespace vexlin::fuzz

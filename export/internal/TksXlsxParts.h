#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The parts of a workbook package besides its worksheets and styles: what each part is, how they
// relate, the workbook with its sheet names, the document properties. Worksheet N (from 1) is the
// part xl/worksheets/sheetN.xml.
namespace TksXlsxParts {

constexpr char kContentTypesName[] = "[Content_Types].xml";
constexpr char kPackageRelationsName[] = "_rels/.rels";
constexpr char kCorePropertiesName[] = "docProps/core.xml";
constexpr char kWorkbookName[] = "xl/workbook.xml";
constexpr char kWorkbookRelationsName[] = "xl/_rels/workbook.xml.rels";
constexpr char kStylesName[] = "xl/styles.xml";
constexpr char kSharedStringsName[] = "xl/sharedStrings.xml";

std::string WorksheetName(int sheetNumber);

// The content types of a package of sheetCount worksheets.
std::string ContentTypes(int sheetCount);
std::string PackageRelations();
// A shared string table without strings: cells hold their texts inline, so the table is empty,
// but a small part under xl/ among the first entries is how file-type detection (libmagic) tells
// a workbook from any zip; the worksheets come too late and too large for it.
std::string SharedStrings();
// title: well-formed UTF-8; created: seconds since 1970 (UTC).
std::string CoreProperties(const std::string &title, const std::string &creator,
                           std::int64_t created);
// The workbook of these sheets, in order (names already by the spreadsheet's rules).
std::string Workbook(const std::vector<std::string> &sheetNames);
std::string WorkbookRelations(int sheetCount);

} // namespace TksXlsxParts

/*
 * Builds the small parts of an xlsx package, each returned as one finished string, with no state
 * kept between calls. The parts refer to one another: ContentTypes declares each worksheet under
 * the name WorksheetName gives, and Workbook points at sheet N through the id rIdN, which
 * WorkbookRelations resolves to that sheet's file. The sheet count handed to ContentTypes and
 * WorkbookRelations must therefore equal the number of names handed to Workbook. Only the title,
 * the creator and the sheet names are escaped; everything else goes into the XML as it is.
 */
#include "export/internal/TksXlsxParts.h"

#include "export/internal/TksXmlText.h"

#include <ctime>

namespace TksXlsxParts {

namespace {

constexpr char kXmlDeclaration[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kContentTypePrefix[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.";
constexpr char kRelationsNamespace[] =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kOfficeRelationsNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// A relationship's type: the namespace, a slash and its kind.
constexpr char kDocumentRelation[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The part name comes as the package stores it, without a leading slash; the slash is added here
// because content types name parts from the package root. Nothing is escaped, so both arguments
// must be free of markup characters.
std::string Override(const std::string &part, const std::string &type)
{
    return "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
}

// The id has to be unique only within one relationships part. The target is not escaped, and a
// reader resolves it against the folder of the part that owns the relationships, not against the
// .rels file.
std::string Relation(int id, const std::string &type, const std::string &target)
{
    return "<Relationship Id=\"rId" + std::to_string(id) + "\" Type=\"" + type + "\" Target=\""
        + target + "\"/>";
}

// A moment as the document properties write it: 2024-05-31T23:59:59Z.
std::string W3cTime(std::int64_t secondsSince1970)
{
    const std::time_t moment = std::time_t(secondsSince1970);
    // gmtime_r gives null when the year does not fit its field; the epoch then stands in, so the
    // properties still hold a valid date.
    std::tm parts {};
    if (!gmtime_r(&moment, &parts))
        return "1970-01-01T00:00:00Z";
    // A four-digit year needs 20 characters and the terminator; even the longest year an int can
    // hold stays within 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

// WorkbookRelations spells the same file name relative to xl/, so a change of the pattern has to
// be made in both places.
std::string WorksheetName(int sheetNumber)
{
    return "xl/worksheets/sheet" + std::to_string(sheetNumber) + ".xml";
}

std::string ContentTypes(int sheetCount)
{
    std::string xml = kXmlDeclaration;
    // The defaults go by file extension: they cover the .rels parts fully, while an .xml part
    // without an override below would count as plain XML.
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    xml += Override(kWorkbookName, std::string(kContentTypePrefix) + "sheet.main+xml");
    for (int sheet = 1; sheet <= sheetCount; ++sheet)
        xml += Override(WorksheetName(sheet), std::string(kContentTypePrefix) + "worksheet+xml");
    xml += Override(kStylesName, std::string(kContentTypePrefix) + "styles+xml");
    xml += Override(kSharedStringsName, std::string(kContentTypePrefix) + "sharedStrings+xml");
    xml +=
        Override(kCorePropertiesName, "application/vnd.openxmlformats-package.core-properties+xml");
    xml += "</Types>";
    return xml;
}

std::string PackageRelations()
{
    std::string xml = kXmlDeclaration;
    xml += std::string("<Relationships xmlns=\"") + kRelationsNamespace + "\">";
    // These relationships belong to the package itself, so the targets are full names from its
    // root.
    xml += Relation(1, std::string(kDocumentRelation) + "officeDocument", kWorkbookName);
    xml += Relation(2,
                    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                    "core-properties",
                    kCorePropertiesName);
    xml += "</Relationships>";
    return xml;
}

std::string SharedStrings()
{
    return std::string(kXmlDeclaration) + "<sst xmlns=\"" + kMainNamespace
        + "\" count=\"0\" uniqueCount=\"0\"/>";
}

std::string CoreProperties(const std::string &title, const std::string &creator,
                           std::int64_t created)
{
    // One moment serves as both the creation and the modification time, just as the creator is
    // also written as the last one to modify.
    const std::string time = W3cTime(created);
    std::string xml = kXmlDeclaration;
    xml += "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>";
    AppendXmlText(xml, title, TksXmlPlace::Element);
    xml += "</dc:title><dc:creator>";
    AppendXmlText(xml, creator, TksXmlPlace::Element);
    xml += "</dc:creator><cp:lastModifiedBy>";
    AppendXmlText(xml, creator, TksXmlPlace::Element);
    xml += "</cp:lastModifiedBy><dcterms:created xsi:type=\"dcterms:W3CDTF\">" + time
        + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + time
        + "</dcterms:modified></cp:coreProperties>";
    return xml;
}

std::string Workbook(const std::vector<std::string> &sheetNames)
{
    std::string xml = kXmlDeclaration;
    xml += std::string("<workbook xmlns=\"") + kMainNamespace + "\" xmlns:r=\""
        + kOfficeRelationsNamespace + "\">";
    // The window of the workbook's one view, in twips, as spreadsheet programs write it.
    xml += "<bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" "
           "windowHeight=\"9660\"/></bookViews><sheets>";
    // A sheet's position gives both its sheetId and its relationship id: the second name gets
    // sheetId 2 and rId2, which WorkbookRelations leads to worksheets/sheet2.xml.
    for (std::size_t i = 0; i < sheetNames.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        xml += "<sheet name=\"";
        // The name stands inside double quotes, so it is escaped as an attribute; its length and
        // its uniqueness are not checked here.
        AppendXmlText(xml, sheetNames[i], TksXmlPlace::Attribute);
        xml += "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
    }
    xml += "</sheets></workbook>";
    return xml;
}

// The targets are relative to xl/, the folder of the workbook part that owns these relationships.
std::string WorkbookRelations(int sheetCount)
{
    std::string xml = kXmlDeclaration;
    xml += std::string("<Relationships xmlns=\"") + kRelationsNamespace + "\">";
    for (int sheet = 1; sheet <= sheetCount; ++sheet)
        xml += Relation(sheet, std::string(kDocumentRelation) + "worksheet",
                        "worksheets/sheet" + std::to_string(sheet) + ".xml");
    // The styles and the shared strings take the ids after the sheets, which leaves 1 to
    // sheetCount to the worksheets: with three sheets they are rId4 and rId5.
    xml += Relation(sheetCount + 1, std::string(kDocumentRelation) + "styles", "styles.xml");
    xml += Relation(sheetCount + 2, std::string(kDocumentRelation) + "sharedStrings",
                    "sharedStrings.xml");
    xml += "</Relationships>";
    return xml;
}

} // namespace TksXlsxParts

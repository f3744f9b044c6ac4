#pragma once

#include <QByteArray>

#include <optional>
#include <string>

class TksReportDocument;

namespace vexlin {
class MemoryStream;
} // namespace vexlin

// Loads a template file in the form its content has (IsXMLTemplateFile). The report's file name
// becomes the given name.
void LoadTemplateFile(TksReportDocument &report, const std::string &fileName);

// Whether a template file is in the XML form. Its first bytes decide: XML text starts with "<"
// (after a byte order mark and blanks), a binary template with its header words (never "<" as
// any writer writes them), so a template saved without its extension, or under the other one,
// is still read. A file that is empty or unreadable goes by its name (".vxf" is XML), so that
// its reader reports the error it always did.
bool IsXMLTemplateFile(const std::string &fileName);

// Whether a file name has the XML template extension ".vxf", without regard to case.
bool IsXMLTemplateName(const std::string &fileName);

// A report kept inside its owning form: the stored properties read with the form, remembered
// until the form has been read completely.
struct TksStoredReport
{
    std::optional<bool> StoreInDFM; // legacy flag "StoreInDFM", read only
    std::optional<std::string> ReportXML; // "ReportXML": the template in the XML form
    std::optional<QByteArray> ReportForm; // legacy "ReportForm": a binary template stream
};

// The "ReportXML" text to store with the form; nothing unless the report's StoreInForm is set.
std::optional<std::string> ReportXMLProperty(TksReportDocument &report);

// Reads the legacy "ReportForm" property: a 32-bit value, then, only when "StoreInDFM" was
// read as true, a 32-bit byte count and that many bytes (checked against the data).
void ReadReportFormProperty(TksStoredReport &stored, vexlin::MemoryStream &stream);

// After the owner has been read: a remembered "ReportXML" text is loaded and forgotten; then a
// remembered binary stream is loaded and freed, StoreInForm becomes true and the legacy flag
// false.
void LoadStoredReport(TksReportDocument &report, TksStoredReport &stored);

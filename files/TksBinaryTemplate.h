#pragma once

#include <QByteArray>

#include <string>

class TksReportDocument;

namespace vexlin {
class MemoryStream;
} // namespace vexlin

// Reading report templates in the older binary form (".ksf"; read only, versions 21 to 31).
// The first byte is the format version; a first byte below 21 is data of a version-21 stream.
// Then the page list (PrintToDefault, DoublePass, printer name, then records until the end:
// pages, objects, report values, a data-manager record that ends the list) and, from version
// 27, the detail reports.
//
// Every failure raises EVexlinException whose text starts "Invalid binary report: "; the
// checks hold against truncated and corrupt data: every length and count is checked against
// the bytes really there before anything is read or allocated.

inline constexpr int ksOldestBinaryVersion = 21;
inline constexpr int ksNewestBinaryVersion = 31;

void LoadReportFromStream(TksReportDocument &report, vexlin::MemoryStream &stream);
void LoadBinaryTemplateBytes(TksReportDocument &report, const QByteArray &bytes);
// "Error while loading report: File not found (name)" when there is no such file.
void LoadBinaryTemplateFile(TksReportDocument &report, const std::string &fileName);

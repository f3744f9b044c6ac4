#pragma once

#include <QByteArray>

#include <string>

class QIODevice;
class TksObject;
class TksReportDocument;
class TVxXMLConfig;

// Reading and writing report templates in the XML form (".vxf"), through the key-path store.
// Every container hands its objects a path prefix ending in "/"; the report lives under
// "Vexlin/". The writer always produces format version 31 and is stable: the same report gives
// the same bytes, and reading them back gives the same report.
//
// Every load failure raises EVexlinException whose text starts "Error while loading report: ";
// a failure inside the page list leaves the pages read so far in the report.

inline constexpr int ksXMLFormatVersion = 31;
inline constexpr int ksOldestXMLVersion = 21; // lower versions are read as this one

// The whole report, path "Vexlin/" (or another prefix ending in "/").
void LoadReportFromConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &path);
void SaveReportToConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &path);

// The page list with its pages, objects, report values and variable list.
void LoadPagesFromConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &path);
void SavePagesToConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &path);

// One object (page or view) of any kind; the page list creates the object before it is read.
void LoadObjectFromConfig(TksObject &object, TVxXMLConfig &config, const std::string &path);
void SaveObjectToConfig(TksObject &object, TVxXMLConfig &config, const std::string &path);

// Checks that the file exists, reads it and sets the report's file name.
void LoadXMLTemplateFile(TksReportDocument &report, const std::string &fileName);
// Reads a template from a stream; the report's file name becomes "-stream-".
void LoadXMLTemplateStream(TksReportDocument &report, QIODevice &stream);
void LoadXMLTemplateBytes(TksReportDocument &report, const QByteArray &bytes);
// Writes the report into a fresh document and that document to the stream.
void SaveXMLTemplateStream(TksReportDocument &report, QIODevice &stream);
QByteArray SaveXMLTemplateBytes(TksReportDocument &report);

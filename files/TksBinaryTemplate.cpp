/*
 * Reads a report template from its binary stream into a TksReportDocument. LoadReportFromStream
 * settles the version from the first byte, then runs ReadPageList and, for newer versions,
 * ReadDetailReports inside LoadIntoFreshTemplate. After a short header, the page list is a run of
 * records, each led by a marker byte that picks its reader. Records carry no length, so every
 * reader must consume exactly its own bytes or the next marker is read from the wrong place.
 * Objects name their page by index, so a page has to come before its objects.
 */
#include "files/TksBinaryTemplate.h"

#include "files/internal/FileTexts.h"
#include "files/internal/FreshTemplate.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksView.h"
#include "platform/MemoryStream.h"
#include "platform/NameCompare.h"
#include "platform/StreamText.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

using namespace vexlin::files;
using vexlin::MemoryStream;

// The first version too new to read: 31 is the last one accepted.
constexpr int kFirstRefusedVersion = 32;
constexpr int kVersionClassNames = 24; // pages name their class, values store int32 kinds
constexpr int kVersionValueKinds = 23;
constexpr int kVersionDetailReports = 27;
// Detail report strings are read in this version's form, whatever the version of the template
// around them.
constexpr int kCountedStringVersion = 23;

// Page list markers sit at the top of the byte range, clear of the object type codes, which end at
// kTypeAddIn.
constexpr std::uint8_t kMarkerPage = 255;
constexpr std::uint8_t kMarkerValues = 254;
constexpr std::uint8_t kMarkerDataManager = 253;
constexpr std::uint8_t kTypeAddIn = 10;
constexpr int kFramedMemoTrailerBytes = 8;

[[noreturn]] void ThrowBinaryError(const std::string &why)
{
    throw EVexlinException(Compose(vx_const::sInvalidBinaryReport, why));
}

// A count of records each at least minBytes long must fit into what is left of the stream.
void CheckCount(const MemoryStream &stream, std::int32_t count, int minBytes)
{
    // Multiplied in 64 bits so that a huge count cannot wrap round and pass. With minBytes 3, a
    // count of 100 needs 300 bytes left. Checking here refuses a corrupt count before any record
    // is created for it.
    if (count < 0 || std::int64_t(count) * minBytes > stream.remaining())
        ThrowBinaryError(FormatText(vx_const::sDataTooLong, {std::to_string(count)}));
}

bool IsFramedMemo(const std::string &className)
{
    return vexlin::sameName(className, "TksFramedMemoView");
}

void ReadPage(TksReportDocument &report, MemoryStream &stream, int version)
{
    // Older streams hold no class name at this place; reading one would eat the start of the
    // page's own data.
    const std::string className = version >= kVersionClassNames
        ? vexlin::readStreamString(stream, version)
        : std::string("TksPageReport");
    TksPage *page = report.Pages().Add(className);
    // The user has been told; the record must not go to another page.
    if (!page)
        ThrowBinaryError(FormatText(vx_const::sclassnotfound, {className}));
    const TksUpdateScope update(*page);
    page->LoadFromStream(stream);
}

void ReadObject(TksReportDocument &report, MemoryStream &stream, std::uint8_t typeCode, int version)
{
    std::string className;
    // Only add-in records have a name between the marker and the page index.
    if (typeCode == kTypeAddIn)
        className = vexlin::readStreamString(stream, version);
    const int pageIndex = stream.readByte();
    TksPages &pages = report.Pages();
    // Counts only the pages read so far, as ReadPageList empties the list first.
    if (pageIndex >= pages.Count())
        ThrowBinaryError(FormatText(vx_const::sPageIndexOutOfRange, {std::to_string(pageIndex)}));
    // A framed memo is stored as an add-in but created with the plain memo's type code.
    const bool framedMemo = typeCode == kTypeAddIn && IsFramedMemo(className);
    TksView *view = CreateObjectOnPage(framedMemo ? int(gtMemo) : int(typeCode), className,
                                       pages.Pages(pageIndex));
    // Codes 5 to 9 create nothing; the record's length is not stored, so it cannot be skipped.
    if (!view)
        ThrowBinaryError(FormatText(vx_const::sInvalidObjectType, {std::to_string(typeCode)}));
    {
        const TksUpdateScope update(*view);
        view->LoadFromStream(stream);
    }
    // Eight more bytes follow a framed memo's data; left unread, the first of them would be taken
    // for the next marker.
    if (framedMemo)
        stream.skip(kFramedMemoTrailerBytes);
}

void ReadValues(TksReportDocument &report, MemoryStream &stream, int version)
{
    TksValues &values = report.Values();
    // A later values record replaces an earlier one instead of adding to it.
    values.Clear();
    const std::int32_t count = stream.readInt32();
    CheckCount(stream, count, 3); // three short strings at least
    for (std::int32_t i = 0; i < count; ++i) {
        const int index = values.AppendEntry();
        TksValue &value = values.Objects(index);
        // The kinds take two int32 from version 24, a byte and an int32 in version 23, and no
        // bytes at all before that, where the entry keeps what AppendEntry gave it.
        if (version >= kVersionClassNames) {
            value.Typ = stream.readInt32();
            value.OtherKind = stream.readInt32();
        } else if (version == kVersionValueKinds) {
            value.Typ = stream.readByte();
            value.OtherKind = stream.readInt32();
        }
        value.DataSet = vexlin::readShortString(stream);
        value.Field = vexlin::readShortString(stream);
        values.SetName(index, vexlin::readShortString(stream));
    }
    // Follows the entries even when their count is 0, so it must be read in every case.
    report.VariableList() = vexlin::readStreamStringList(stream, version);
}

void ReadPageList(TksReportDocument &report, MemoryStream &stream, int version)
{
    report.Pages().Clear();
    // Any nonzero word becomes -1, so the stored flag is either 0 or -1.
    report.PrintToDefault = stream.readWord() != 0 ? std::int16_t(-1) : std::int16_t(0);
    report.DoublePass = stream.readWord() != 0 ? std::int16_t(-1) : std::int16_t(0);
    report.SelectPrinterByName(vexlin::readStreamString(stream, version));
    // Ends at the end of the stream or at a data manager marker. Codes above gtLine but below
    // kTypeAddIn are refused as object types, those from 11 to 252 as markers.
    while (!stream.atEnd()) {
        const std::uint8_t marker = stream.readByte();
        if (marker == kMarkerPage)
            ReadPage(report, stream, version);
        else if (marker == kMarkerValues)
            ReadValues(report, stream, version);
        else if (marker == kMarkerDataManager)
            break; // no data manager is installed: its data ends the page list
        else if (marker <= gtLine || marker == kTypeAddIn)
            ReadObject(report, stream, marker, version);
        else if (marker < kTypeAddIn)
            ThrowBinaryError(FormatText(vx_const::sInvalidObjectType, {std::to_string(marker)}));
        else
            ThrowBinaryError(FormatText(vx_const::sInvalidRecordMarker, {std::to_string(marker)}));
    }
    // Runs after either end of the loop, but not when a record throws.
    report.Pages().FinishLoading();
}

void ReadDetailReports(TksReportDocument &report, MemoryStream &stream)
{
    // ReadPageList stops at the end of the stream or just past a data manager marker; only in the
    // second case can there be a count to read here.
    if (stream.atEnd())
        return;
    const std::int32_t count = stream.readInt32();
    CheckCount(stream, count, 9); // three empty strings take 3 bytes each
    TvxDetailReports &reports = report.DetailReports();
    for (std::int32_t i = 0; i < count; ++i) {
        // Added with an empty name and filled in afterwards, in the stream's order: name,
        // description, body.
        TvxDetailReport &detail = reports.Add(std::string());
        detail.ReportName = vexlin::readStreamString(stream, kCountedStringVersion);
        detail.ReportDescription = vexlin::readStreamString(stream, kCountedStringVersion);
        detail.ReportBody = vexlin::readStreamString(stream, kCountedStringVersion);
    }
}

} // namespace

void LoadReportFromStream(TksReportDocument &report, MemoryStream &stream)
{
    ksCurrentReport = &report;
    if (stream.atEnd())
        ThrowBinaryError(vx_const::sUnableToReadVersion);
    int version = stream.readByte();
    if (version < ksOldestBinaryVersion) {
        // Streams of the oldest kind carry no version byte: the byte was data.
        version = ksOldestBinaryVersion;
        // The byte is read again as the first half of the PrintToDefault word. This goes back to
        // the very start of the stream, so the template has to begin there.
        stream.seek(0);
    }
    // Refused before LoadIntoFreshTemplate is entered, so an unsupported version leaves the
    // report's contents alone.
    if (version >= kFirstRefusedVersion)
        ThrowBinaryError(
            FormatText("%s (%d)", {vx_const::sInvalidReportVersion, std::to_string(version)}));
    // Set before any record is read; the pages' and views' LoadFromStream calls are passed the
    // stream but no version.
    ksVersion = version;
    // A template replaces the one loaded before, detail reports included, but only once all of
    // it has been read.
    LoadIntoFreshTemplate(report, [&] {
        try {
            ReadPageList(report, stream, version);
            if (version >= kVersionDetailReports)
                ReadDetailReports(report, stream);
        } catch (const EVexlinException &) {
            // Passed on as it is, so that a message made by ThrowBinaryError is not wrapped in the
            // same text again.
            throw;
        } catch (const vexlin::Exception &error) {
            // Truncated records, indexes out of range, unknown add-in classes.
            ThrowBinaryError(error.message());
        }
    });
}

void LoadBinaryTemplateBytes(TksReportDocument &report, const QByteArray &bytes)
{
    MemoryStream stream(bytes);
    LoadReportFromStream(report, stream);
}

void LoadBinaryTemplateFile(TksReportDocument &report, const std::string &fileName)
{
    QFile file(QString::fromStdString(fileName));
    // A directory is refused as well, and a file that exists but cannot be opened gives the same
    // error as a missing one.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        throw EVexlinException(FormatText(
            "%s: %s (%s)", {vx_const::sErrorLoadingReport, vx_const::sFileNotFound, fileName}));
    LoadBinaryTemplateBytes(report, file.readAll());
    // Set last, so a load that throws leaves this assignment undone.
    report.FFileName = fileName;
}

/*
 * Picks the reader for a template file from its first bytes, and carries a report kept inside a
 * form between the stored properties and the document. For a form, ReadReportFormProperty only
 * gathers bytes into TksStoredReport; LoadStoredReport later hands them to the readers and empties
 * them out. StoreInDFM must be filled in before the binary property is read, because it decides
 * how much of the stream is consumed.
 */
#include "files/TksTemplateFile.h"

#include "files/TksBinaryTemplate.h"
#include "files/TksXMLTemplate.h"
#include "files/internal/FileTexts.h"
#include "model/EVexlinException.h"
#include "model/TksReportDocument.h"
#include "platform/MemoryStream.h"
#include "resources/vx_const_files.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

bool IsXMLTemplateName(const std::string &fileName)
{
    return QFileInfo(QString::fromStdString(fileName))
        .fileName()
        .endsWith(QLatin1String(".vxf"), Qt::CaseInsensitive);
}

bool IsXMLTemplateFile(const std::string &fileName)
{
    // Blanks before the "<" count towards this limit: with 256 or more of them the file is not
    // taken for XML.
    constexpr qint64 kSniffedBytes = 256;
    QFile file(QString::fromStdString(fileName));
    QByteArray head;
    if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly))
        head = file.read(kSniffedBytes);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    const QByteArray text = head.trimmed();
    if (text.startsWith('<'))
        return true;
    // A file holding just the byte order mark is empty by now and goes by its name; one holding
    // only blanks is not, and counts as binary.
    return head.isEmpty() && IsXMLTemplateName(fileName);
}

void LoadTemplateFile(TksReportDocument &report, const std::string &fileName)
{
    if (IsXMLTemplateFile(fileName)) {
        LoadXMLTemplateFile(report, fileName);
    } else {
        try {
            LoadBinaryTemplateFile(report, fileName);
        } catch (const EVexlinException &error) {
            // A file of another kind given as the template (a CSV file, a PDF) fails on its
            // first byte, read as the binary form's version: say what the file is not.
            const std::string message = error.message();
            if (message.find(vx_const::sInvalidReportVersion) == std::string::npos)
                throw;
            throw EVexlinException(
                message + ": "
                + QFileInfo(QString::fromStdString(fileName)).fileName().toStdString()
                + " is neither an XML template (which starts with \"<\") nor a binary one this "
                  "version reads");
        }
    }
    report.FFileName = fileName;
}

std::optional<std::string> ReportXMLProperty(TksReportDocument &report)
{
    if (!report.StoreInForm())
        return std::nullopt;
    return SaveXMLTemplateBytes(report).toStdString();
}

void ReadReportFormProperty(TksStoredReport &stored, vexlin::MemoryStream &stream)
{
    try {
        stream.readInt32();
        // The first value is consumed either way; with the flag false or unset, the count and the
        // bytes stay unread.
        if (!stored.StoreInDFM.value_or(false))
            return;
        const std::int32_t size = stream.readInt32();
        // The count is compared with what is left after it: 10 with 6 bytes remaining throws
        // before any of them is read.
        if (size < 0 || size > stream.remaining())
            throw EVexlinException(vexlin::files::Compose(
                vx_const::sInvalidBinaryReport,
                vexlin::files::FormatText(vx_const::sDataTooLong, {std::to_string(size)})));
        stored.ReportForm = stream.readByteArray(size);
    } catch (const EVexlinException &) {
        // The size error above already has its prefix; rethrowing it here keeps the next handler
        // from adding a second one.
        throw;
    } catch (const vexlin::Exception &error) {
        throw EVexlinException(
            vexlin::files::Compose(vx_const::sInvalidBinaryReport, error.message()));
    }
}

void LoadStoredReport(TksReportDocument &report, TksStoredReport &stored)
{
    if (stored.ReportXML) {
        const QByteArray text = QByteArray::fromStdString(*stored.ReportXML);
        // Emptied before the load, so a load that throws does not leave the text behind to be
        // loaded again.
        stored.ReportXML.reset();
        LoadXMLTemplateBytes(report, text);
    }
    if (stored.ReportForm) {
        const QByteArray bytes = std::move(*stored.ReportForm);
        stored.ReportForm.reset();
        LoadBinaryTemplateBytes(report, bytes);
        report.SetStoreInForm(true);
        stored.StoreInDFM = false;
    }
}

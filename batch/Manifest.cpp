/*
 * Describes output files by size and SHA-256, and writes the list of documents as CSV and JSON.
 * describeFile and nameInManifest supply what a ManifestFile holds; writeManifest derives both
 * target names from one, stages both files and commits them once at the end. The CSV has a row per
 * file, so a document without files shows up only in the JSON.
 */
#include "batch/Manifest.h"

#include "output/TksStagedFiles.h"
#include "platform/Exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vexlin::batch {
namespace {

// Both "out.csv" and "out.JSON" give "out", while "report.v2" stays whole because its suffix is
// not a manifest's. The extra 1 cut off is the dot.
QString withoutManifestSuffix(const QString &manifestName)
{
    const QFileInfo info(manifestName);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("json"))
        return manifestName.left(manifestName.size() - suffix.size() - 1);
    return manifestName;
}

QByteArray csvField(const QString &text)
{
    QByteArray field = text.toUtf8();
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n')
        && !field.contains('\r'))
        return field;
    // Quotes inside are doubled before the outer pair is added, so a"b becomes "a""b". Doing it
    // afterwards would double the outer pair too.
    field.replace("\"", "\"\"");
    return '"' + field + '"';
}

QByteArray manifestCsv(const std::vector<ManifestDocument> &documents)
{
    QByteArray csv = "value,file,pages,records,bytes,sha256\r\n";
    for (const ManifestDocument &document : documents) {
        // The document's value, pages and records are repeated on the row of each of its files, so
        // summing the pages column counts a document once per file.
        for (const ManifestFile &file : document.files) {
            csv += csvField(document.value) + ',' + csvField(file.name) + ','
                + QByteArray::number(document.pages) + ',' + QByteArray::number(document.records)
                + ',' + QByteArray::number(file.bytes) + ',' + file.sha256.toLatin1() + "\r\n";
        }
    }
    return csv;
}

QByteArray manifestJson(const std::vector<ManifestDocument> &documents)
{
    QJsonArray list;
    for (const ManifestDocument &document : documents) {
        QJsonArray files;
        // The size goes in as a double, which holds whole numbers exactly up to 2^53.
        for (const ManifestFile &file : document.files)
            files.append(QJsonObject {{"file", file.name},
                                      {"bytes", static_cast<double>(file.bytes)},
                                      {"sha256", file.sha256}});
        list.append(QJsonObject {{"value", document.value},
                                 {"pages", document.pages},
                                 {"records", document.records},
                                 {"files", files}});
    }
    return QJsonDocument(QJsonObject {{"documents", list}}).toJson(QJsonDocument::Compact) + '\n';
}

void writeAll(QIODevice &device, const QByteArray &bytes, const QString &fileName)
{
    // A short write counts as a failure too, not just the -1 of an error.
    if (device.write(bytes) != bytes.size())
        TksOutputFiles::ThrowCannotWrite(fileName, device.errorString());
}

} // namespace

ManifestFile describeFile(const QString &fileName, const QString &name)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1: cannot be read: %2")
                            .arg(fileName, file.errorString())
                            .toStdString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashing from the device reads the file in blocks, so a large output is not held in memory
    // whole.
    if (!hash.addData(&file))
        throw Exception(QStringLiteral("%1: cannot be read: %2")
                            .arg(fileName, file.errorString())
                            .toStdString());
    return ManifestFile {name, file.size(), QString::fromLatin1(hash.result().toHex())};
}

QString nameInManifest(const QString &fileName, const QString &manifestName)
{
    const QDir folder = QFileInfo(manifestName).absoluteDir();
    // For a manifest /out/m.csv, the file /out/a/1.pdf becomes "a/1.pdf". The file /tmp/1.pdf
    // would become "../tmp/1.pdf", so its name is returned as it was passed.
    const QString relative = folder.relativeFilePath(QFileInfo(fileName).absoluteFilePath());
    return relative.startsWith(QLatin1String("../")) ? fileName : relative;
}

QString manifestCsvName(const QString &manifestName)
{
    return withoutManifestSuffix(manifestName) + QStringLiteral(".csv");
}

QString manifestJsonName(const QString &manifestName)
{
    return withoutManifestSuffix(manifestName) + QStringLiteral(".json");
}

void writeManifest(const QString &manifestName, const std::vector<ManifestDocument> &documents)
{
    TksOutputFiles::TksStagedFiles files;
    const QString csvName = manifestCsvName(manifestName);
    writeAll(files.Stage(csvName), manifestCsv(documents), csvName);
    const QString jsonName = manifestJsonName(manifestName);
    writeAll(files.Stage(jsonName), manifestJson(documents), jsonName);
    // Reached only when both writes succeeded, since writeAll throws otherwise; committing after
    // the first file could leave a new CSV beside an old JSON.
    files.Commit();
}

} // namespace vexlin::batch

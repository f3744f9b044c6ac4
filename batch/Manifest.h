#pragma once

#include <QString>

#include <vector>

namespace vexlin::batch {

// One written file of a document.
struct ManifestFile
{
    QString name; // relative to the manifest's folder when it lies below it, else as written
    qint64 bytes = 0;
    QString sha256; // lower-case hex
};

// One document of a burst, as the mailing or print system downstream needs it.
struct ManifestDocument
{
    QString value;
    int pages = 0;
    int records = 0;
    std::vector<ManifestFile> files;
};

// The size and SHA-256 of a written file; raises when it cannot be read.
ManifestFile describeFile(const QString &fileName, const QString &nameInManifest);

// The name a file has in a manifest written at manifestName: relative to the manifest's folder
// when the file lies below it, otherwise the name as given.
QString nameInManifest(const QString &fileName, const QString &manifestName);

// Writes the manifest in both forms beside each other, whichever extension manifestName has:
// NAME.csv (a header line "value,file,pages,records,bytes,sha256", then one line per file,
// RFC 4180 quoting, UTF-8) and NAME.json ({"documents":[{"value":...,"pages":...,"records":...,
// "files":[{"file":...,"bytes":...,"sha256":...}]}]}). Both are staged and renamed into place
// together.
void writeManifest(const QString &manifestName, const std::vector<ManifestDocument> &documents);

// The two file names writeManifest writes for manifestName (.csv first).
QString manifestCsvName(const QString &manifestName);
QString manifestJsonName(const QString &manifestName);

} // namespace vexlin::batch

/*
 * Stores each shard's share of the manifest as a JSON part and joins the parts when all are
 * present. writeManifestPart and readManifestPart use the same keys, so a key changed in one must
 * change in the other. joinManifestParts looks for each part under the name manifestPartName
 * builds, reads it, and accepts the set only if the parts agree on the plan and their shares
 * follow one another from 0 to the document count. A failed check throws, so no partial list is
 * returned.
 */
#include "batch/ManifestParts.h"

#include "output/TksStagedFiles.h"
#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <climits>
#include <cstring>

namespace vexlin::batch {
namespace {

// A part is small; anything larger is not one.
constexpr qint64 kMaxPartBytes = qint64(1) << 30;

// Being noreturn, it lets the callers use a value right after its check without an else branch.
[[noreturn]] void malformed(const QString &partName, const QString &what)
{
    throw Exception(QStringLiteral("%1: not a manifest part of a batch (%2)")
                        .arg(partName, what)
                        .toStdString());
}

// entryFrom reads these keys back, and refuses an entry whose value, files, pages or records are
// absent.
QJsonObject entryJson(const ManifestDocument &document)
{
    QJsonArray files;
    for (const ManifestFile &file : document.files)
        files.append(QJsonObject {{"file", file.name},
                                  {"bytes", static_cast<double>(file.bytes)},
                                  {"sha256", file.sha256}});
    return QJsonObject {{"value", document.value},
                        {"pages", document.pages},
                        {"records", document.records},
                        {"files", files}};
}

// A whole number from 0 to limit, or malformed.
int wholeNumber(const QJsonValue &value, double limit, const QString &partName, const char *key)
{
    // A missing key or a value of another type gives -1 here, which the checks below refuse.
    const double number = value.toDouble(-1);
    // The range is tested before the cast, because converting a double that does not fit the
    // integer type is undefined. The last comparison refuses fractions: 2.5 casts to 2, which
    // differs.
    if (!value.isDouble() || number < 0 || number > limit || number != static_cast<qint64>(number))
        malformed(partName, QStringLiteral("\"%1\" is not a count").arg(QLatin1String(key)));
    return static_cast<int>(number);
}

ManifestDocument entryFrom(const QJsonValue &value, const QString &partName)
{
    // toObject gives an empty object for anything else, so the type of the value itself is tested
    // as well.
    const QJsonObject object = value.toObject();
    if (!value.isObject() || !object.value("value").isString() || !object.value("files").isArray())
        malformed(partName, QStringLiteral("a document entry lacks its value or files"));
    ManifestDocument document;
    document.value = object.value("value").toString();
    document.pages = wholeNumber(object.value("pages"), INT_MAX, partName, "pages");
    document.records = wholeNumber(object.value("records"), INT_MAX, partName, "records");
    for (const QJsonValue &fileValue : object.value("files").toArray()) {
        // An entry that is not an object becomes an empty one, and then fails the string tests.
        const QJsonObject file = fileValue.toObject();
        if (!file.value("file").isString() || !file.value("sha256").isString())
            malformed(partName, QStringLiteral("a file entry lacks its name or hash"));
        document.files.push_back(ManifestFile {
            file.value("file").toString(),
            static_cast<qint64>(wholeNumber(file.value("bytes"), 9.0e15, partName, "bytes")),
            file.value("sha256").toString()});
    }
    return document;
}

QString shardList(const std::vector<int> &shards)
{
    QStringList names;
    for (const int shard : shards)
        names << QString::number(shard);
    return names.join(QStringLiteral(", "));
}

} // namespace

// "batch.csv" with shard 1 of 4 gives "batch.shard-1-of-4.json". The index counts from 0, so the
// last of four is shard-3. The join looks parts up by this name, so a part written under another
// name counts as missing.
QString manifestPartName(const QString &partBase, ShardSpec shard)
{
    QString base = partBase;
    for (const char *suffix : {".csv", ".json"}) {
        if (base.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            base.chop(static_cast<qsizetype>(std::strlen(suffix)));
    }
    return base + QStringLiteral(".shard-%1-of-%2.json").arg(shard.index).arg(shard.count);
}

void writeManifestPart(const QString &partName, const ManifestPart &part)
{
    QJsonArray entries;
    for (const ManifestDocument &document : part.entries)
        entries.append(entryJson(document));
    // "first" and "end" delimit a half-open range: the share's last document is the one before
    // "end". The plan digest and the document count describe the whole batch, which lets the join
    // compare parts with one another.
    const QJsonObject object {
        {"shard", part.shard.index},     {"shards", part.shard.count},
        {"plan", part.planDigest},       {"documentCount", part.documentCount},
        {"first", part.documents.begin}, {"end", part.documents.end},
        {"documents", entries}};
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    TksOutputFiles::TksStagedFiles files;
    QIODevice &device = files.Stage(partName);
    if (device.write(bytes) != bytes.size())
        TksOutputFiles::ThrowCannotWrite(partName, device.errorString());
    files.Commit();
}

ManifestPart readManifestPart(const QString &partName)
{
    QFile file(partName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1: cannot be read: %2")
                            .arg(partName, file.errorString())
                            .toStdString());
    // Checked before readAll, so an oversized file is refused without being loaded.
    if (file.size() > kMaxPartBytes)
        malformed(partName, QStringLiteral("too large"));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        malformed(partName, error.errorString());
    const QJsonObject object = json.object();
    ManifestPart part;
    part.shard.count = wholeNumber(object.value("shards"), kMaxShards, partName, "shards");
    part.shard.index = wholeNumber(object.value("shard"), kMaxShards, partName, "shard");
    part.planDigest = object.value("plan").toString();
    // Read before "first" and "end", because it is the upper limit for both.
    part.documentCount =
        wholeNumber(object.value("documentCount"), INT_MAX, partName, "documentCount");
    part.documents.begin =
        wholeNumber(object.value("first"), part.documentCount, partName, "first");
    part.documents.end = wholeNumber(object.value("end"), part.documentCount, partName, "end");
    // Equal ends are accepted: they are an empty share.
    if (part.documents.end < part.documents.begin)
        malformed(partName, QStringLiteral("its documents end before they begin"));
    for (const QJsonValue &entry : object.value("documents").toArray())
        part.entries.push_back(entryFrom(entry, partName));
    // An absent "documents" array reads as an empty list, so it passes only for an empty share.
    if (static_cast<int>(part.entries.size()) != part.documents.size())
        malformed(partName,
                  QStringLiteral("it lists %1 documents for a share of %2")
                      .arg(part.entries.size())
                      .arg(part.documents.size()));
    return part;
}

std::vector<ManifestDocument> joinManifestParts(const QString &partBase, int shardCount)
{
    // Missing shards are collected over the whole loop so that one error can name them all. A part
    // that exists but cannot be read throws at once, before any missing ones are reported.
    std::vector<int> missing;
    std::vector<ManifestPart> parts;
    for (int index = 0; index < shardCount; ++index) {
        // Going by index puts the parts in shard order, which the range check below and the order
        // of the result rely on.
        const QString name = manifestPartName(partBase, ShardSpec {index, shardCount});
        if (!QFileInfo::exists(name)) {
            missing.push_back(index);
            continue;
        }
        parts.push_back(readManifestPart(name));
    }
    // Past this point there is one part for each index. With no shards at all, both lists are
    // empty and the result is empty too.
    if (!missing.empty())
        throw Exception(
            QStringLiteral("the batch is incomplete: %1 %2 of %3 %4 not finished (no "
                           "%5); run %6 again")
                .arg(missing.size() == 1 ? QStringLiteral("shard") : QStringLiteral("shards"),
                     shardList(missing))
                .arg(shardCount)
                .arg(missing.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
                     manifestPartName(partBase, ShardSpec {missing.front(), shardCount}),
                     missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))
                .toStdString());
    std::vector<ManifestDocument> documents;
    // The document index at which the next part has to start. Shares 0 to 4, 4 to 7 and 7 to 10
    // move it through 4 and 7 to 10; a second share starting at 5 would leave document 4 out, and
    // one starting at 3 would list document 3 twice.
    int expectedBegin = 0;
    for (const ManifestPart &part : parts) {
        const QString name = manifestPartName(partBase, part.shard);
        // The first part sets the digest and document count the others are held to, so it can fail
        // only on the shard count or on not starting at 0.
        if (part.shard.count != shardCount || part.planDigest != parts.front().planDigest
            || part.documentCount != parts.front().documentCount
            || part.documents.begin != expectedBegin)
            throw Exception(QStringLiteral("%1: belongs to another batch than %2 (other data, "
                                           "another command line or shard count); run that "
                                           "shard again")
                                .arg(name, manifestPartName(partBase, parts.front().shard))
                                .toStdString());
        expectedBegin = part.documents.end;
        documents.insert(documents.end(), part.entries.begin(), part.entries.end());
    }
    // The loop finds gaps between parts but not one after the last: shares ending at 8 of 10
    // documents get this far. The empty test guards front().
    if (!parts.empty() && expectedBegin != parts.front().documentCount)
        throw Exception(QStringLiteral("the parts of %1 do not cover its %2 documents")
                            .arg(partBase)
                            .arg(parts.front().documentCount)
                            .toStdString());
    return documents;
}

} // namespace vexlin::batch

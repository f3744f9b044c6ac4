/*
 * Cuts the records' split values into documents in one pass, and hashes such a plan. Each value
 * extends the last document or opens a new one. File stems follow in one call over the finished
 * list, because name clashes are settled between documents.
 */
#include "batch/DocumentPlan.h"

#include "batch/DocumentNames.h"
#include "platform/Exception.h"

#include <QCryptographicHash>
#include <QHash>

namespace vexlin::batch {

std::vector<PlannedDocument> planDocuments(const std::vector<QString> &recordValues)
{
    std::vector<PlannedDocument> documents;
    QHash<QString, int> documentOfValue;
    for (int record = 0; record < static_cast<int>(recordValues.size()); ++record) {
        const QString &value = recordValues[record];
        // Values A, A, B give A with first record 0 and count 2, then B with first record 2 and
        // count 1.
        if (!documents.empty() && documents.back().value == value) {
            ++documents.back().recordCount;
            continue;
        }
        // A value equal to the last document's never gets here, so a hit means its run had already
        // ended: A, B, A throws at record 3 and names record 1 as the start.
        if (const auto seen = documentOfValue.constFind(value); seen != documentOfValue.cend()) {
            const PlannedDocument &earlier = documents[seen.value()];
            throw Exception(QStringLiteral("the value \"%1\" comes back at record %2 after other "
                                           "values (it began at record %3): the data is not "
                                           "grouped by it; sort the query by it")
                                .arg(value)
                                .arg(record + 1)
                                .arg(earlier.firstRecord + 1)
                                .toStdString());
        }
        // Taken before the push, the size is the index the new document will have.
        documentOfValue.insert(value, static_cast<int>(documents.size()));
        documents.push_back(PlannedDocument {value, record, 1, {}});
    }
    std::vector<QString> values;
    values.reserve(documents.size());
    for (const PlannedDocument &document : documents)
        values.push_back(document.value);
    const std::vector<QString> stems = uniqueFileStems(values);
    for (size_t i = 0; i < documents.size(); ++i)
        documents[i].fileStem = stems[i];
    return documents;
}

QString planDigest(const std::vector<PlannedDocument> &documents)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const PlannedDocument &document : documents) {
        // A value "ab" at record 0 with two records adds "2:ab:0:2;". The length counts UTF-8
        // bytes, not characters.
        const QByteArray value = document.value.toUtf8();
        // Lengths first, so no two different plans run together into the same bytes.
        hash.addData(QByteArray::number(value.size()) + ':' + value + ':'
                     + QByteArray::number(document.firstRecord) + ':'
                     + QByteArray::number(document.recordCount) + ';');
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace vexlin::batch

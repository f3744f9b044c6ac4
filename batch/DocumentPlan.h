#pragma once

#include <QString>

#include <vector>

namespace vexlin::batch {

// One document of a burst: a run of consecutive records with the same value.
struct PlannedDocument
{
    QString value; // the split expression's text at these records
    int firstRecord = 0; // 0-based position in the master dataset
    int recordCount = 0;
    QString fileStem; // what "{}" becomes in the output names (uniqueFileStems)
};

// The documents of records whose split values are given in record order: each run of equal
// values is one document. Data not grouped by the value (a value coming back after another)
// cannot be cut into one document per value: raises vexlin::Exception naming the value, the
// record where it came back (1-based) and the record that began it.
std::vector<PlannedDocument> planDocuments(const std::vector<QString> &recordValues);

// A fingerprint of the plan (values and record ranges, in order): the shards of one batch made
// the same plan, so their manifest parts belong together only when it agrees.
QString planDigest(const std::vector<PlannedDocument> &documents);

} // namespace vexlin::batch

#pragma once

#include "batch/ShardSpec.h"

#include <QString>

#include <vector>

namespace vexlin::batch {

// The ranges one document is cut into so that its parts can be rendered side by side: runs of
// whole groups in record order, each of at least minRecords records (the last one may be
// smaller, and a group larger than that is a range of its own), cut only where the value of the
// report's outermost group changes, so no group is split across two ranges. The ranges depend
// only on the data and minRecords, never on how many processes render them. recordValues holds
// the group value at every record (empty values everywhere for a report without groups: any
// record then begins a group).
std::vector<ItemRange> planRanges(const std::vector<QString> &recordValues, int minRecords);

// The least number of records of a range when --range-records is not given: about a 64th of the
// records, so that the ranges of a large document share out evenly over the cores of one
// machine (8 workers take 8 ranges each), but never under 10,000 records (smaller parts cost more
// to start, count and join than they save) and never over 50,000 (a worker holds one range's
// pages at a time). It depends on the record count only, never on the number of workers.
int defaultRangeRecords(int recordCount);

} // namespace vexlin::batch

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

// The default least number of records of a range: parts smaller than this cost more to start,
// count and join than they save.
inline constexpr int kDefaultRangeRecords = 50000;

} // namespace vexlin::batch

/*
 * Sizes and cuts the record ranges of one document from plain counts and group values, keeping no
 * state between calls.
 */
#include "batch/RangePlan.h"

#include <algorithm>

namespace vexlin::batch {
namespace {

constexpr int kRangesAimedAt = 64;
constexpr int kLeastRangeRecords = 10000;
constexpr int kMostRangeRecords = 50000;

} // namespace

int defaultRangeRecords(int recordCount)
{
    // Divides by 64 rounding up: 1,000,000 records give 15,625, while 100,000 give 1,563, which
    // the clamp raises to 10,000.
    const int share = (std::max(recordCount, 0) + kRangesAimedAt - 1) / kRangesAimedAt;
    return std::clamp(share, kLeastRangeRecords, kMostRangeRecords);
}

std::vector<ItemRange> planRanges(const std::vector<QString> &recordValues, int minRecords)
{
    std::vector<ItemRange> ranges;
    const int count = static_cast<int>(recordValues.size());
    const bool grouped = std::any_of(recordValues.begin(), recordValues.end(),
                                     [](const QString &value) { return !value.isEmpty(); });
    int begin = 0;
    for (int record = 1; record <= count; ++record) {
        // Testing for count first keeps recordValues from being read past its end, and that last
        // turn closes the final range whatever its size. Values A A B B B C with minRecords 3 give
        // [0, 5) and [5, 6).
        const bool groupStarts =
            record == count || !grouped || recordValues[record] != recordValues[record - 1];
        if (groupStarts && (record - begin >= minRecords || record == count)) {
            ranges.push_back(ItemRange {begin, record});
            begin = record;
        }
    }
    return ranges;
}

} // namespace vexlin::batch

#pragma once

#include "model/pages/TksBandType.h"

#include <functional>
#include <string>

class TksBandState;

namespace vexlin {
class Variant;
}

// The aggregate kinds, numbered as the band engine and the keys know them.
enum TksAggregateKind : int {
    akSum = 1,
    akMin = 2,
    akMax = 3,
    akAvg = 4,
    akCount = 5,
};

// SUM, MIN, MAX, AVG and COUNT. Two routes: a name with a dataset part ([Table1.Amount]) outside
// a data band's rows reads the whole dataset when the footer prints; otherwise the footer band
// accumulates one value per data row while it is hidden (ksAggregateBand invisible) and gives the
// result when it prints (visible). The stores live in the footer's AggregateValues as
// "key=<marker><number>" lines, the marker "1" meaning "this row is already counted".
class TksAggregates
{
public:
    // One call of the function `functionName` (its library name, used in the key) with the
    // argument texts. Without an aggregate band or outside a footer val stays as it came.
    static void Calculate(TksAggregateKind kind, const std::string &functionName,
                          const vexlin::Variant &p1, const vexlin::Variant &p2,
                          const vexlin::Variant &p3, vexlin::Variant &val);

    // Band engine hooks.
    // Forgets every accumulated value: after the footer printed, and for a group's footers when
    // a new group starts.
    static void ResetAggregates(TksBandState &footer);
    // Accumulates the current data row into a footer: marks every store as not yet counted,
    // hides the footer, makes it the aggregate band while evaluateViews evaluates its memo views
    // (which calls the aggregates), then restores both and counts the row. Restores them also
    // when evaluateViews raises.
    static void AccumulateRow(TksBandState &footer, const std::function<void()> &evaluateViews);
};

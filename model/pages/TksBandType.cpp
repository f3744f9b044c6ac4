/*
 * Checks at build time that the band kind table agrees with the lookups built on it, and turns a
 * kind's ordinal into its names. The constexpr helpers serve only the static_asserts, so a wrong
 * row stops the build. Both name functions go through FindBandKind, so an ordinal outside the
 * table gives an empty string.
 */
#include "model/pages/TksBandType.h"

#include <algorithm>

namespace {

// BandKind indexes the table by ordinal, so a misplaced row would give a kind another kind's
// traits.
constexpr bool EveryRowInItsPlace()
{
    for (int i = 0; i < ksBandKindCount; ++i)
        if (ksBandKinds[std::size_t(i)].Kind != i)
            return false;
    return true;
}

constexpr bool EveryLevelComplete()
{
    for (int level = 1; level <= ksDataLevelCount; ++level) {
        const TksLevelKinds kinds = LevelKinds(level);
        if (kinds.Header == btNone || kinds.Data == btNone || kinds.Footer == btNone)
            return false;
    }
    // The level past the last must have no data band, so a fourth level added to the table without
    // raising ksDataLevelCount fails here.
    return LevelKinds(ksDataLevelCount + 1).Data == btNone;
}

constexpr bool AccumulateOrdersDistinct()
{
    // Order 0 is left out because the kinds that accumulate nothing share it.
    for (const TksBandKindTraits &a : ksBandKinds)
        for (const TksBandKindTraits &b : ksBandKinds)
            if (&a != &b && a.AccumulateOrder > 0 && a.AccumulateOrder == b.AccumulateOrder)
                return false;
    return true;
}

constexpr int CountOf(bool (*predicate)(TksBandType))
{
    int count = 0;
    for (const TksBandKindTraits &traits : ksBandKinds)
        count += predicate(traits.Kind);
    return count;
}

static_assert(btNone == ksBandKindCount - 1, "the table has a row for every band kind");
static_assert(EveryRowInItsPlace(), "the table's rows are in kind order");
static_assert(EveryLevelComplete(), "every data level has a header, a data band and a footer");
static_assert(AccumulateOrdersDistinct(), "footers accumulate a row in one order");
static_assert(CountOf(IsDataKind) == ksDataLevelCount, "one data band kind per data level");
static_assert(CountOf(IsCrossBand) == 3, "a cross header, data band and footer");
static_assert(AccumulatingKinds<true>().size() == AccumulatingKinds<false>().size() + 1,
              "only the cross footer accumulates cross columns alone");
static_assert(LevelKinds(1).Data == btMasterData && LevelKinds(2).Data == btDetailData
                  && LevelKinds(3).Data == btSubDetailData,
              "levels 1 to 3 are master, detail and sub-detail");

} // namespace

std::string BandTypeDisplayName(int type)
{
    const TksBandKindTraits *traits = FindBandKind(type);
    return traits ? traits->DisplayName : std::string();
}

std::string BandTypeName(int type)
{
    const TksBandKindTraits *traits = FindBandKind(type);
    return traits ? traits->Name : std::string();
}

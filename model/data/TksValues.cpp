/*
 * Keeps the report's named values in a list that is searched by name and can be sorted.
 * AppendEntry makes an unnamed entry and returns its index, which the caller passes to SetName and
 * Objects to fill it. FindValue relies on IndexOf, which scans from the front, so the first of
 * several equal names wins.
 */
#include "model/data/TksValues.h"

#include "platform/NameCompare.h"

#include <QString>

#include <algorithm>

namespace {

bool SameText(const std::string &a, const std::string &b)
{
    return vexlin::sameName(a, b);
}

} // namespace

const char *SpecialValueName(std::int32_t otherKind)
{
    // Indexed by TksSpecialValue, so the order must match that enumeration; the empty text at 1
    // belongs to svExpression.
    static constexpr const char *kNames[kSpecialValueCount] = {
        "PAGE#", "", "DATE", "TIME", "LINE#", "LINETHROUGH#", "COLUMN#", "CURRENT#", "TOTALPAGES"};
    if (otherKind < 0 || otherKind >= kSpecialValueCount)
        return "";
    return kNames[otherKind];
}

TksValues::TksValues() = default;

TksValues::~TksValues() = default;

TksValue &TksValues::Objects(int index)
{
    // A Qt assertion is compiled out of release builds, so the caller must keep the index in
    // range.
    Q_ASSERT_X(index >= 0 && index < Count(), "TksValues::Objects", "index out of range");
    return *FItems[std::size_t(index)].value;
}

const TksValue &TksValues::Objects(int index) const
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TksValues::Objects", "index out of range");
    return *FItems[std::size_t(index)].value;
}

const std::string &TksValues::Names(int index) const
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TksValues::Names", "index out of range");
    return FItems[std::size_t(index)].name;
}

void TksValues::SetName(int index, const std::string &name)
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TksValues::SetName", "index out of range");
    FItems[std::size_t(index)].name = name;
}

int TksValues::AppendEntry()
{
    // Each value has its own allocation, so a pointer from FindValue survives growth and sorting
    // of the list, until Clear.
    FItems.push_back(Entry {std::string(), std::make_unique<TksValue>()});
    return Count() - 1;
}

int TksValues::IndexOf(const std::string &name) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].name, name))
            return int(i);
    return -1;
}

TksValue *TksValues::FindValue(const std::string &name)
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : FItems[std::size_t(index)].value.get();
}

const TksValue *TksValues::FindValue(const std::string &name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : FItems[std::size_t(index)].value.get();
}

void TksValues::Clear()
{
    FItems.clear();
    FSorted = false;
}

void TksValues::Sort()
{
    // Stable, so names that differ only in case keep their insertion order.
    std::stable_sort(FItems.begin(), FItems.end(), [](const Entry &a, const Entry &b) {
        return QString::fromUtf8(a.name).compare(QString::fromUtf8(b.name), Qt::CaseInsensitive)
            < 0;
    });
    FSorted = true;
}

bool TksValues::operator==(const TksValues &other) const
{
    if (Count() != other.Count())
        return false;
    // Order counts, and names must match exactly here, unlike in lookups.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].name != other.FItems[i].name || !(*FItems[i].value == *other.FItems[i].value))
            return false;
    return true;
}

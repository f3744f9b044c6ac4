/*
 * Keeps report templates in insertion order and looks them up by name. Each one has its own heap
 * allocation, so references from Items, Find and Add stay valid while later calls to Add grow the
 * vector; Clear ends them.
 */
#include "model/TvxDetailReports.h"

#include <QtGlobal>

namespace {

bool IsBlank(const std::string &text)
{
    // Unsigned, so UTF-8 bytes from 0x80 up count as text; control characters below the space are
    // blank.
    for (const unsigned char c : text)
        if (c > ' ')
            return false;
    return true;
}

} // namespace

TvxDetailReports::TvxDetailReports() = default;

TvxDetailReports::~TvxDetailReports() = default;

TvxDetailReport &TvxDetailReports::Items(int index)
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TvxDetailReports::Items", "index out of range");
    return *FItems[std::size_t(index)];
}

const TvxDetailReport &TvxDetailReports::Items(int index) const
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TvxDetailReports::Items", "index out of range");
    return *FItems[std::size_t(index)];
}

TvxDetailReport *TvxDetailReports::Find(const std::string &name)
{
    if (IsBlank(name))
        return nullptr;
    for (auto &item : FItems)
        if (item->ReportName == name)
            return item.get();
    return nullptr;
}

TvxDetailReport &TvxDetailReports::Add(const std::string &name)
{
    if (TvxDetailReport *existing = Find(name))
        return *existing;
    FItems.push_back(std::make_unique<TvxDetailReport>());
    FItems.back()->ReportName = name;
    return *FItems.back();
}

void TvxDetailReports::Clear()
{
    FItems.clear();
}

bool TvxDetailReports::operator==(const TvxDetailReports &other) const
{
    if (Count() != other.Count())
        return false;
    // Compares the reports, not their pointers; the equal counts checked above keep the index
    // valid in both vectors.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (!(*FItems[i] == *other.FItems[i]))
            return false;
    return true;
}

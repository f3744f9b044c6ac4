// The visible records of DataSet: a filter and a record window choose which stored rows the
// cursor sees, in their stored order.

#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "platform/ScopeGuard.h"
#include "resources/vx_const_platform.h"

#include <algorithm>

namespace vexlin {

void DataSet::setFiltered(bool filtered)
{
    if (filtered != m_filtered)
        applyFilter(filtered, m_filterHandler);
}

void DataSet::setFilterHandler(FilterHandler handler)
{
    applyFilter(m_filtered, std::move(handler));
}

void DataSet::applyFilter(bool filtered, FilterHandler handler)
{
    if (isActive())
        checkBrowseMode();
    const Bookmark current = bookmark();
    bool oldFiltered = filtered;
    FilterHandler oldHandler = std::move(handler);
    std::swap(oldFiltered, m_filtered);
    std::swap(oldHandler, m_filterHandler);
    if (!isActive())
        return;
    if (m_forwardOnly) {
        // The filter decides which records the source's next reading keeps.
        streamStart(true);
        m_bof = true;
        m_eof = recordCount() == 0;
        notify(DataEvent::DataSetChanged);
        return;
    }
    try {
        rebuildVisible();
    } catch (...) {
        // A handler that raises changes nothing: the old filter and its list stay.
        m_filtered = oldFiltered;
        m_filterHandler = std::move(oldHandler);
        throw;
    }
    applyVisibleChange(current);
}

void DataSet::applyVisibleChange(const Bookmark &current)
{
    const int position = current.isNull() ? -1 : positionOfId(current.m_id);
    setCursor(position >= 0 ? position : (recordCount() > 0 ? 0 : -1));
    m_bof = m_current <= 0;
    m_eof = recordCount() == 0;
    notify(DataEvent::DataSetChanged);
}

void DataSet::setRecordWindow(int first, int count)
{
    checkActive();
    if (m_forwardOnly)
        throw Exception(datasetMessage(vx_const::SRecordWindowForwardOnly));
    checkBrowseMode();
    if (first < 0 || count < 0 || first > storedCount() - count)
        throw Exception(datasetMessage(vx_const::SRecordNotFound));
    m_windowFirst = first;
    m_windowCount = count;
    // Only the window's rows are looked at, so cutting n records into windows costs n.
    rebuildVisible();
    applyVisibleChange({});
}

void DataSet::clearRecordWindow()
{
    if (m_windowCount < 0)
        return;
    m_windowFirst = 0;
    m_windowCount = -1;
    if (!isActive())
        return;
    checkBrowseMode();
    rebuildVisible();
    applyVisibleChange({});
}

void DataSet::rebuildVisible()
{
    if (!filterActive()) {
        m_visible.clear();
        return;
    }
    // Built aside: a handler that raises leaves the previous list in place.
    std::vector<int> visible;
    const int count = storedCount();
    const int begin = m_windowCount >= 0 ? m_windowFirst : 0;
    const int end = m_windowCount >= 0 ? std::min(count, m_windowFirst + m_windowCount) : count;
    for (int row = begin; row < end; ++row) {
        if (rowPasses(row))
            visible.push_back(row);
    }
    m_visible = std::move(visible);
}

void DataSet::updateVisible(int row)
{
    const bool passes = rowPasses(row);
    const auto place = std::lower_bound(m_visible.begin(), m_visible.end(), row);
    const bool listed = place != m_visible.end() && *place == row;
    if (passes && !listed)
        m_visible.insert(place, row);
    else if (!passes && listed)
        m_visible.erase(place);
}

bool DataSet::rowPasses(int row)
{
    if (m_windowCount >= 0 && (row < m_windowFirst || row >= m_windowFirst + m_windowCount))
        return false;
    if (!handlerActive())
        return true;
    ScopedValue<int> guard(m_filterRow, row);
    return m_filterHandler(*this);
}

int DataSet::rowAt(int position) const
{
    return filterActive() ? m_visible[position] : position;
}

int DataSet::positionOfRow(int row) const
{
    if (!filterActive())
        return row;
    const auto found = std::lower_bound(m_visible.begin(), m_visible.end(), row);
    return (found != m_visible.end() && *found == row) ? static_cast<int>(found - m_visible.begin())
                                                       : -1;
}

int DataSet::positionOfId(std::int64_t id) const
{
    if (m_external)
        return id >= 0 && id < storedCount() ? positionOfRow(static_cast<int>(id)) : -1;
    // Identities grow along the stored rows: a binary search finds the row.
    const auto found =
        std::lower_bound(m_rows.begin(), m_rows.end(), id,
                         [](const Row &row, std::int64_t value) { return row.id < value; });
    if (found == m_rows.end() || found->id != id)
        return -1;
    return positionOfRow(static_cast<int>(found - m_rows.begin()));
}

} // namespace vexlin

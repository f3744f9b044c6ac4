// The editing of DataSet: inserting, editing, posting, cancelling and deleting records, and the
// rule that a move stores what is pending first.

#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "resources/vx_const_platform.h"

#include <algorithm>
#include <exception>

namespace vexlin {

void DataSet::insert()
{
    checkActive();
    checkModifiable();
    // Whatever is pending is stored before the new record begins.
    checkBrowseMode();
    m_buffer = nullRecord();
    // The identity is taken now, so a bookmark of the new record works once it is stored.
    m_pendingId = m_nextId++;
    m_bof = m_eof = false;
    setState(DataSetState::Insert);
}

void DataSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    checkModifiable();
    if (recordCount() == 0) {
        insert();
        return;
    }
    m_buffer = m_rows[rowAt(m_current)].values;
    setState(DataSetState::Edit);
}

void DataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Insert && m_state != DataSetState::Edit)
        throw Exception(datasetMessage(vx_const::SNotEditing));
    const bool inserting = m_state == DataSetState::Insert;
    std::int64_t id = m_pendingId;
    if (inserting) {
        m_rows.push_back(Row {id, std::move(m_buffer)});
    } else {
        const int row = rowAt(m_current);
        id = m_rows[row].id;
        m_rows[row].values = std::move(m_buffer);
    }
    // The record is stored; from here on the dataset is consistent whatever the filter does.
    m_buffer.clear();
    m_state = DataSetState::Browse;
    if (!filterActive())
        setCursor(inserting ? static_cast<int>(m_rows.size()) - 1 : m_current);
    std::exception_ptr filterError;
    if (filterActive()) {
        try {
            updateVisible(inserting ? static_cast<int>(m_rows.size()) - 1 : rowAt(m_current));
        } catch (...) {
            filterError = std::current_exception();
        }
        const int position = positionOfId(id);
        const int count = recordCount();
        setCursor(position >= 0 ? position : std::min(std::max(m_current, 0), count - 1));
    }
    notify(DataEvent::StateChanged);
    notify(DataEvent::DataSetChanged);
    if (filterError)
        std::rethrow_exception(filterError);
}

void DataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    const bool wasInserting = m_state == DataSetState::Insert;
    m_buffer.clear();
    if (wasInserting && m_current < 0 && recordCount() > 0)
        setCursor(0);
    setState(DataSetState::Browse);
    notify(DataEvent::DataSetChanged);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    checkModifiable();
    if (m_state == DataSetState::Edit)
        cancel();
    if (recordCount() == 0)
        throw Exception(datasetMessage(vx_const::SDataSetEmpty));
    const int row = rowAt(m_current);
    m_rows.erase(m_rows.begin() + row);
    if (m_windowCount > 0)
        --m_windowCount; // the row was inside the window: only visible rows are deleted
    if (filterActive()) {
        m_visible.erase(m_visible.begin() + m_current);
        for (int &visibleRow : m_visible) {
            if (visibleRow > row)
                --visibleRow;
        }
    }
    const int count = recordCount();
    setCursor(count == 0 ? -1 : std::min(m_current, count - 1));
    m_bof = m_current <= 0;
    m_eof = count == 0;
    notify(DataEvent::DataSetChanged);
}

void DataSet::checkBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void DataSet::setCurrentValue(int fieldIndex, const Variant &value)
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw Exception(datasetMessage(vx_const::SNotEditing));
    m_buffer[fieldIndex] = m_fields[fieldIndex]->convertForStorage(value);
    notify(DataEvent::FieldChanged);
}

void DataSet::checkModifiable() const
{
    if (!canModify())
        throw Exception(datasetMessage(vx_const::SDataSetReadOnly));
}

} // namespace vexlin

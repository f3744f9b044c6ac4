#include "platform/DataSet.h"

#include "platform/DataSource.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/ScopeGuard.h"
#include "resources/vx_const_platform.h"

#include <algorithm>
#include <exception>

namespace vexlin {

DataSet::DataSet(Component *owner)
    : Component(owner)
{
}

DataSet::~DataSet()
{
    const std::vector<DataSource *> sources = m_sources;
    for (DataSource *source : sources)
        source->setDataSet(nullptr);
}

void DataSet::open()
{
    if (isActive())
        return;
    try {
        internalOpen();
    } catch (...) {
        internalClose();
        throw;
    }
    m_buffer.clear();
    m_state = DataSetState::Browse;
    try {
        rebuildVisible();
        if (m_forwardOnly)
            streamStart(false);
    } catch (...) {
        m_state = DataSetState::Inactive;
        m_visible.clear();
        internalClose();
        throw;
    }
    setCursor(recordCount() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = recordCount() == 0;
    notify(DataEvent::ActiveChanged);
}

void DataSet::close()
{
    if (!isActive())
        return;
    // A pending insert or edit is stored rather than lost.
    checkBrowseMode();
    internalClose();
    m_state = DataSetState::Inactive;
    m_buffer.clear();
    m_visible.clear();
    m_windowFirst = 0;
    m_windowCount = -1;
    m_current = -1;
    m_bof = m_eof = true;
    notify(DataEvent::ActiveChanged);
}

void DataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (!internalCanRefresh()) {
        notify(DataEvent::DataSetChanged);
        return;
    }
    const int oldPosition = m_current;
    std::vector<std::unique_ptr<DataField>> oldFields = std::move(m_fields);
    m_fields.clear();
    m_fieldsByName.clear();
    internalClose();
    m_visible.clear();
    try {
        internalOpen();
        keepSameFields(oldFields);
        rebuildVisible();
        if (m_forwardOnly)
            streamStart(false);
    } catch (...) {
        // Nothing half-loaded stays visible: the dataset ends closed.
        internalClose();
        m_visible.clear();
        m_state = DataSetState::Inactive;
        m_current = -1;
        m_bof = m_eof = true;
        notify(DataEvent::ActiveChanged);
        throw;
    }
    const int count = recordCount();
    setCursor(count == 0 ? -1 : std::clamp(oldPosition, 0, count - 1));
    m_bof = m_current <= 0;
    m_eof = count == 0;
    notify(DataEvent::DataSetChanged);
}

void DataSet::keepSameFields(std::vector<std::unique_ptr<DataField>> &oldFields)
{
    if (oldFields.size() != m_fields.size())
        return;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const DataField &before = *oldFields[i];
        const DataField &now = *m_fields[i];
        if (before.fieldName() != now.fieldName() || before.dataType() != now.dataType()
            || before.size() != now.size())
            return;
    }
    m_fields.swap(oldFields);
    // The index must point at the fields kept, not at the ones just made.
    m_fieldsByName.clear();
    for (const auto &field : m_fields)
        m_fieldsByName.emplace(nameKey(field->fieldName()), field.get());
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    if (m_forwardOnly) {
        streamFirst();
        return;
    }
    const int count = recordCount();
    setCursor(count > 0 ? 0 : -1);
    m_bof = true;
    m_eof = count == 0;
    notify(DataEvent::RecordScrolled);
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    if (m_forwardOnly) {
        streamNext();
        return;
    }
    const int count = recordCount();
    if (m_current >= 0 && m_current < count - 1) {
        setCursor(m_current + 1);
        m_bof = false;
        m_eof = false;
        notify(DataEvent::RecordScrolled);
        return;
    }
    m_eof = true;
    if (count == 0)
        m_bof = true;
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (m_forwardOnly) {
        streamPrior();
        return;
    }
    const int count = recordCount();
    if (m_current > 0) {
        setCursor(m_current - 1);
        m_bof = false;
        m_eof = false;
        notify(DataEvent::RecordScrolled);
        return;
    }
    m_bof = true;
    if (count == 0)
        m_eof = true;
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (m_forwardOnly) {
        streamLast();
        return;
    }
    const int count = recordCount();
    setCursor(count - 1);
    m_eof = true;
    m_bof = count == 0;
    notify(DataEvent::RecordScrolled);
}

void DataSet::moveTo(int position)
{
    checkActive();
    checkBrowseMode();
    if (m_forwardOnly) {
        if (position < 0 || !streamSeekPosition(position))
            throw Exception(datasetMessage(vx_const::SRecordNotFound));
        position = 0;
    } else if (position < 0 || position >= recordCount()) {
        throw Exception(datasetMessage(vx_const::SRecordNotFound));
    }
    setCursor(position);
    m_bof = m_eof = false;
    notify(DataEvent::RecordScrolled);
}

int DataSet::recordCount() const
{
    if (!isActive())
        return 0;
    return filterActive() ? static_cast<int>(m_visible.size()) : storedCount();
}

int DataSet::position() const
{
    if (m_state == DataSetState::Insert || m_current < 0)
        return -1;
    return m_forwardOnly ? m_streamPosition : m_current;
}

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

Bookmark DataSet::bookmark() const
{
    if (!isActive())
        return {};
    if (m_state == DataSetState::Insert)
        return Bookmark(this, m_pendingId);
    if (m_current < 0 || m_current >= recordCount())
        return {};
    return Bookmark(this, storedId(rowAt(m_current)));
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    if (bookmark.isNull())
        return;
    checkBrowseMode();
    int position = bookmark.m_owner == this ? positionOfId(bookmark.m_id) : -1;
    if (m_forwardOnly && bookmark.m_owner == this)
        position = streamSeekId(bookmark.m_id) ? 0 : -1;
    if (position < 0)
        throw Exception(datasetMessage(vx_const::SRecordNotFound));
    setCursor(position);
    m_bof = m_eof = false;
    notify(DataEvent::RecordScrolled);
}

bool DataSet::bookmarkValid(const Bookmark &bookmark) const
{
    if (!isActive() || bookmark.isNull() || bookmark.m_owner != this)
        return false;
    // A record read already can be reached again by reading the source anew.
    if (m_forwardOnly)
        return bookmark.m_id < m_nextId;
    return positionOfId(bookmark.m_id) >= 0;
}

int DataSet::compareBookmarks(const Bookmark &left, const Bookmark &right) const
{
    if (left == right)
        return 0;
    // Records are stored in the order of their identities, so identities order positions.
    const bool leftValid = bookmarkValid(left);
    const bool rightValid = bookmarkValid(right);
    if (leftValid != rightValid)
        return leftValid ? 1 : -1;
    return left.m_id < right.m_id ? -1 : 1;
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0)
        notify(DataEvent::DataSetChanged);
}

DataField *DataSet::findField(std::string_view name) const
{
    const auto found = m_fieldsByName.find(nameKey(name));
    return found == m_fieldsByName.end() ? nullptr : found->second;
}

DataField &DataSet::fieldByName(std::string_view name) const
{
    DataField *field = findField(name);
    if (!field)
        throw Exception(formatMessage(vx_const::SFieldNotFound, {name}));
    return *field;
}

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

int DataSet::displayRowCount() const
{
    return recordCount() + (m_state == DataSetState::Insert ? 1 : 0);
}

int DataSet::currentDisplayRow() const
{
    return m_state == DataSetState::Insert ? recordCount() : m_current;
}

Variant DataSet::displayValue(int row, int fieldIndex) const
{
    if (!isActive() || fieldIndex < 0 || fieldIndex >= fieldCount() || row < 0)
        return Variant::Null();
    const int count = recordCount();
    const bool editedRow = (m_state == DataSetState::Insert && row == count)
        || (m_state == DataSetState::Edit && row == m_current);
    if (editedRow)
        return m_buffer[fieldIndex];
    if (row >= count)
        return Variant::Null();
    return storedValue(rowAt(row), fieldIndex);
}

void DataSet::attachDataSource(DataSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void DataSet::detachDataSource(DataSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

Variant DataSet::currentValue(int fieldIndex) const
{
    checkActive();
    if (m_filterRow >= 0)
        return storedValue(m_filterRow, fieldIndex);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[fieldIndex];
    // An external source may have lost rows it has not told of yet.
    if (m_current < 0 || m_current >= recordCount())
        return Variant::Null();
    return storedValue(rowAt(m_current), fieldIndex);
}

void DataSet::setCurrentValue(int fieldIndex, const Variant &value)
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw Exception(datasetMessage(vx_const::SNotEditing));
    m_buffer[fieldIndex] = m_fields[fieldIndex]->convertForStorage(value);
    notify(DataEvent::FieldChanged);
}

void DataSet::internalClose()
{
    clearRows();
    clearFields();
}

DataField *DataSet::addField(FieldDef def)
{
    std::string key = nameKey(def.name);
    if (m_fieldsByName.count(key))
        throw Exception(formatMessage(vx_const::SDuplicateFieldName, {name(), def.name}));
    const int index = fieldCount();
    m_fields.push_back(std::make_unique<DataField>(this, index, std::move(def)));
    m_fieldsByName.emplace(std::move(key), m_fields.back().get());
    return m_fields.back().get();
}

void DataSet::clearFields()
{
    m_fieldsByName.clear();
    m_fields.clear();
}

void DataSet::appendRow(std::vector<Variant> values)
{
    values.resize(m_fields.size(), Variant::Null());
    for (size_t i = 0; i < values.size(); ++i) {
        // Loaded data is kept as it is when it does not suit the column's declared type (a text
        // in a SQLite integer column): the source has it so.
        try {
            values[i] = m_fields[i]->convertForStorage(values[i]);
        } catch (const VariantConversionError &) {
        }
    }
    m_rows.push_back(Row {m_nextId++, std::move(values)});
}

void DataSet::appendRowAsWritten(std::vector<Variant> values)
{
    values.resize(m_fields.size(), Variant::Null());
    m_rows.push_back(Row {m_nextId++, std::move(values)});
}

void DataSet::clearRows()
{
    m_rows.clear();
    m_visible.clear();
}

void DataSet::recordsReplaced()
{
    if (!isActive())
        return;
    m_buffer.clear();
    m_state = DataSetState::Browse;
    rebuildVisible();
    setCursor(recordCount() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = recordCount() == 0;
    notify(DataEvent::DataSetChanged);
}

std::string DataSet::datasetMessage(const char *pattern) const
{
    return formatMessage(pattern, {name()});
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw Exception(datasetMessage(vx_const::SDataSetClosed));
}

void DataSet::checkModifiable() const
{
    if (!canModify())
        throw Exception(datasetMessage(vx_const::SDataSetReadOnly));
}

void DataSet::notify(DataEvent event)
{
    if (m_disableCount > 0)
        return;
    const std::vector<DataSource *> sources = m_sources;
    for (DataSource *source : sources)
        source->dataSetEvent(event);
}

void DataSet::setState(DataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    notify(DataEvent::StateChanged);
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

void DataSet::setCursor(int position)
{
    m_current = position;
}

std::vector<Variant> DataSet::nullRecord() const
{
    return std::vector<Variant>(m_fields.size(), Variant::Null());
}

} // namespace vexlin

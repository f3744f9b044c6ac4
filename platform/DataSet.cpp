// DataSet: opening, closing and refreshing, the cursor, bookmarks, fields, loaded rows and the
// notices to data sources. Editing lives in DataSetEditing.cpp, the visible records (filter and
// record window) in DataSetFiltering.cpp, external and forward-only records in files of their own.

#include "platform/DataSet.h"

#include "platform/DataSource.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_platform.h"

#include <algorithm>

namespace vexlin {

DataSet::DataSet(Component *owner)
    : Component(owner)
{
}

// detachDataSource edits m_sources, so the loop runs over a copy that stays whole while sources
// let go of this dataset.
DataSet::~DataSet()
{
    const std::vector<DataSource *> sources = m_sources;
    for (DataSource *source : sources)
        source->setDataSet(nullptr);
}

// Does nothing on an open dataset. A failure at either stage drops the rows and fields again and
// leaves the dataset inactive, and sources hear of the opening only once the cursor is set.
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
    // Must come before the cursor is placed: recordCount() answers 0 while the dataset is
    // inactive.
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
    // Pending changes are stored by now, while the fields and rows they need still exist.
    internalClose();
    m_state = DataSetState::Inactive;
    m_buffer.clear();
    m_visible.clear();
    // The record window ends with the dataset's closing; refresh() leaves these two values alone.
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

// Stores a pending edit, then reloads rows and fields while the state stays Browse, so sources see
// one DataSetChanged rather than a close and an open. Where the dataset cannot reload, they are
// only told to read again.
void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (!internalCanRefresh()) {
        notify(DataEvent::DataSetChanged);
        return;
    }
    const int oldPosition = m_current;
    // Taken out before internalClose(), which would destroy them: code that holds DataField
    // pointers can go on using them if keepSameFields() puts them back. Fields that are not kept
    // die when this function returns, after the notice.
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
    // The cursor keeps its row number, not its record: row 7 stays 7 if there are enough rows,
    // becomes 4 when only 5 are left, and -1 when none are.
    setCursor(count == 0 ? -1 : std::clamp(oldPosition, 0, count - 1));
    m_bof = m_current <= 0;
    m_eof = count == 0;
    notify(DataEvent::DataSetChanged);
}

// Puts the old field objects back only if count, order, names, types and sizes all match; a single
// difference keeps the whole new set. After the swap the new objects are in oldFields and go with
// it.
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

// On the last row the cursor stays where it is and only m_eof is set: with 3 records, next() from
// row 2 remains on row 2. A loop that runs until eof() therefore handles the last record before it
// ends.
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

// The mirror of next(): on row 0 the cursor stays and m_bof is set. An empty dataset is at both
// ends at once.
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
    // On an empty dataset this gives -1, the value for no current record.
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
        // For a forward-only dataset the position counts records of the source, so recordCount()
        // cannot bound it; the record found is then row 0, whatever its position.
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

// Counts the visible records: those in m_visible under an active filter, else all stored ones. A
// record being inserted is not counted until it is stored.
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

Bookmark DataSet::bookmark() const
{
    if (!isActive())
        return {};
    // The record being inserted has no row yet, so its bookmark carries the identity held in
    // m_pendingId.
    if (m_state == DataSetState::Insert)
        return Bookmark(this, m_pendingId);
    if (m_current < 0 || m_current >= recordCount())
        return {};
    return Bookmark(this, storedId(rowAt(m_current)));
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    // Tested before checkBrowseMode(), so a null bookmark leaves a pending edit untouched.
    if (bookmark.isNull())
        return;
    checkBrowseMode();
    // Looked up after pending changes are stored, since storing them may change which rows are
    // visible. A bookmark of another dataset gives -1 and so raises, even if its identity exists
    // here too.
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
    // A bookmark that no longer leads to a record sorts before one that does.
    if (leftValid != rightValid)
        return leftValid ? 1 : -1;
    return left.m_id < right.m_id ? -1 : 1;
}

// Calls nest: after two of these, one enableControls() still leaves the sources silent.
void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    // Notices held back in between are dropped, not queued; this single DataSetChanged stands for
    // them all. A surplus enableControls() returns above, so the count cannot go below zero.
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

// A record being inserted shows as an extra row after the others: with 5 records there are 6
// display rows, and currentDisplayRow() is 5.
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
    // The row being edited or inserted shows the values typed so far from m_buffer; the stored row
    // does not have them yet.
    const bool editedRow = (m_state == DataSetState::Insert && row == count)
        || (m_state == DataSetState::Edit && row == m_current);
    if (editedRow)
        return m_buffer[fieldIndex];
    if (row >= count)
        return Variant::Null();
    return storedValue(rowAt(row), fieldIndex);
}

// A source already in the list is not added twice, so it gets each notice once.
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
    // While m_filterRow is set, fields read that stored row, ahead of both the edit buffer and the
    // cursor. It is a stored row number already, so it does not go through rowAt().
    if (m_filterRow >= 0)
        return storedValue(m_filterRow, fieldIndex);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[fieldIndex];
    // An external source may have lost rows it has not told of yet.
    if (m_current < 0 || m_current >= recordCount())
        return Variant::Null();
    return storedValue(rowAt(m_current), fieldIndex);
}

// Destroys the field objects as well, so DataField pointers taken earlier end here unless, as in
// refresh(), the fields were moved out first.
void DataSet::internalClose()
{
    clearRows();
    clearFields();
}

// Names must differ in their nameKey() form, the one findField() looks up. Declare all fields
// before appending rows, as a row is fitted to the number of fields at the time it is added.
DataField *DataSet::addField(FieldDef def)
{
    std::string key = nameKey(def.name);
    if (m_fieldsByName.count(key))
        throw Exception(formatMessage(vx_const::SDuplicateFieldName, {name(), def.name}));
    // Taken before the push, so it equals the field's place in m_fields and in every row's values.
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
    // A short row is filled up with Null and a long one is cut, so a field's index is valid in the
    // row.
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

// Like appendRow() but without conversion, for loaders whose text must survive: "007" in an
// ftFloat column stays "007".
void DataSet::appendRowAsWritten(std::vector<Variant> values)
{
    values.resize(m_fields.size(), Variant::Null());
    m_rows.push_back(Row {m_nextId++, std::move(values)});
}

// m_nextId is not reset here, so rows appended next get higher identities than the ones dropped.
void DataSet::clearRows()
{
    m_rows.clear();
    m_visible.clear();
}

// Starts again at the first record after the rows were exchanged. A pending edit is discarded, not
// stored, because the row it belonged to may be gone.
void DataSet::recordsReplaced()
{
    if (!isActive())
        return;
    m_buffer.clear();
    // Set directly rather than through setState(), which would send StateChanged before the
    // visible rows and the cursor are right.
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

void DataSet::notify(DataEvent event)
{
    if (m_disableCount > 0)
        return;
    // A copy, because a source may attach or detach while it handles the event, which would upset
    // a loop over m_sources itself.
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

void DataSet::setCursor(int position)
{
    m_current = position;
}

std::vector<Variant> DataSet::nullRecord() const
{
    return std::vector<Variant>(m_fields.size(), Variant::Null());
}

} // namespace vexlin

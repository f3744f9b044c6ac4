#pragma once

#include "platform/Component.h"
#include "platform/DataField.h"
#include "platform/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexlin {

class DataSource;

enum class DataSetState : unsigned char { Inactive, Browse, Edit, Insert };

// What a dataset tells its data sources (and through them the bound controls).
enum class DataEvent : unsigned char {
    ActiveChanged, // opened or closed
    DataSetChanged, // records added, removed or reloaded; also when controls are enabled again
    RecordScrolled, // the cursor moved to another record
    FieldChanged, // a field of the record being edited or inserted changed
    StateChanged, // browse, edit or insert began
};

// An opaque position in one dataset: a stored record, kept valid while that record exists.
// The null bookmark denotes nothing.
class Bookmark
{
public:
    Bookmark() = default;

    bool isNull() const { return m_id < 0; }

    friend bool operator==(const Bookmark &, const Bookmark &) = default;

private:
    friend class DataSet;

    Bookmark(const DataSet *owner, std::int64_t id)
        : m_owner(owner)
        , m_id(id)
    {
    }

    const DataSet *m_owner = nullptr; // not owned; the dataset that made it
    std::int64_t m_id = -1; // the record's identity
};

// A cursor over records with named, typed fields: the dataset framework that report datasets,
// data sources, grids and navigators work with. Subclasses say where the records come from
// (internalOpen); the cursor, editing, bookmarks, filtering and notifications live here.
//
// Editing follows one rule: any move of the cursor, a new insert and close store a pending
// insert or edit first (checkBrowseMode). Posted inserts go to the end of the records whatever
// the cursor position. edit() while inserting or editing does nothing.
class DataSet : public Component
{
public:
    explicit DataSet(Component *owner = nullptr);
    ~DataSet() override;

    // Opening and closing. Opening an open dataset does nothing; so does closing a closed one.
    void open();
    void close();
    void setActive(bool active);

    bool isActive() const { return m_state != DataSetState::Inactive; }

    DataSetState state() const { return m_state; }

    // Reloads the records from their source when the source can change (a pending insert or
    // edit is stored first); the cursor keeps its position as far as the records reach. When the
    // source gives the same fields again (names, types, sizes), the field objects stay, so
    // fields taken before remain valid.
    void refresh();

    // Navigation. Each stores a pending insert or edit first. next() on the last record and
    // prior() on the first set eof() and bof() without moving.
    void first();
    void next();
    void prior();
    void last();
    // Moves to the record at a 0-based position among recordCount() records.
    void moveTo(int position);

    bool eof() const { return m_eof; }

    bool bof() const { return m_bof; }

    bool isEmpty() const { return recordCount() == 0; }

    // Stored records that pass the filter (a pending insert is not counted). A forward-only
    // dataset holds one record at most: its count is 1 on a record, 0 when empty.
    int recordCount() const;
    // 0-based position of the current stored record; -1 on an empty dataset or while a new
    // record is being inserted.
    int position() const;

    // Editing. insert() and append() begin a new record (stored at the end by post()).
    void insert();

    void append() { insert(); }

    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Stores a pending insert or edit, if any.
    void checkBrowseMode();

    bool canModify() const { return !m_forwardOnly && !m_external && internalCanModify(); }

    // Forward-only datasets read their source one record at a time as the cursor moves on and
    // keep only the current record, so a result of any size costs one record of memory. Every
    // operation still works: a move back (first, prior, an earlier bookmark or position) reads
    // the source again from its start, which costs one more run of the source each time. They
    // cannot be edited.
    bool isForwardOnly() const { return m_forwardOnly; }

    // Bookmarks. bookmark() is null on an empty dataset; while inserting it denotes the new
    // record, valid once that is stored. gotoBookmark stores what is pending first and raises
    // "Record not found" for a record that no longer exists or no longer passes the filter; a
    // null bookmark goes nowhere.
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark &bookmark);

    void freeBookmark(Bookmark &bookmark) { bookmark = Bookmark(); }

    bool bookmarkValid(const Bookmark &bookmark) const;
    // 0 when both denote the same record; otherwise the order of their positions (a null or
    // stale bookmark sorts first).
    int compareBookmarks(const Bookmark &left, const Bookmark &right) const;

    // Bound controls. Calls nest; while disabled no notification goes out, and the last
    // enableControls() sends DataSetChanged.
    void disableControls();
    void enableControls();

    bool controlsDisabled() const { return m_disableCount > 0; }

    // Fields, in declared order.
    int fieldCount() const { return static_cast<int>(m_fields.size()); }

    DataField *field(int index) const { return m_fields.at(index).get(); }

    // Names compared without regard to case; nullptr when none.
    DataField *findField(std::string_view name) const;
    // Raises vexlin::Exception "Field not found : "name"" when there is no such field.
    DataField &fieldByName(std::string_view name) const;

    // Filtering: with filtered on and a handler set, only records the handler accepts are
    // visible. The handler reads the candidate record through the fields.
    using FilterHandler = std::function<bool(DataSet &dataSet)>;

    bool isFiltered() const { return m_filtered; }

    void setFiltered(bool filtered);
    void setFilterHandler(FilterHandler handler);

    // A window onto the stored records: only the count records from stored row first on are
    // seen, as if the others were not there (a filter still applies inside it); the cursor goes
    // to the window's first record. A run of records becomes a document of its own this way,
    // without copying them. Forward-only datasets hold no rows to window: raises for them, and
    // for a window reaching past the stored records.
    void setRecordWindow(int first, int count);
    void clearRecordWindow();

    bool hasRecordWindow() const { return m_windowCount >= 0; }

    // Random access for grids: rows are the stored records in order, then the record being
    // inserted, if any. A row being edited shows its edited values.
    int displayRowCount() const;
    int currentDisplayRow() const; // -1 when there is no current record
    Variant displayValue(int row, int fieldIndex) const;

    // Data sources bound to this dataset (maintained by DataSource).
    void attachDataSource(DataSource *source);
    void detachDataSource(DataSource *source);

    // Used by DataField.
    Variant currentValue(int fieldIndex) const;
    void setCurrentValue(int fieldIndex, const Variant &value);

protected:
    // Defines the fields (addField) and loads the records (appendRow). Raises on failure; the
    // dataset then stays closed.
    virtual void internalOpen() = 0;
    // Forgets what internalOpen made; the default drops records and fields.
    virtual void internalClose();

    // Whether insert, edit and delete are allowed.
    virtual bool internalCanModify() const { return false; }

    // Whether refresh() has anything to reload (the default: close and open again).
    virtual bool internalCanRefresh() const { return true; }

    // Forward-only sources (setForwardOnly before open): internalOpen defines the fields and
    // readies the source without loading records; internalFetch appends the next record with
    // appendRow and answers false when there is none; internalRewind readies the source to
    // deliver its records again from the first.
    void setForwardOnly(bool forwardOnly);

    virtual bool internalFetch() { return false; }

    virtual void internalRewind() { }

    // Sources that keep their records themselves (an item model, a scrollable query) answer for
    // them on demand instead of loading them (setExternalRecords before open; internalOpen then
    // defines the fields only). Nothing is copied: a record's identity is its row number among
    // externalRecordCount() rows, and the cursor reads what the source holds at that moment.
    // They cannot be edited. externalRecordsChanged() tells the dataset that rows came, went or
    // moved: the filter is applied again and the cursor keeps its position as far as the records
    // reach.
    void setExternalRecords(bool external);

    virtual int externalRecordCount() const { return 0; }

    virtual Variant externalValue(int record, int fieldIndex) const { return Variant::Null(); }

    void externalRecordsChanged();

    DataField *addField(FieldDef def);
    void clearFields();
    // Appends a loaded record; values are converted to the fields' types where they can be.
    void appendRow(std::vector<Variant> values);
    // Appends a loaded record kept exactly as given, whatever the fields' types (a data file's
    // texts as written: "007", "120.50").
    void appendRowAsWritten(std::vector<Variant> values);
    void clearRows();
    // After records were replaced while open: drops a pending insert or edit, puts the cursor on
    // the first record and tells the bound controls.
    void recordsReplaced();

    // A message for this dataset: the pattern's first "%s" is the dataset's name.
    std::string datasetMessage(const char *pattern) const;

private:
    struct Row
    {
        std::int64_t id;
        std::vector<Variant> values;
    };

    void checkActive() const;
    // After a refresh opened the source again: the fields of before replace the new ones when
    // both list the same fields.
    void keepSameFields(std::vector<std::unique_ptr<DataField>> &oldFields);
    // The stored rows, whether held here or by an external source.
    int storedCount() const;
    Variant storedValue(int row, int fieldIndex) const;
    std::int64_t storedId(int row) const;
    void checkModifiable() const;
    void notify(DataEvent event);
    void setState(DataSetState state);
    void applyFilter(bool filtered, FilterHandler handler);
    void rebuildVisible();
    void updateVisible(int row); // after one stored row changed or was added

    bool handlerActive() const { return m_filtered && static_cast<bool>(m_filterHandler); }

    // Whether the visible records are a list of their own (m_visible): a filter or a window.
    bool filterActive() const { return handlerActive() || m_windowCount >= 0; }

    void applyVisibleChange(const Bookmark &current);

    bool rowPasses(int row);
    int rowAt(int position) const; // stored row of a visible position
    int positionOfRow(int row) const; // -1 when not visible
    int positionOfId(std::int64_t id) const;
    void setCursor(int position);
    std::vector<Variant> nullRecord() const;

    // Forward-only reading (DataSetForwardOnly.cpp). The one stored row is the current record;
    // identities count the source's records from 0, so they survive a rewind.
    void streamStart(bool rewind);
    bool streamAdvance();
    bool streamSeekPosition(int position);
    bool streamSeekId(std::int64_t id);
    void streamFirst();
    void streamNext();
    void streamPrior();
    void streamLast();

    std::vector<std::unique_ptr<DataField>> m_fields;
    // The fields by nameKey, so that a header of many thousand columns loads in linear time.
    std::unordered_map<std::string, DataField *> m_fieldsByName; // not owned: m_fields owns

    std::vector<Row> m_rows;
    std::vector<int> m_visible; // rows passing the filter, in order; used only while filterActive()
    std::vector<Variant> m_buffer; // the record being edited or inserted
    std::vector<DataSource *> m_sources; // not owned; each unbinds itself
    FilterHandler m_filterHandler;
    std::int64_t m_nextId = 0; // identities grow along m_rows
    std::int64_t m_pendingId = -1; // identity of the record being inserted
    int m_current = -1; // visible position of the cursor, -1 when none
    int m_filterRow = -1; // stored row shown to the filter handler while it decides
    int m_disableCount = 0;
    bool m_eof = true;
    bool m_bof = true;
    bool m_filtered = false;
    bool m_forwardOnly = false;
    bool m_external = false; // the source holds the records; m_rows stays empty
    int m_streamPosition = -1; // forward-only: position of the held record among visible ones
    int m_windowFirst = 0; // first stored row of the record window
    int m_windowCount = -1; // rows in the record window; -1 when there is none
    DataSetState m_state = DataSetState::Inactive;
};

} // namespace vexlin

/*
 * Lets a report walk a database dataset, set directly or reached through a data source; setting
 * one reference replaces the other. Init opens the dataset if asked and bookmarks its position.
 * First and Next use that bookmark for ranges that start or end at the current record, and Exit
 * may return to it, then frees it. Walking without a dataset raises EDSError, while the bookmark
 * and control calls then do nothing or give a null bookmark.
 */
#include "model/data/TksDBDataSet.h"

#include "model/data/EDSError.h"
#include "resources/vx_const_engine.h"

TksDBDataSet::TksDBDataSet(vexlin::Component *owner)
    : TksUserDataset(owner)
{
}

TksDBDataSet::~TksDBDataSet() = default;

vexlin::DataSet *TksDBDataSet::DataSet() const
{
    // Asked anew on each call, so a data source that is switched to another dataset is followed.
    if (FDataSourceField && FDataSourceField->dataSet())
        return FDataSourceField->dataSet();
    return FDataSetField;
}

void TksDBDataSet::SetDataSet(vexlin::DataSet *value)
{
    // The data source goes even when value is null, so SetDataSet(nullptr) clears both references.
    if (FDataSourceField) {
        removeFreeNotification(FDataSourceField);
        FDataSourceField = nullptr;
    }
    if (FDataSetField && FDataSetField != value)
        removeFreeNotification(FDataSetField);
    // The reference is not owned. The notification requested here lets notification() clear the
    // pointer when the component is removed.
    FDataSetField = value;
    if (value)
        freeNotification(value);
}

void TksDBDataSet::SetDataSource(vexlin::DataSource *value)
{
    if (FDataSourceField && FDataSourceField != value)
        removeFreeNotification(FDataSourceField);
    FDataSourceField = value;
    // Clearing the source leaves a directly set dataset in place, so an empty DataSource name
    // loaded after DataSet does not wipe it out.
    if (!value)
        return;
    freeNotification(value);
    if (FDataSetField) {
        removeFreeNotification(FDataSetField);
        FDataSetField = nullptr;
    }
}

vexlin::DataSet &TksDBDataSet::GetDataSetOrFail() const
{
    vexlin::DataSet *dataSet = DataSet();
    if (!dataSet)
        throw EDSError(std::string(vx_const::sunabletoopendataset) + name());
    return *dataSet;
}

void TksDBDataSet::Init()
{
    vexlin::DataSet &dataSet = GetDataSetOrFail();
    if (OpenDataSource)
        dataSet.open();
    // The handler runs before the bookmark is taken, so a record it moves to becomes the "current"
    // one for the range.
    if (OnOpen)
        OnOpen(this);
    FBookmark = dataSet.bookmark();
    FEof = false;
}

void TksDBDataSet::Exit()
{
    // A null bookmark means there is no position to return to or free; the close steps below still
    // run.
    if (!FBookmark.isNull()) {
        vexlin::DataSet &dataSet = GetDataSetOrFail();
        // Cleared before moving, so a failing move leaves no stale position behind.
        TksBookmark saved = FBookmark;
        FBookmark = TksBookmark();
        // Only a range tied to the current record goes back to it; otherwise the dataset stays
        // where the walk ended. The bookmark is freed either way.
        if (RangeBegin() == rbCurrent || RangeEnd() == reCurrent)
            dataSet.gotoBookmark(saved);
        dataSet.freeBookmark(saved);
    }
    // Called before the dataset is closed, so the handler can still read from it.
    if (OnClose)
        OnClose(this);
    if (CloseDataSource)
        GetDataSetOrFail().close();
}

void TksDBDataSet::First()
{
    vexlin::DataSet &dataSet = GetDataSetOrFail();
    // Any other start goes to the bookmark taken by Init, so Init has to run before First.
    if (RangeBegin() == rbFirst)
        dataSet.first();
    else
        dataSet.gotoBookmark(FBookmark);
    FEof = false;
    TksUserDataset::First();
}

void TksDBDataSet::Next()
{
    vexlin::DataSet &dataSet = GetDataSetOrFail();
    FEof = false;
    // The bookmarked record is the last of such a range. With the bookmark on record 3, Next moves
    // from 1 to 2 to 3; the following call finds the bookmarks equal and sets FEof without moving,
    // so record 3 stays current.
    if (RangeEnd() == reCurrent) {
        TksBookmark here = dataSet.bookmark();
        if (SameDataSetBookmarks(dataSet, here, FBookmark)) {
            FEof = true;
        } else {
            dataSet.next();
            TksUserDataset::Next();
        }
        dataSet.freeBookmark(here);
        return;
    }
    dataSet.next();
    TksUserDataset::Next();
}

void TksDBDataSet::Refresh()
{
    GetDataSetOrFail().refresh();
}

TksBookmark TksDBDataSet::GetBookMark()
{
    vexlin::DataSet *dataSet = DataSet();
    return dataSet ? dataSet->bookmark() : TksBookmark();
}

void TksDBDataSet::GotoBookMark(const TksBookmark &position)
{
    vexlin::DataSet *dataSet = DataSet();
    if (dataSet && !position.isNull())
        dataSet->gotoBookmark(position);
}

void TksDBDataSet::FreeBookMark(TksBookmark &position)
{
    vexlin::DataSet *dataSet = DataSet();
    if (dataSet && !position.isNull())
        dataSet->freeBookmark(position);
}

void TksDBDataSet::DisableControls()
{
    if (vexlin::DataSet *dataSet = DataSet())
        dataSet->disableControls();
}

void TksDBDataSet::EnableControls()
{
    if (vexlin::DataSet *dataSet = DataSet())
        dataSet->enableControls();
}

bool TksDBDataSet::Eof()
{
    vexlin::DataSet &dataSet = GetDataSetOrFail();
    // The walk ends at whichever comes first: the base class's limit, the end of the dataset or
    // the FEof that Next sets on the bookmarked record.
    const bool rangeOver = TksUserDataset::Eof();
    return rangeOver || dataSet.eof() || FEof;
}

void TksDBDataSet::notification(vexlin::Component *component, vexlin::Operation operation)
{
    // Both pointers are checked and dropped here, since using one after its component is gone
    // would be undefined behaviour.
    if (operation == vexlin::Operation::Remove) {
        if (component == FDataSourceField)
            FDataSourceField = nullptr;
        if (component == FDataSetField)
            FDataSetField = nullptr;
    }
    TksUserDataset::notification(component, operation);
}

bool IsBlobField(const vexlin::DataField *field)
{
    // Relies on the numeric order of the field types: every type from ftBlob to ftTypedBinary
    // counts as a blob. A null field does not.
    return field && field->dataType() >= vexlin::ftBlob
        && field->dataType() <= vexlin::ftTypedBinary;
}

vexlin::Variant FieldValueAsVariant(const vexlin::DataField *field)
{
    if (!field)
        return {};
    vexlin::Variant value = field->value();
    if (!value.IsNull())
        return value;
    // Only null values get this far. They become an empty text, 0 or false to suit the field type,
    // dates and times included as 0, so callers get a value of a fitting kind. The types in the
    // last group give an empty Variant.
    switch (field->dataType()) {
    case vexlin::ftString:
    case vexlin::ftMemo:
    case vexlin::ftFmtMemo:
    case vexlin::ftFixedChar:
    case vexlin::ftWideString:
    case vexlin::ftFixedWideChar:
    case vexlin::ftWideMemo:
        return vexlin::Variant(std::string());
    case vexlin::ftSmallint:
    case vexlin::ftInteger:
    case vexlin::ftWord:
    case vexlin::ftFloat:
    case vexlin::ftCurrency:
    case vexlin::ftBCD:
    case vexlin::ftDate:
    case vexlin::ftTime:
    case vexlin::ftDateTime:
    case vexlin::ftAutoInc:
    case vexlin::ftLargeint:
    case vexlin::ftTimeStamp:
        return vexlin::Variant(0);
    case vexlin::ftBoolean:
        return vexlin::Variant(false);
    case vexlin::ftUnknown:
    case vexlin::ftBytes:
    case vexlin::ftVarBytes:
    case vexlin::ftBlob:
    case vexlin::ftGraphic:
    case vexlin::ftParadoxOle:
    case vexlin::ftDBaseOle:
    case vexlin::ftTypedBinary:
    case vexlin::ftCursor:
    case vexlin::ftADT:
    case vexlin::ftArray:
    case vexlin::ftReference:
    case vexlin::ftDataSet:
    case vexlin::ftOraBlob:
    case vexlin::ftOraClob:
    case vexlin::ftVariant:
    case vexlin::ftInterface:
    case vexlin::ftIDispatch:
    case vexlin::ftGuid:
    case vexlin::ftFMTBcd:
        return {};
    }
    // Reached only by a type value not listed above; a type added to the enumeration belongs in
    // one of the groups.
    return {};
}

TksBookmark GetDataSetBookmark(vexlin::DataSet &dataSet)
{
    return dataSet.bookmark();
}

void GotoDataSetBookmark(vexlin::DataSet &dataSet, const TksBookmark &bookmark)
{
    dataSet.gotoBookmark(bookmark);
}

void FreeDataSetBookmark(vexlin::DataSet &dataSet, TksBookmark &bookmark)
{
    dataSet.freeBookmark(bookmark);
}

bool SameDataSetBookmarks(vexlin::DataSet &dataSet, const TksBookmark &left,
                          const TksBookmark &right)
{
    return dataSet.compareBookmarks(left, right) == 0;
}

namespace {

std::string componentName(const vexlin::Component *component)
{
    return component ? component->name() : std::string();
}

// A component reference stored by name: the component of that name beside the adaptor.
template <class T> T *siblingByName(const TksDBDataSet &adaptor, const std::string &name)
{
    // An empty name means "no reference" and is valid.
    if (name.empty())
        return nullptr;
    vexlin::Component *found = adaptor.owner() ? adaptor.owner()->findComponent(name) : nullptr;
    T *typed = dynamic_cast<T *>(found);
    // A name that finds nothing, a component of another type and an adaptor without an owner all
    // end here. The named component must therefore exist before the property is read.
    if (!typed)
        throw vexlin::PropertyError("Invalid property value: " + name);
    return typed;
}

} // namespace

const vexlin::PublishedClass &TksDBDataSet::StaticPublishedClass()
{
    // Built once, on the first call. The two references are published as component names and set
    // through SetDataSet and SetDataSource, so loading also keeps notifications and the
    // replacement of one by the other in order.
    static const vexlin::PublishedClass info(
        "TksDBDataSet", &TksUserDataset::StaticPublishedClass(),
        vexlin::PropertyTable<TksDBDataSet>()
            .boolean(
                "CloseDataSource", [](const TksDBDataSet &d) { return d.CloseDataSource; },
                [](TksDBDataSet &d, std::int64_t on) { d.CloseDataSource = on != 0; })
            .string(
                "DataSet", [](const TksDBDataSet &d) { return componentName(d.FDataSetField); },
                [](TksDBDataSet &d, const std::string &name) {
                    d.SetDataSet(siblingByName<vexlin::DataSet>(d, name));
                })
            .string(
                "DataSource",
                [](const TksDBDataSet &d) { return componentName(d.FDataSourceField); },
                [](TksDBDataSet &d, const std::string &name) {
                    d.SetDataSource(siblingByName<vexlin::DataSource>(d, name));
                })
            .boolean(
                "OpenDataSource", [](const TksDBDataSet &d) { return d.OpenDataSource; },
                [](TksDBDataSet &d, std::int64_t on) { d.OpenDataSource = on != 0; })
            .take());
    return info;
}

const vexlin::PublishedClass &TksDBDataSet::publishedClass() const
{
    return StaticPublishedClass();
}

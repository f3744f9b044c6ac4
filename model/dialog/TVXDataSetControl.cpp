/*
 * Puts an in-memory table on a dialog page and offers it in three forms: the table itself, a data
 * source over it, and a report dataset reading through that source. The constructor links the
 * three, so script methods such as NEXT, the published properties and a report loop work on one
 * table and one current record. The Active setting is only noted while loading and applied in
 * FinishLoading. SetName derives the companions' names from the control's, and OwnedComponent
 * finds them by those names.
 */
#include "model/dialog/TVXDataSetControl.h"

#include "model/data/TksDBDataSet.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/DataSource.h"
#include "platform/MemoryTable.h"

TVXDataSetControl::TVXDataSetControl(TksPage *owner)
    : TksNonVisualControl(owner)
    , FReportDataSet(std::make_unique<TksDBDataSet>())
    , FDataSourceComponent(std::make_unique<vexlin::DataSource>())
    , FDatabaseDataSet(std::make_unique<vexlin::MemoryTable>())
{
    LoadIcon("TVXDataSetControl");
    FOptionBits |= ksOptionDatasetControl;
    FDataSourceComponent->setDataSet(FDatabaseDataSet.get());
    // The report dataset gets no table of its own: its DataSet() asks the source, which was given
    // the table just above.
    FReportDataSet->SetDataSource(FDataSourceComponent.get());
}

TVXDataSetControl::~TVXDataSetControl()
{
    // Resetting by hand fixes the order however the members are declared. The report dataset holds
    // a plain pointer to the data source, so it goes before the source does.
    FDatabaseDataSet.reset();
    FReportDataSet.reset();
    FDataSourceComponent.reset();
}

const vexlin::PublishedClass &TVXDataSetControl::StaticPublishedClass()
{
    using Self = TVXDataSetControl;
    static const vexlin::PublishedClass info(
        "TVXDataSetControl", &TksControl::StaticPublishedClass(),
        vexlin::PropertyTable<Self>()
            .boolean(
                "Active", [](const Self &c) { return c.Active(); },
                [](Self &c, std::int64_t on) { c.SetActive(on != 0); })
            .boolean(
                "EOF", [](const Self &c) { return c.Eof(); }, nullptr)
            .integer(
                "RecordCount", [](const Self &c) { return c.RecordCount(); }, nullptr)
            .integer(
                "FieldCount", [](const Self &c) { return c.FieldCount(); }, nullptr)
            .string(
                "Filter", [](const Self &c) { return c.Filter(); },
                [](Self &c, const std::string &v) { c.SetFilter(v); })
            .string(
                "DataSource", [](const Self &c) { return c.DataSourceName(); },
                [](Self &c, const std::string &v) { c.SetDataSource(v); })
            .take());
    return info;
}

const vexlin::PublishedClass &TVXDataSetControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TVXDataSetControl::SetName(const std::string &name)
{
    // The base runs first because the companion names are built from Name(), not from the
    // argument.
    TksNonVisualControl::SetName(name);
    // The companions own nothing and have no owner, so their names cannot clash.
    FDatabaseDataSet->setName(Name());
    // The prefixes keep the three apart in lookups: a control named "Orders" has the table
    // "Orders", the report dataset "_Orders" and the data source "dsOrders".
    FReportDataSet->setName("_" + Name());
    FDataSourceComponent->setName("ds" + Name());
}

void TVXDataSetControl::FinishLoading()
{
    TksNonVisualControl::FinishLoading();
    // LoadSettings leaves the table alone, so this is where a saved Active setting opens it, after
    // the base class has finished its own loading.
    SetActive(FActiveOnLoad);
}

bool TVXDataSetControl::ExecuteMethod(const std::string &methodName, const vexlin::Variant &p1,
                                      const vexlin::Variant &p2, const vexlin::Variant &p3,
                                      vexlin::Variant &result)
{
    // The base class has first claim on a method name; what it handles never reaches the table.
    // The names below are compared exactly, in upper case, and their branches leave result
    // untouched.
    if (TksNonVisualControl::ExecuteMethod(methodName, p1, p2, p3, result))
        return true;
    vexlin::MemoryTable &table = *FDatabaseDataSet;
    if (methodName == "OPEN") {
        table.open();
        return true;
    }
    if (methodName == "CLOSE") {
        table.close();
        return true;
    }
    const bool navigation = methodName == "NEXT" || methodName == "FIRST" || methodName == "LAST"
        || methodName == "PRIOR";
    // False tells the caller that the method is unknown here, whereas navigation on a closed table
    // counts as handled and does nothing.
    if (!navigation)
        return false;
    // A closed table has no records to move over.
    if (!table.isActive())
        return true;
    if (methodName == "NEXT")
        table.next();
    else if (methodName == "FIRST")
        table.first();
    else if (methodName == "LAST")
        table.last();
    else
        table.prior();
    return true;
}

bool TVXDataSetControl::Active() const
{
    return FDatabaseDataSet->isActive();
}

void TVXDataSetControl::SetActive(bool value)
{
    FDatabaseDataSet->setActive(value);
}

bool TVXDataSetControl::Eof() const
{
    // A closed table reports its end, so a loop that runs until EOF stops at once; eof() is asked
    // only of an open table.
    return !Active() || FDatabaseDataSet->eof();
}

int TVXDataSetControl::RecordCount() const
{
    return Active() ? FDatabaseDataSet->recordCount() : 0;
}

int TVXDataSetControl::FieldCount() const
{
    return Active() ? FDatabaseDataSet->fieldCount() : 0;
}

void TVXDataSetControl::SetFilter(const std::string &value)
{
    if (FFilter != value)
        FFilter = value;
}

void TVXDataSetControl::SetDataSource(const std::string &value)
{
    if (FDataSource != value)
        FDataSource = value;
}

void TVXDataSetControl::LoadSettings(const TksControlSettings &settings)
{
    FActiveOnLoad = settings.Boolean("Active", false);
    SetDataSource(settings.Text("DataSource", ""));
}

void TVXDataSetControl::SaveSettings(TksControlSettings &settings) const
{
    // Saves the table's present state rather than FActiveOnLoad, so a table opened after loading
    // is stored as active.
    settings.SetBoolean("Active", Active());
    settings.SetValue("DataSource", FDataSource);
}

vexlin::Component *TVXDataSetControl::OwnedComponent(std::string_view name) const
{
    for (vexlin::Component *companion :
         {static_cast<vexlin::Component *>(FDatabaseDataSet.get()),
          static_cast<vexlin::Component *>(FReportDataSet.get()),
          static_cast<vexlin::Component *>(FDataSourceComponent.get())}) {
        // Companions have empty names until SetName has run; skipping those keeps a lookup of ""
        // from returning one.
        if (!companion->name().empty() && vexlin::sameComponentName(companion->name(), name))
            return companion;
    }
    return nullptr;
}

vexlin::DataSet *TVXDataSetControl::PlatformDataSet() const
{
    return FDatabaseDataSet.get();
}

TksDataset *TVXDataSetControl::ReportDataset() const
{
    return FReportDataSet.get();
}

vexlin::DataSource *TVXDataSetControl::DataSource() const
{
    return FDataSourceComponent.get();
}

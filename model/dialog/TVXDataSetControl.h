#pragma once

#include "model/data/TksDataSetHolder.h"
#include "model/dialog/TksNonVisualControl.h"

#include <memory>
#include <string>

class TksDBDataSet;

namespace vexlin {
class DataSource;
class MemoryTable;
} // namespace vexlin

// A dataset on a dialog page, for page and object scripts: Customers.First, Customers.Next,
// [Customers.Name], COUNT(Customers). The control owns an in-memory table (its platform dataset,
// named as the control), a report dataset over it ("_" + name) and a data source for it ("ds" +
// name); the application fills the table. While the table is closed EOF is True, RecordCount and
// FieldCount are 0, and the navigation methods do nothing.
class TVXDataSetControl : public TksNonVisualControl, public TksDataSetHolder
{
public:
    explicit TVXDataSetControl(TksPage *owner);
    ~TVXDataSetControl() override;

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // The inherited naming, then the companions follow: Customers, _Customers, dsCustomers.
    void SetName(const std::string &name) override;
    // Opens or closes the table as the template stored it.
    void FinishLoading() override;
    // NEXT, FIRST, LAST, PRIOR, OPEN and CLOSE (exact, upper case) move or open the table and
    // count as handled; every other name is declined.
    bool ExecuteMethod(const std::string &methodName, const vexlin::Variant &p1,
                       const vexlin::Variant &p2, const vexlin::Variant &p3,
                       vexlin::Variant &result) override;

    bool Active() const;
    void SetActive(bool value);
    bool Eof() const;
    int RecordCount() const;
    int FieldCount() const;

    const std::string &Filter() const { return FFilter; }

    void SetFilter(const std::string &value);

    const std::string &DataSourceName() const { return FDataSource; }

    // Stores a changed name; nothing reads it but the template writer.
    virtual void SetDataSource(const std::string &value);

    // Active/Value (read into FActiveOnLoad, applied by FinishLoading; written from the table's
    // state) and DataSource/Value.
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

    vexlin::MemoryTable &Table() const { return *FDatabaseDataSet; }

    // TksDataSetHolder.
    vexlin::Component *OwnedComponent(std::string_view name) const override;
    vexlin::DataSet *PlatformDataSet() const override;
    TksDataset *ReportDataset() const override;
    vexlin::DataSource *DataSource() const override;

    bool FActiveOnLoad = false;

private:
    std::string FFilter; // stored only: nothing applies it and no file keeps it
    std::unique_ptr<TksDBDataSet> FReportDataSet;
    std::unique_ptr<vexlin::DataSource> FDataSourceComponent;
    std::unique_ptr<vexlin::MemoryTable> FDatabaseDataSet;
    std::string FDataSource;
};

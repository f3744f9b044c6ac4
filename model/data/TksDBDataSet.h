#pragma once

#include "model/data/TksUserDataset.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/Variant.h"

// The report dataset over a dataset of the platform's framework, given directly (DataSet) or
// through a data source (DataSource); only one of the two is set. Init remembers the current
// record, so ranges can start or end there; the adaptor owns neither.
class TksDBDataSet : public TksUserDataset
{
public:
    explicit TksDBDataSet(vexlin::Component *owner = nullptr);
    ~TksDBDataSet() override;

    // Published: CloseDataSource, DataSet, DataSource, OpenDataSource and the ranges. DataSet and
    // DataSource read and write as the name of a component of the same owner ("" for none).
    static const vexlin::PublishedClass &StaticPublishedClass();
    const vexlin::PublishedClass &publishedClass() const override;

    // The data source's dataset when a source with one is set, else the dataset given directly.
    vexlin::DataSet *DataSet() const;
    // Stores the dataset and clears the data source.
    void SetDataSet(vexlin::DataSet *value);

    vexlin::DataSource *DataSource() const { return FDataSourceField; }

    // Stores the source and, when it is not null, clears the dataset given directly.
    void SetDataSource(vexlin::DataSource *value);

    // The effective dataset; raises EDSError "Unable to open dataset " + Name when none.
    vexlin::DataSet &GetDataSetOrFail() const;

    bool OpenDataSource = true; // Init opens the dataset
    bool CloseDataSource = false; // Exit closes it
    TNotifyEvent OnOpen; // after Init opened the dataset
    TNotifyEvent OnClose; // before Exit closes it

    void Init() override;
    void Exit() override;
    void First() override;
    void Next() override;
    void Refresh() override;
    TksBookmark GetBookMark() override;
    void GotoBookMark(const TksBookmark &position) override;
    void FreeBookMark(TksBookmark &position) override;
    void DisableControls() override;
    void EnableControls() override;
    bool Eof() override;

protected:
    void notification(vexlin::Component *component, vexlin::Operation operation) override;

private:
    vexlin::DataSet *FDataSetField = nullptr; // not owned; cleared when it is removed
    vexlin::DataSource *FDataSourceField = nullptr; // not owned; cleared when it is removed
    TksBookmark FBookmark; // the record current at Init; null outside a loop
    bool FEof = false; // a range ending at the current record has reached it
};

// True when the field exists and is of a binary kind (ftBlob ... ftTypedBinary).
bool IsBlobField(const vexlin::DataField *field);

// The field's value for the expression engine: Empty without a field, the value when not null,
// otherwise a typed default (empty text, 0 or False; Empty for other types).
vexlin::Variant FieldValueAsVariant(const vexlin::DataField *field);

// Bookmark routines around a platform dataset.
TksBookmark GetDataSetBookmark(vexlin::DataSet &dataSet);
void GotoDataSetBookmark(vexlin::DataSet &dataSet, const TksBookmark &bookmark);
void FreeDataSetBookmark(vexlin::DataSet &dataSet, TksBookmark &bookmark);
// True when both bookmarks denote the same record (the dataset's comparison gives 0).
bool SameDataSetBookmarks(vexlin::DataSet &dataSet, const TksBookmark &left,
                          const TksBookmark &right);

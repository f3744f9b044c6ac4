/*
 * Fills a two-column model once, in the constructor, and hands out open datasets that point at it,
 * so this object must outlive their use of the model.
 */
#include "bench/report/ModelRecords.h"

#include "bench/report/BenchReport.h"
#include "platform/ModelDataSet.h"

ModelRecords::ModelRecords(int count)
    : FModel(count, 2)
{
    FModel.setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Name")});
    for (int row = 0; row < count; ++row) {
        auto *id = new QStandardItem;
        // Set as an integer, so the column holds numbers and not text.
        id->setData(row + 1, Qt::EditRole);
        FModel.setItem(row, 0, id);
        FModel.setItem(row, 1,
                       new QStandardItem(QString::fromStdString(BenchReport::NameOf(row + 1))));
    }
}

vexlin::DataSet &ModelRecords::DataSet(vexlin::Component &owner)
{
    auto *records = new vexlin::ModelDataSet(&owner);
    records->setName("Records");
    records->setModel(&FModel);
    records->open();
    return *records;
}

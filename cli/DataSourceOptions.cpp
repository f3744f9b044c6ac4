#include "cli/DataSourceOptions.h"

#include "app/TDataModulePrint.h"
#include "cli/CliCommand.h"
#include "engine/TksReport.h"
#include "model/TksDBDataSet.h"
#include "platform/Component.h"
#include "platform/DataSet.h"

#include <memory>

namespace vexlin::cli {
namespace {

// Names the dataset, opens it and hands it to owner; nothing is left in owner on failure.
DataSet &openInto(std::unique_ptr<DataSet> dataSet, const std::string &name, Component &owner)
{
    dataSet->setName(name);
    dataSet->open();
    dataSet->first();
    DataSet &result = *dataSet;
    dataSet->setOwner(&owner);
    dataSet.release();
    return result;
}

} // namespace

DataSourceBinding parseDataSourceBinding(const QString &text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString name = equals > 0 ? text.left(equals).trimmed() : QString();
    if (name.isEmpty() || equals == text.size() - 1)
        throw UsageError(QStringLiteral("-d %1: expected NAME=SOURCE").arg(text));
    return DataSourceBinding {name.toStdString(), parseDataSource(text.mid(equals + 1))};
}

bool DataSourceOptions::take(const QStringList &arguments, qsizetype &index)
{
    if (arguments.at(index) != QLatin1String("-d"))
        return false;
    if (index + 1 >= arguments.size())
        throw UsageError(QStringLiteral("-d needs NAME=SOURCE"));
    m_bindings.push_back(parseDataSourceBinding(arguments.at(++index)));
    return true;
}

TksReport &DataSourceOptions::createReport(Component &owner) const
{
    if (!isEmpty())
        return *new TksReport(&owner);
    auto *testModule = new TDataModulePrint(&owner);
    testModule->ksDBDataSet1->First();
    return *testModule->ksReportMain;
}

void DataSourceOptions::openDataSets(Component &owner) const
{
    for (const DataSourceBinding &binding : m_bindings)
        openInto(createDataSet(binding.spec), binding.name, owner);
}

void DataSourceOptions::openReportDataSets(Component &owner) const
{
    for (const DataSourceBinding &binding : m_bindings) {
        auto adaptor = std::make_unique<TksDBDataSet>();
        adaptor->setName(binding.name);
        // The platform dataset belongs to its adaptor, so the one name serves the band that
        // walks the records and the memos inside it.
        DataSet &records = openInto(createDataSet(binding.spec), binding.name, *adaptor);
        adaptor->SetDataSet(&records);
        adaptor->setOwner(&owner);
        adaptor.release();
    }
}

} // namespace vexlin::cli

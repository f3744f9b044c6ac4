/*
 * Collects the -d options of a command line and turns them into open datasets owned by a
 * component. take only parses and stores each binding; no source is opened until openDataSets
 * walks the stored list. createReport looks at the same list, so the options must all be taken
 * before it is called.
 */
#include "cli/DataSourceOptions.h"

#include "app/TDataModulePrint.h"
#include "cli/CliCommand.h"
#include "cli/CommandLineDataSet.h"
#include "engine/TksReport.h"
#include "platform/Component.h"

#include <memory>

namespace vexlin::cli {

DataSourceBinding parseDataSourceBinding(const QString &text)
{
    // Splitting at the first "=" keeps those inside the source: "A=sqlite:f.db?query=SELECT 1"
    // gives the name A and the source "sqlite:f.db?query=SELECT 1".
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
    for (const DataSourceBinding &binding : m_bindings) {
        auto dataSet =
            std::make_unique<CommandLineDataSet>(createDataSet(binding.dataSource), binding.name);
        // Opening comes before setOwner, so when it throws, the unique_ptr still destroys the
        // dataset and owner never sees it.
        dataSet->records().open();
        dataSet->records().first();
        static_cast<TksDBDataSet *>(dataSet.get())->setOwner(&owner);
        dataSet.release();
    }
}

} // namespace vexlin::cli

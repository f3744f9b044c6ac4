#pragma once

#include "cli/DataSourceSpec.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class TksReport;

namespace vexlin {
class Component;
} // namespace vexlin

namespace vexlin::cli {

// One -d NAME=SOURCE of the command line.
struct DataSourceBinding
{
    std::string name;
    DataSourceSpec dataSource;
};

// The -d NAME=SOURCE options of every command that reads report data (eval, render, print,
// preview), and the datasets they stand for. Without any -d the commands read the test
// application's 31 records, as its own reports do.
class DataSourceOptions
{
public:
    // When arguments[index] is "-d", takes it with its value, leaves index on the value and
    // returns true; false for any other argument. Raises UsageError when the value is missing or
    // malformed.
    bool take(const QStringList &arguments, qsizetype &index);

    bool isEmpty() const { return m_bindings.empty(); }

    const std::vector<DataSourceBinding> &bindings() const { return m_bindings; }

    // The report a command works with, made in owner: without -d the test application's report
    // (its data module is made in owner, and its ksDBDataSet1 walks the test records); otherwise
    // a new report whose owner holds the datasets.
    TksReport &createReport(Component &owner) const;

    // Each source as a dataset named NAME, a component of owner, opened on its first record
    // (CommandLineDataSet): the name a band's dataset gives, and the one expressions use in
    // NAME.FIELD or COUNT(NAME). Raises when a source cannot be opened; nothing of a source that
    // failed stays in owner.
    void openDataSets(Component &owner) const;

private:
    std::vector<DataSourceBinding> m_bindings;
};

// Reads "NAME=SOURCE"; raises UsageError when malformed.
DataSourceBinding parseDataSourceBinding(const QString &text);

} // namespace vexlin::cli

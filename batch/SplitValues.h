#pragma once

#include <QString>

#include <vector>

class TksReport;

namespace vexlin {
class DataSet;
} // namespace vexlin

namespace vexlin::batch {

// The records a burst cuts into documents: the platform dataset behind the report's master data
// band (its dataset by name, or the report's own dataset for a master band that names none).
// Raises vexlin::Exception saying what is missing when the report has no such band or dataset,
// or when the dataset is forward-only (it holds no records to cut).
vexlin::DataSet &masterDataSet(TksReport &report);

// The text of expression (the report language, with or without one pair of brackets) at every
// record of master, in record order, evaluated as a report evaluates its memos: names of fields,
// variables and functions. The dataset is on its first record afterwards. Raises the report
// language's error for an expression that cannot be evaluated.
std::vector<QString> splitValues(TksReport &report, vexlin::DataSet &master,
                                 const QString &expression);

} // namespace vexlin::batch

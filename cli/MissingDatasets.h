#pragma once

#include <string>
#include <vector>

class TksReport;

namespace vexlin::cli {

// The bands of a loaded template that name a dataset the report cannot find, one message each:
// such a band prints no rows, which on the command line usually means a -d was left out. Texts
// that are no single name (record counts, cross lists, dotted dialog-page names) are not judged.
std::vector<std::string> missingBandDatasets(TksReport &report);

} // namespace vexlin::cli

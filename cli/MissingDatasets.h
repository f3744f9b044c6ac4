#pragma once

#include <string>
#include <vector>

class TksReport;

namespace vexlin::cli {

// The bands of a loaded template that name a dataset the report cannot find, one message each:
// such a band prints no rows, which on the command line usually means a -d was left out. Texts
// that are no single name (record counts, cross lists, dotted dialog-page names) are not judged.
std::vector<std::string> missingBandDatasets(TksReport &report);

// The -d names (as given) that nothing of the loaded template names, one message each: no band's
// dataset, memo, script, condition or variable holds the name as a word (in any case), so the
// source is read for nothing, which usually means a misspelt -d or the wrong template.
std::vector<std::string> unusedSources(TksReport &report, const std::vector<std::string> &names);

} // namespace vexlin::cli

#pragma once

#include <string>
#include <vector>

class TksEMFPages;

namespace vexlin::cli {

// The texts of prepared pages that no installed font can draw (they would print as empty
// boxes), one message per font and script, naming the first memo that printed them and up to a
// few of the characters. Only characters outside ASCII are looked at, each once per font, so a
// long report costs one pass over its texts.
std::vector<std::string> missingGlyphWarnings(TksEMFPages &pages);

} // namespace vexlin::cli

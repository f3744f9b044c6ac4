#pragma once

#include "model/data/TksValues.h"

#include <array>
#include <string>

// The display names of the special variables by number ("Page#", "Expression", "Date", ...), as
// the lists of report variables show them. The fixed names they evaluate are SpecialValueName.
const std::array<std::string, kSpecialValueCount> &ksSpecialVarNames();

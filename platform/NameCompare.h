#pragma once

#include <string>
#include <string_view>

namespace vexlin {

// The one rule for "the same name" in the whole system: components, fields, pages, objects, page
// and view classes, report variables, script variables and datasets. Two names are the same when
// they are equal after Unicode case folding, so "Ärger" and "ärger" are one name everywhere;
// names that are not valid UTF-8 fold only their ASCII letters.
bool sameName(std::string_view left, std::string_view right);

// The key a name is filed under in a lookup table: sameName(a, b) exactly when
// nameKey(a) == nameKey(b).
std::string nameKey(std::string_view name);

} // namespace vexlin

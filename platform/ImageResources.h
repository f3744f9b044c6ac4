#pragma once

#include <QImage>

#include <optional>
#include <string_view>

namespace vexlin {

// The program's image resources: pictures compiled into the program under ":/images/", looked
// up by their name without extension and without regard to case. nullopt when the program
// carries no image of that name.
std::optional<QImage> loadImageResource(std::string_view name);

} // namespace vexlin

#pragma once

namespace vexlin::cli {

// Whether windows are seen: false on the offscreen and minimal platforms, and then the reason
// has been written to standard error: noDisplay when there is none, drawsNowhere (with "%s" for
// the platform's name) when the platform asked for draws where no one looks.
bool requireDisplay(const char *noDisplay, const char *drawsNowhere);

} // namespace vexlin::cli

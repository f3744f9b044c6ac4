#pragma once

#include <QTemporaryDir>

#include <memory>

namespace vexlin::cli {

// Headless runs (servers, containers, CI) often have no session runtime folder; Qt would make one
// itself under a name anyone can predict and warn about it on standard error, where only the
// tool's own messages belong. Without XDG_RUNTIME_DIR this makes a private folder of a unique
// name (mode 0700, made by this process, so no other user can have made it first), points
// XDG_RUNTIME_DIR at it and hands it back; the folder goes when the object does. With the
// variable set, or when no folder can be made, it changes nothing and gives nullptr.
std::unique_ptr<QTemporaryDir> makePrivateRuntimeFolder();

} // namespace vexlin::cli

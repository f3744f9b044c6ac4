#include "cli/RuntimeFolder.h"

#include <QDir>
#include <QFile>

namespace vexlin::cli {

std::unique_ptr<QTemporaryDir> makePrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    // QTemporaryDir creates the folder atomically with a random name and owner-only access.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                  + QStringLiteral("/vexlin-runtime-XXXXXX"));
    if (!folder->isValid())
        return nullptr;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}

} // namespace vexlin::cli

#pragma once

#include <QString>

namespace TksOutputFiles {

// Whether a write may replace an existing file that is write-protected.
enum class TksReplaceReadOnly : unsigned char { Refuse, Force };

// Where the bytes written under a name really go. A symbolic link is followed to the file it
// names, which is the one replaced (the link stays a link); a device or FIFO is written into in
// place, since it cannot be replaced; a write-protected file is refused unless forced.
struct TksOutputTarget
{
    QString Path; // the name with every link followed
    bool InPlace = false; // a device, FIFO or socket: written into, not replaced
    bool Exists = false;
};

// Raises the output error naming fileName when the name is a folder, a link cycle, or a
// write-protected file that may not be replaced.
TksOutputTarget ResolveOutputTarget(const QString &fileName, TksReplaceReadOnly replace);

} // namespace TksOutputFiles

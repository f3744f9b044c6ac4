#pragma once

#include <QString>

#include <vector>

namespace vexlin::batch {

// The longest file stem a document's value becomes, in UTF-8 bytes: file systems allow 255 per
// name, and an extension, a clash suffix and the staging prefix must still fit.
inline constexpr int kMaxFileStemBytes = 120;

// A document's value as one component of a file name: it cannot climb out of its folder or split
// into folders (no separators, no "." or ".." of its own, no leading dot or dash), holds no
// control characters nor the characters other systems' file names refuse (each becomes "_"), is
// at most kMaxFileStemBytes long (a cut value ends in a hash of the whole, so two long values
// stay apart), and is never empty (the empty value is "_empty_").
QString safeFileStem(const QString &value);

// The file stems of the documents' values in document order: each safe, and no two alike even
// without regard to case (a case-insensitive file system would make them one file). A stem taken
// already gets "~2", "~3", ...: the first document keeps the plain name, so the names depend
// only on the values and their order.
std::vector<QString> uniqueFileStems(const std::vector<QString> &values);

} // namespace vexlin::batch

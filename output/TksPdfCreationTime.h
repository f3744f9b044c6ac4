#pragma once

#include <cstdint>

class QIODevice;

namespace TksPageOutput {

// Rewrites the creation date of the PDF document on device in place with secondsSince1970
// (UTC), the same number of bytes, so nothing else of the document moves. The PDF painter always
// writes the present; a document that must come out byte for byte the same whenever it is
// written gets its date fixed this way. Nothing happens for a device that cannot be read back
// and rewritten, or a document without a creation date.
void StampPdfCreationTime(QIODevice &device, std::int64_t secondsSince1970);

} // namespace TksPageOutput

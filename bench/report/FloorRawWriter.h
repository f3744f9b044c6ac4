#pragma once

#include <QString>

// The bound for a writer of its own: the same pages written straight as a minimal PDF file, one
// text operator per text at its place, the font embedded (a subset of its ASCII glyphs), each
// page's content deflated, pages formatted and deflated on `threads` threads and written in
// order. No engine, no prepared pages, no views.
namespace FloorRawWriter {

// Writes the list of n records to fileName; answers the number of pages.
int Write(const QString &fileName, int n, int threads);

} // namespace FloorRawWriter

#pragma once

#include <QString>

// A bound for a writer that goes through Qt's PDF engine: the same pages on QPdfWriter, each
// page's texts as one glyph run per font, glyphs and advances looked up once in QRawFont. No
// shaping, no engine, no prepared pages: what any engine drawing through QPainter cannot beat.
namespace FloorGlyphWriter {

// Writes the list of n records to fileName; answers the number of pages.
int Write(const QString &fileName, int n);

} // namespace FloorGlyphWriter

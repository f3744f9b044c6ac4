#pragma once

#include <QString>

// The floor as a user of Qt would draw the list: each text with QPainter::drawText into its
// box on QPdfWriter, shaping every string and giving each a text object of its own. No bound at
// all: the engine's own writer is faster.
namespace FloorTextWriter {

// Writes the list of n records to fileName; answers the number of pages.
int Write(const QString &fileName, int n);

} // namespace FloorTextWriter

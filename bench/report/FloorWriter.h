#pragma once

#include <QString>

// The lower bound for writing the benchmark report as PDF: the same texts at the same places,
// drawn straight with QPainter on QPdfWriter, with no engine, no template and no prepared pages.
namespace FloorWriter {

// Writes the list of n records to fileName; answers the number of pages.
int Write(const QString &fileName, int n);

} // namespace FloorWriter

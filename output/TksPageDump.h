#pragma once

#include <QString>

#include <vector>

class QIODevice;
class TksEMFPages;

// The prepared pages as one JSON object, for scripts and tests to read what a report printed:
//   {"pages":[{"width":W,"height":H,"views":[{"class":"TksMemoView","name":"Memo1",
//     "x":X,"y":Y,"dx":DX,"dy":DY,"text":["line",...]}, ...]}, ...]}
// Every view of every page given, in stored order; page size and view geometry in report pixels
// as stored; "text" holds the printed lines of a memo and is absent for other views. Pages are
// read one at a time, so the dump of a large report needs no more memory than one page.
namespace TksPageDump {

// The pages with these 0-based indices, in the order given, followed by a newline. A failed write
// raises the output error naming destination (the file, or "standard output").
void Write(TksEMFPages &pages, const std::vector<int> &indices, QIODevice &device,
           const QString &destination = QStringLiteral("the dump"));

} // namespace TksPageDump

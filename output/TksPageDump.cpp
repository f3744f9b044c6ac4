/*
 * Writes the chosen pages as one JSON object, each page with its size and an array of its views.
 * Write builds the text of a page in a string, to which AppendView adds one object per view, and
 * Flush then sends the string to the device and empties it. The pieces are joined by hand, so each
 * level keeps its own flag for placing commas.
 */
#include "output/TksPageDump.h"

#include "model/views/TksMemoView.h"
#include "model/views/TksView.h"
#include "model/views/TksWrappedLine.h"
#include "output/TksEMFPages.h"
#include "output/TksStagedFiles.h"
#include "platform/Exception.h"

#include <QIODevice>

#include <string>

namespace {

// Appends text as a JSON string. The text is UTF-8 and stays so; control characters and the
// two characters JSON reserves are escaped, and bytes that are not UTF-8 become U+FFFD, so the
// dump is valid JSON whatever a view printed.
void AppendString(std::string &out, const std::string &text)
{
    out += '"';
    const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QByteArray utf8 = decoded.toUtf8();
    for (const char byte : utf8) {
        // Where char is signed, the bytes of a non-ASCII character would be negative and pass the
        // test for control characters below.
        const unsigned char c = static_cast<unsigned char>(byte);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += byte;
            }
        }
    }
    out += '"';
}

// The key goes out unescaped, so it must hold no quote, backslash or control character.
void AppendNumber(std::string &out, const char *key, long long value)
{
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
}

void AppendView(std::string &out, TksView &view)
{
    out += "{\"class\":";
    AppendString(out, view.ClassName());
    out += ",\"name\":";
    AppendString(out, view.Name());
    out += ',';
    AppendNumber(out, "x", view.FPixelLeft);
    out += ',';
    AppendNumber(out, "y", view.FPixelTop);
    out += ',';
    AppendNumber(out, "dx", view.FPixelWidth);
    out += ',';
    AppendNumber(out, "dy", view.FPixelHeight);
    // Only memo views get a "text" key; one without visible lines still gets an empty array.
    if (dynamic_cast<const TksCustomMemoView *>(&view)) {
        out += ",\"text\":[";
        bool first = true;
        // Split memos keep their lines in the wrapped form; the dump shows what is printed.
        for (const std::string &line : VisibleLines(view.Memo)) {
            if (!first)
                out += ',';
            first = false;
            AppendString(out, line);
        }
        out += ']';
    }
    out += '}';
}

void Flush(std::string &out, QIODevice &device, const QString &destination)
{
    // A short write counts as a failure too, since the JSON would be cut off in the middle.
    if (device.write(out.data(), qint64(out.size())) != qint64(out.size()))
        TksOutputFiles::ThrowCannotWrite(destination, device.errorString());
    out.clear();
}

} // namespace

namespace TksPageDump {

void Write(TksEMFPages &pages, const std::vector<int> &indices, QIODevice &device,
           const QString &destination)
{
    // The opening waits in the string and leaves with the first page. An empty index list dumps no
    // pages: the result is {"pages":[]} and a line feed.
    std::string out = "{\"pages\":[";
    bool firstPage = true;
    for (int index : indices) {
        const TksPreparedPage &page = pages.Entries(index);
        if (!firstPage)
            out += ',';
        firstPage = false;
        out += '{';
        AppendNumber(out, "width", page.PrinterInfo.ScrPageWidth);
        out += ',';
        AppendNumber(out, "height", page.PrinterInfo.ScrPageHeight);
        out += ",\"views\":[";
        // Starts anew for each page, or the first view of the second page would follow a stray
        // comma.
        bool firstView = true;
        pages.ExportPage(index, [&](TksView &view) {
            if (!firstView)
                out += ',';
            firstView = false;
            AppendView(out, view);
        });
        out += "]}";
        // Sending page by page keeps the text of only one page in memory, however long the report
        // is.
        Flush(out, device, destination);
    }
    out += "]}\n";
    Flush(out, device, destination);
}

} // namespace TksPageDump

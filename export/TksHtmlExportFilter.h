#pragma once

#include "output/TksExportFilter.h"

#include <QByteArray>

class TksCustomMemoView;

// One self-contained HTML file that looks like the printed pages: each page a white sheet of
// its paper's size holding its views at their places, memos as boxes with their fill and frames
// and each printed line at its position in the memo's font and colour, lines as borders, views
// that paint only shapes (barcodes) as inline SVG, and pictures drawn as on paper and embedded as
// PNG data URLs. Nothing is loaded from elsewhere.
// The file is well-formed XML as well, so that tools can read it back.
class TksHtmlExportFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TksHtmlExportFilter";

    explicit TksHtmlExportFilter(QIODevice *stream);

    void StartExport() override;
    void FinishExport() override;
    void StartExportPage() override;
    void FinishExportPage() override;
    void ViewStarted(int X, int Y, TksView &View) override;
    void ViewTextLine(int X, int Y, const std::string &Text, TksView &View) override;
    void ViewFinished(int X, int Y, TksView &View) override;

    // Text with the characters HTML gives a meaning (& < > ") written as references.
    static QByteArray Escaped(const std::string &text);

private:
    // A view with a link (an address, or "@N" for page N) goes inside an anchor.
    void OpenLink(TksView &view);
    void OpenMemo(TksCustomMemoView &memo);
    void WriteBox(TksView &view);
    void WritePicture(TksView &view);
    // A view that paints only shapes, as an inline SVG drawing of the same place.
    void WriteShapes(TksView &view);
    void Flush();

    QByteArray FOut; // what is not written to the target yet
    bool FInMemo = false; // a memo's box is open: its lines go inside it
    bool FInLink = false; // the view's anchor is open
};

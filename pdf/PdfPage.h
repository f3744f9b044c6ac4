#pragma once

#include "pdf/PdfContent.h"
#include "pdf/PdfPageResources.h"

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <string>
#include <vector>

namespace vexlin {

class PdfDeflater;

// A link area of a page: to a place in the document (a page and a position on it) or to a URI.
// Areas and positions are points from the page's top-left corner, y downwards.
struct PdfLink
{
    QRectF areaPt;
    std::string uri; // UTF-8; a link to a place when empty
    int targetPage = -1; // 0-based index of the page the link goes to
    double targetTopPt = 0; // the position shown at the top of the window, from the page's top
};

// One finished page as the document takes it: its size, its content stream (deflated), what
// the stream names, and its links. Made on any thread; the document adds pages in order.
struct PdfPage
{
    QSizeF sizePt;
    std::string content; // a zlib stream
    PdfPageResources resources;
    std::vector<PdfLink> links;
};

// Builds one page: the content stream to draw into, the links to add, then the finished page.
class PdfPageBuilder
{
public:
    PdfPageBuilder(QSizeF sizePt, double dotsPerInch);
    PdfPageBuilder(const PdfPageBuilder &) = delete;
    PdfPageBuilder &operator=(const PdfPageBuilder &) = delete;

    QSizeF sizePt() const { return m_page.sizePt; }

    PdfContent &content() { return *m_content; }

    PdfPageResources &resources() { return m_page.resources; }

    void addLink(PdfLink link) { m_page.links.push_back(std::move(link)); }

    // The page with its content deflated; the builder is spent.
    PdfPage finish(PdfDeflater &deflater);

private:
    PdfPage m_page;
    std::unique_ptr<PdfContent> m_content; // draws into m_page.resources
};

} // namespace vexlin

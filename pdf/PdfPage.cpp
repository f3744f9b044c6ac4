/*
 * Pairs a page with the content stream drawn for it; finish deflates the stream and moves the page
 * out, so it can be called only once.
 */
#include "pdf/PdfPage.h"

#include "pdf/PdfDeflater.h"

namespace vexlin {

PdfPageBuilder::PdfPageBuilder(QSizeF sizePt, double dotsPerInch)
{
    m_page.sizePt = sizePt;
    m_content = std::make_unique<PdfContent>(m_page.resources, sizePt, dotsPerInch);
}

PdfPage PdfPageBuilder::finish(PdfDeflater &deflater)
{
    deflater.compress(m_content->bytes(), m_page.content);
    m_content.reset();
    return std::move(m_page);
}

} // namespace vexlin

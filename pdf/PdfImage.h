#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vexlin {

class PdfDeflater;

// An image as a PDF image object holds it: JPEG data passed through untouched, anything else
// as deflated samples, with its transparency as a soft mask of its own. Immutable once made, so
// pages on any thread may share it; the document writes each distinct image once.
class PdfImage
{
public:
    enum class ColorSpace : std::uint8_t { Gray, Rgb, Cmyk };
    enum class Filter : std::uint8_t { Dct, Flate };

    // The JPEG bytes themselves when a viewer can decode them and they decode to the size the
    // picture has (Qt may have turned the image by its orientation tag); nullptr otherwise.
    static std::shared_ptr<const PdfImage> fromJpeg(std::string_view jpeg, QSize decodedSize);
    // The image's samples, deflated; fully transparent pixels stay transparent. Nullptr for an
    // image of no size.
    static std::shared_ptr<const PdfImage> fromImage(const QImage &image, PdfDeflater &deflater);

    int width() const { return m_width; }

    int height() const { return m_height; }

    ColorSpace colorSpace() const { return m_colorSpace; }

    Filter filter() const { return m_filter; }

    bool inverted() const { return m_inverted; } // a CMYK JPEG of Adobe's: /Decode 1 0 ...

    const std::string &data() const { return m_data; }

    const PdfImage *softMask() const { return m_softMask.get(); }

    // A digest of what the document writes for the image: equal images on different pages (a
    // logo on each) become one object.
    std::uint64_t digest() const { return m_digest; }

    bool sameAs(const PdfImage &other) const;

private:
    PdfImage() = default;
    void computeDigest();

    int m_width = 0;
    int m_height = 0;
    ColorSpace m_colorSpace = ColorSpace::Rgb;
    Filter m_filter = Filter::Flate;
    bool m_inverted = false;
    std::string m_data;
    std::unique_ptr<PdfImage> m_softMask;
    std::uint64_t m_digest = 0;
};

} // namespace vexlin

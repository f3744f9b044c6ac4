/*
 * Turns a picture into the data of a PDF image object, either by taking over JPEG bytes or by
 * deflating raw samples. fromJpeg gives nullptr when the bytes can't serve as they are, while
 * fromImage takes an image of any format and splits its transparency off into a gray mask, itself
 * a PdfImage. Both end by hashing the finished data, and sameAs uses that digest as a quick first
 * test before it compares the rest.
 */
#include "pdf/PdfImage.h"

#include "pdf/PdfDeflater.h"
#include "pdf/PdfJpegInfo.h"

#include <QCryptographicHash>

#include <cstring>

namespace vexlin {

namespace {

// Looks at the pixels and not just the format, so an opaque picture in a format with alpha gets no
// mask.
bool HasTransparency(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // One 32-bit layout lets the loop read pixels as QRgb whatever the source format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

// The rows of an image of one byte per sample, without the padding of Qt's scan lines.
std::string Samples(const QImage &image, int bytesPerPixel)
{
    // Qt aligns scan lines to 4 bytes: 5 RGB pixels fill 15 bytes of a 16-byte line, and copying
    // the padding would shift the rows that follow.
    const std::size_t rowBytes = std::size_t(image.width()) * std::size_t(bytesPerPixel);
    std::string samples(rowBytes * std::size_t(image.height()), '\0');
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(samples.data() + rowBytes * std::size_t(y), image.constScanLine(y), rowBytes);
    return samples;
}

} // namespace

std::shared_ptr<const PdfImage> PdfImage::fromJpeg(std::string_view jpeg, QSize decodedSize)
{
    const std::optional<PdfJpegInfo> info = PdfJpegInfo::read(jpeg);
    if (!info || QSize(info->width, info->height) != decodedSize)
        return nullptr;
    std::shared_ptr<PdfImage> image(new PdfImage());
    image->m_width = info->width;
    image->m_height = info->height;
    // PdfJpegInfo::read lets through only 1, 3 or 4 components, so the last branch means 4.
    image->m_colorSpace = info->components == 1
        ? ColorSpace::Gray
        : (info->components == 3 ? ColorSpace::Rgb : ColorSpace::Cmyk);
    image->m_filter = Filter::Dct;
    image->m_inverted = info->components == 4 && info->adobeInverted;
    image->m_data.assign(jpeg);
    image->computeDigest();
    return image;
}

std::shared_ptr<const PdfImage> PdfImage::fromImage(const QImage &source, PdfDeflater &deflater)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return nullptr;
    std::shared_ptr<PdfImage> image(new PdfImage());
    image->m_width = source.width();
    image->m_height = source.height();
    image->m_filter = Filter::Flate;
    if (source.isGrayscale() && !source.hasAlphaChannel()) {
        image->m_colorSpace = ColorSpace::Gray;
        deflater.compress(Samples(source.convertToFormat(QImage::Format_Grayscale8), 1),
                          image->m_data);
    } else {
        image->m_colorSpace = ColorSpace::Rgb;
        deflater.compress(Samples(source.convertToFormat(QImage::Format_RGB888), 3), image->m_data);
    }
    if (HasTransparency(source)) {
        auto mask = std::unique_ptr<PdfImage>(new PdfImage());
        mask->m_width = source.width();
        mask->m_height = source.height();
        mask->m_colorSpace = ColorSpace::Gray;
        mask->m_filter = Filter::Flate;
        deflater.compress(Samples(source.convertToFormat(QImage::Format_Alpha8), 1), mask->m_data);
        mask->computeDigest();
        image->m_softMask = std::move(mask);
    }
    // Must follow the attaching of the mask, because the digest takes in the mask's data as well.
    image->computeDigest();
    return image;
}

bool PdfImage::sameAs(const PdfImage &other) const
{
    // Equal digests alone don't settle it, since size and colour space aren't hashed; the fields
    // and bytes decide.
    if (m_digest != other.m_digest || m_width != other.m_width || m_height != other.m_height
        || m_colorSpace != other.m_colorSpace || m_filter != other.m_filter
        || m_inverted != other.m_inverted || m_data != other.m_data)
        return false;
    // Two images without masks match; one with and one without don't.
    if (!m_softMask || !other.m_softMask)
        return !m_softMask && !other.m_softMask;
    return m_softMask->sameAs(*other.m_softMask);
}

void PdfImage::computeDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(m_data.data(), qsizetype(m_data.size())));
    if (m_softMask)
        hash.addData(
            QByteArrayView(m_softMask->m_data.data(), qsizetype(m_softMask->m_data.size())));
    const QByteArray result = hash.result();
    // Keeps the first 8 of the 20 bytes SHA-1 gives.
    std::memcpy(&m_digest, result.constData(), sizeof m_digest);
}

} // namespace vexlin

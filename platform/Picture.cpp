/*
 * Decodes image bytes into graphics that keep their source bytes, and finds an image's kind from
 * its content or a file extension. Loading runs from the signature test, with Qt's own recognition
 * as fallback, to Graphic::fromData, which does the decoding. Copying a Picture takes the same
 * last step again on the stored bytes.
 */
#include "platform/Picture.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>
#include <strings.h>

namespace vexlin {

namespace {

const char *qtFormat(GraphicKind kind)
{
    switch (kind) {
    case GraphicKind::Bitmap:
        return "BMP";
    case GraphicKind::Icon:
        return "ICO";
    case GraphicKind::Pixmap:
        return "XPM";
    case GraphicKind::Png:
        return "PNG";
    case GraphicKind::Jpeg:
        return "JPEG";
    }
    // Reached just for a value outside the enumerators; the switch handles the named ones.
    return "PNG";
}

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix, int at = 0)
{
    // The length is checked first so the loop cannot index past the end: five bytes at offset 6
    // need at least 11.
    if (bytes.size() < at + qsizetype(prefix.size()))
        return false;
    int i = at;
    for (const unsigned char c : prefix)
        if (static_cast<unsigned char>(bytes[i++]) != c)
            return false;
    return true;
}

// An icon directory: reserved 0, type 1, at least one image.
bool isIconHeader(const QByteArray &bytes)
{
    if (!startsWith(bytes, {0, 0, 1, 0}) || bytes.size() < 6)
        return false;
    // Bytes 4 and 5 hold the image count, low byte first, so 02 00 means two images.
    return (static_cast<unsigned char>(bytes[4]) | (static_cast<unsigned char>(bytes[5]) << 8)) > 0;
}

// XPM text: "/* XPM */" after optional blanks.
bool isPixmapText(const QByteArray &bytes)
{
    // The mark has to lie within the first 64 bytes, leading blanks included.
    QByteArray head = bytes.left(64).trimmed();
    return head.startsWith("/* XPM */") || head.startsWith("/*XPM*/");
}

} // namespace

std::unique_ptr<Graphic> Graphic::fromData(GraphicKind kind, const QByteArray &bytes)
{
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes, qtFormat(kind)) || image.isNull())
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Graphic>(new Graphic(kind, bytes, std::move(image)));
}

std::unique_ptr<Graphic> Graphic::fromImage(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::unique_ptr<Graphic>(new Graphic(GraphicKind::Png, bytes, image));
}

std::string Graphic::extensionOf(GraphicKind kind)
{
    switch (kind) {
    case GraphicKind::Bitmap:
        return "bmp";
    case GraphicKind::Icon:
        return "ico";
    case GraphicKind::Pixmap:
        return "xpm";
    case GraphicKind::Png:
        return "png";
    case GraphicKind::Jpeg:
        return "jpg";
    }
    return "png";
}

std::optional<GraphicKind> Graphic::kindForExtension(std::string_view extension)
{
    // One leading dot is dropped, so ".JPG" and "jpg" both give Jpeg.
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);

    struct Entry
    {
        const char *extension;
        GraphicKind kind;
    };

    static constexpr Entry kExtensions[] = {
        {"bmp", GraphicKind::Bitmap}, {"ico", GraphicKind::Icon},  {"xpm", GraphicKind::Pixmap},
        {"png", GraphicKind::Png},    {"jpg", GraphicKind::Jpeg},  {"jpeg", GraphicKind::Jpeg},
        {"jpe", GraphicKind::Jpeg},   {"jfif", GraphicKind::Jpeg},
    };
    // Equal length is required because strncasecmp compares just the given count: "jp" would
    // otherwise match "jpg".
    for (const Entry &entry : kExtensions)
        if (extension.size() == std::strlen(entry.extension)
            && strncasecmp(extension.data(), entry.extension, extension.size()) == 0)
            return entry.kind;
    return std::nullopt;
}

std::optional<GraphicKind> Graphic::detectKind(const QByteArray &bytes)
{
    // The signatures start with different bytes, so no input can pass two of these tests.
    if (startsWith(bytes, {'B', 'M'}))
        return GraphicKind::Bitmap;
    if (isIconHeader(bytes))
        return GraphicKind::Icon;
    if (isPixmapText(bytes))
        return GraphicKind::Pixmap;
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', 13, 10, 26, 10}))
        return GraphicKind::Png;
    // The two bytes at offsets 4 and 5 are the segment length, which varies and is not compared.
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF, 0xE0})
        && startsWith(bytes, {'J', 'F', 'I', 'F', 0}, 6))
        return GraphicKind::Jpeg;
    return std::nullopt;
}

Picture::Picture(const Picture &other)
{
    *this = other;
}

Picture &Picture::operator=(const Picture &other)
{
    // Without this check, self-assignment would destroy the graphic before its bytes are read.
    if (this == &other)
        return *this;
    m_graphic.reset();
    // Graphic is held by unique_ptr, so the copy gets its own, decoded afresh from the other's
    // bytes.
    if (other.m_graphic)
        m_graphic = Graphic::fromData(other.m_graphic->kind(), other.m_graphic->data());
    return *this;
}

bool Picture::loadDetecting(const QByteArray &bytes)
{
    // The old graphic goes first, so a false result leaves the picture empty.
    m_graphic.reset();
    std::optional<GraphicKind> kind = Graphic::detectKind(bytes);
    if (!kind) {
        // What the signature test leaves out (a JPEG without JFIF marker, say) Qt may still know.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // An unrecognised image gives an empty name. That, or a format without a GraphicKind such
        // as GIF, leaves kind unset and the load fails.
        const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
        if (format == "jpeg" || format == "jpg")
            kind = GraphicKind::Jpeg;
        else if (format == "bmp")
            kind = GraphicKind::Bitmap;
        else if (format == "png")
            kind = GraphicKind::Png;
        else if (format == "ico")
            kind = GraphicKind::Icon;
        else if (format == "xpm")
            kind = GraphicKind::Pixmap;
    }
    if (!kind)
        return false;
    m_graphic = Graphic::fromData(*kind, bytes);
    return m_graphic != nullptr;
}

} // namespace vexlin

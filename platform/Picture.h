#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vexlin {

// The graphic classes pictures can hold.
enum class GraphicKind : std::uint8_t { Bitmap, Icon, Pixmap, Png, Jpeg };

// One decoded image together with the bytes it was read from: writing a picture gives back the
// very bytes it was read from, never a re-encoding.
class Graphic
{
public:
    // Decodes bytes of the given kind; nullptr when they are not an image of that kind.
    static std::unique_ptr<Graphic> fromData(GraphicKind kind, const QByteArray &bytes);
    // Wraps an image made in code, encoded once as PNG.
    static std::unique_ptr<Graphic> fromImage(const QImage &image);

    GraphicKind kind() const { return m_kind; }

    const QByteArray &data() const { return m_data; }

    const QImage &image() const { return m_image; }

    int width() const { return m_image.width(); }

    int height() const { return m_image.height(); }

    bool isEmpty() const { return m_image.isNull() || m_image.width() == 0; }

    std::string defaultExtension() const { return extensionOf(m_kind); }

    static std::string extensionOf(GraphicKind kind); // "bmp", "ico", "xpm", "png", "jpg"
    // The class registered for a file extension (case-insensitive, "." optional): bmp, ico, xpm,
    // png, jpg, jpeg, jpe, jfif.
    static std::optional<GraphicKind> kindForExtension(std::string_view extension);
    // The class told by the first bytes: "BM"; the icon header; the XPM text; the PNG signature;
    // FF D8 FF E0 with "JFIF" and a byte 0 at offset 6. Nothing else is recognised.
    static std::optional<GraphicKind> detectKind(const QByteArray &bytes);

private:
    Graphic(GraphicKind kind, QByteArray data, QImage image)
        : m_kind(kind)
        , m_data(std::move(data))
        , m_image(std::move(image))
    {
    }

    GraphicKind m_kind;
    QByteArray m_data;
    QImage m_image;
};

// Holds one graphic or none.
class Picture
{
public:
    Picture() = default;
    Picture(const Picture &other);
    Picture &operator=(const Picture &other);

    const Graphic *graphic() const { return m_graphic.get(); }

    bool hasGraphic() const { return m_graphic && !m_graphic->isEmpty(); }

    void setGraphic(std::unique_ptr<Graphic> graphic) { m_graphic = std::move(graphic); }

    void clear() { m_graphic.reset(); }

    // Reads bytes detecting the format from the data (any format Qt reads, the kind taken from
    // the signature, else from what Qt recognised); false and empty when they are no image.
    bool loadDetecting(const QByteArray &bytes);

private:
    std::unique_ptr<Graphic> m_graphic;
};

} // namespace vexlin

#include "pdf/PdfFontRegistry.h"

#include "pdf/PdfFontFace.h"

namespace vexlin {

std::shared_ptr<const PdfFontFace> PdfFontRegistry::faceFor(const QRawFont &font)
{
    if (!font.isValid())
        return nullptr;
    // The header table names the file (its dates and checksum); the names tell the faces of a
    // collection apart.
    const QByteArray head = font.fontTable("head");
    std::string key = (font.familyName() + QLatin1Char('\n') + font.styleName()).toStdString();
    key.push_back('\n');
    key.append(std::to_string(font.weight()) + ':' + std::to_string(int(font.style())));
    key.append(head.constData(), std::size_t(head.size()));
    std::lock_guard lock(m_mutex);
    auto found = m_faces.find(key);
    if (found == m_faces.end())
        found = m_faces.emplace(std::move(key), PdfFontFace::fromRawFont(font)).first;
    return found->second;
}

} // namespace vexlin

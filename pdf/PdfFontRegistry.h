#pragma once

#include <QRawFont>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vexlin {

class PdfFontFace;

// The faces of one document, one per font file whatever the size it is drawn at or the thread
// that draws it: every page names the same face object, so the document embeds each face once.
// Safe to call from any thread.
class PdfFontRegistry
{
public:
    // Nullptr for a font without outlines a PDF file can embed.
    std::shared_ptr<const PdfFontFace> faceFor(const QRawFont &font);

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const PdfFontFace>> m_faces;
};

} // namespace vexlin

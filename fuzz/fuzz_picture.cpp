// Loads a picture from outside bytes the three ways the engine meets them: a database blob
// (optionally led by its extension), data told apart by its signature, and a picture view's
// record. None may crash, over-read or allocate what a corrupt length asks for.
#include "fuzz/FuzzSupport.h"
#include "model/TksGlobals.h"
#include "model/views/TksPictureView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/Picture.h"
#include "platform/TksRecordingCanvas.h"

#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    // Keep a decoder from spending the run on one giant image.
    QImageReader::setAllocationLimit(64);
    const QByteArray bytes = vexlin::fuzz::InputBytes(data, size);
    ksDocumentMode = 1;

    (void)vexlin::Graphic::detectKind(bytes);
    TksPictureView blobView(nullptr);
    blobView.FPixelWidth = 50;
    blobView.FPixelHeight = 40;
    blobView.LoadFromBlob(bytes);
    TksRecordingCanvas canvas;
    blobView.Draw(canvas);

    if (size < 1)
        return 0;
    ksVersion = 21 + data[0] % 11;
    TksPictureView recordView(nullptr);
    recordView.StreamMode = 1;
    vexlin::MemoryStream stream(bytes.mid(1));
    try {
        recordView.LoadFromStream(stream);
        recordView.Draw(canvas);
        ksVersion = 31;
        vexlin::MemoryStream out;
        recordView.SaveToStream(out);
    } catch (const vexlin::Exception &) {
    }
    return 0;
}

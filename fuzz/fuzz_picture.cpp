// Loads a picture from outside bytes the three ways the engine meets them: a database blob
// (optionally led by its extension), data told apart by its signature, and a picture view's
// record. None may crash, over-read or allocate what a corrupt length asks for.
#include "engine/TksGlobals.h"
#include "engine/TksReportCore.h"
#include "model/TksPictureView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/Picture.h"
#include "platform/TksRecordingCanvas.h"

#include <QGuiApplication>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Environment
{
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        core = std::make_unique<TksReportCore>();
        // Keep a decoder from spending the run on one giant image.
        QImageReader::setAllocationLimit(64);
    }

    int argc = 1;
    char name[8] = "fuzzer";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<TksReportCore> core;
};

Environment &Env()
{
    static Environment environment;
    return environment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Env();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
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

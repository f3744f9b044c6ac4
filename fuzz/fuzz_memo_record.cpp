// Reads a memo record from outside bytes, as prepared pages and binary templates hold them, and
// draws the result: neither step may crash, hang or read past the data. The first byte picks
// the format version (21 .. 31), the second whether the record is a prepared one.
#include "fuzz/FuzzSupport.h"
#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/TksRecordingCanvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    if (size < 2)
        return 0;
    ksVersion = 21 + data[0] % 11;
    ksDocumentMode = 1;
    TksMemoView memo(nullptr);
    memo.StreamMode = data[1] & 1;
    vexlin::MemoryStream stream(vexlin::fuzz::InputBytes(data, size, 2));
    try {
        memo.LoadFromStream(stream);
    } catch (const vexlin::Exception &) {
        return 0;
    }
    // Keep the drawn area small: the geometry is outside data too.
    memo.FPixelWidth = memo.FPixelWidth % 2000;
    memo.FPixelHeight = memo.FPixelHeight % 2000;
    TksRecordingCanvas canvas;
    memo.Draw(canvas);
    return 0;
}

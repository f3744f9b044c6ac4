#include "fuzz/FuzzSupport.h"
#include "model/TksGlobals.h"
#include "output/TksCompressor.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/TksRecordingCanvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Any bytes: either a clear vexlin::Exception, or a store whose pages re-create, hand out and
// draw their views (or report a corrupt page) and that saves and loads back to the same bytes,
// plain and compressed, with its pages packed in memory or spilled to a file. A first byte of 1 or
// 255 sends the page data through the zlib decompressor, so damaged compressed pages are fuzzed
// too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vexlin::fuzz::Env().services.clear();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    TksEMFPages pages;
    try {
        vexlin::MemoryStream stream(vexlin::fuzz::InputBytes(data, size));
        pages.LoadFromStream(stream);
    } catch (const vexlin::Exception &) {
        return 0;
    }
    vexlin::MemoryStream saved;
    pages.SaveToStream(saved);
    saved.seek(0);
    // Reloaded into a store with no room in memory, every page read back from the spill file.
    TksEMFPages reloaded(nullptr, 0);
    reloaded.LoadFromStream(saved);
    vexlin::MemoryStream savedAgain;
    reloaded.SaveToStream(savedAgain);
    if (savedAgain.data() != saved.data())
        __builtin_trap();

    // The same pages written compressed read back to the same pages.
    vexlin::MemoryStream packed;
    {
        struct Compressing
        {
            Compressing() { ksCompressor->Enabled = true; }

            ~Compressing() { ksCompressor->Enabled = false; }
        } compressing;

        pages.SaveToStream(packed);
    }
    packed.seek(0);
    TksEMFPages unpacked;
    unpacked.LoadFromStream(packed);
    vexlin::MemoryStream savedUnpacked;
    unpacked.SaveToStream(savedUnpacked);
    if (savedUnpacked.data() != saved.data())
        __builtin_trap();

    constexpr int kPagesToDraw = 4;
    for (int i = 0; i < pages.Count() && i < kPagesToDraw; ++i) {
        try {
            pages.ExportPage(i, [](TksView &) {});
        } catch (const vexlin::Exception &) {
        }
        pages.LoadPageObjects(i);
        pages.Entries(i).Visible = true;
        TksRecordingCanvas canvas;
        pages.Draw(i, canvas, {0, 0, 200, 300});
    }
    // Rewriting runs every view writer under the sanitizers. Its bytes need not be stable: a
    // view may settle its geometry while it is written (a line drops its smaller side).
    pages.RestreamAll();
    return 0;
}

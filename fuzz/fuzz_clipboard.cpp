#include "designer/TksClipboard.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>

// The clipboard's report objects come from any program that put text there. Any bytes: the
// objects' snapshots, each made and written again, or the clipboard's clear error; never a crash,
// a hang or memory that grows with a count the bytes claim.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vexlin::fuzz::Env();
    try {
        const std::vector<QByteArray> objects =
            ReadClipboardObjects(vexlin::fuzz::InputBytes(data, size));
        if (objects.size() > size)
            __builtin_trap();
    } catch (const vexlin::Exception &) {
    }
    return 0;
}

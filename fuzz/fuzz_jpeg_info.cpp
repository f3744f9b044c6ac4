#include "pdf/PdfJpegInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes: a frame the PDF writer may pass through with sizes and components it can state,
// or no frame at all; never a read past the data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto info = vexlin::PdfJpegInfo::read(bytes);
    if (info) {
        const bool components =
            info->components == 1 || info->components == 3 || info->components == 4;
        if (!components || info->width <= 0 || info->height <= 0 || info->width > 65535
            || info->height > 65535)
            __builtin_trap();
    }
    return 0;
}

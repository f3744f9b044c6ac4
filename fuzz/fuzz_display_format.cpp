#include "platform/DateTimeFormat.h"
#include "platform/EditMask.h"
#include "platform/Exception.h"
#include "platform/NumberFormat.h"
#include "platform/Variant.h"
#include "script/TksDisplayFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Format strings, suffixes and masks come from templates. Any bytes: a text or a clear
// vexlin::Exception, never a crash, a hang or a huge allocation. The first eight bytes pick the
// value and the format code; the rest is the format text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string text(reinterpret_cast<const char *>(data + 8), size - 8);
    try {
        (void)vexlin::formatFloat(text, value);
        (void)vexlin::formatDateTime(text, value);
        (void)vexlin::formatMaskText(text, text);
        (void)vexlin::tryTextToDateTime(text);
        (void)vexlin::textToFloat(text);
        std::int32_t code = 0;
        std::memcpy(&code, data, sizeof code);
        std::string formatStr;
        const TksFormatSuffixSplit split = SplitFormatSuffix(text);
        ApplyFormatSuffix(split.suffix, code, formatStr);
        (void)FormatValueText(vexlin::Variant(value), code, formatStr);
        (void)FormatValueText(vexlin::Variant(text), code, formatStr);
    } catch (const vexlin::Exception &) {
    }
    return 0;
}

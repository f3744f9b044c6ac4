#include "output/TksPageList.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Page lists come from users (the print dialog, --pages). Any bytes: a list or the integer
// conversion error, never a crash, a hang, or memory that grows with the numbers written
// ("1-2000000000" is one range).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const TksPageList list = TksPageList::Parse(text);
        if (list.Ranges().size() > size)
            __builtin_trap();
        (void)list.Contains(1);
        (void)list.SelectedIndices(64);
    } catch (const vexlin::Exception &) {
    }
    return 0;
}

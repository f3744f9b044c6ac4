// Reads a dialog control's binary record from outside bytes, as binary templates hold it (the
// view record, then the control's settings), writes it again and draws it: no step may crash,
// hang or read past the data. The first byte picks the control class, the second the format
// version (21 .. 31).
#include "fuzz/FuzzSupport.h"
#include "fuzz/ViewRecordRoundTrip.h"
#include "model/TksGlobals.h"
#include "model/views/TksObjectFactory.h"
#include "platform/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace {

constexpr const char *kClassNames[] = {
    "TVXDataSetControl",  "TksLabelControl",    "TksEditControl",  "TksCheckBoxControl",
    "TksComboBoxControl", "TksDateEditControl", "TksButtonControl"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    if (size < 2)
        return 0;
    const char *className = kClassNames[data[0] % std::size(kClassNames)];
    ksVersion = 21 + data[1] % 11;
    ksDocumentMode = 1;
    std::unique_ptr<TksView> view = CreateObjectOfType(gtAddIn, className, nullptr);
    vexlin::MemoryStream stream(vexlin::fuzz::InputBytes(data, size, 2));
    vexlin::fuzz::ReadDrawAndWrite(*view, stream);
    return 0;
}

// Reads a view record of any kind from outside bytes, as prepared pages and binary templates
// hold them, writes it again and draws it: no step may crash, hang or read past the data. The
// first byte picks the object type code, the second the format version (21 .. 31), the third
// whether the record is a prepared one.
#include "fuzz/FuzzSupport.h"
#include "fuzz/ViewRecordRoundTrip.h"
#include "model/TksGlobals.h"
#include "model/views/TksObjectFactory.h"
#include "platform/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int kTypeCodes[] = {gtMemo, gtPicture, gtBand, gtSubReport, gtLine};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    if (size < 3)
        return 0;
    const int typeCode = kTypeCodes[data[0] % 5];
    ksVersion = 21 + data[1] % 11;
    ksDocumentMode = 1;
    std::unique_ptr<TksView> view = CreateObjectOfType(typeCode, "", nullptr);
    view->StreamMode = data[2] & 1;
    vexlin::MemoryStream stream(vexlin::fuzz::InputBytes(data, size, 3));
    vexlin::fuzz::ReadDrawAndWrite(*view, stream);
    return 0;
}

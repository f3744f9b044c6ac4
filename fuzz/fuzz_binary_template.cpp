// Fuzzes the binary template reader: any bytes end in a loaded report or a load error.
// A loaded report is written back as XML too, so the writer sees whatever the reader accepted.

#include "engine/TksReport.h"
#include "files/TksBinaryTemplate.h"
#include "files/TksXMLTemplate.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::FuzzEnvironment &env = vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    const QByteArray bytes = vexlin::fuzz::InputBytes(data, size);
    TksReport report(nullptr);
    try {
        LoadBinaryTemplateBytes(report, bytes);
        SaveXMLTemplateBytes(report);
    } catch (const vexlin::Exception &) {
        // A load error is the expected answer to most inputs.
    }
    env.services.clear();
    return 0;
}

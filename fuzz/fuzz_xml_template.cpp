// Fuzzes the XML template reader: any bytes end in a loaded report or a load error.
// A loaded report is written back as XML too, so the writer sees whatever the reader accepted.

#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::FuzzEnvironment &env = vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    const QByteArray bytes = vexlin::fuzz::InputBytes(data, size);
    TksReport report(nullptr);
    QByteArray written;
    try {
        LoadXMLTemplateBytes(report, bytes);
        written = SaveXMLTemplateBytes(report);
    } catch (const vexlin::Exception &) {
        // A load error is the expected answer to most inputs.
        env.services.clear();
        return 0;
    }
    // What the writer made of an accepted template reads back and writes the same bytes again.
    TksReport reread(nullptr);
    LoadXMLTemplateBytes(reread, written);
    if (SaveXMLTemplateBytes(reread) != written)
        std::abort();
    env.services.clear();
    return 0;
}

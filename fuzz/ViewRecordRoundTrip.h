#pragma once

#include "model/TksGlobals.h"
#include "model/views/TksView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/TksRecordingCanvas.h"

namespace vexlin::fuzz {

// What every view-record target does with a view: read the record, and when it reads, draw the
// view and write it back as the newest version. A record that fails to read is a clear error,
// which is all the fuzzer asks of it.
inline void ReadDrawAndWrite(TksView &view, vexlin::MemoryStream &stream)
{
    try {
        view.LoadFromStream(stream);
    } catch (const vexlin::Exception &) {
        return;
    }
    // Geometry from outside may be anything: keep the drawing small enough to stay quick.
    view.FScaleX = 0.001;
    view.FScaleY = 0.001;
    TksRecordingCanvas canvas;
    try {
        view.Draw(canvas);
        ksVersion = 31;
        vexlin::MemoryStream out;
        view.SaveToStream(out);
    } catch (const vexlin::Exception &) {
    }
}

} // namespace vexlin::fuzz

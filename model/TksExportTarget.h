#pragma once

#include <string>

class TksView;

// The receiver of views while a prepared report is exported: every view is passed between a
// start and an end call, and a memo passes each output line in between with its position in
// report pixels. The export filter side publishes its target in ksExportTarget while it runs.
class TksExportTarget
{
public:
    virtual ~TksExportTarget() = default;
    virtual void PassViewStart(TksView &view) = 0;
    virtual void PassViewText(int x, int y, const std::string &text, TksView &view) = 0;
    virtual void PassViewEnd(TksView &view) = 0;

    // False when the receiver has no use for a memo's output lines: the memo then hands over
    // the view alone and spares laying its text out.
    virtual bool WantsTextLines() const { return true; }
};

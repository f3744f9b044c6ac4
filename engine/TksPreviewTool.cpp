/*
 * Lends a tool its report through a scope guard, so CanRun already sees it.
 */
#include "engine/TksPreviewTool.h"

void RunPreviewTool(TksPreviewTool &tool, TksReport *report)
{
    struct Forget
    {
        TksPreviewTool &tool;

        ~Forget() { tool.Report = nullptr; }
    } forget {tool};

    tool.Report = report;
    if (tool.CanRun())
        tool.Run();
}

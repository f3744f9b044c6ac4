/*
 * Runs one preview tool against a borrowed report.
 */
#include "engine/TksPreviewTool.h"

#include "platform/ScopeGuard.h"

void RunPreviewTool(TksPreviewTool &tool, TksReport *report)
{
    tool.Report = report;
    // Armed before CanRun, so a refusal or exception there also clears the pointer.
    const vexlin::ScopeGuard forget([&tool] { tool.Report = nullptr; });
    if (tool.CanRun())
        tool.Run();
}

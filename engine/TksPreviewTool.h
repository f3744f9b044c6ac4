#pragma once

#include <memory>
#include <string>
#include <vector>

class TksReport;

// A command that an application adds to the preview's tool menu. It works on the report it is
// given for the time of one run.
class TksPreviewTool
{
public:
    virtual ~TksPreviewTool() = default;

    virtual std::string Caption() const = 0;
    // Names the tool's image: the preview looks for "CT_" + this name.
    virtual std::string ClassName() const = 0;
    virtual bool CanRun() const = 0;
    virtual void Run() = 0;

    TksReport *Report = nullptr; // not owned; set only while the tool runs
};

// The registered tools in registration order; nothing in this program registers one.
using TksPreviewTools = std::vector<std::unique_ptr<TksPreviewTool>>;

// Gives the tool the report, runs it when it can run, and takes the report away again, also
// when the tool raises.
void RunPreviewTool(TksPreviewTool &tool, TksReport *report);

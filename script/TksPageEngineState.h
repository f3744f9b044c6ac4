#pragma once

#include <string>

class TksPage;

// What the report language reads from, and asks of, the page engine for the page being formed:
// the counters and positions behind COLUMN#, CURRENT#, CURY and FREESPACE, and SHOWBAND. The page
// engine implements it and hands it to the name resolver for its run; without one those names
// yield nothing and SHOWBAND does nothing.
class TksPageEngineState
{
public:
    virtual ~TksPageEngineState() = default;

    virtual int ColumnNo(const TksPage &page) const = 0; // FColumnNo, 1-based
    virtual int CurrentNo(const TksPage &page) const = 0; // FCurrentNo
    virtual int CurY(const TksPage &page) const = 0; // top of the next band, pixels
    virtual int CurBottomY(const TksPage &page) const = 0; // lowest y a band may reach, pixels
    // Prints the first band (kinds 0 to 22 in order) whose band view has that name.
    virtual void ShowBandByName(TksPage &page, const std::string &name) = 0;
};

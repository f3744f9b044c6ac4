#pragma once

class TksPageReport;

// The page engine as report pages see it. The engine forms pages itself; a page is handed to
// the OnManualBuild handler instead when the report has one, and that handler may still ask the
// page to be formed (LayOutPage), which a report page passes on to the page engine installed as
// ksPageEngine (one for each preparation pass). Without an engine installed nothing happens.
class TksPageEngine
{
public:
    virtual ~TksPageEngine() = default;

    virtual void LayOutPage(TksPageReport &page) = 0;
};

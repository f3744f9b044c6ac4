#pragma once

class TksPageReport;
class TksView;

// The page engine as report pages see it. The engine forms pages, but report pages are made by
// the model (templates, the class registry, tests), so a page cannot be an engine class: its
// preparation operations stay virtual operations of TksPage, which dialog pages override in the
// model, and TksPageReport forwards them to the page engine installed as ksPageEngine (the
// engine installs one for each preparation pass). The page keeps the template; the engine keeps
// the behaviour and the run-time state. Without an engine installed the operations do nothing.
class TksPageEngine
{
public:
    virtual ~TksPageEngine() = default;

    virtual void StartPreparation(TksPageReport &page) = 0;
    virtual void EndPreparation(TksPageReport &page) = 0;
    virtual void BuildBands(TksPageReport &page) = 0;
    virtual void BindViewFields(TksPageReport &page) = 0;
    virtual void LayOutPage(TksPageReport &page) = 0;
    virtual void NotifyHookViews(TksPageReport &page, TksView &printedView) = 0;
};

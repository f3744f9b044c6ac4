#pragma once

#include "model/TksGlobals.h"

class TksPage;
class TksView;

// Keeps the engine's current page and view for a scope and puts them back afterwards.
class TksCurrentViewScope
{
public:
    TksCurrentViewScope()
        : FSavedPage(ksCurrentPage)
        , FSavedView(ksCurrentView)
    {
    }

    TksCurrentViewScope(TksPage *page, TksView *view)
        : FSavedPage(ksCurrentPage)
        , FSavedView(ksCurrentView)
    {
        ksCurrentPage = page;
        ksCurrentView = view;
    }

    ~TksCurrentViewScope()
    {
        ksCurrentPage = FSavedPage;
        ksCurrentView = FSavedView;
    }

    TksCurrentViewScope(const TksCurrentViewScope &) = delete;
    TksCurrentViewScope &operator=(const TksCurrentViewScope &) = delete;

private:
    TksPage *FSavedPage;
    TksView *FSavedView;
};

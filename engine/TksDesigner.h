#pragma once

#include <memory>
#include <string>

class TksPage;
class TksReport;

// A report designer as the preview needs it to edit prepared pages. No designer is part of this
// program: an application that has one registers it in ksDesigner, which stays null otherwise,
// and only then does the preview offer page editing.
class TksDesigner
{
public:
    virtual ~TksDesigner() = default;

    // A new designer of the same class, belonging to the caller.
    virtual std::unique_ptr<TksDesigner> CreateSameKind() const = 0;
    // Shows the designer modally over Report and Page; true when the user changed something.
    virtual bool ShowModalEditor() = 0;

    std::string Name;
    TksReport *Report = nullptr; // not owned
    TksPage *Page = nullptr; // not owned: the page shown
    bool EditingPreparedPage = false;
};

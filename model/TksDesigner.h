#pragma once

#include "platform/TksFont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TksObject;
class TksPage;
class TksReportDocument;
class TksView;

// The report designer as the model and the preview see it. A program that has a designer
// registers it in ksDesigner (null otherwise); then the model tells it of every change to a
// report object, names are checked for uniqueness, and the preview offers page editing.
class TksDesigner
{
public:
    virtual ~TksDesigner() = default;

    // A new designer of the same class, belonging to the caller.
    virtual std::unique_ptr<TksDesigner> CreateSameKind() const = 0;
    // Shows the designer modally over Report and Page; true when the user changed something.
    virtual bool ShowModalEditor() = 0;

    // Change notification. ObjectChanging comes before a geometry change through the published
    // Left, Top, Width and Height; ObjectChanged after every change of a name, of the pixel
    // geometry and of a property written by name.
    virtual void ObjectChanging(TksObject &object) { }

    virtual void ObjectChanged(TksObject &object) { }

    // Whether SetName refuses a name the current report already holds. A designer turns it off
    // while it reads objects in that it names afterwards (pasting, undoing).
    virtual bool ChecksNames() const { return true; }

    // The dialogs of the design-time menus. The font dialog answers the chosen font, nullopt
    // when cancelled; the format editor gives the chosen display format to every view itself
    // and answers false when cancelled.
    virtual std::optional<TksFont> ChooseFont(const TksFont &initial) { return std::nullopt; }

    virtual bool EditDisplayFormats(const std::vector<TksView *> &views) { return false; }

    std::string Name;
    TksReportDocument *Report = nullptr; // not owned
    TksPage *Page = nullptr; // not owned: the page shown
    bool EditingPreparedPage = false;
};

// Tells the registered designer, if any, that the object changed.
void NotifyDesignerChanged(TksObject &object);
void NotifyDesignerChanging(TksObject &object);

/*
 * Keeps the basic state of a report object and tells a registered designer when it changes. The
 * name and geometry setters store first and notify afterwards, while a write by name raises a hold
 * count around the setter and sends its own notice at the end. Names are checked against the
 * current report only while a designer asks for it. Scripts go to the object's own runner if it
 * has one, otherwise to the shared interpreter.
 */
#include "model/views/TksObject.h"

#include "model/TksDesigner.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksScriptRunner.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "platform/MessageText.h"
#include "platform/UiServices.h"
#include "resources/vx_const_model.h"

TksObject::TksObject(TksPage *owner)
    : FOwnerPage(owner)
{
}

TksObject::~TksObject() = default;

const vexlin::PublishedClass &TksObject::StaticPublishedClass()
{
    // The null parent ends the chain of published classes: the derived classes' tables lead back
    // to this one.
    static const vexlin::PublishedClass info(
        "TksObject", nullptr,
        vexlin::PropertyTable<TksObject>()
            .string(
                "Name", [](const TksObject &o) { return o.Name(); },
                [](TksObject &o, const std::string &name) { o.SetName(name); })
            .boolean(
                "Visible", [](const TksObject &o) { return o.Visible(); },
                [](TksObject &o, std::int64_t on) { o.SetVisible(on != 0); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksObject::publishedClass() const
{
    return StaticPublishedClass();
}

// A refusal is not returned or thrown, so a caller that must know whether the name was taken on
// has to compare Name() afterwards.
void TksObject::SetName(const std::string &name)
{
    if (name == FName)
        return;
    if (NameTakenInCurrentReport(name)) {
        vexlin::uiServices().messageBox(std::string(),
                                        vexlin::formatMessage(vx_const::sobjectexists, {name}),
                                        vexlin::MessageIcon::Critical);
        return;
    }
    FName = name;
    NotifyDesignerChanged(*this);
}

bool TksObject::NameTakenInCurrentReport(const std::string &name) const
{
    // Clearing a name (the first step of MakeUniqueName) clashes with nothing.
    if (name.empty() || !ksDesigner || !ksCurrentReport || !ksDesigner->ChecksNames())
        return false;
    const TksObject *holder = ksCurrentReport->Pages().FindObjectByName(name);
    // A change of case only is no clash with itself.
    return holder && holder != this;
}

// Like the other geometry setters, this notifies even when the value is unchanged, whereas
// SetVisible stores without notifying.
void TksObject::SetPixelLeft(int value)
{
    FPixelLeft = value;
    NotifyDesignerChanged(*this);
}

void TksObject::SetPixelTop(int value)
{
    FPixelTop = value;
    NotifyDesignerChanged(*this);
}

void TksObject::SetPixelWidth(int value)
{
    FPixelWidth = value;
    NotifyDesignerChanged(*this);
}

void TksObject::SetPixelHeight(int value)
{
    FPixelHeight = value;
    NotifyDesignerChanged(*this);
}

// The inner block ends before the notice is sent, so this write's own hold is gone by then. If
// write() throws, the destructor still lowers the count and no notice follows.
void TksObject::writeProperty(const vexlin::PropertyInfo &, const std::function<void()> &write)
{
    {
        struct Hold
        {
            int &holds;

            ~Hold() { --holds; }
        } hold {++FNotificationHolds};

        write();
    }
    if (FUpdateCount == 0)
        NotifyDesignerChanged(*this);
}

void TksObject::SetVisible(bool value)
{
    if (FVisible != value)
        FVisible = value;
}

bool TksObject::ExecuteMethod(const std::string &, const vexlin::Variant &, const vexlin::Variant &,
                              const vexlin::Variant &, vexlin::Variant &)
{
    return false;
}

// Geometry is copied field by field, so those setters send no notices; visibility goes through the
// virtual SetVisible, so an override takes part. Derived classes call this and then copy their own
// fields.
void TksObject::Assign(const TksObject &source)
{
    if (&source == this)
        return;
    FPixelLeft = source.FPixelLeft;
    FPixelTop = source.FPixelTop;
    FPixelWidth = source.FPixelWidth;
    FPixelHeight = source.FPixelHeight;
    Memo = source.Memo;
    Script = source.Script;
    SetVisible(source.Visible());
    FScriptRunner = source.FScriptRunner;
}

void TksObject::RunScript()
{
    // The object's own runner is called even with an empty script and gets the list by reference,
    // so it may change it. The interpreter is called only when there are lines to run.
    if (FScriptRunner) {
        FScriptRunner(*this, Script);
        return;
    }
    if (ksScriptRunner && !Script.empty())
        ksScriptRunner->Execute(Script);
}

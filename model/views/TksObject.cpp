#include "model/views/TksObject.h"

#include "model/TksGlobals.h"
#include "model/TksScriptRunner.h"
#include "model/pages/TksPage.h"

TksObject::TksObject(TksPage *owner)
    : FOwnerPage(owner)
{
}

TksObject::~TksObject() = default;

const vexlin::PublishedClass &TksObject::StaticPublishedClass()
{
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

void TksObject::SetName(const std::string &name)
{
    // No designer is ever attached, so no uniqueness check is made here.
    if (name == FName)
        return;
    FName = name;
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
    if (FScriptRunner) {
        FScriptRunner(*this, Script);
        return;
    }
    if (ksScriptRunner && !Script.empty())
        ksScriptRunner->Execute(Script);
}

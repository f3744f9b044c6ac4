#pragma once

#include "platform/PublishedProperties.h"
#include "platform/StringList.h"

#include <cstdint>
#include <functional>
#include <string>

class TksPage;

namespace vexlin {
class Variant;
}

// Object text and scripts: lists of UTF-8 lines.
using TksMemoStrings = vexlin::StringList;
using TksScriptStrings = vexlin::StringList;

// Option bits of FOptionBits.
inline constexpr std::uint32_t ksOptionDatasetControl = 1; // set by the dataset control only
// Owned elsewhere: a page does not free it on removal, files skip it, the page engine skips it.
inline constexpr std::uint32_t ksOptionNotOwned = 2;

// The base of every report object (pages, views, bands, dialog controls): name, visibility,
// integer geometry in report pixels, template text and script.
class TksObject : public vexlin::PublishedObject
{
public:
    explicit TksObject(TksPage *owner);
    ~TksObject() override;
    TksObject(const TksObject &) = delete;
    TksObject &operator=(const TksObject &) = delete;

    // The class name files and the factory use ("TksMemoView", "TksPageReport", ...).
    std::string ClassName() const { return publishedClass().className(); }

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const std::string &Name() const { return FName; }

    // Stores the name; an equal name (exact comparison) does nothing. While a designer checks
    // names, a name that another object of ksCurrentReport already has (names compare without
    // regard to case) is refused with the error box "An object named "%s" already exists" and
    // the name stays; without a designer no check is made.
    virtual void SetName(const std::string &name);

    bool Visible() const { return FVisible; }

    virtual void SetVisible(bool value);

    // Called on every object once a whole report has been read.
    virtual void FinishLoading() { }

    // Called by the factory right after construction.
    virtual void ObjectCreated() { }

    // Lets a script call a named method; false when the object has none of that name.
    virtual bool ExecuteMethod(const std::string &methodName, const vexlin::Variant &p1,
                               const vexlin::Variant &p2, const vexlin::Variant &p3,
                               vexlin::Variant &result);

    virtual int GetPixelLeft() const { return FPixelLeft; }

    virtual int GetPixelTop() const { return FPixelTop; }

    virtual int GetPixelWidth() const { return FPixelWidth; }

    virtual int GetPixelHeight() const { return FPixelHeight; }

    // Each stores the field, then tells a registered designer.
    virtual void SetPixelLeft(int value);
    virtual void SetPixelTop(int value);
    virtual void SetPixelWidth(int value);
    virtual void SetPixelHeight(int value);

    // A property written by name: a registered designer hears of it once, after the write and
    // unless an update is open.
    void writeProperty(const vexlin::PropertyInfo &property,
                       const std::function<void()> &write) override;

    // While above 0, the designer is not told of changes (a write by name in progress).
    int NotificationHolds() const { return FNotificationHolds; }

    // The text of Memo, lines joined with line breaks; SetText replaces the lines.
    virtual std::string GetText() const { return vexlin::joinLines(Memo); }

    virtual void SetText(const std::string &value) { Memo = vexlin::splitLines(value); }

    // Runs Script through FScriptRunner when set, else through the report interpreter.
    virtual void RunScript();

    void BeginUpdate() { ++FUpdateCount; }

    void EndUpdate()
    {
        if (FUpdateCount > 0)
            --FUpdateCount;
    }

    // Copies geometry, Memo, Script, Visible and FScriptRunner; not the name.
    virtual void Assign(const TksObject &source);

    TksPage *OwnerPage() const { return FOwnerPage; }

    const std::string &BaseName() const { return FBaseName; }

    bool IsNotOwned() const { return (FOptionBits & ksOptionNotOwned) != 0; }

    TksMemoStrings Memo; // design-time text (memo: text with expressions; picture: data field)
    TksScriptStrings Script; // run before the object is printed; compiled in place by the engine

    int FUpdateCount = 0;
    std::uint32_t FOptionBits = 0; // ksOption... bits
    std::string FBaseName = "VXObj"; // stem of generated names
    TksPage *FOwnerPage = nullptr; // not owned: the page whose object list holds this object
    std::function<void(TksObject &, TksScriptStrings &)> FScriptRunner;
    std::int32_t FPixelLeft = 0;
    std::int32_t FPixelTop = 0;
    std::int32_t FPixelWidth = 0;
    std::int32_t FPixelHeight = 0;

private:
    bool NameTakenInCurrentReport(const std::string &name) const;

    std::string FName;
    bool FVisible = true;
    int FNotificationHolds = 0;
};

// BeginUpdate for its lifetime, EndUpdate when it ends, also when an error leaves the scope.
class TksUpdateScope
{
public:
    explicit TksUpdateScope(TksObject &object)
        : FObject(object)
    {
        FObject.BeginUpdate();
    }

    ~TksUpdateScope() { FObject.EndUpdate(); }

    TksUpdateScope(const TksUpdateScope &) = delete;
    TksUpdateScope &operator=(const TksUpdateScope &) = delete;

private:
    TksObject &FObject;
};

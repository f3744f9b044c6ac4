#pragma once

#include "platform/Exception.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TksPage;
class TksView;

// A class asked for by name that is not registered.
class EClassNotFound : public vexlin::Exception
{
public:
    using vexlin::Exception::Exception;
};

// A registered add-in view class (type code 10), created by class name.
struct TksAddInObjectInfo
{
    std::string ClassName;
    std::function<std::unique_ptr<TksView>(TksPage *owner)> Create;
    std::string Description; // designer only
};

// The classes the engine creates by name: page classes (registered at start-up) and the add-in
// view table of 32 entries. One instance lives in the report core (ksClassRegistry).
class TksClassRegistry
{
public:
    static constexpr int ksMaxAddInObjects = 32;
    using PageFactory = std::function<std::unique_ptr<TksPage>()>;

    void RegisterPageClass(std::string className, PageFactory factory);
    // Case-insensitive; nullptr when the class is not registered.
    const PageFactory *FindPageClass(std::string_view className) const;

    // False when the table is full.
    bool RegisterAddIn(TksAddInObjectInfo info);

    int AddInCount() const { return FAddInCount; }

    const TksAddInObjectInfo &AddIn(int index) const { return FAddIns.at(std::size_t(index)); }

    // The first of the used entries whose class name matches without regard to case.
    const TksAddInObjectInfo *FindAddIn(std::string_view className) const;

private:
    std::vector<std::pair<std::string, PageFactory>> FPageClasses;
    std::array<TksAddInObjectInfo, ksMaxAddInObjects> FAddIns;
    int FAddInCount = 0;
};

// Registers the page classes TksPageReport and TksPageDialog: the report core's first start-up
// step.
void RegisterStandardPageClasses(TksClassRegistry &registry);

// Enters the add-in views the engine itself writes into prepared pages (the page watermark
// TksWatermarkView, the outline mark TksOutlineView), so that every program reads them back:
// the report core's next step.
void RegisterStandardAddIns(TksClassRegistry &registry);

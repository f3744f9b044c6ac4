/*
 * Page classes and add-in views are kept in registration order and looked up by a linear scan that
 * ignores case.
 */
#include "model/TksClassRegistry.h"

#include "model/pages/TksPage.h"
#include "model/views/TksView.h"
#include "platform/NameCompare.h"

namespace {

bool SameText(std::string_view a, std::string_view b)
{
    return vexlin::sameName(a, b);
}

} // namespace

void TksClassRegistry::RegisterPageClass(std::string className, PageFactory factory)
{
    for (auto &entry : FPageClasses)
        if (SameText(entry.first, className)) {
            entry.second = std::move(factory);
            return;
        }
    // Appending may reallocate the vector, so a pointer from an earlier FindPageClass must not be
    // kept across the registration of a new name.
    FPageClasses.emplace_back(std::move(className), std::move(factory));
}

const TksClassRegistry::PageFactory *
TksClassRegistry::FindPageClass(std::string_view className) const
{
    for (const auto &entry : FPageClasses)
        if (SameText(entry.first, className))
            return &entry.second;
    return nullptr;
}

bool TksClassRegistry::RegisterAddIn(TksAddInObjectInfo info)
{
    if (FAddInCount >= ksMaxAddInObjects)
        return false;
    // A repeated class name is not merged as page classes are: it uses up another slot, and
    // FindAddIn still returns the earlier entry.
    FAddIns[std::size_t(FAddInCount++)] = std::move(info);
    return true;
}

const TksAddInObjectInfo *TksClassRegistry::FindAddIn(std::string_view className) const
{
    for (int i = 0; i < FAddInCount; ++i)
        if (SameText(FAddIns[std::size_t(i)].ClassName, className))
            return &FAddIns[std::size_t(i)];
    return nullptr;
}

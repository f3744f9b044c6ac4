/*
 * Owns the report's pages in one ordered list and finds them by address, position or name. Add
 * builds a page, gives it its defaults and a name, and appends it last, so searches do not meet a
 * half-made page; AddPage only appends. TakePage passes ownership back to the caller.
 */
#include "model/pages/TksPages.h"

#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/internal/ModelText.h"
#include "model/pages/TksPage.h"
#include "platform/NameCompare.h"
#include "platform/UiServices.h"
#include "resources/vx_const_model.h"

TksPages::~TksPages()
{
    Clear();
}

TksPage &TksPages::Pages(int index) const
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TksPages::Pages", "index out of range");
    return *FPages[std::size_t(index)];
}

int TksPages::IndexOf(const TksPage &page) const
{
    for (std::size_t i = 0; i < FPages.size(); ++i)
        if (FPages[i].get() == &page)
            return int(i);
    return -1;
}

TksPage *TksPages::Add(std::string_view className)
{
    // Without a registry, any class name counts as unknown and takes the message path below.
    const TksClassRegistry::PageFactory *factory =
        ksClassRegistry ? ksClassRegistry->FindPageClass(className) : nullptr;
    if (!factory) {
        vexlin::uiServices().messageBox(
            std::string(),
            model_internal::FillText(vx_const::sclassnotfound, {std::string(className)}),
            vexlin::MessageIcon::NoIcon);
        return nullptr;
    }
    std::unique_ptr<TksPage> page = (*factory)();
    page->CreateDefault();
    // The name is made unique among this page list, whichever report is current.
    for (int n = 1; page->Name().empty(); ++n) {
        // If Page1 and Page2 are taken, the third round sets Page3. The lookup covers objects as
        // well as pages, so an object called Page3 would push the number to 4.
        std::string candidate = page->BaseName() + std::to_string(n);
        if (!FindObjectByName(candidate))
            page->SetName(candidate);
    }
    TksPage *result = page.get();
    FPages.push_back(std::move(page));
    return result;
}

void TksPages::AddPage(std::unique_ptr<TksPage> page)
{
    FPages.push_back(std::move(page));
}

std::unique_ptr<TksPage> TksPages::TakePage(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<TksPage> page = std::move(FPages[std::size_t(index)]);
    FPages.erase(FPages.begin() + index);
    return page;
}

void TksPages::Clear()
{
    // Pages go last to first, so that a page freed late may still find earlier ones.
    while (!FPages.empty())
        FPages.pop_back();
}

void TksPages::Move(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || fromIndex >= Count() || toIndex < 0 || toIndex >= Count()
        || fromIndex == toIndex)
        return;
    // The page stays owned by this local during the shift, so its address does not change. As the
    // target counts after removal, moving 3 to 1 in A B C D gives A D B C.
    std::unique_ptr<TksPage> page = std::move(FPages[std::size_t(fromIndex)]);
    FPages.erase(FPages.begin() + fromIndex);
    FPages.insert(FPages.begin() + toIndex, std::move(page));
}

TksPage *TksPages::FindPageByName(std::string_view name) const
{
    for (const auto &page : FPages)
        if (vexlin::sameName(page->Name(), name))
            return page.get();
    return nullptr;
}

TksObject *TksPages::FindObjectByName(std::string_view name) const
{
    // A page's objects are tried before the next page's name, so an object on an early page wins
    // over a later page of the same name.
    for (const auto &page : FPages)
        if (TksObject *found = page->FindObjectByName(name))
            return found;
    return nullptr;
}

void TksPages::FinishLoading()
{
    for (std::size_t i = 0; i < FPages.size(); ++i)
        FPages[i]->FinishLoading();
}

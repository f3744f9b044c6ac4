/*
 * Keeps the process-wide list of export filters and finds them by index or class name. The list is
 * made when first asked for; after it is freed, asking again makes a new, empty one.
 */
#include "output/TExportFilters.h"

#include "output/TksExportFilter.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_output.h"

namespace {

// The registry is part of the engine's process-wide state: made on first use, freed by the
// report core when it shuts down.
std::unique_ptr<TExportFilters> &Registry()
{
    static std::unique_ptr<TExportFilters> registry;
    return registry;
}

} // namespace

TExportFilters::TExportFilters() = default;

TExportFilters::~TExportFilters()
{
    Clear();
}

TksExportFilterEntry &TExportFilters::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw vexlin::Exception(
            vexlin::formatMessage(vx_const::sListIndexError, {std::to_string(index)}));
    return *FEntries[index];
}

void TExportFilters::Clear()
{
    FEntries.clear();
}

// Duplicates are not checked: a class registered twice is listed twice, and FindClass returns the
// first.
void TExportFilters::Register(const TksExportFilterClass &filterClass,
                              const std::string &description, const std::string &fileMask)
{
    auto entry = std::make_unique<TksExportFilterEntry>();
    // Only the address is kept, so the class reference must outlive the entry; one from
    // ExportFilterClassOf is a static object.
    entry->FilterClass = &filterClass;
    entry->OfferInDialog = true;
    entry->FilterDescription = description;
    entry->FileMask = fileMask;
    FEntries.push_back(std::move(entry));
}

const TksExportFilterClass *TExportFilters::FindClass(const std::string &className) const
{
    for (const auto &entry : FEntries) {
        if (entry->FilterClass && entry->FilterClass->ClassName == className)
            return entry->FilterClass;
    }
    return nullptr;
}

TExportFilters &ksExportFilterRegistry()
{
    std::unique_ptr<TExportFilters> &registry = Registry();
    if (!registry)
        registry = std::make_unique<TExportFilters>();
    return *registry;
}

// References obtained from ksExportFilterRegistry before this call are dangling after it.
void FreeExportFilterRegistry()
{
    Registry().reset();
}

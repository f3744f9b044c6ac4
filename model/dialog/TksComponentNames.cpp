/*
 * Collects names in two passes that share one class predicate and append to one list. The first
 * walks the current report's dialog pages and asks each dataset control for its companions; the
 * second walks the components owned by application forms and data modules. Names from dialog pages
 * therefore come first, and a name that turns up twice is kept twice.
 */
#include "model/dialog/TksComponentNames.h"

#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/data/TksDataSetHolder.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"

namespace {

using vexlin::Component;

void AddDialogCompanions(const std::function<bool(const Component &)> &isOfClass,
                         vexlin::StringList &list)
{
    TksPages &pages = ksCurrentReport->Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        auto *dialog = dynamic_cast<TksPageDialog *>(&pages.Pages(i));
        if (!dialog)
            continue;
        // The cast crosses from the view class to the TksDataSetHolder interface, so objects that
        // do not implement it give null and are passed over.
        for (int j = 0; j < dialog->ObjectCount(); ++j) {
            const auto *holder = dynamic_cast<const TksDataSetHolder *>(&dialog->Object(j));
            if (!holder)
                continue;
            const Component *companions[] = {holder->ReportDataset(), holder->PlatformDataSet(),
                                             holder->DataSource()};
            for (const Component *companion : companions) {
                // The null test must come first because the predicate takes a reference. For
                // vexlin::DataSource, a control Customers on page Dialog1 adds
                // Dialog1.dsCustomers.
                if (companion && isOfClass(*companion))
                    list.push_back(dialog->Name() + "." + companion->name());
            }
        }
    }
}

void AddOwnedComponents(const Component &owner,
                        const std::function<bool(const Component &)> &isOfClass,
                        vexlin::StringList &list, const Component *skip,
                        const Component *designerForm)
{
    for (const Component *component : owner.components()) {
        if (component == skip || !isOfClass(*component))
            continue;
        // Owners are compared by address, so a null designerForm matches none and every name is
        // qualified.
        if (&owner == designerForm)
            list.push_back(component->name());
        else
            list.push_back(owner.name() + "." + component->name());
    }
}

} // namespace

void GetComponentNames(const std::function<bool(const Component &)> &isOfClass, bool datasetClass,
                       vexlin::StringList &list, const Component *skip,
                       const Component *designerForm)
{
    list.clear();
    // AddDialogCompanions dereferences ksCurrentReport without a test of its own, so this
    // condition guards it.
    if (ksCurrentReport && datasetClass)
        AddDialogCompanions(isOfClass, list);
    for (const vexlin::Form *form : vexlin::Form::forms())
        AddOwnedComponents(*form, isOfClass, list, skip, designerForm);
    for (const vexlin::DataModule *module : vexlin::DataModule::dataModules())
        AddOwnedComponents(*module, isOfClass, list, skip, designerForm);
}

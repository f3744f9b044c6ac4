/*
 * Enters one maker for each dialog control class in the given registry under its class name,
 * leaving names that are already there alone.
 */
#include "controls/TksDialogControls.h"

#include "controls/TksButtonControl.h"
#include "controls/TksCheckBoxControl.h"
#include "controls/TksComboBoxControl.h"
#include "controls/TksDateEditControl.h"
#include "controls/TksEditControl.h"
#include "controls/TksLabelControl.h"
#include "model/TksClassRegistry.h"
#include "model/dialog/TVXDataSetControl.h"

namespace {

// T needs a constructor taking the owning page. The maker captures nothing and hands each new
// control over in a unique_ptr, so the registry's caller decides how long it lives.
template <class T> void Register(TksClassRegistry &registry, const char *className)
{
    // Makes a repeated call harmless and lets an entry made earlier under this name win.
    if (registry.FindAddIn(className))
        return;
    registry.RegisterAddIn(
        {className, [](TksPage *owner) { return std::make_unique<T>(owner); }, {}});
}

} // namespace

void RegisterDialogControls(TksClassRegistry &registry)
{
    Register<TVXDataSetControl>(registry, "TVXDataSetControl");
    Register<TksLabelControl>(registry, "TksLabelControl");
    Register<TksEditControl>(registry, "TksEditControl");
    Register<TksCheckBoxControl>(registry, "TksCheckBoxControl");
    Register<TksComboBoxControl>(registry, "TksComboBoxControl");
    Register<TksDateEditControl>(registry, "TksDateEditControl");
    Register<TksButtonControl>(registry, "TksButtonControl");
}

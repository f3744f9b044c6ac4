/*
 * Registers a factory for each of the two page classes under its class name, so pages can be
 * created by name.
 */
#include "model/TksClassRegistry.h"
#include "model/TksPageDialog.h"
#include "model/TksPageReport.h"

void RegisterStandardPageClasses(TksClassRegistry &registry)
{
    registry.RegisterPageClass("TksPageReport", [] { return std::make_unique<TksPageReport>(); });
    registry.RegisterPageClass("TksPageDialog", [] { return std::make_unique<TksPageDialog>(); });
}

#include "model/TksClassRegistry.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"

void RegisterStandardPageClasses(TksClassRegistry &registry)
{
    registry.RegisterPageClass("TksPageReport", [] { return std::make_unique<TksPageReport>(); });
    registry.RegisterPageClass("TksPageDialog", [] { return std::make_unique<TksPageDialog>(); });
}

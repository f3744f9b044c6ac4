/*
 * Fills a class registry with the built-in page types and view add-ins, each under its class name
 * with a factory that makes a new object.
 */
#include "model/TksClassRegistry.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksOutlineView.h"
#include "model/views/TksWatermarkView.h"

void RegisterStandardPageClasses(TksClassRegistry &registry)
{
    registry.RegisterPageClass("TksPageReport", [] { return std::make_unique<TksPageReport>(); });
    registry.RegisterPageClass("TksPageDialog", [] { return std::make_unique<TksPageDialog>(); });
}

void RegisterStandardAddIns(TksClassRegistry &registry)
{
    // An add-in already registered under this name is kept, so a second call adds no duplicate
    // entry.
    if (!registry.FindAddIn("TksWatermarkView"))
        registry.RegisterAddIn(
            {"TksWatermarkView",
             [](TksPage *owner) { return std::make_unique<TksWatermarkView>(owner); },
             {}});
    if (!registry.FindAddIn("TksOutlineView"))
        registry.RegisterAddIn(
            {"TksOutlineView",
             [](TksPage *owner) { return std::make_unique<TksOutlineView>(owner); },
             {}});
}

/*
 * Gives the class registry a factory for the barcode view, keyed by class name, unless that name
 * is already there.
 */
#include "barcode/TksBarcodeViews.h"

#include "barcode/TksBarcodeView.h"
#include "model/TksClassRegistry.h"

void RegisterBarcodeViews(TksClassRegistry &registry)
{
    if (registry.FindAddIn("TksBarcodeView"))
        return;
    registry.RegisterAddIn({"TksBarcodeView",
                            [](TksPage *owner) { return std::make_unique<TksBarcodeView>(owner); },
                            {}});
}

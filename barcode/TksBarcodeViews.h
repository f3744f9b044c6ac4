#pragma once

class TksClassRegistry;

// Enters the barcode view TksBarcodeView in the add-in table, so templates and prepared pages
// can hold barcodes. A program that reads them calls this once after the report core exists; a
// second call changes nothing.
void RegisterBarcodeViews(TksClassRegistry &registry);

#pragma once

class TExportFilters;

// Registers the export filters this program offers, in the order of the preview's save dialog:
// PDF, PNG, XLSX, CSV, plain text, HTML. The engine registers none; the vexlin tool and the test
// application call this once at start-up, after the report core is made.
void RegisterStandardExportFilters(TExportFilters &registry);
// The same into the process-wide registry.
void RegisterStandardExportFilters();

#pragma once

// The export filters: PDF, PNG, XLSX, CSV, text and HTML (vexlin::Engine registers them).
#include "export/TksStandardExportFilters.h"

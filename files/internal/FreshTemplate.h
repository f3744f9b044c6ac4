#pragma once

#include "model/TksReportDocument.h"
#include "model/TksTemplateState.h"

// Runs a reader's work on a fresh template state of the report. The report keeps the new state
// only when the work ends without an error; otherwise it gets its previous template back whole,
// so a file that fails part-way leaves no half-loaded report behind.
template <class Work> void LoadIntoFreshTemplate(TksReportDocument &report, Work work)
{
    TksTemplateState previous(report);
    report.SwapTemplate(previous);
    try {
        work();
    } catch (...) {
        report.SwapTemplate(previous);
        throw;
    }
}

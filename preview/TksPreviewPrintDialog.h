#pragma once

#include "preview/TksPreviewForm.h"

#include <optional>

// The print button's question: the print dialog, preset with the report's DefaultCopies and its
// remembered collate choice, shown modally through the UI services. nullopt unless confirmed
// with OK.
std::optional<TksPrintRequest> AskPrintRequestWithDialog(TksPreviewForm &form);

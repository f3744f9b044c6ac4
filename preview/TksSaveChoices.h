#pragma once

#include <string>
#include <vector>

// One entry of the export registry as the preview's save dialog offers it.
struct TksExportChoice
{
    std::string FilterClassName;
    std::string FilterDescription;
    std::string FileMask; // "*.ext"
    bool OfferInDialog = true;
};

// The export registry's entries in registry order: the filters the program registered at
// start-up, or none.
std::vector<TksExportChoice> ExportChoices();

// One line of the save dialog: the native prepared-report file (FilterNumber 0) or export
// registry entry FilterNumber - 1.
struct TksSaveEntry
{
    std::string FileMask;
    int FilterNumber = 0;
};

struct TksSaveDialogChoices
{
    std::vector<TksSaveEntry> Entries;
    std::string Filter; // the dialog's filter text: description|mask|description|mask...
};

// "*.ksp" first unless the default filter is hidden, then every registry entry offered in the
// dialog, in registry order.
TksSaveDialogChoices BuildSaveChoices(bool hideDefaultFilter,
                                      const std::vector<TksExportChoice> &registry);

// A description|mask filter text in the file dialog's form: "Report file (*.ksp)|*.ksp|CSV|*.csv"
// gives "Report file (*.ksp);;CSV (*.csv)".
std::string DialogFilter(const std::string &filter);

// The name a file is exported under: blanks and control characters trimmed from both ends, and,
// when the name has no extension and does not end with ".", the mask's extension appended.
std::string ExportFileName(const std::string &fileName, const std::string &fileMask);

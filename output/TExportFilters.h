#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
class TksExportFilter;

// A class reference to an export filter class: its name, compared case-sensitively, and its
// constructor on a target stream.
struct TksExportFilterClass
{
    using TConstructor = std::function<std::unique_ptr<TksExportFilter>(QIODevice *stream)>;

    std::string ClassName;
    TConstructor Create;
};

// The class reference of filter class T, which names itself in T::kClassName; one object per
// class for the whole program.
template <class T> const TksExportFilterClass &ExportFilterClassOf()
{
    static const TksExportFilterClass filterClass {
        T::kClassName, [](QIODevice *stream) { return std::make_unique<T>(stream); }};
    return filterClass;
}

// One registered filter.
struct TksExportFilterEntry
{
    const TksExportFilterClass *FilterClass = nullptr; // not owned; lives as long as the program
    bool OfferInDialog = true; // listed in the preview's save dialog
    std::string FilterDescription; // the text of the save dialog's file-type list
    // "*.ext": the part from the first "." is appended to a file name typed without extension.
    std::string FileMask;
};

// The export filters a program offers, in registration order, which is the order of the
// preview's save dialog. The engine registers none; a program registers its filters once at
// start-up.
class TExportFilters
{
public:
    TExportFilters();
    ~TExportFilters();
    TExportFilters(const TExportFilters &) = delete;
    TExportFilters &operator=(const TExportFilters &) = delete;

    int Count() const { return static_cast<int>(FEntries.size()); }

    // An index outside 0 .. Count - 1 raises the list-index error.
    TksExportFilterEntry &Items(int index) const;
    void Clear();

    // Appends an entry offered in the dialog.
    void Register(const TksExportFilterClass &filterClass, const std::string &description,
                  const std::string &fileMask);
    // The class of the first entry whose class has that name, or nullptr.
    const TksExportFilterClass *FindClass(const std::string &className) const;

private:
    std::vector<std::unique_ptr<TksExportFilterEntry>> FEntries;
};

// The process-wide registry, made on first use.
TExportFilters &ksExportFilterRegistry();
// Frees the registry when it was made; the report core calls it when it shuts down.
void FreeExportFilterRegistry();

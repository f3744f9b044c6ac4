#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexlin {
class Variant;
}

// What a function picker shows for one function: Description is the syntax, "/", then the
// explanation.
class TksFunctionDescription
{
public:
    std::string FuncName;
    std::string Category;
    std::string Description;
};

// One name of a library, with its description when one was attached.
struct TksFunctionEntry
{
    std::string Name;
    std::unique_ptr<TksFunctionDescription> Description;
};

// A set of functions of the report language: FList holds the names this library evaluates (the
// position of a name is its function number), FExtra names that are only documented here
// (evaluated by the parser or the special procedures).
class TksFunctionLibrary
{
public:
    TksFunctionLibrary();
    virtual ~TksFunctionLibrary();
    TksFunctionLibrary(const TksFunctionLibrary &) = delete;
    TksFunctionLibrary &operator=(const TksFunctionLibrary &) = delete;

    // Evaluates function number `index` of FList; the arguments are the argument texts.
    virtual void Calculate(int index, const vexlin::Variant &p1, const vexlin::Variant &p2,
                           const vexlin::Variant &p3, vexlin::Variant &val) = 0;

    // Attaches the descriptions (SetFunctionDescription); nothing in the base.
    virtual void LoadDescriptions() { }

    // Appends to FExtra when documentationOnly, else to FList.
    void AddFunctionName(const std::string &name, bool documentationOnly);
    // Finds the name in FList, else FExtra, and sets its description; nothing when absent.
    void SetFunctionDescription(const std::string &name, const std::string &category,
                                const std::string &description);
    // Calculate for a name of FList (compared ignoring case); false when the name is not there.
    bool HandleFunction(const std::string &name, const vexlin::Variant &p1,
                        const vexlin::Variant &p2, const vexlin::Variant &p3, vexlin::Variant &val);

    const std::vector<TksFunctionEntry> &List() const { return FList; }

    const std::vector<TksFunctionEntry> &Extra() const { return FExtra; }

    // Position in FList of the name (ignoring case); -1 when absent.
    int IndexOf(const std::string &name) const;

protected:
    std::vector<TksFunctionEntry> FList;
    std::vector<TksFunctionEntry> FExtra;

private:
    std::unordered_map<std::string, int> FIndex; // upper-cased FList name -> position
};

// The registered libraries, asked in registration order. Owned by the report core and published
// as ksFunctionLibraries.
class TksFunctionLibraries
{
public:
    TksFunctionLibraries();
    ~TksFunctionLibraries();
    TksFunctionLibraries(const TksFunctionLibraries &) = delete;
    TksFunctionLibraries &operator=(const TksFunctionLibraries &) = delete;

    void Add(std::unique_ptr<TksFunctionLibrary> library);

    int Count() const { return int(FLibraries.size()); }

    TksFunctionLibrary &Library(int index) const { return *FLibraries.at(index); }

    // The first library that handles the name produces val; false when none does.
    bool HandleFunction(const std::string &name, const vexlin::Variant &p1,
                        const vexlin::Variant &p2, const vexlin::Variant &p3, vexlin::Variant &val);
    // LoadDescriptions of every library (a report component does it when it is created).
    void LoadDescriptions();
    // The description of a name from any library (FList or FExtra); nullptr when none.
    const TksFunctionDescription *FindDescription(const std::string &name) const;

private:
    std::vector<std::unique_ptr<TksFunctionLibrary>> FLibraries;
};

// Creates an instance of the library class and appends it to ksFunctionLibraries.
template <class Library> Library &ksRegisterFunctionLibrary();

// The report core's registry; defined here so that the template above needs no engine header.
TksFunctionLibraries &ksFunctionLibraryRegistry();

template <class Library> Library &ksRegisterFunctionLibrary()
{
    auto library = std::make_unique<Library>();
    Library &result = *library;
    ksFunctionLibraryRegistry().Add(std::move(library));
    return result;
}

#pragma once

#include "platform/Variant.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One script variable.
struct TksVariableEntry
{
    std::string Name;
    vexlin::Variant Value;

    // The same name, spelled the same, and the same value of the same kind.
    bool operator==(const TksVariableEntry &other) const
    {
        return Name == other.Name && Value.SameAs(other.Value);
    }
};

using TksVariableList = std::vector<TksVariableEntry>;

// The script variables: named values in insertion order. Names are compared without regard to
// case. Lives as long as the report core; its entries persist between script runs and reports.
class TksVariables
{
public:
    TksVariables() = default;
    TksVariables(const TksVariables &) = delete;
    TksVariables &operator=(const TksVariables &) = delete;

    // The value of the first entry with that name; Empty when there is none.
    vexlin::Variant Value(const std::string &name) const;
    // Replaces the value of the first entry with that name, else appends an entry.
    void SetValue(const std::string &name, const vexlin::Variant &value);
    // Index of the first entry with that name, or -1.
    int IndexOf(const std::string &name) const;
    // Removes the entry at index when 0 <= index < Count(); otherwise does nothing.
    void Delete(int index);

    void Clear()
    {
        FList.clear();
        ++FNamesGeneration;
    }

    // Every entry, in order; SetEntries replaces them all (saving and restoring the variables).
    const TksVariableList &Entries() const { return FList; }

    void SetEntries(TksVariableList entries)
    {
        FList = std::move(entries);
        ++FNamesGeneration;
    }

    int Count() const { return static_cast<int>(FList.size()); }

    // 0 <= index < Count().
    const std::string &Name(int index) const { return FList[static_cast<size_t>(index)].Name; }

    const vexlin::Variant &ValueAt(int index) const
    {
        return FList[static_cast<size_t>(index)].Value;
    }

    // Changes whenever a name is added or removed (not when a value changes): what was resolved
    // by name elsewhere stays right while it is the same.
    std::uint64_t NamesGeneration() const { return FNamesGeneration; }

private:
    TksVariableList FList;
    std::uint64_t FNamesGeneration = 0;
};

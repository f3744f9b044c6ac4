/*
 * Every access by name goes through one linear scan, so reading and writing agree on which entry a
 * name means, whatever its case. The generation counter moves only when the set of names changes,
 * not when a value is overwritten.
 */
#include "script/TksVariables.h"

#include "platform/NameCompare.h"

namespace {

// Script variables follow the system's one rule for names.
bool SameName(const std::string &a, const std::string &b)
{
    return vexlin::sameName(a, b);
}

} // namespace

vexlin::Variant TksVariables::Value(const std::string &name) const
{
    const int index = IndexOf(name);
    return index < 0 ? vexlin::Variant() : FList[static_cast<size_t>(index)].Value;
}

void TksVariables::SetValue(const std::string &name, const vexlin::Variant &value)
{
    const int index = IndexOf(name);
    if (index >= 0)
        FList[static_cast<size_t>(index)].Value = value;
    else {
        // The entry keeps this first spelling; later writes in another case replace only the
        // value.
        FList.push_back(TksVariableEntry {name, value});
        ++FNamesGeneration;
    }
}

int TksVariables::IndexOf(const std::string &name) const
{
    for (size_t i = 0; i < FList.size(); ++i) {
        if (SameName(FList[i].Name, name))
            return static_cast<int>(i);
    }
    return -1;
}

void TksVariables::Delete(int index)
{
    if (index >= 0 && index < Count()) {
        FList.erase(FList.begin() + index);
        ++FNamesGeneration;
    }
}

#include "script/TksVariables.h"

#include <QString>

namespace {

bool IsAscii(const std::string &text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive name comparison; names beyond ASCII fold through Qt's Unicode tables.
bool SameName(const std::string &a, const std::string &b)
{
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (LowerAscii(a[i]) != LowerAscii(b[i]))
                return false;
        }
        return true;
    }
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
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
    else
        FList.push_back(Entry {name, value});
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
    if (index >= 0 && index < Count())
        FList.erase(FList.begin() + index);
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexlin {
class DataSet;
} // namespace vexlin

// Kinds of a report value: where variable resolution takes the value of its name from.
enum TksValueKind : std::int32_t {
    vkNotAssigned = 0, // empty text
    vkDataSetField = 1, // Field of the dataset named DataSet
    vkOther = 2, // the special name at OtherKind (OtherKind 1: the expression in Field)
    vkExpression = 3, // Field evaluated as an expression
};

// Special names a value of kind vkOther stands for, by OtherKind.
enum TksSpecialValue : std::int32_t {
    svPageNumber = 0, // PAGE#
    svExpression = 1, // the expression in Field
    svDate = 2,
    svTime = 3,
    svLineNumber = 4, // LINE#
    svLineThrough = 5, // LINETHROUGH#
    svColumnNumber = 6, // COLUMN#
    svCurrentLine = 7, // CURRENT#
    svTotalPages = 8, // TOTALPAGES
};

inline constexpr int kSpecialValueCount = 9;

// The name a special value is evaluated as ("PAGE#", ...); empty for svExpression and for an
// index outside the table.
const char *SpecialValueName(std::int32_t otherKind);

// One report value.
struct TksValue
{
    std::int32_t Typ = vkNotAssigned;
    std::int32_t OtherKind = 0;
    std::string DataSet; // dataset name of a kind-1 value
    std::string Field; // field name (kind 1) or expression text (kinds 2 and 3)
    vexlin::DataSet *FDataSetObject = nullptr; // not owned; resolved at the start of each pass

    bool operator==(const TksValue &other) const
    {
        return Typ == other.Typ && OtherKind == other.OtherKind && DataSet == other.DataSet
            && Field == other.Field;
    }
};

// The report values: named entries in insertion order (a preparation sorts them by name and
// leaves them sorted). Names are looked up without regard to case.
class TksValues
{
public:
    TksValues();
    ~TksValues();
    TksValues(const TksValues &) = delete;
    TksValues &operator=(const TksValues &) = delete;

    int Count() const { return int(FItems.size()); }

    // Index in 0 .. Count()-1.
    TksValue &Objects(int index);
    const TksValue &Objects(int index) const;
    const std::string &Names(int index) const;
    void SetName(int index, const std::string &name);

    // Appends an entry with an empty name and a cleared value; the caller names it.
    int AppendEntry();
    // The first entry whose name equals the given one without regard to case; nullptr if none.
    TksValue *FindValue(const std::string &name);
    const TksValue *FindValue(const std::string &name) const;
    int IndexOf(const std::string &name) const; // -1 if none
    void Clear();
    // Sorts the entries by name (case-insensitive, stable) and keeps them sorted until the next
    // Clear.
    void Sort();

    bool Sorted() const { return FSorted; }

    bool operator==(const TksValues &other) const;

    // Exchanges the variables with another list.
    void Swap(TksValues &other) noexcept
    {
        FItems.swap(other.FItems);
        std::swap(FSorted, other.FSorted);
    }

private:
    struct Entry
    {
        std::string name;
        std::unique_ptr<TksValue> value;
    };

    std::vector<Entry> FItems;
    bool FSorted = false;
};

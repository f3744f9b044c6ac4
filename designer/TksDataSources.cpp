/*
 * Walks a component tree and describes each report dataset found in it as plain strings: its name,
 * the prefix for field references, and its fields with a readable type. DesignDataSets starts the
 * walk and Collect recurses through it; FieldReference later turns an entry and a field name into
 * memo text. The entries are copies, so a dataset opened or renamed afterwards shows up only after
 * another call.
 */
#include "designer/TksDataSources.h"

#include "model/data/TksDBDataSet.h"
#include "platform/Component.h"
#include "platform/DataField.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"

#include <cctype>

namespace {

// Several field types share one word, and a type without a case here reads as "binary".
std::string TypeName(vexlin::FieldType type)
{
    switch (type) {
    case vexlin::ftString:
    case vexlin::ftFixedChar:
    case vexlin::ftWideString:
    case vexlin::ftMemo:
    case vexlin::ftFmtMemo:
        return "text";
    case vexlin::ftSmallint:
    case vexlin::ftInteger:
    case vexlin::ftWord:
    case vexlin::ftAutoInc:
    case vexlin::ftLargeint:
        return "integer";
    case vexlin::ftFloat:
    case vexlin::ftCurrency:
    case vexlin::ftBCD:
        return "number";
    case vexlin::ftBoolean:
        return "Boolean";
    case vexlin::ftDate:
        return "date";
    case vexlin::ftTime:
        return "time";
    case vexlin::ftDateTime:
        return "date and time";
    default:
        return "binary";
    }
}

// Appends an entry before descending into the component, so an owner's datasets come ahead of
// those nested below them.
void Collect(const vexlin::Component &owner, std::vector<TksDesignDataSet> &found)
{
    for (vexlin::Component *component : owner.components()) {
        if (auto *reportData = dynamic_cast<TksDBDataSet *>(component)) {
            TksDesignDataSet entry;
            entry.Name = reportData->name();
            // Field references name the platform's side of the data: the data source, else the
            // dataset itself.
            if (reportData->DataSource() && !reportData->DataSource()->name().empty())
                entry.FieldPrefix = reportData->DataSource()->name();
            else if (reportData->DataSet() && !reportData->DataSet()->name().empty())
                entry.FieldPrefix = reportData->DataSet()->name();
            else
                entry.FieldPrefix = entry.Name;
            // A report dataset with no dataset attached is still listed, with an empty field list.
            if (vexlin::DataSet *records = reportData->DataSet())
                for (int i = 0; i < records->fieldCount(); ++i) {
                    const vexlin::DataField *field = records->field(i);
                    entry.Fields.push_back({field->fieldName(), TypeName(field->dataType())});
                }
            // Bands refer to a dataset by name, so a nameless one is left out; its children are
            // still searched below.
            if (!entry.Name.empty())
                found.push_back(std::move(entry));
        }
        Collect(*component, found);
    }
}

bool IsPlainWord(const std::string &text)
{
    // An empty name is not a plain word, so FieldReference writes it as a pair of quotes.
    if (text.empty())
        return false;
    // The unsigned char matters: std::isalnum is undefined for the negative values a plain char
    // can take on non-ASCII bytes.
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

} // namespace

std::vector<TksDesignDataSet> DesignDataSets(const vexlin::Component &owner)
{
    std::vector<TksDesignDataSet> found;
    Collect(owner, found);
    return found;
}

// With the prefix Orders, the field Total gives [Orders.Total] and the field Unit Price gives
// [Orders."Unit Price"].
std::string FieldReference(const TksDesignDataSet &dataSet, const std::string &field)
{
    const std::string name = IsPlainWord(field) ? field : "\"" + field + "\"";
    return "[" + dataSet.FieldPrefix + "." + name + "]";
}

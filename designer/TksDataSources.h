#pragma once

#include <string>
#include <vector>

class TksDBDataSet;

namespace vexlin {
class Component;
class DataSet;
} // namespace vexlin

// Opens report data for the designer: the program installs one that understands the command
// line's SOURCE texts (a CSV file, "sqlite:...", "postgresql://...", "qtsql:..."), so the
// designer reads the same data the report is rendered over.
class TksDataSourceOpener
{
public:
    virtual ~TksDataSourceOpener() = default;

    // Makes SOURCE a dataset named name, a component of owner, open on its first record.
    // Raises with the reason when it cannot.
    virtual void Open(vexlin::Component &owner, const std::string &name,
                      const std::string &source) = 0;
};

// One dataset the templates of the designer can read: the name bands give as their dataset,
// the name field references are written with, and its fields.
struct TksDesignDataSet
{
    std::string Name; // the report dataset's name (a band's DataSet)
    std::string FieldPrefix; // the name in [NAME.FIELD]

    struct Field
    {
        std::string Name;
        std::string TypeName;
    };

    std::vector<Field> Fields;
};

// The report datasets among owner's components (its data modules' included), in creation order.
std::vector<TksDesignDataSet> DesignDataSets(const vexlin::Component &owner);

// The memo text that shows a field: "[Prefix.Field]"; a field name that is not a plain word is
// quoted.
std::string FieldReference(const TksDesignDataSet &dataSet, const std::string &field);

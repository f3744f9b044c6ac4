#pragma once

#include <string_view>

class TksDataset;

namespace vexlin {
class Component;
class DataSet;
class DataSource;
} // namespace vexlin

// What a dataset control on a dialog page offers to the name lookups: the components it owns
// and the datasets it stands for. The dialog pages' dataset control implements it; the lookups
// only ask through this interface.
class TksDataSetHolder
{
public:
    virtual ~TksDataSetHolder() = default;

    // The component of that name the control owns (names compared without regard to case).
    virtual vexlin::Component *OwnedComponent(std::string_view name) const = 0;
    virtual vexlin::DataSet *PlatformDataSet() const = 0;
    virtual TksDataset *ReportDataset() const = 0;
    virtual vexlin::DataSource *DataSource() const = 0;
};

#pragma once

#include "model/data/TksNamedDataSet.h"

#include <memory>
#include <string>

namespace vexlin::cli {

// The dataset one -d NAME=SOURCE makes: the named report dataset over the records the source
// gives, which both name lookups of the report language accept. Made without an owner; the
// command gives it one once the records are open.
class CommandLineDataSet : public TksNamedDataSet
{
public:
    CommandLineDataSet(std::unique_ptr<vexlin::DataSet> records, const std::string &name)
        : TksNamedDataSet(nullptr, name, std::move(records))
    {
    }
};

} // namespace vexlin::cli

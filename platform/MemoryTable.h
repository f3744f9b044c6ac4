#pragma once

#include "platform/DataSet.h"

#include <string>
#include <vector>

namespace vexlin {

// An in-memory table: fields from declared definitions, records kept in memory in the order
// they were posted. Its records survive close and open; emptyTable() removes them.
class MemoryTable : public DataSet
{
public:
    explicit MemoryTable(Component *owner = nullptr);

    // Declares a field; only while the table is closed (raises otherwise) and with a name not
    // yet declared (case-insensitive).
    void addFieldDef(const std::string &name, FieldType type, int size = 0);
    void clearFieldDefs();

    const std::vector<FieldDef> &fieldDefs() const { return m_fieldDefs; }

    // Removes every record (and a pending insert or edit).
    void emptyTable();

protected:
    void internalOpen() override;
    void internalClose() override;

    bool internalCanModify() const override { return true; }

    bool internalCanRefresh() const override { return false; }

private:
    std::vector<FieldDef> m_fieldDefs;
    bool m_fieldsBuilt = false; // the field list stays while the definitions do
};

} // namespace vexlin

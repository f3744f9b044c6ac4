#include "platform/MemoryTable.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_platform.h"

namespace vexlin {

MemoryTable::MemoryTable(Component *owner)
    : DataSet(owner)
{
}

void MemoryTable::addFieldDef(const std::string &name, FieldType type, int size)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    for (const FieldDef &def : m_fieldDefs) {
        if (sameComponentName(def.name, name))
            throw Exception(formatMessage(vx_const::SDuplicateFieldName, {this->name(), name}));
    }
    m_fieldDefs.push_back(FieldDef {name, type, size});
    // Records of the old layout cannot be read through the new one.
    clearRows();
    m_fieldsBuilt = false;
}

void MemoryTable::clearFieldDefs()
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    m_fieldDefs.clear();
    clearRows();
    m_fieldsBuilt = false;
}

void MemoryTable::emptyTable()
{
    clearRows();
    recordsReplaced();
}

void MemoryTable::internalOpen()
{
    if (m_fieldsBuilt)
        return;
    clearFields();
    for (const FieldDef &def : m_fieldDefs)
        addField(def);
    m_fieldsBuilt = true;
}

void MemoryTable::internalClose()
{
    // The records and the field list stay: the table is their only store.
}

} // namespace vexlin

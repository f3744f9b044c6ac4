// The external records of DataSet: rows the source keeps and hands out on demand, read in place.

#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_platform.h"

#include <algorithm>

namespace vexlin {

int DataSet::storedCount() const
{
    return m_external ? std::max(externalRecordCount(), 0) : static_cast<int>(m_rows.size());
}

Variant DataSet::storedValue(int row, int fieldIndex) const
{
    return m_external ? externalValue(row, fieldIndex) : m_rows[row].values[fieldIndex];
}

std::int64_t DataSet::storedId(int row) const
{
    return m_external ? row : m_rows[row].id;
}

void DataSet::setExternalRecords(bool external)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    Q_ASSERT_X(!(external && m_forwardOnly), "DataSet::setExternalRecords",
               "a source either streams its records or keeps them");
    m_external = external;
}

void DataSet::externalRecordsChanged()
{
    if (!isActive() || !m_external)
        return;
    try {
        rebuildVisible();
    } catch (...) {
        // Called from the source's change notice, where nobody could take the error: a filter
        // that fails lets no record through, and the next move or open raises it again.
        m_visible.clear();
    }
    const int count = recordCount();
    setCursor(count == 0 ? -1 : std::clamp(m_current, 0, count - 1));
    if (count == 0)
        m_bof = m_eof = true;
    notify(DataEvent::DataSetChanged);
}

} // namespace vexlin

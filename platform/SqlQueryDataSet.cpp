#include "platform/SqlQueryDataSet.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/QtValues.h"
#include "platform/StopRequest.h"
#include "platform/internal/SqlErrorText.h"
#include "resources/vx_const_platform.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vexlin {

SqlQueryDataSet::SqlQueryDataSet(Component *owner)
    : DataSet(owner)
{
}

void SqlQueryDataSet::setQuery(QSqlQuery *query)
{
    close();
    m_query = query;
    const bool forwardOnly = query && query->isForwardOnly();
    setExternalRecords(false);
    setForwardOnly(forwardOnly);
    setExternalRecords(query && !forwardOnly);
}

void SqlQueryDataSet::internalOpen()
{
    if (!m_query)
        throw Exception(datasetMessage(vx_const::SSqlNoQuery));
    // A query the application has just run is taken as it is; any other runs (again).
    const bool fresh = m_query->isActive() && m_query->at() == QSql::BeforeFirstRow;
    if (!fresh)
        run();
    if (!m_query->isSelect())
        throw Exception(
            formatMessage(vx_const::SSqlNotSelect, {name(), m_query->lastQuery().toStdString()}));
    const QSqlRecord columns = m_query->record();
    for (int i = 0; i < columns.count(); ++i) {
        const QSqlField column = columns.field(i);
        addField(FieldDef {column.name().toStdString(), fieldTypeOf(column.metaType()), 0});
    }
    m_rowCount = 0;
    if (m_query->isForwardOnly())
        return;
    // Without the driver's count the last row tells it; the driver keeps the rows it read.
    if (m_query->driver() && m_query->driver()->hasFeature(QSqlDriver::QuerySize)
        && m_query->size() >= 0)
        m_rowCount = m_query->size();
    else if (m_query->last())
        m_rowCount = m_query->at() + 1;
    else if (m_query->lastError().isValid())
        failed();
}

void SqlQueryDataSet::run()
{
    // A statement that gave no rows may have written: running it again would write again.
    if (m_query->isActive() && !m_query->isSelect())
        throw Exception(
            formatMessage(vx_const::SSqlNotSelect, {name(), m_query->lastQuery().toStdString()}));
    if (!m_query->exec())
        failed();
}

void SqlQueryDataSet::failed() const
{
    throw Exception(formatMessage(vx_const::SSqlQueryFailed,
                                  {name(), internal::sqlErrorText(m_query->lastError())}));
}

bool SqlQueryDataSet::internalFetch()
{
    // A long forward-only result stops at a stop request, row by row.
    StopRequest::throwIfRequested();
    if (!m_query->next()) {
        if (m_query->lastError().isValid())
            failed();
        return false;
    }
    const int columns = fieldCount();
    std::vector<Variant> values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i)
        values.push_back(m_query->isNull(i) ? Variant::Null() : fromQVariant(m_query->value(i)));
    appendRow(std::move(values));
    return true;
}

void SqlQueryDataSet::internalRewind()
{
    run();
}

int SqlQueryDataSet::externalRecordCount() const
{
    return m_query ? m_rowCount : 0;
}

Variant SqlQueryDataSet::externalValue(int record, int fieldIndex) const
{
    if (!m_query || (m_query->at() != record && !m_query->seek(record)))
        return Variant::Null();
    return m_query->isNull(fieldIndex) ? Variant::Null() : fromQVariant(m_query->value(fieldIndex));
}

} // namespace vexlin

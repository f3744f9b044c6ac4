#include "platform/PostgresQueryCanceller.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <cstring>
#include <libpq-fe.h>

namespace vexlin {

PostgresQueryCanceller::PostgresQueryCanceller(QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver() || db.driverName() != QLatin1String("QPSQL"))
        return;
    const QVariant handle = db.driver()->handle();
    // The driver names the pointer by the type behind libpq's typedef.
    const bool connectionHandle = handle.isValid()
        && (std::strcmp(handle.typeName(), "PGconn*") == 0
            || std::strcmp(handle.typeName(), "pg_conn*") == 0);
    if (!connectionHandle)
        return;
    PGconn *connection = *static_cast<PGconn *const *>(handle.constData());
    m_cancel = connection ? PQgetCancel(connection) : nullptr;
    if (m_cancel)
        enable();
}

PostgresQueryCanceller::~PostgresQueryCanceller()
{
    disable();
    if (m_cancel)
        PQfreeCancel(m_cancel);
}

void PostgresQueryCanceller::cancel() noexcept
{
    char error[256];
    PQcancel(m_cancel, error, int(sizeof error));
}

} // namespace vexlin

#pragma once

#include "platform/StopRequest.h"

class QSqlDatabase;

typedef struct pg_cancel PGcancel;

namespace vexlin {

// Ends the query a PostgreSQL connection of Qt's driver is running when a stop is requested:
// the client library waits for the server without end (a slow query, a lock), and only the
// server can end the wait. Asks the server to cancel (libpq's PQcancel, which is safe in a
// signal handler); the query then fails with the server's "canceling statement" and the run
// ends as stopped. Does nothing for a connection of another driver.
class PostgresQueryCanceller final : public StopCanceller
{
public:
    explicit PostgresQueryCanceller(QSqlDatabase &db);
    ~PostgresQueryCanceller() override;

    void cancel() noexcept override;

private:
    PGcancel *m_cancel = nullptr; // owned; freed with PQfreeCancel
};

} // namespace vexlin

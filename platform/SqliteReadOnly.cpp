#include "platform/SqliteReadOnly.h"

#include "platform/StopRequest.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <cstring>
#include <sqlite3.h>

namespace vexlin {
namespace {

// Virtual machine steps between two looks at the stop request: cheap, and a fraction of a
// millisecond apart.
constexpr int kStepsBetweenStopChecks = 10000;

// The pointer a driver hands out in a QVariant of the named type, or nullptr.
template <class Handle> Handle *handleOf(const QVariant &handle, const char *typeName)
{
    if (!handle.isValid() || std::strcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle *const *>(handle.constData());
}

extern "C" int allowReadingOnly(void *, int action, const char *first, const char *, const char *,
                                const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        // Loading an extension runs code from a file; nothing else a function does writes.
        return first && sqlite3_stricmp(first, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

extern "C" int stopWhenRequested(void *)
{
    return StopRequest::isRequested() ? 1 : 0;
}

} // namespace

bool guardSqliteConnection(QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    sqlite3 *connection = handleOf<sqlite3>(db.driver()->handle(), "sqlite3*");
    if (!connection)
        return false;
    sqlite3_set_authorizer(connection, allowReadingOnly, nullptr);
    sqlite3_progress_handler(connection, kStepsBetweenStopChecks, stopWhenRequested, nullptr);
    return true;
}

bool sqliteStatementIsReadOnly(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    sqlite3_stmt *statement =
        result ? handleOf<sqlite3_stmt>(result->handle(), "sqlite3_stmt*") : nullptr;
    return !statement || sqlite3_stmt_readonly(statement) != 0;
}

} // namespace vexlin

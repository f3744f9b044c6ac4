#pragma once

class QSqlDatabase;
class QSqlQuery;

namespace vexlin {

// Read-only guards for an open SQLite connection of Qt's driver, through the driver's own
// handles. Opening a file read-only does not stop every write: VACUUM INTO writes a copy of the
// database to any file, ATTACH opens (and may create) another one.
//
// guardSqliteConnection installs an authorizer that allows reading only (SELECT, reading
// columns, functions but load_extension, recursive queries) and denies everything else, ATTACH
// and PRAGMA included, and a progress handler that ends a running statement at a stop request
// (StopRequest). False when the connection is not an open SQLite one.
bool guardSqliteConnection(QSqlDatabase &db);

// Whether a prepared statement leaves every database file as it is (VACUUM, which asks no
// authorizer, does not). True for a query that is not an SQLite one.
bool sqliteStatementIsReadOnly(const QSqlQuery &query);

} // namespace vexlin

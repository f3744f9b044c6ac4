#pragma once

#include "cli/DataSourceSpec.h"

#include <QString>

namespace vexlin::cli {

// Reads "postgresql://[USER@][HOST][:PORT][/DATABASE]?[KEY=VALUE&]...query=SELECT ..." (also
// "postgres://"), the client library's URI with the query as its last parameter. HOST may be a
// socket folder, written percent-encoded ("%2Fvar%2Frun%2Fpostgresql") or as host=; parameters
// other than host, port, user, dbname and cursor go to the client library as they are
// (sslmode, connect_timeout, application_name, ...). The password comes only from the library's
// own PGPASSWORD or password file: a password in the source is a UsageError.
DataSourceSpec parsePostgresSource(const QString &source);

// True for the sources parsePostgresSource reads.
bool isPostgresSource(const QString &source);

} // namespace vexlin::cli

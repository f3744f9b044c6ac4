#pragma once

#include <optional>
#include <string>

class QSqlDatabase;

namespace vexlin {

// A role that a read-only PostgreSQL query must not run as, and why.
struct PrivilegedRole
{
    std::string name; // the session's user
    std::string why; // "is a superuser", "is a member of pg_write_server_files", ...
};

// A read-only transaction does not stop a query from writing files on the server: a superuser's
// lo_export(), COPY ... TO a file or a program (pg_write_server_files, pg_execute_server_program),
// the adminpack's pg_file_write(). Answers why the session's user has such a right (itself, or
// through a role it may act as); nothing when it has none. Raises vexlin::Exception with the
// server's text when the question itself fails.
std::optional<PrivilegedRole> findPrivilegedRole(QSqlDatabase &db);

} // namespace vexlin

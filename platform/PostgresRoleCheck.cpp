#include "platform/PostgresRoleCheck.h"

#include "platform/Exception.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vexlin {
namespace {

// Every role the session's user is a member of (itself first), with whether it is a superuser
// and which of the functions that write server files it may call (those written in C: a SQL
// wrapper of one, which any role may call, runs the C one with the caller's rights). Membership
// is enough: a member may take the role with SET ROLE, or set_config('role', ...) inside the
// same SELECT.
constexpr char kRolesQuery[] =
    "SELECT session_user, r.rolname, r.rolsuper,"
    " (SELECT pg_catalog.string_agg(DISTINCT p.proname, ', ') FROM pg_catalog.pg_proc p"
    "  JOIN pg_catalog.pg_language l ON l.oid = p.prolang AND l.lanname IN ('c', 'internal')"
    "  WHERE p.proname IN ('lo_export', 'pg_file_write', 'pg_file_rename', 'pg_file_unlink')"
    "  AND pg_catalog.has_function_privilege(r.oid, p.oid, 'EXECUTE'))"
    " FROM pg_catalog.pg_roles r"
    " WHERE pg_catalog.pg_has_role(session_user, r.oid, 'MEMBER')"
    " ORDER BY r.rolname <> session_user, r.rolname";

const char *const kFileRoles[] = {"pg_write_server_files", "pg_execute_server_program"};

} // namespace

std::optional<PrivilegedRole> findPrivilegedRole(QSqlDatabase &db)
{
    QSqlQuery roles(db);
    roles.setForwardOnly(true);
    if (!roles.exec(QString::fromLatin1(kRolesQuery)))
        throw Exception(roles.lastError().databaseText().trimmed().toStdString());
    while (roles.next()) {
        const std::string user = roles.value(0).toString().toStdString();
        const std::string role = roles.value(1).toString().toStdString();
        const bool own = role == user;
        if (roles.value(2).toBool())
            return PrivilegedRole {
                user, own ? "is a superuser" : "may act as the superuser '" + role + "'"};
        for (const char *fileRole : kFileRoles) {
            if (role == fileRole)
                return PrivilegedRole {user, std::string("is a member of ") + fileRole};
        }
        const std::string functions = roles.value(3).toString().toStdString();
        if (!functions.empty())
            return PrivilegedRole {user,
                                   own ? "may call " + functions
                                       : "may act as '" + role + "', which may call " + functions};
    }
    return std::nullopt;
}

} // namespace vexlin

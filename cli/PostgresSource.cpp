/*
 * Turns a PostgreSQL URI into a query and connection settings for Qt's QPSQL driver. The text is
 * cut at its separators first and the pieces are percent-decoded afterwards, so an encoded "/" or
 * "@" stays part of its value. Database, user and a single host with its port fill their own
 * fields, while host lists and other library parameters are collected as quoted options. The named
 * parameters are applied after the part before the "?", so host=, user= or dbname= replaces what
 * was written there.
 */
#include "cli/PostgresSource.h"

#include "cli/CliCommand.h"
#include "cli/internal/SourceParameters.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace vexlin::cli {
namespace {

// Neither scheme is a prefix of the other, so at most one matches. The comparison is
// case-sensitive.
const QLatin1String kSchemes[] = {QLatin1String("postgresql://"), QLatin1String("postgres://")};

const QString kPasswordHint = QStringLiteral(
    "set PGPASSWORD or put it in the password file (~/.pgpass, or the file PGPASSFILE names)");

// A value in the client library's "key='value'" form: quoted, with \ and ' escaped.
QString quotedOption(const QString &key, const QString &value)
{
    // Backslashes must be doubled before quotes are escaped. In the other order a'b would become
    // a\\'b, where the quote ends the value early.
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return key + QLatin1String("='") + escaped + QLatin1Char('\'');
}

// A whole number from 1 to 65535 goes into the port field. Other text, such as "70000", is passed
// on as an option, which leaves the verdict to the client library.
void setPort(SqlConnectionSettings &connection, QStringList &options, const QString &port)
{
    bool ok = false;
    const int number = port.toInt(&ok);
    if (ok && number > 0 && number < 65536)
        connection.port = number;
    else
        options.push_back(quotedOption(QStringLiteral("port"), port));
}

// One "HOST[:PORT]" of the source, where HOST may be "[v6 address]"; the port is empty when
// none is written. Both percent-decoded.
std::pair<QString, QString> splitHostAndPort(const QString &entry)
{
    // The last colon separates the port unless the host is in brackets, where the address has
    // colons of its own. For "[::1]:5433" the bracket closes at index 4 and the colon follows at
    // 5, giving host "::1" and port "5433"; for "[::1]" the colon is reset to -1 and the port
    // stays empty.
    qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
    QString host;
    if (entry.startsWith(QLatin1Char('['))) {
        const qsizetype close = entry.indexOf(QLatin1Char(']'));
        host = entry.mid(1, close - 1);
        colon = close >= 0 && close + 1 < entry.size() && entry[close + 1] == QLatin1Char(':')
            ? close + 1
            : -1;
    } else {
        host = colon < 0 ? entry : entry.left(colon);
    }
    const QString port = colon < 0 ? QString() : entry.mid(colon + 1);
    return {percentDecoded(host), percentDecoded(port)};
}

// HOST[:PORT], or a list of them separated by ",". The client library takes a list as a list of
// hosts and a list of ports of the same length (an empty port is the default one).
void readHostPart(const QString &hostPart, SqlConnectionSettings &connection, QStringList &options)
{
    if (!hostPart.contains(QLatin1Char(','))) {
        const auto [host, port] = splitHostAndPort(hostPart);
        connection.hostName = host;
        if (!port.isEmpty())
            setPort(connection, options, port);
        return;
    }
    // Both lists grow by one for each entry so that positions keep matching: "a:5432,b" gives
    // host='a,b' and port='5432,'.
    QStringList hosts;
    QStringList ports;
    for (const QString &entry : hostPart.split(QLatin1Char(','))) {
        const auto [host, port] = splitHostAndPort(entry);
        hosts.push_back(host);
        ports.push_back(port);
    }
    options.push_back(quotedOption(QStringLiteral("host"), hosts.join(QLatin1Char(','))));
    // When no entry has a port the option is left out, since a list of bare commas would say
    // nothing.
    if (!ports.join(QString()).isEmpty())
        options.push_back(quotedOption(QStringLiteral("port"), ports.join(QLatin1Char(','))));
}

// The one value that lets a read-only query run as a role that can write server files.
bool privilegedRoleAllowed(const QString &source, const QString &value)
{
    if (value != QLatin1String("allow"))
        throw UsageError(
            QStringLiteral("%1: privileged_role takes only 'allow', not '%2'").arg(source, value));
    return true;
}

} // namespace

bool isPostgresSource(const QString &source)
{
    for (const QLatin1String &scheme : kSchemes) {
        if (source.startsWith(scheme))
            return true;
    }
    return false;
}

DataSourceSpec parsePostgresSource(const QString &source)
{
    qsizetype start = 0;
    for (const QLatin1String &scheme : kSchemes) {
        if (source.startsWith(scheme))
            start = scheme.size();
    }
    // Only the first "?" after the scheme divides the source, so a later one can be part of the
    // query.
    const qsizetype question = source.indexOf(QLatin1Char('?'), start);
    const QString head = source.mid(start, question < 0 ? -1 : question - start);
    const qsizetype slash = head.indexOf(QLatin1Char('/'));
    QString authority = slash < 0 ? head : head.left(slash);
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    // A colon before the last "@" means a password was written. This is tested ahead of the errors
    // below that quote the whole source, so that such a password is not repeated in their text.
    if (at >= 0 && authority.left(at).contains(QLatin1Char(':')))
        refusePassword(kPasswordHint);
    if (question < 0)
        throw UsageError(
            QStringLiteral("%1: the query is missing: end the source with ?query=SELECT ...")
                .arg(source));
    const SourceParameters parameters =
        parseSourceParameters(source.mid(question + 1), source, kPasswordHint);

    DataSourceSpec dataSource;
    dataSource.kind = DataSourceSpec::Kind::Sql;
    dataSource.query = parameters.query;
    dataSource.forwardOnly = parameters.forwardOnly;
    SqlConnectionSettings &connection = dataSource.connection;
    connection.driver = QStringLiteral("QPSQL");
    connection.readOnly = true;
    QStringList options;

    if (slash >= 0)
        connection.databaseName = percentDecoded(head.mid(slash + 1));
    if (at >= 0) {
        connection.userName = percentDecoded(authority.left(at));
        authority = authority.mid(at + 1);
    }
    if (!authority.isEmpty())
        readHostPart(authority, connection, options);

    // A key goes into the option string without quoting, so it is held to lower-case letters and
    // underscores; a key with a blank or "=" could otherwise add a second option.
    static const QRegularExpression keyword(QStringLiteral("^[a-z_]+$"));
    for (const auto &[key, value] : parameters.values) {
        if (key == QLatin1String("host"))
            connection.hostName = value;
        else if (key == QLatin1String("port"))
            setPort(connection, options, value);
        else if (key == QLatin1String("user"))
            connection.userName = value;
        else if (key == QLatin1String("dbname"))
            connection.databaseName = value;
        else if (key == QLatin1String("privileged_role"))
            connection.allowPrivilegedRole = privilegedRoleAllowed(source, value);
        else if (!keyword.match(key).hasMatch())
            throw UsageError(QStringLiteral("%1: '%2' is not a parameter name").arg(source, key));
        else
            options.push_back(quotedOption(key, value));
    }
    for (const QString &option : options) {
        // The driver turns every ";" of its options into a blank.
        if (option.contains(QLatin1Char(';')))
            throw UsageError(
                QStringLiteral("%1: a parameter value cannot contain ';'").arg(source));
    }
    // Two options become, for example, sslmode='require';connect_timeout='5', which the driver
    // turns into the blank-separated form the client library reads.
    connection.connectOptions = options.join(QLatin1Char(';'));
    return dataSource;
}

} // namespace vexlin::cli

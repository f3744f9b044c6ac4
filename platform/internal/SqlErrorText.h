#pragma once

#include <QSqlError>
#include <QStringList>

#include <string>

namespace vexlin::internal {

// What the database said, on one line: the server's text when there is one (without the lines
// that point into the statement, which show the driver's wrapping of it), else the driver's.
inline std::string sqlErrorText(const QSqlError &error)
{
    QStringList kept;
    const QStringList lines = error.databaseText().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1String("LINE ")) || text == QLatin1String("^"))
            continue;
        kept.push_back(text);
    }
    if (kept.isEmpty())
        kept.push_back(error.driverText().trimmed());
    return kept.join(QLatin1Char(' ')).toStdString();
}

} // namespace vexlin::internal

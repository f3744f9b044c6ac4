#include "cli/internal/SourceParameters.h"

#include "cli/CliCommand.h"

#include <QByteArray>

namespace vexlin::cli {

QString percentDecoded(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

SourceParameters parseSourceParameters(const QString &parameters, const QString &source,
                                       const QString &passwordHint)
{
    SourceParameters result;
    qsizetype start = 0;
    while (start <= parameters.size()) {
        qsizetype end = parameters.indexOf(QLatin1Char('&'), start);
        if (end < 0)
            end = parameters.size();
        const QString pair = parameters.mid(start, end - start);
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals <= 0)
            throw UsageError(QStringLiteral("%1: the parameter '%2' is not KEY=VALUE")
                                 .arg(source, percentDecoded(pair)));
        const QString key = percentDecoded(pair.left(equals));
        if (key == QLatin1String("query")) {
            result.query = parameters.mid(start + equals + 1).toStdString();
            break;
        }
        const QString value = percentDecoded(pair.mid(equals + 1));
        if (key == QLatin1String("password"))
            throw UsageError(QStringLiteral("%1: passwords are not taken on the command line; %2")
                                 .arg(source, passwordHint));
        if (key == QLatin1String("cursor")) {
            if (value != QLatin1String("forward") && value != QLatin1String("buffered"))
                throw UsageError(QStringLiteral("%1: cursor is 'forward' or 'buffered', not '%2'")
                                     .arg(source, value));
            result.forwardOnly = value == QLatin1String("forward");
        } else {
            result.values.emplace_back(key, value);
        }
        start = end + 1;
    }
    if (result.query.empty())
        throw UsageError(
            QStringLiteral("%1: the query is missing: end the source with query=SELECT ...")
                .arg(source));
    return result;
}

} // namespace vexlin::cli

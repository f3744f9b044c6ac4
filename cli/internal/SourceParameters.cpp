/*
 * Splits the parameter text of a database source into decoded values, the cursor mode and the raw
 * query. Parsing takes two stages: the text is first cut into pairs, with passwords refused, and
 * only then is each pair checked. That order matters because the later errors quote the whole
 * source.
 */
#include "cli/internal/SourceParameters.h"

#include "cli/CliCommand.h"

#include <QByteArray>

namespace vexlin::cli {

QString percentDecoded(const QString &text)
{
    // Decoding works on UTF-8 bytes, so a character escaped as several bytes, such as "%C3%A9",
    // comes out whole.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

void refusePassword(const QString &passwordHint)
{
    // The source is not repeated: it holds the password.
    throw UsageError(QStringLiteral("a password in -d: passwords are not taken on the command "
                                    "line; %1")
                         .arg(passwordHint));
}

SourceParameters parseSourceParameters(const QString &parameters, const QString &source,
                                       const QString &passwordHint)
{
    // KEY=VALUE pairs up to query=, whose value is the rest of the text.
    std::vector<std::pair<QString, QString>> pairs;
    SourceParameters result;
    bool haveQuery = false;
    // The <= lets an empty text or a trailing "&" yield one empty pair, which is refused below as
    // not KEY=VALUE.
    for (qsizetype start = 0; start <= parameters.size() && !haveQuery;) {
        qsizetype end = parameters.indexOf(QLatin1Char('&'), start);
        if (end < 0)
            end = parameters.size();
        const QString pair = parameters.mid(start, end - start);
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // The key is decoded before it is compared, so "p%61ssword" is still found to be a
        // password.
        const QString key = percentDecoded(equals < 0 ? pair : pair.left(equals));
        if (key == QLatin1String("query") && equals >= 0) {
            // equals counts from the start of the pair. In "cursor=forward&query=SELECT a&b" start
            // is 15 and equals is 5, so the query is everything from 21, "&b" included.
            result.query = parameters.mid(start + equals + 1).toStdString();
            haveQuery = true;
        } else {
            pairs.emplace_back(pair, key);
        }
        start = end + 1;
    }
    // Passwords first, so that no other message shows the source with one inside.
    for (const auto &[pair, key] : pairs) {
        if (key == QLatin1String("password"))
            refusePassword(passwordHint);
    }
    for (const auto &[pair, key] : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals <= 0)
            throw UsageError(QStringLiteral("%1: the parameter '%2' is not KEY=VALUE")
                                 .arg(source, percentDecoded(pair)));
        // Decoding comes after the split, so "%26" in a value becomes "&" without ending the pair.
        const QString value = percentDecoded(pair.mid(equals + 1));
        if (key != QLatin1String("cursor")) {
            result.values.emplace_back(key, value);
            continue;
        }
        if (value != QLatin1String("forward") && value != QLatin1String("buffered"))
            throw UsageError(QStringLiteral("%1: cursor is 'forward' or 'buffered', not '%2'")
                                 .arg(source, value));
        // cursor is kept out of values; if it is repeated, the last one counts.
        result.forwardOnly = value == QLatin1String("forward");
    }
    if (result.query.empty())
        throw UsageError(
            QStringLiteral("%1: the query is missing: end the source with query=SELECT ...")
                .arg(source));
    return result;
}

} // namespace vexlin::cli

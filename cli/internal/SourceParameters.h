#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace vexlin::cli {

// The parameters of a database SOURCE after its "?": "KEY=VALUE&KEY=VALUE&...&query=STATEMENT".
// Keys and values are percent-decoded; the statement is the rest of the text after "query=",
// taken as written (it may hold "&", "=" and "%" of its own), so query= comes last.
struct SourceParameters
{
    std::vector<std::pair<QString, QString>> values; // in order, without query
    std::string query;
    bool forwardOnly = false; // cursor=forward: read the result one record at a time
};

// Raises UsageError naming the source when a parameter is malformed, the query is missing or
// empty, or a password is given (passwords never go on the command line).
SourceParameters parseSourceParameters(const QString &parameters, const QString &source,
                                       const QString &passwordHint);

// Raises the UsageError for a password found in a source, without repeating the source.
[[noreturn]] void refusePassword(const QString &passwordHint);

// Percent-decoding as in URIs ("%2F" is "/").
QString percentDecoded(const QString &text);

} // namespace vexlin::cli

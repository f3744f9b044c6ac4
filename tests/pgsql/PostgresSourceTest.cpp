// Report data from a real PostgreSQL server: the private server of PrivatePostgres, a schema
// with every column kind, 10,000 sales rows, read through the dataset and the command line.

#include "platform/DataField.h"
#include "platform/Exception.h"
#include "platform/SqlDataSet.h"
#include "tests/PrivatePostgres.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tests/pgsql/PostgresFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vexlin;
using testing::HasSubstr;

namespace {

class PostgresSourceTest : public PostgresFixture
{
};

// One expected column of row 1. A null text means that the number is compared; where text is set,
// number stays 0 and is not looked at.
struct ColumnCase
{
    const char *column;
    FieldType type;
    const char *text; // the value's text form, or
    double number; // its number (numerics; date-times as days since 1899-12-30)
};

constexpr double kLeapDay = 45351.0; // 2024-02-29
// A time is a fraction of a day: 49530 of 86400 seconds, about 0.57326. The timestamp is the sum
// of both constants, about 45351.57326.
constexpr double kQuarterToTwo = (13 * 3600 + 45 * 60 + 30) / 86400.0; // 13:45:30

const ColumnCase kColumnCases[] = {
    {"id", ftInteger, "1"},
    {"small", ftInteger, "-2"},
    {"big", ftLargeint, "-9000000000"},
    // Numerics are numbers, not texts.
    {"amount", ftFloat, nullptr, 1234.56},
    {"ratio", ftFloat, nullptr, 0.25},
    {"name", ftString, "Ann"},
    {"code", ftString, "A1"},
    {"flag", ftBoolean, "True"},
    {"day", ftDate, nullptr, kLeapDay},
    {"at", ftTime, nullptr, kQuarterToTwo},
    {"stamp", ftDateTime, nullptr, kLeapDay + kQuarterToTwo},
};

TEST_F(PostgresSourceTest, EveryColumnKindMapsToItsFieldType)
{
    // Ordered by id, so the filled row comes first and the NULL row second.
    const auto dataSet = Open("SELECT * FROM every_type ORDER BY id");
    ASSERT_EQ(dataSet->recordCount(), 2);
    for (const ColumnCase &c : kColumnCases) {
        SCOPED_TRACE(c.column);
        const DataField &field = dataSet->fieldByName(c.column);
        EXPECT_EQ(field.dataType(), c.type);
        ASSERT_FALSE(field.isNull());
        const Variant value = field.value();
        if (c.text) {
            EXPECT_EQ(value.ToString(), c.text);
            continue;
        }
        // Dates and times arrive as DateTime variants and other numbers as Double. Both convert to
        // double, so one comparison serves them all; 1e-9 of a day is less than a tenth of a
        // millisecond.
        const bool dateTime = c.type == ftDate || c.type == ftTime || c.type == ftDateTime;
        EXPECT_EQ(value.Type(), dateTime ? VariantType::DateTime : VariantType::Double);
        EXPECT_NEAR(value.ToDouble(), c.number, 1e-9);
    }
    const DataField &picture = dataSet->fieldByName("picture");
    EXPECT_EQ(picture.dataType(), ftBlob);
    // The same 8 bytes as the hex text in the INSERT. The \x89 escape ends before the P because P
    // is no hex digit.
    EXPECT_EQ(picture.value().ToString(), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(dataSet->fieldByName("nothing").isNull());

    // The second row is NULL in every column but its id.
    dataSet->next();
    // Starts at 1 to pass over id. NULL must come through for every field type, the blob included.
    for (int i = 1; i < dataSet->fieldCount(); ++i) {
        SCOPED_TRACE(dataSet->field(i)->fieldName());
        EXPECT_TRUE(dataSet->field(i)->isNull());
    }
}

TEST_F(PostgresSourceTest, ForwardOnlyHoldsOneRecordAndReadsEveryRow)
{
    const auto dataSet = Open("SELECT id, amount FROM sales ORDER BY id", true);
    long long ids = 0;
    int rows = 0;
    for (dataSet->first(); !dataSet->eof(); dataSet->next()) {
        // The sum catches what the row count alone would miss, such as one row read twice in place
        // of another. For 10,000 rows it is 50,005,000.
        ids += dataSet->fieldByName("id").value().ToInt64();
        ++rows;
        // However far the walk has come, the dataset must report one held record, not the rows
        // read so far.
        ASSERT_EQ(dataSet->recordCount(), 1);
    }
    EXPECT_EQ(rows, kSalesRows);
    EXPECT_EQ(ids, 1LL * kSalesRows * (kSalesRows + 1) / 2);
    // A second walk reads the query again and sees the same rows.
    dataSet->first();
    EXPECT_EQ(dataSet->fieldByName("id").value().ToInt64(), 1);
}

// A forward-only walk that goes back after its end (a second pass) reads the query again in the
// transaction it began with: read only, and blind to rows that arrived meanwhile, so both passes
// see the same records.
TEST_F(PostgresSourceTest, ForwardOnlyWalksAgainOnTheSameSnapshot)
{
    const auto dataSet = Open("SELECT id FROM late_rows ORDER BY id", true);
    const auto walk = [&] {
        int rows = 0;
        for (dataSet->first(); !dataSet->eof(); dataSet->next())
            ++rows;
        return rows;
    };
    const int first = walk();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(PostgresServer().RunSql(QStringLiteral("shop"),
                                        {QStringLiteral("INSERT INTO late_rows VALUES (100)")}))
        << PostgresServer().Error();
    EXPECT_EQ(walk(), first);
    // A dataset opened afterwards sees the new row.
    const auto later = Open("SELECT count(*) AS n FROM late_rows");
    EXPECT_EQ(later->fieldByName("n").value().ToInt64(), first + 1);
}

// parameters is placed before "query=" in the address, so it ends in "&" or is empty. out is the
// tool's whole output, line end included.
struct EvalCase
{
    const char *query;
    const char *parameters;
    const char *expression;
    const char *out;
};

// Region 3 holds ids 3, 10, up to 9999, which are 1429 rows: their g % 100 parts add up to 70729
// and their halves to 714.5, giving 71443.5. The LIKE pattern matches 1, 10 to 19, 100 to 199,
// 1000 to 1999 and 10000, which makes 1 + 10 + 100 + 1000 + 1 = 1112. In descending order the
// first row is 10000, and 10000 % 7 is 4.
const EvalCase kEvalCases[] = {
    {"SELECT * FROM sales ORDER BY id", "", "COUNT(S)", "10000\n"},
    {"SELECT * FROM sales ORDER BY id", "cursor=forward&", "COUNT(S)", "10000\n"},
    {"SELECT * FROM sales ORDER BY id DESC", "", "S.customer + ' ' + S.region",
     "Customer 10000 Region 4\n"},
    {"SELECT sum(amount) AS total FROM sales WHERE region = 'Region 3'", "", "S.total",
     "71443.5\n"},
    // The query's own "&", "=" and "%" run as written.
    {"SELECT count(*) AS n FROM sales WHERE customer LIKE 'Customer 1%' AND 1=1 AND 'a&b' <> ''",
     "application_name=vexlin%20test&", "S.n", "1112\n"},
};

TEST_F(PostgresSourceTest, TheToolReadsTheServer)
{
    for (const EvalCase &c : kEvalCases) {
        SCOPED_TRACE(c.query);
        const ToolRun run = Eval(Source(QString::fromUtf8(c.query), QString::fromLatin1(kReporter),
                                        QString::fromUtf8(c.parameters)),
                                 QString::fromUtf8(c.expression));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

// name labels the case in a failure report; message is a part of the error output, not the whole
// of it.
struct ErrorCase
{
    const char *name;
    const char *query;
    const char *message;
};

// Each write is refused by the read-only transaction, or before it reaches the server; none of
// them changes a row (checked after the table).
const ErrorCase kQueryErrors[] = {
    {"UnknownColumn", "SELECT nosuch FROM sales", "column \"nosuch\" does not exist"},
    {"SyntaxError", "SELEKT 1", "syntax error at or near \"SELEKT\""},
    {"NoRights", "SELECT * FROM pg_authid", "permission denied"},
    {"Delete", "DELETE FROM sales", "cannot execute DELETE in a read-only transaction"},
    {"Insert", "INSERT INTO sales (id) VALUES (0)", "read-only transaction"},
    {"WritingCte", "WITH gone AS (DELETE FROM sales RETURNING *) SELECT count(*) FROM gone",
     "read-only transaction"},
    {"Sequence", "SELECT nextval('counter')",
     "cannot execute nextval() in a read-only transaction"},
    // A second statement could end the read-only transaction and write outside it.
    {"EscapesTheTransaction", "SELECT 1; COMMIT; DELETE FROM sales",
     "A read-only query is one statement"},
    {"CommitAlone", "COMMIT", "syntax error"},
    // The failure of a row late in the result is still a failure.
    {"FailsInRow5000", "SELECT 1 / (id - 5000) AS x FROM sales ORDER BY id", "division by zero"},
};

TEST_F(PostgresSourceTest, BadAndWritingQueriesFailWithTheServersMessage)
{
    for (const ErrorCase &c : kQueryErrors) {
        SCOPED_TRACE(c.name);
        // The expression is the constant 1 and uses no field, so the failure has to come from
        // opening and reading the source itself.
        const ToolRun run = Eval(Source(QString::fromUtf8(c.query)), QStringLiteral("1"));
        EXPECT_EQ(run.exitCode, 1);
        // No result may be printed before the failure, even when the bad row comes late as in
        // FailsInRow5000.
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("S: "));
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
    const auto count = Open("SELECT count(*) AS n, sum(amount) AS total FROM sales");
    // Counted after the loop, so one check covers the deletes and the insert in the table
    // together.
    EXPECT_EQ(count->fieldByName("n").value().ToInt64(), kSalesRows);
    const auto counter = Open("SELECT last_value FROM counter");
    EXPECT_EQ(counter->fieldByName("last_value").value().ToInt64(), 1);
}

TEST_F(PostgresSourceTest, ConnectionFailuresAreClear)
{
    QProcessEnvironment wrongPassword = CleanClientEnvironment();
    wrongPassword.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("wrong"));
    const QString noServer = QString::fromUtf8(
        QUrl::toPercentEncoding(PostgresServer().FilePath(QStringLiteral("no-server"))));

    struct ConnectionCase
    {
        const char *name;
        QString source;
        QProcessEnvironment environment;
        bool withPasswordFile;
        const char *message;
    };

    const ConnectionCase cases[] = {
        {"Unreachable",
         QStringLiteral("postgresql://reporter@%1/shop?query=SELECT 1").arg(noServer),
         CleanClientEnvironment(), true, "No such file or directory"},
        {"WrongPassword", Source(QStringLiteral("SELECT 1")), wrongPassword, false,
         "password authentication failed for user \"reporter\""},
        {"NoPassword", Source(QStringLiteral("SELECT 1"), QStringLiteral("stranger")),
         CleanClientEnvironment(), true, "no password supplied"},
        {"NoSuchDatabase",
         Source(QStringLiteral("SELECT 1"))
             .replace(QStringLiteral("/shop?"), QStringLiteral("/none?")),
         CleanClientEnvironment(), true, "database \"none\" does not exist"},
    };
    for (const ConnectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunWithServer({QStringLiteral("eval"), QStringLiteral("-d"),
                                           QStringLiteral("S=") + c.source, QStringLiteral("1")},
                                          c.environment, c.withPasswordFile);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr("S: Cannot open the database"));
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
}

// A list of hosts, each with its port: the client library tries them in turn.
TEST_F(PostgresSourceTest, AHostListTriesEachHostInTurn)
{
    const QString dead = QString::fromUtf8(
        QUrl::toPercentEncoding(PostgresServer().FilePath(QStringLiteral("no-server"))));
    const QString live = QString::fromUtf8(QUrl::toPercentEncoding(SocketFolder()));
    const ToolRun run =
        Eval(QStringLiteral("postgresql://reporter@%1:5432,%2:5432/shop?query=SELECT 7 AS n")
                 .arg(dead, live),
             QStringLiteral("S.n"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "7\n");
}

// The password comes from the client library's environment as well as from its file.
TEST_F(PostgresSourceTest, PasswordsComeFromTheClientLibrary)
{
    QProcessEnvironment withPassword = CleanClientEnvironment();
    withPassword.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(kReporterPassword));
    // The last argument leaves the password file out, so PGPASSWORD alone has to let the reporter
    // in.
    const ToolRun run = RunWithServer(
        {QStringLiteral("eval"), QStringLiteral("-d"),
         QStringLiteral("S=") + Source(QStringLiteral("SELECT 7 AS n")), QStringLiteral("S.n")},
        withPassword, false);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "7\n");

    // Puts "reporter:reporter-pw" where the user name goes, the usual place for a password in such
    // an address.
    const QString inSource =
        Source(QStringLiteral("SELECT 7 AS n"), QStringLiteral("reporter:") + kReporterPassword);
    // The password file is available to this run, so the refusal is about the address and not
    // about a missing password. Exit code 2 sets it apart from the 1 of a source that cannot be
    // opened.
    const ToolRun refused = Eval(inSource, QStringLiteral("S.n"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.err, HasSubstr("passwords are not taken on the command line"));
    // The refusal does not repeat the password it was given.
    EXPECT_THAT(refused.err, testing::Not(HasSubstr(kReporterPassword)));
}

// The texts of the views of one name, page after page, from the dump of `vexlin render`.
std::map<std::string, std::vector<std::string>> TextsByView(const std::string &dump, int &pages)
{
    // Texts are appended in dump order, so a view printed on several pages or for several rows has
    // one entry for each time. Output that is not valid JSON gives an empty map and 0 pages, which
    // the caller's comparisons then report.
    std::map<std::string, std::vector<std::string>> texts;
    const QJsonArray pageArray = QJsonDocument::fromJson(QByteArray::fromStdString(dump))
                                     .object()[QStringLiteral("pages")]
                                     .toArray();
    pages = int(pageArray.size());
    for (const QJsonValue &page : pageArray) {
        for (const QJsonValue &view : page.toObject()[QStringLiteral("views")].toArray()) {
            const QJsonObject object = view.toObject();
            // A view's text is a list of lines, joined here so that each printed view is one
            // entry.
            QStringList lines;
            for (const QJsonValue &line : object[QStringLiteral("text")].toArray())
                lines.push_back(line.toString());
            texts[object[QStringLiteral("name")].toString().toStdString()].push_back(
                lines.join(QLatin1Char('\n')).toStdString());
        }
    }
    return texts;
}

// The example's totals show two decimals.
std::string TwoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The example grouped report over the server's 10,000 sales: one group per region, a total in
// each group's footer and a grand total, every row in the query's order.
TEST_F(PostgresSourceTest, TheGroupedReportRendersFromTheServer)
{
    // PostgreSQL folds unquoted names to lower case; the quotes keep the capitals of the aliases.
    // Sorting by region first keeps each group's rows together, and id fixes the order inside a
    // group.
    const QString query = QStringLiteral("SELECT region AS \"Region\", customer AS \"Customer\","
                                         " amount AS \"Amount\" FROM sales ORDER BY region, id");
    const ToolRun run = RunWithServer(
        {QStringLiteral("render"), SourcePath("examples/grouped.vxf"), QStringLiteral("-d"),
         QStringLiteral("Sales=") + Source(query), QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int pages = 0;
    const auto texts = TextsByView(run.out, pages);

    // The expected texts are worked out again from the formulas of the INSERT, in the query's
    // order. The region numbers have one digit each, so sorting them as text gives 0 to 6 just
    // like this loop. All amounts are whole or half numbers, so the sums are exact in a double;
    // the grand total is 500000.00.
    std::vector<std::string> regions, customers, totals;
    double grandTotal = 0;
    for (int region = 0; region < 7; ++region) {
        regions.push_back("Region: Region " + std::to_string(region));
        double total = 0;
        for (int id = 1; id <= kSalesRows; ++id) {
            if (id % 7 != region)
                continue;
            customers.push_back("Customer " + std::to_string(id));
            total += id % 100 + 0.5;
        }
        totals.push_back(TwoDecimals(total));
        grandTotal += total;
    }
    // A view missing from the dump gives an empty list, so the comparison fails with a readable
    // difference and the end iterator is not dereferenced.
    const auto at = [&](const char *view) {
        const auto found = texts.find(view);
        return found == texts.end() ? std::vector<std::string>() : found->second;
    };
    EXPECT_EQ(at("MemoRegion"), regions);
    EXPECT_EQ(at("MemoCustomer"), customers);
    const std::vector<std::string> amounts = at("MemoAmount");
    // Fatal, because front() below must not be called on an empty list.
    ASSERT_EQ(amounts.size(), customers.size());
    EXPECT_EQ(amounts.front(), "7.5"); // sale 7, the first of Region 0
    EXPECT_EQ(at("MemoGroupTotal"), totals);
    EXPECT_EQ(at("MemoGrandTotal"), std::vector<std::string> {TwoDecimals(grandTotal)});
    const std::vector<std::string> footers = at("MemoPageNumber");
    // One footer per page. The last must read "Page N of N", which needs the final page count.
    ASSERT_EQ(int(footers.size()), pages);
    EXPECT_EQ(footers.back(), "Page " + std::to_string(pages) + " of " + std::to_string(pages));

    // Read forward-only, the two passes and the group checks' steps back give the same pages.
    const ToolRun forward = RunWithServer(
        {QStringLiteral("render"), SourcePath("examples/grouped.vxf"), QStringLiteral("-d"),
         QStringLiteral("Sales=")
             + Source(query, QString::fromLatin1(kReporter), QStringLiteral("cursor=forward&")),
         QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_EQ(forward.exitCode, 0) << forward.err;
    // Compared as a plain condition: EXPECT_EQ would print both complete dumps when they differ.
    EXPECT_TRUE(forward.out == run.out) << "the forward-only pages differ";
}

} // namespace

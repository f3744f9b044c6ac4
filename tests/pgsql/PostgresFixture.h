#pragma once

// The private PostgreSQL server every test of this program shares (made once: a cluster takes
// about a second), with the database "shop": a table of every column kind, 10,000 sales rows,
// the role "reporter" that may only read them, and roles that hold rights to write files on the
// server. Passwords live in a password file of the client library's own.

#include "platform/SqlDataSet.h"
#include "tests/PrivatePostgres.h"
#include "tests/RunStateCheck.h"
#include "tests/ToolRun.h"

#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

inline constexpr int kSalesRows = 10000;
inline constexpr const char *kReporter = "reporter";
inline constexpr const char *kReporterPassword = "reporter-pw";

PrivatePostgres &PostgresServer();

QString SocketFolder();
QString PasswordFile();

// A source for -d: the socket folder as the percent-encoded host.
QString Source(const QString &query, const QString &user = QString::fromLatin1(kReporter),
               const QString &parameters = QString());

// Runs the tool with the client library's password file, or with the environment given.
ToolRun RunWithServer(const QStringList &arguments,
                      QProcessEnvironment environment = CleanClientEnvironment(),
                      bool withPasswordFile = true);

ToolRun Eval(const QString &source, const QString &expression);

class PostgresFixture : public TksRunStateFixture
{
protected:
    void SetUp() override;

    // A read-only dataset over the query, open, as the user given.
    std::unique_ptr<vexlin::SqlDataSet> Open(const std::string &query, bool forwardOnly = false,
                                             const char *user = kReporter);
};

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A CUPS scheduler of the test's own: every file under a temporary folder, listening only on a
// Unix socket there, with one backend of ours that copies each job's file into a folder. Clients
// in this process (and the programs it starts) reach it through CUPS_SERVER, which Start sets;
// the machine's own scheduler is never used. The destructor stops the scheduler by its process
// id, also when a test fails.
class PrivateCupsScheduler
{
public:
    PrivateCupsScheduler();
    ~PrivateCupsScheduler();
    PrivateCupsScheduler(const PrivateCupsScheduler &) = delete;
    PrivateCupsScheduler &operator=(const PrivateCupsScheduler &) = delete;

    // Starts the scheduler and waits until it answers. Empty on success, else what went wrong.
    std::string Start();
    // Adds a raw queue whose jobs land in their own folder; the first queue added becomes the
    // default printer. Empty on success.
    std::string AddCaptureQueue(const QString &name);
    // A queue that refuses every job (cupsreject) or takes them again (cupsaccept).
    std::string RejectJobs(const QString &name);
    std::string AcceptJobs(const QString &name);
    std::string RemoveQueue(const QString &name);

    // The job files a queue received so far, oldest first.
    QStringList Jobs(const QString &queue) const;
    // Waits until the queue holds count job files; false after the timeout.
    bool WaitForJobs(const QString &queue, int count, int timeoutMs = 20000) const;
    void ClearJobs(const QString &queue) const;

    QString SocketPath() const;

private:
    QString Path(const QString &relative) const;
    QString CaptureFolder(const QString &queue) const;
    std::string RunClient(const QString &program, const QStringList &arguments) const;
    void Stop();

    QTemporaryDir FRoot;
    std::unique_ptr<QProcess> FScheduler;
    bool FHasDefault = false;
};

// Page count and page texts of a PDF through poppler's tools; -1 and empty when they fail.
int PdfPageCount(const QString &pdf);
std::string PdfPageText(const QString &pdf, int page);
// For each page of the PDF, its first "Page N" label (the test pages carry one), else its text.
std::vector<std::string> PdfPageLabels(const QString &pdf);

// The one scheduler of a test program, with one capture queue that is the default printer. One
// per program because the CUPS client library reads CUPS_SERVER once: every test must talk to the
// same scheduler. Registered with GoogleTest before main runs.
class CupsEnvironment : public testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

    static inline const QString kQueue = QStringLiteral("VexlinCapture");
    static inline std::unique_ptr<PrivateCupsScheduler> Scheduler;
    static inline std::string StartError; // empty when the scheduler and its queue are up
};

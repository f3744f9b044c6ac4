#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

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

#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>
#include <string>

// The text of a PDF file as pdftotext extracts it, in reading order; empty optional when
// poppler-utils is not installed (the set-up installs it, and the dependency check fails without
// it). A file that is not a PDF gives a text starting with "failed:".
inline std::optional<std::string> PdfText(const QString &fileName)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

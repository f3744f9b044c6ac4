#include "batch/PdfJoin.h"

#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vexlin::batch {

void joinPdfFiles(const std::vector<QString> &partFileNames, const QString &fileName)
{
    if (partFileNames.empty())
        throw Exception(QStringLiteral("%1: no parts to join").arg(fileName).toStdString());
    QPDF joined;
    joined.emptyPDF();
    QPDFPageDocumentHelper pages(joined);
    // The parts stay open until the joined document is written: its pages are read from them.
    std::vector<std::unique_ptr<QPDF>> parts;
    for (const QString &partName : partFileNames) {
        auto part = std::make_unique<QPDF>();
        try {
            part->processFile(QFile::encodeName(partName).constData());
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*part).getAllPages())
                pages.addPage(page, false);
            if (parts.empty() && part->getTrailer().hasKey("/Info"))
                joined.getTrailer().replaceKey(
                    "/Info", joined.copyForeignObject(part->getTrailer().getKey("/Info")));
        } catch (const std::exception &error) {
            throw Exception(QStringLiteral("%1: cannot be joined: %2")
                                .arg(partName, QString::fromLocal8Bit(error.what()))
                                .toStdString());
        }
        parts.push_back(std::move(part));
    }
    const QFileInfo final(fileName);
    QTemporaryFile staged(final.absolutePath() + QStringLiteral("/.") + final.fileName()
                          + QStringLiteral(".XXXXXX"));
    if (!staged.open())
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, staged.errorString())
                            .toStdString());
    staged.close();
    try {
        QPDFWriter writer(joined, QFile::encodeName(staged.fileName()).constData());
        writer.setDeterministicID(true);
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, QString::fromLocal8Bit(error.what()))
                            .toStdString());
    }
    staged.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                          | QFile::ReadOther);
    if (std::rename(QFile::encodeName(staged.fileName()).constData(),
                    QFile::encodeName(fileName).constData())
        != 0)
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)))
                            .toStdString());
    staged.setAutoRemove(false);
}

} // namespace vexlin::batch

/*
 * Joins PDF files by appending their pages to one document in memory, then writes it through a
 * temporary file. Call add once per part, in page order, and write after that; write refuses a
 * join without parts. State keeps the parts' bytes and parsed documents alive between the calls.
 * joinPdfFiles runs the whole sequence.
 */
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

struct PdfJoin::State
{
    QPDF joined;
    std::unique_ptr<QPDFPageDocumentHelper> pages;
    // The parts stay open until the joined document is written: its pages are read from them.
    // Each is read whole into memory first: qpdf reading a file seeks before every object it
    // parses, which made the join of 23,200 pages take 2.6 s instead of 1.5 s.
    std::vector<QByteArray> partBytes;
    // Declared after partBytes and so destroyed before it: a parsed part never outlives the bytes
    // it reads.
    std::vector<std::unique_ptr<QPDF>> parts;
};

PdfJoin::PdfJoin()
    : m_state(std::make_unique<State>())
{
    // The document has to be set up as an empty PDF before pages can be added to it.
    m_state->joined.emptyPDF();
    m_state->pages = std::make_unique<QPDFPageDocumentHelper>(m_state->joined);
}

// Defined here, where State is a complete type and can be deleted.
PdfJoin::~PdfJoin() = default;

void PdfJoin::add(const QString &partName)
{
    QFile file(partName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1: cannot be joined: %2")
                            .arg(partName, file.errorString())
                            .toStdString());
    // A QByteArray's bytes stay where they are when the vector moves the array itself.
    m_state->partBytes.push_back(file.readAll());
    auto part = std::make_unique<QPDF>();
    try {
        const QByteArray &bytes = m_state->partBytes.back();
        // qpdf reads from this buffer without copying it; the name only labels its error messages.
        part->processMemoryFile(QFile::encodeName(partName).constData(), bytes.constData(),
                                static_cast<size_t>(bytes.size()));
        // The false means "not first", so each page goes to the end and the parts keep their
        // order.
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*part).getAllPages())
            m_state->pages->addPage(page, false);
        // The list is empty only until the first part is stored below, so the document information
        // comes from that part alone. It belongs to another QPDF and has to be copied across
        // before the joined trailer can refer to it.
        if (m_state->parts.empty() && part->getTrailer().hasKey("/Info"))
            m_state->joined.getTrailer().replaceKey(
                "/Info", m_state->joined.copyForeignObject(part->getTrailer().getKey("/Info")));
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("%1: cannot be joined: %2")
                            .arg(partName, QString::fromLocal8Bit(error.what()))
                            .toStdString());
    }
    m_state->parts.push_back(std::move(part));
}

void joinPdfFiles(const std::vector<QString> &partFileNames, const QString &fileName)
{
    PdfJoin join;
    for (const QString &partName : partFileNames)
        join.add(partName);
    join.write(fileName);
}

void PdfJoin::write(const QString &fileName)
{
    if (m_state->parts.empty())
        throw Exception(QStringLiteral("%1: no parts to join").arg(fileName).toStdString());
    const QFileInfo final(fileName);
    // The temporary file lies in the target's own folder, because a rename cannot cross file
    // systems. For /out/a.pdf its name starts with "/out/.a.pdf.".
    QTemporaryFile staged(final.absolutePath() + QStringLiteral("/.") + final.fileName()
                          + QStringLiteral(".XXXXXX"));
    if (!staged.open())
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, staged.errorString())
                            .toStdString());
    // Closing keeps the file and its name; QPDFWriter opens it again by that name.
    staged.close();
    try {
        QPDFWriter writer(m_state->joined, QFile::encodeName(staged.fileName()).constData());
        // Derives the document ID from the content instead of the time and file name, so equal
        // input can give equal bytes.
        writer.setDeterministicID(true);
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, QString::fromLocal8Bit(error.what()))
                            .toStdString());
    }
    // QTemporaryFile creates files for the owner alone; without this the finished document would
    // keep that.
    staged.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                          | QFile::ReadOther);
    if (std::rename(QFile::encodeName(staged.fileName()).constData(),
                    QFile::encodeName(fileName).constData())
        != 0)
        throw Exception(QStringLiteral("%1: cannot be written: %2")
                            .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)))
                            .toStdString());
    // After the rename the temporary name is gone, so there is nothing left to remove. On every
    // throw above, removal is still on and the destructor deletes the staged file.
    staged.setAutoRemove(false);
}

} // namespace vexlin::batch

/*
 * Puts a document rendered in ranges back together. Every finished range lets the PDF parts that
 * are next in line be read into one join per PDF output; finish reads the rest, writes all outputs
 * under staged names and commits them together. The joins are matched to the PDF outputs by
 * position alone, so the list of outputs must not change while this object lives. The options are
 * held by reference and must outlive it.
 */
#include "cli/PartJoin.h"

#include "batch/PdfJoin.h"
#include "cli/OutputStaging.h"
#include "cli/RenderOptions.h"
#include "cli/RenderOutputs.h"
#include "cli/ReportInput.h"
#include "output/TksPreparedFileJoin.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace vexlin::cli {

QString rangePartName(const QString &folder, int range, const QString &fileName)
{
    return QDir(folder).filePath(
        QStringLiteral("range-%1/%2").arg(range).arg(QFileInfo(fileName).fileName()));
}

PartJoin::PartJoin(const RenderOptions &options, const QString &folder)
    : m_options(options)
    , m_folder(folder)
{
    for (const RenderOutput &output : options.outputs) {
        if (isPdfOutput(output))
            m_pdfJoins.push_back(std::make_unique<batch::PdfJoin>());
    }
}

PartJoin::~PartJoin() = default;

void PartJoin::written(int range)
{
    // Ranges may be reported in any order: written(2) as the first call gives false, false, true,
    // and nothing is read yet.
    if (range >= static_cast<int>(m_written.size()))
        m_written.resize(static_cast<std::size_t>(range) + 1, false);
    m_written[static_cast<std::size_t>(range)] = true;
    readWrittenParts();
}

void PartJoin::readWrittenParts()
{
    // Stops at the first gap to keep the pages in order. With ranges 0 and 2 written it reads 0
    // and waits; once 1 arrives it reads 1 and 2.
    for (; m_read < static_cast<int>(m_written.size()) && m_written[m_read]; ++m_read) {
        std::size_t join = 0;
        for (const RenderOutput &output : m_options.outputs) {
            if (isPdfOutput(output))
                m_pdfJoins[join++]->add(rangePartName(m_folder, m_read, output.fileName));
        }
    }
}

void PartJoin::finish(int ranges, TerminalProgress &progress)
{
    // Marks every range as written without checking, so all parts must be on disk before the call.
    m_written.assign(static_cast<std::size_t>(ranges), true);
    readWrittenParts();
    OutputStaging staging;
    std::vector<RenderOutput> others;
    std::map<QString, QString> stagedNames;
    std::size_t join = 0;
    for (const RenderOutput &output : m_options.outputs) {
        const QString staged =
            output.fileName.isEmpty() ? QString() : staging.stage(output.fileName);
        stagedNames[output.fileName] = staged;
        if (isPdfOutput(output))
            m_pdfJoins[join++]->write(staged);
        else
            others.push_back(output);
    }
    if (!others.empty()) {
        std::vector<std::string> parts;
        for (int k = 0; k < ranges; ++k)
            parts.push_back(rangePartName(m_folder, k, "pages.ksp").toStdString());
        const QString joined = QDir(m_folder).filePath(QStringLiteral("joined.ksp"));
        TksJoinPreparedFiles(parts, joined.toStdString());
        ReportInput pages(m_options.report.sources);
        pages.load(joined);
        // The same fixed time as the parts, so these files too are the same bytes for any N.
        RenderOutputSettings settings = m_options.settings;
        settings.creationTime = batchCreationTime(m_options.report.input);
        writeRenderOutputs(pages, others, settings, progress, [&](const RenderOutput &output) {
            return stagedNames[output.fileName];
        });
    }
    staging.commit();
}

} // namespace vexlin::cli

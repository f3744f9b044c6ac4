#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace vexlin::batch {
class PdfJoin;
}

namespace vexlin::cli {

struct RenderOptions;
class TerminalProgress;

// Where range's part of an output lies in a folder of parts: "range-K/NAME".
QString rangePartName(const QString &folder, int range, const QString &fileName);

// The parts of a document rendered in ranges, joined into every output: the PDF outputs through
// qpdf from the PDF parts, read as soon as each part and those before it are written (so the
// reading overlaps the rendering of the later ranges), every other output from the joined
// prepared pages once all are there.
class PartJoin
{
public:
    PartJoin(const RenderOptions &options, const QString &folder);
    ~PartJoin();
    PartJoin(const PartJoin &) = delete;
    PartJoin &operator=(const PartJoin &) = delete;

    // Range's parts are written.
    void written(int range);
    // Writes every output from the parts of ranges ranges.
    void finish(int ranges, TerminalProgress &progress);

private:
    void readWrittenParts();

    const RenderOptions &m_options;
    QString m_folder;
    std::vector<std::unique_ptr<batch::PdfJoin>> m_pdfJoins; // one per PDF output, in order
    std::vector<bool> m_written; // by range
    int m_read = 0; // the ranges whose PDF parts are read
};

} // namespace vexlin::cli

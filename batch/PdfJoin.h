#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace vexlin::batch {

// Joins PDF documents made of consecutive parts of one report into one document, through qpdf:
// the pages of every part in order, the first part's document information (title, creator,
// creation date), and an identifier computed from the content, so the same parts always give the
// same bytes. Parts are read as they are added, so a caller may add each as soon as it is
// written while later ones are still being made; the parts' files may go once added.
class PdfJoin
{
public:
    PdfJoin();
    ~PdfJoin();
    PdfJoin(const PdfJoin &) = delete;
    PdfJoin &operator=(const PdfJoin &) = delete;

    // Reads the next part. Raises vexlin::Exception naming a part qpdf cannot read.
    void add(const QString &partFileName);
    // Writes the joined document beside fileName and renames it into place when complete.
    // Raises vexlin::Exception when no part was added or it cannot be written.
    void write(const QString &fileName);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The parts joined into fileName at once.
void joinPdfFiles(const std::vector<QString> &partFileNames, const QString &fileName);

} // namespace vexlin::batch

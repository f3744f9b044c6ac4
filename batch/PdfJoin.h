#pragma once

#include <QString>

#include <vector>

namespace vexlin::batch {

// Joins PDF documents made of consecutive parts of one report into one document, through qpdf:
// the pages of every part in order, the first part's document information (title, creator,
// creation date), and an identifier computed from the content, so the same parts always give the
// same bytes. The file is written beside its name and renamed into place when complete. Raises
// vexlin::Exception naming the part qpdf could not read.
void joinPdfFiles(const std::vector<QString> &partFileNames, const QString &fileName);

} // namespace vexlin::batch

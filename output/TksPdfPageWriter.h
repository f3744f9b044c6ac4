#pragma once

#include <functional>
#include <string>
#include <vector>

class QIODevice;
class TksEMFPages;

// Writes prepared pages into a PDF document: each page on a sheet of its own paper size, every
// view drawn as on paper; texts stay text (selectable, searchable), with their fonts embedded.
class TksPdfPageWriter
{
public:
    // Called after each page is written with the number of pages written so far; it may raise
    // to stop the writing.
    using TPageWritten = std::function<void(int pagesWritten)>;

    explicit TksPdfPageWriter(TksEMFPages &pages);

    void SetTitle(const std::string &title) { FTitle = title; }

    void SetResolution(int dotsPerInch) { FResolutionDpi = dotsPerInch; }

    void SetPageWritten(TPageWritten handler) { FPageWritten = std::move(handler); }

    // The pages with these 0-based indices, in the order given. No page is an error: a PDF
    // document has at least one page.
    void Write(QIODevice &device, const std::vector<int> &indices);
    // The same into a file, through a temporary file renamed into place only when the whole
    // document is written, so a failure leaves an existing file untouched.
    void WriteFile(const std::string &fileName, const std::vector<int> &indices);

private:
    TksEMFPages &FPages; // not owned
    std::string FTitle;
    int FResolutionDpi = 600;
    TPageWritten FPageWritten;
};

#pragma once

#include <functional>
#include <string>
#include <vector>

class QImage;
class TksEMFPages;

// Writes prepared pages as PNG images, one file per page, each the whole sheet at a chosen
// resolution on a white ground.
class TksPngPageWriter
{
public:
    // Called after each page is written with the number of pages written so far; it may raise
    // to stop the writing.
    using TPageWritten = std::function<void(int pagesWritten)>;

    static constexpr int kDefaultResolutionDpi = 96;
    // Beyond this an A4 page would need gigabytes of memory.
    static constexpr int kMaxResolutionDpi = 2400;

    explicit TksPngPageWriter(TksEMFPages &pages);

    // Out-of-range values raise when writing.
    void SetResolution(int dotsPerInch) { FResolutionDpi = dotsPerInch; }

    void SetPageWritten(TPageWritten handler) { FPageWritten = std::move(handler); }

    // Page index drawn onto a new image.
    QImage Render(int index) const;
    // "NAME.png" becomes NAME-N.png for each page N (its number in the report) of the 0-based
    // indices given. All files are written before any is renamed into place, so a failure or
    // a stop leaves none of them half-written and no earlier file replaced. Answers the names.
    std::vector<std::string> WriteFiles(const std::string &fileName,
                                        const std::vector<int> &indices);

    // The file name of page number pageNumber for the given "NAME.png".
    static std::string PageFileName(const std::string &fileName, int pageNumber);

private:
    TksEMFPages &FPages; // not owned
    int FResolutionDpi = kDefaultResolutionDpi;
    TPageWritten FPageWritten;
};

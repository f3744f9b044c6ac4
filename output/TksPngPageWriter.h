#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class TksEMFPages;
class TksPainterCanvas;
class TksView;

namespace TksOutputFiles {
class TksStagedFiles;
} // namespace TksOutputFiles

namespace TksPageOutput {
class TksSheetPainter;
} // namespace TksPageOutput

// Writes prepared pages as PNG images, one file per page, each the whole sheet at a chosen
// resolution on a white ground. A page is drawn whole (Render, WriteFiles) or built from views
// handed over one by one (StartPage ... FinishPage), as an export filter receives them.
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
    ~TksPngPageWriter();
    TksPngPageWriter(const TksPngPageWriter &) = delete;
    TksPngPageWriter &operator=(const TksPngPageWriter &) = delete;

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

    // A blank image for page index, to draw its views on.
    void StartPage(int index);
    void DrawView(TksView &view);
    // Writes the page started last as "NAME-N.png" (N its number in the report) for the given
    // "NAME.png", staged among files. Answers the name.
    std::string FinishPage(TksOutputFiles::TksStagedFiles &files, const std::string &fileName);

    // The file name of page number pageNumber for the given "NAME.png".
    static std::string PageFileName(const std::string &fileName, int pageNumber);

private:
    QImage NewImage(int index) const;
    static void WriteImage(const QImage &image, TksOutputFiles::TksStagedFiles &files,
                           const std::string &name);

    TksEMFPages &FPages; // not owned
    int FResolutionDpi = kDefaultResolutionDpi;
    TPageWritten FPageWritten;

    // The page being built; the sheet goes before the painter, the painter before the image.
    int FPageIndex = -1;
    int FWritten = 0;
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TksPainterCanvas> FCanvas;
    std::unique_ptr<TksPageOutput::TksSheetPainter> FSheet;
};

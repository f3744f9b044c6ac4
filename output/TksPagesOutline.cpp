#include "output/TksPagesOutline.h"

#include "model/views/TksOutlineView.h"
#include "output/TksEMFPages.h"

#include <QByteArray>

#include <exception>
#include <string>

namespace {

// Every mark is an add-in record that names its class: a page whose bytes never spell the name
// holds none, and is passed over without re-creating its views.
bool MayHoldMarks(const TksPreparedPage &entry)
{
    static const QByteArray className =
        QByteArray::fromStdString(std::string(TksOutlineView::StaticPublishedClass().className()));
    return entry.Stream.Bytes().contains(className);
}

} // namespace

std::vector<TksOutlineEntry> CollectOutline(TksEMFPages &pages)
{
    std::vector<TksOutlineEntry> entries;
    for (int index = 0; index < pages.Count(); ++index) {
        if (!MayHoldMarks(pages.Entries(index)))
            continue;
        try {
            pages.ExportPage(index, [&entries, index](TksView &view) {
                const auto *mark = dynamic_cast<const TksOutlineView *>(&view);
                if (mark)
                    entries.push_back({mark->Level, mark->Title(), index, mark->FPixelTop});
            });
        } catch (const std::exception &) {
            // The page shows what it can; the outline keeps what was read of it.
        }
    }
    return entries;
}

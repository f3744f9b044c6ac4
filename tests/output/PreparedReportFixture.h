#pragma once

#include "model/pages/TksPageReport.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "tests/output/PreparedPagesFixture.h"

#include <memory>
#include <string>
#include <vector>

// Prepared pages built in code, as preparation would leave them: each page's views are stored in
// its stream and the live page is dropped.
class PreparedReportFixture : public PreparedPagesFixture
{
protected:
    PreparedReportFixture() { FTemplate.CreateWithPaper(9, 0, 0, poPortrait); }

    // A memo at (x, y) printing the lines, in Liberation Sans so measurements do not depend on
    // the machine's fonts.
    static TksMemoView &AddMemo(TksPage &page, const std::string &name, int x, int y,
                                std::vector<std::string> lines, int width = 300)
    {
        TksMemoView &memo = page.AddNew<TksMemoView>();
        memo.SetName(name);
        memo.FPixelLeft = x;
        memo.FPixelTop = y;
        memo.FPixelWidth = width;
        memo.FPixelHeight = 20 * static_cast<int>(lines.size() ? lines.size() : 1);
        memo.Font.Name = "Liberation Sans";
        memo.Font.Size = 10;
        memo.Memo = TksMemoStrings(lines.begin(), lines.end());
        memo.Memo1 = memo.Memo;
        return memo;
    }

    static TksLineView &AddLine(TksPage &page, const std::string &name, int x, int y, int width)
    {
        TksLineView &line = page.AddNew<TksLineView>();
        line.SetName(name);
        line.FPixelLeft = x;
        line.FPixelTop = y;
        line.FPixelWidth = width;
        line.FPixelHeight = 0;
        line.Frames = ksbTop;
        return line;
    }

    // A page with the paper of the template (A4 portrait) holding what fill puts on it.
    template <class Fill> void AddPage(Fill fill)
    {
        auto page = std::make_unique<TksPageReport>();
        page->CreateWithPaper(9, 0, 0, poPortrait);
        fill(*page);
        TksPreparedPage &entry = FPages.Add(FTemplate);
        entry.Page = std::move(page);
        FPages.StorePageObjects(FPages.Count() - 1);
        entry.Page.reset();
    }

    // n pages, page i holding the memo "Row i" near the top and "Page i" near the bottom.
    void AddNumberedPages(int n)
    {
        for (int i = 1; i <= n; ++i) {
            AddPage([i](TksPage &page) {
                AddMemo(page, "Row", 40, 60, {"Row " + std::to_string(i)});
                AddMemo(page, "Footer", 40, 1000, {"Page " + std::to_string(i)});
            });
        }
    }

    TksPageReport FTemplate;
    // No room for packed pages in memory: every page but the last lies in the spill file, so
    // each reader these pages serve (preview, print, export, dump, save) reads them back from it.
    TksEMFPages FPages {nullptr, 0};
};

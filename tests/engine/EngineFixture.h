#pragma once

#include "engine/TksBand.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksUserDataset.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksWrappedLine.h"
#include "output/TksEMFPages.h"
#include "platform/Component.h"
#include "platform/HeadlessUiServices.h"
#include "platform/MemoryTable.h"
#include "platform/Variant.h"
#include "script/TksVariables.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Templates built in code and prepared for real; the prepared pages are read back as lines of
// text, one per view: "Name(x,y) text", text lines joined with "|". Pages are A4 of the virtual
// printer (752 x 1071 pixels) with 20-pixel margins, so bands start at y = 20 and must end at or
// above 1051 (less a page footer's height).
class EngineFixture : public TksRunStateFixture
{
protected:
    static constexpr int kTop = 20;
    static constexpr int kBottom = 1051;

    EngineFixture()
    {
        FReport = new TksReport(&FOwner);
        FReport->setName("Report");
        FReport->SetShowProgress(false);
    }

    // Each test starts without script variables; the saver gives back those of before.
    void SetUp() override
    {
        if (ksScriptVariables)
            ksScriptVariables->Clear();
    }

    TksReport &Report() { return *FReport; }

    // A report page with 20-pixel margins on every side.
    TksPageReport &AddPage()
    {
        auto *page = dynamic_cast<TksPageReport *>(FReport->Pages().Add("TksPageReport"));
        page->Margins.SetRect(TRect {20, 20, 20, 20});
        FPage = page;
        return *page;
    }

    TksPageReport &Page()
    {
        if (!FPage)
            AddPage();
        return *FPage;
    }

    // A band view; Flags start empty (no "On first page", no stretching).
    TksBandView &AddBand(TksBandType type, const std::string &name, int top, int height,
                         const std::string &dataSet = std::string(), TksPage *page = nullptr)
    {
        TksBandView &band = (page ? *page : Page()).AddNew<TksBandView>();
        band.SetName(name);
        band.BandType = type;
        band.FPixelLeft = 0;
        band.FPixelTop = top;
        band.FPixelWidth = 700;
        band.FPixelHeight = height;
        band.Flags = 0;
        if (type == btGroupHeader)
            band.GroupCondition = dataSet;
        else
            band.DataSet = dataSet;
        return band;
    }

    // A memo in Liberation Sans 10, not stretched unless asked.
    TksMemoView &AddMemo(const std::string &name, int left, int top, const std::string &text,
                         int width = 200, int height = 20, TksPage *page = nullptr)
    {
        TksMemoView &memo = (page ? *page : Page()).AddNew<TksMemoView>();
        memo.SetName(name);
        memo.FPixelLeft = left;
        memo.FPixelTop = top;
        memo.FPixelWidth = width;
        memo.FPixelHeight = height;
        memo.Font.Name = "Liberation Sans";
        memo.Font.Size = 10;
        memo.Flags = ksFlagWordWrap;
        memo.Memo = vexlin::splitLines(text);
        return memo;
    }

    TksSubReportView &AddSubReport(const std::string &name, int left, int top, TksPage &subPage,
                                   TksPage *page = nullptr)
    {
        TksSubReportView &view = (page ? *page : Page()).AddNew<TksSubReportView>();
        view.SetName(name);
        view.FPixelLeft = left;
        view.FPixelTop = top;
        view.FPixelWidth = 300;
        view.FPixelHeight = 20;
        view.FSubPageObject = &subPage;
        view.SubPage = FReport->Pages().IndexOf(subPage);
        return view;
    }

    // An in-memory table with text fields and the report dataset over it, named `name` (the
    // table is `name` + "Table"); both belong to the report's owner, where names are looked up.
    TksDBDataSet &AddTable(const std::string &name, const std::vector<std::string> &fields,
                           const std::vector<std::vector<std::string>> &rows)
    {
        auto *table = new vexlin::MemoryTable(&FOwner);
        table->setName(name + "Table");
        for (const std::string &field : fields)
            table->addFieldDef(field, vexlin::ftString, 40);
        table->open();
        for (const auto &row : rows) {
            table->insert();
            for (std::size_t i = 0; i < row.size() && i < fields.size(); ++i)
                table->fieldByName(fields[i]).setAsString(row[i]);
            table->post();
        }
        table->first();
        auto *dataSet = new TksDBDataSet(&FOwner);
        dataSet->setName(name);
        dataSet->SetDataSet(table);
        return *dataSet;
    }

    // A report dataset of `count` records with no data behind them, named for band datasets.
    TksUserDataset &AddCounted(const std::string &name, int count)
    {
        auto *dataSet = new TksUserDataset(&FOwner);
        dataSet->setName(name);
        dataSet->SetRangeEnd(reCount);
        dataSet->SetRangeEndCount(count);
        return *dataSet;
    }

    bool Prepare() { return FReport->Prepare(); }

    // The prepared pages as text, one line per view in stored order.
    std::vector<std::vector<std::string>> Pages() const
    {
        std::vector<std::vector<std::string>> pages;
        TksEMFPages &prepared = FReport->EMFPages();
        for (int i = 0; i < prepared.Count(); ++i) {
            std::vector<std::string> views;
            prepared.ExportPage(i, [&views](TksView &view) {
                std::string line = view.Name() + "(" + std::to_string(view.FPixelLeft) + ","
                    + std::to_string(view.FPixelTop) + ")";
                if (dynamic_cast<TksCustomMemoView *>(&view)) {
                    const std::vector<std::string> text = VisibleLines(view.Memo);
                    line += " ";
                    for (std::size_t j = 0; j < text.size(); ++j)
                        line += (j ? "|" : "") + text[j];
                }
                views.push_back(line);
            });
            pages.push_back(views);
        }
        return pages;
    }

    // How many views of that name each page holds.
    std::vector<int> CountPerPage(const std::string &name) const
    {
        std::vector<int> counts;
        for (const auto &page : Pages())
            counts.push_back(int(std::count_if(page.begin(), page.end(), [&](const std::string &v) {
                return v.rfind(name + "(", 0) == 0;
            })));
        return counts;
    }

    // The prepared pages as their views' texts only, without names and positions.
    std::vector<std::vector<std::string>> PageTexts() const
    {
        std::vector<std::vector<std::string>> pages;
        for (const auto &page : Pages()) {
            pages.emplace_back();
            for (const std::string &view : page)
                pages.back().push_back(view.substr(view.find(' ') + 1));
        }
        return pages;
    }

    // Every printed view's size, "Name wxh", page by page.
    std::vector<std::vector<std::string>> Sizes() const
    {
        std::vector<std::vector<std::string>> pages;
        TksEMFPages &prepared = FReport->EMFPages();
        for (int i = 0; i < prepared.Count(); ++i) {
            std::vector<std::string> views;
            prepared.ExportPage(i, [&views](TksView &view) {
                views.push_back(view.Name() + " " + std::to_string(view.FPixelWidth) + "x"
                                + std::to_string(view.FPixelHeight));
            });
            pages.push_back(views);
        }
        return pages;
    }

    // The bands the dispatchers saw, "+Name" at the start and "-Name" at the end of each print of
    // a band that has a band view.
    void TraceBands()
    {
        FReport->OnBeginBand = [this](TksBand *band) {
            if (band->BandView)
                FTrace.push_back("+" + band->ViewName());
        };
        FReport->OnEndBand = [this](TksBand *band) {
            if (band->BandView)
                FTrace.push_back("-" + band->ViewName());
        };
    }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
    vexlin::Component FOwner;
    TksReport *FReport = nullptr; // owned by FOwner
    TksPageReport *FPage = nullptr; // owned by the report
    std::vector<std::string> FTrace;
};

using TksPageLines = std::vector<std::vector<std::string>>;

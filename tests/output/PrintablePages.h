#pragma once

#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"

#include <memory>
#include <string>

// Appends a prepared page with the paper of templatePage and one memo showing text in large
// letters near the top-left corner, stored the way preparation stores pages.
inline TksPreparedPage &AddTextPage(TksEMFPages &pages, const TksPage &templatePage,
                                    const std::string &text)
{
    TksPreparedPage &entry = pages.Insert(pages.Count(), templatePage);
    auto page = std::make_unique<TksPageReport>();
    page->Orientation = templatePage.Orientation; // storing the page keeps the live orientation
    auto &memo = page->AddNew<TksMemoView>();
    memo.SetName("Memo1");
    memo.FPixelLeft = 40;
    memo.FPixelTop = 40;
    memo.FPixelWidth = 400;
    memo.FPixelHeight = 60;
    memo.Font.Name = "DejaVu Sans";
    memo.Font.Size = 24;
    memo.Memo = {text};
    memo.Memo1 = {text};
    entry.Page = std::move(page);
    pages.StorePageObjects(pages.Count() - 1);
    entry.Page.reset();
    return entry;
}

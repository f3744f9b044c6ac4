/*
 * Builds small reports in code, each pairing one way of starting a band again from inside its own
 * printing with the error expected for it. The builders in the inner namespace lay out pages,
 * bands and memos; a table row combines them and adds the script or flag that closes the loop.
 * Rows start from a report without pages: the first builder call makes the page and later calls
 * find it again. The chain in parentheses at the end of a message runs from the first printing of
 * the band to its repetition.
 */
#pragma once

#include "engine/TksReport.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksSubReportView.h"

#include <string>

// Templates whose band printing re-enters itself without end: each exhausted the stack (SIGSEGV)
// before the pass bounded the nesting, and each must end with the error naming the band and what
// printed it again. Shared by the engine's test and the command line's.
namespace vexlin::test {

// One row of the table: build fills the report, and message is the expected error, which opens
// with the name of the band that came round again.
struct HostileTemplate
{
    const char *name;
    // A plain function pointer, so the lambdas in the table can capture nothing and must get
    // everything from the report.
    void (*build)(TksReport &report);
    const char *message;
};

namespace hostile {

inline TksPageReport &AddPage(TksReport &report)
{
    // The cast is to a reference, so a page of another type throws std::bad_cast here instead of
    // yielding a null pointer.
    auto &page = dynamic_cast<TksPageReport &>(*report.Pages().Add("TksPageReport"));
    page.Margins.SetRect(TRect {20, 20, 20, 20});
    return page;
}

inline TksPageReport &FirstPage(TksReport &report)
{
    if (report.Pages().Count() == 0)
        return AddPage(report);
    return dynamic_cast<TksPageReport &>(report.Pages().Pages(0));
}

// The data bands here pass a record count written as text, such as "3", for dataSet; the other
// bands leave it out.
inline TksBandView &AddBand(TksPage &page, TksBandType kind, const std::string &name, int top,
                            const std::string &dataSet = std::string())
{
    TksBandView &band = page.AddNew<TksBandView>();
    band.SetName(name);
    band.BandType = kind;
    band.FPixelTop = top;
    band.FPixelWidth = 700;
    band.FPixelHeight = 20;
    // Clears whatever options a new band starts with, so a row has only those it sets itself
    // afterwards.
    band.Flags = 0;
    band.DataSet = dataSet;
    return band;
}

inline TksMemoView &AddMemo(TksPage &page, const std::string &name, int left, int top,
                            const std::string &text)
{
    TksMemoView &memo = page.AddNew<TksMemoView>();
    memo.SetName(name);
    memo.FPixelLeft = left;
    memo.FPixelTop = top;
    memo.FPixelWidth = 200;
    memo.FPixelHeight = 20;
    memo.Memo = {text};
    return memo;
}

// A data band "Data" of three records (or as many as asked) with a memo.
inline TksBandView &AddRows(TksReport &report, const std::string &records = "3")
{
    TksPageReport &page = FirstPage(report);
    TksBandView &data = AddBand(page, btMasterData, "Data", 100, records);
    // Top 100 and height 20 are the band's own, so the memo lies inside it, from 100 to 120.
    AddMemo(page, "Row", 20, 100, "R[LINE#]");
    return data;
}

// A band printed on every page, first and last included, with a memo.
inline TksBandView &AddPageBand(TksReport &report, TksBandType kind, const std::string &name,
                                int top)
{
    TksPageReport &page = FirstPage(report);
    TksBandView &band = AddBand(page, kind, name, top);
    // This assigns the whole flag set, so a caller wanting a further option has to add it with |=
    // on the returned band or lose these two.
    band.Flags = ksBandOnFirstPage | ksBandOnLastPage;
    AddMemo(page, name + "Memo", 20, top, name);
    return band;
}

} // namespace hostile

// The bands are 20 high and placed so that none overlap on a page: Header covers 40 to 60, Columns
// 60 to 80, Data 100 to 120, Note 200 to 220 and Footer 900 to 920.
inline const HostileTemplate kHostileTemplates[] = {
    {"BandShowsItself", [](TksReport &r) { hostile::AddRows(r).Script = {"ShowBand(Data)"}; },
     "Data: the band is printed again while it is being printed, without end: ShowBand called "
     "by Data (Data > Data)"},
    {"MemoScriptShowsItsBand",
     [](TksReport &r) {
         hostile::AddRows(r);
         // Left 300 keeps this memo clear of Row, which spans 20 to 220. The script belongs to the
         // memo, so the message names Caller, while the chain still lists only bands.
         hostile::AddMemo(hostile::FirstPage(r), "Caller", 300, 100, "c").Script = {
             "ShowBand(Data)"};
     },
     "Data: the band is printed again while it is being printed, without end: ShowBand called "
     "by Caller (Data > Data)"},
    {"MemoTextShowsItsBand",
     [](TksReport &r) {
         hostile::AddRows(r);
         // The call sits in a bracket of the memo's text, so evaluating the text, not running a
         // script, prints the band again.
         hostile::AddMemo(hostile::FirstPage(r), "Caller", 300, 100, "[ShowBand(Data)]");
     },
     "Data: the band is printed again while it is being printed, without end: ShowBand called "
     "by Caller (Data > Data)"},
    {"TwoBandsShowEachOther",
     [](TksReport &r) {
         // Neither band shows itself: the loop closes only at the second step, when Note shows
         // Data, hence the three names in the chain.
         hostile::AddRows(r).Script = {"ShowBand(Note)"};
         TksPageReport &page = hostile::FirstPage(r);
         hostile::AddBand(page, btChild, "Note", 200).Script = {"ShowBand(Data)"};
         hostile::AddMemo(page, "NoteMemo", 20, 200, "note");
     },
     "Data: the band is printed again while it is being printed, without end: ShowBand called "
     "by Note (Data > Note > Data)"},
    {"PageHeaderShowsItself",
     [](TksReport &r) {
         hostile::AddRows(r);
         hostile::AddPageBand(r, btPageHeader, "Header", 40).Script = {"ShowBand(Header)"};
     },
     "Header: the band is printed again while it is being printed, without end: ShowBand called "
     "by Header (Header > Header)"},
    {"NewPageInPageHeader",
     [](TksReport &r) {
         hostile::AddRows(r);
         // Starting the new page prints the header again, which runs this same script.
         hostile::AddPageBand(r, btPageHeader, "Header", 40).Script = {"NewPage"};
     },
     "Header: the band is printed again while it is being printed, without end: NewPage in the "
     "script of Header (Header > Header)"},
    {"NewPageInPageFooter",
     [](TksReport &r) {
         hostile::AddRows(r);
         // Here the loop closes at the other end of the page: finishing it prints the footer,
         // whose script asks for a new page once more.
         hostile::AddPageBand(r, btPageFooter, "Footer", 900).Script = {"NewPage"};
     },
     "Footer: the band is printed again while it is being printed, without end: NewPage in the "
     "script of Footer (Footer > Footer)"},
    {"NewColumnInColumnHeader",
     [](TksReport &r) {
         hostile::AddRows(r);
         hostile::AddPageBand(r, btColumnHeader, "Columns", 60).Script = {"NewColumn"};
     },
     "Columns: the band is printed again while it is being printed, without end: NewColumn in "
     "the script of Columns (Columns > Columns)"},
    // No script: the option asks for a new page, whose start prints the band again.
    {"PageHeaderForcingANewPage",
     [](TksReport &r) {
         hostile::AddRows(r);
         hostile::AddPageBand(r, btPageHeader, "Header", 40).Flags |= ksBandForceNewPage;
     },
     "Header: the band is printed again while it is being printed, without end: the new page "
     "Header forces (Header > Header)"},
    {"PageFooterForcingANewPage",
     [](TksReport &r) {
         hostile::AddRows(r);
         hostile::AddPageBand(r, btPageFooter, "Footer", 900).Flags |= ksBandForceNewPage;
     },
     "Footer: the band is printed again while it is being printed, without end: the new page "
     "Footer forces (Footer > Footer)"},
    // The sub-report's page replays its bands inside the outer band.
    {"SubReportBandShowsItself",
     [](TksReport &r) {
         hostile::AddRows(r, "1");
         TksPageReport &outer = hostile::FirstPage(r);
         // FirstPage would return the outer page now that one exists, so the second page needs
         // AddPage.
         TksPageReport &inner = hostile::AddPage(r);
         hostile::AddBand(inner, btMasterData, "Inner", 20, "1").Script = {"ShowBand(Inner)"};
         hostile::AddMemo(inner, "InnerRow", 20, 20, "i");
         TksSubReportView &view = outer.AddNew<TksSubReportView>();
         view.SetName("Sub");
         view.FPixelLeft = 300;
         view.FPixelTop = 100;
         view.FPixelWidth = 300;
         view.FPixelHeight = 20;
         view.FSubPageObject = &inner;
         // The view names its page both by pointer and by index, and the two must agree; the index
         // exists only once AddPage has put the page in the report.
         view.SubPage = r.Pages().IndexOf(inner);
     },
     "Inner: the band is printed again while it is being printed, without end: ShowBand called "
     "by Inner (Inner > Inner)"},
};

} // namespace vexlin::test

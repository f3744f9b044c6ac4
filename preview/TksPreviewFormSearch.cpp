#include "model/pages/TksPage.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/UiServices.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksPreviewSearchForm.h"
#include "preview/internal/PageContent.h"
#include "resources/vx_const.h"

#include <QDialogButtonBox>
#include <QScrollBar>
#include <QString>

namespace {

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Whether `text` holds `wanted`; with wholeWords only where no letter, digit or underscore
// touches the occurrence on either side.
bool Contains(const QString &text, const QString &wanted, bool wholeWords)
{
    if (!wholeWords)
        return text.contains(wanted);
    // An occurrence inside a longer word does not end the search. For "cat" in "concat cat" the
    // one at 3 fails because "n" touches it, and the one at 7 passes because a space and the end
    // of the text surround it.
    for (qsizetype at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1)) {
        const qsizetype end = at + wanted.size();
        const bool startsWord = at == 0 || !IsWordCharacter(text.at(at - 1));
        const bool endsWord = end >= text.size() || !IsWordCharacter(text.at(end));
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The lines are joined with a newline, so a phrase broken over two lines does not match its
// one-line form, and a line break counts as the edge of a word.
QString MemoText(const TksMemoView &memo)
{
    QString text;
    for (std::size_t i = 0; i < memo.Memo.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += QString::fromStdString(memo.Memo[i]);
    }
    return text;
}

} // namespace

void TksPreviewForm::FindBtnClick()
{
    if (!FReport)
        return;
    TksPreviewSearchForm dialog(this);
    dialog.SetRequest(QString::fromStdString(FFindText), FFindCaseSensitive, FFindWholeWords,
                      FFindOrigin);
    connect(dialog.ButtonPanel1, &QDialogButtonBox::helpRequested, this, [this] { ShowHelp(); });
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return;
    StartSearch(dialog.Edit1Text().toStdString(), dialog.CaseSensitive(), dialog.WholeWords(),
                dialog.Origin());
}

void TksPreviewForm::StartSearch(const std::string &text, bool caseSensitive, bool wholeWords,
                                 int origin)
{
    FFindText = text;
    FFindCaseSensitive = caseSensitive;
    FFindWholeWords = wholeWords;
    FFindOrigin = origin;
    // Folded once here; FindInPages folds each memo's text the same way. Both sides must use the
    // same folding or nothing would match.
    if (!FFindCaseSensitive)
        FFindText = QString::fromStdString(FFindText).toUpper().toStdString();
    // From the current page, a search goes on behind the last match if that page is still current.
    // With the last match at index 2 and page 5 now current, it starts afresh at index 4, and -1
    // makes view 0 the first one tried.
    if (FFindOrigin == 1) {
        if (FCurrentPage != FFoundPage + 1) {
            FFoundPage = FCurrentPage - 1;
            FFoundObject = -1;
        }
    } else {
        FFoundPage = 0;
        FFoundObject = -1;
    }
    FindNext();
}

void TksPreviewForm::FindAgain()
{
    if (FFindText.empty())
        return;
    // Moving to another page restarts the search at that page's first view.
    if (FCurrentPage != FFoundPage + 1) {
        FFoundPage = FCurrentPage - 1;
        FFoundObject = -1;
    }
    FindNext();
}

void TksPreviewForm::FindNext()
{
    FPaintAllowed = false;
    bool found = FindInPages();
    // Past the last match (or a search begun after the first page), the search may go round
    // once from the first page, as a viewer offers.
    const bool startedLater = FFoundPage > 0 || FFoundObject >= 0;
    if (!found && startedLater
        && vexlin::uiServices().messageBox(
               std::string(), vx_const::sSearchFromTheStart, vexlin::MessageIcon::Question,
               vexlin::MessageButton::Yes | vexlin::MessageButton::No, vexlin::MessageButton::Yes)
            == vexlin::MessageButton::Yes) {
        FFoundPage = 0;
        FFoundObject = -1;
        found = FindInPages();
        if (!found)
            vexlin::uiServices().messageBox(std::string(), vx_const::sSearchTextNotFound,
                                            vexlin::MessageIcon::Information);
    } else if (!found && !startedLater) {
        vexlin::uiServices().messageBox(std::string(), vx_const::sSearchTextNotFound,
                                        vexlin::MessageIcon::Information);
    }
    FPaintAllowed = true;
    FPaintBox->update();
}

bool TksPreviewForm::FindInPages()
{
    if (!FPreparedPages)
        return false;
    FPreparedPages->ClearFoundMarks();
    const QString wanted = QString::fromStdString(FFindText);
    for (int i = std::max(FFoundPage, 0); i < FPreparedPages->Count(); ++i) {
        TksPreparedPage &entry = FPreparedPages->Entries(i);
        const bool loadedHere = !entry.Page;
        if (loadedHere)
            FPreparedPages->LoadPageObjects(i);
        TksPage &page = *entry.Page;
        const int firstView = i == FFoundPage ? FFoundObject + 1 : 0;
        for (int j = std::max(firstView, 0); j < page.ObjectCount(); ++j) {
            auto *memo = dynamic_cast<TksMemoView *>(&page.Object(j));
            if (!memo)
                continue;
            QString text = MemoText(*memo);
            if (!FFindCaseSensitive)
                text = text.toUpper();
            if (!Contains(text, wanted, FFindWholeWords))
                continue;
            // The matched text is highlighted, not the whole memo.
            memo->FSearchMatch = FFindText;
            memo->FSearchMatchCaseSensitive = FFindCaseSensitive;
            FCurrentPage = i + 1;
            FFoundPage = i;
            FFoundObject = j;
            UpdatePageLabel();
            ScrollToCurrentPage();
            RevealView(i, *memo);
            return true;
        }
        // A page read only to be searched goes again: a search through a long report must not
        // keep every page's views in memory.
        if (loadedHere)
            entry.Page.reset();
    }
    return false;
}

void TksPreviewForm::RevealView(int index, const TksView &view)
{
    const TksPreparedPage &entry = FPreparedPages->Entries(index);
    const TksPrinterInfo &info = entry.PrinterInfo;
    if (info.ScrPageWidth <= 0 || info.ScrPageHeight <= 0)
        return;
    // The view's place on the unscrolled surface, as the page draws it.
    const TRect content = PageContentRect(entry, entry.ScreenRect, FScale);
    // Surface pixels per report pixel: content 400 wide for paper 800 wide gives 0.5, so a view at
    // 100 starts 50 pixels into the content.
    const double kx = double(content.Width()) / info.ScrPageWidth;
    const double ky = double(content.Height()) / info.ScrPageHeight;
    const int left = content.Left + int(view.FPixelLeft * kx);
    const int top = content.Top + int(view.FPixelTop * ky);
    // The sum is made in double before scaling, so a huge position plus width cannot overflow an
    // int.
    const int right = content.Left + int((view.FPixelLeft + double(view.FPixelWidth)) * kx);
    const int bottom = content.Top + int((view.FPixelTop + double(view.FPixelHeight)) * ky);
    const int shownTop = VScrollBar->value();
    const int shownHeight = ScrollBox1->height();
    if (top < shownTop || bottom > shownTop + shownHeight) {
        // The match goes to a third of the way down, but the page's top stays in view when
        // both fit.
        const int pageTop = entry.ScreenRect.Top - kPageTopGapPx;
        // In a box 600 high with pageTop at 990, a match at 1100 would ask for 900 and gets 990,
        // while a match at 1700 gets 1500.
        VScrollBar->setValue(std::max(pageTop, top - shownHeight / 3));
    }
    const int shownLeft = HScrollBar->value();
    if (left < shownLeft || right > shownLeft + ScrollBox1->width())
        HScrollBar->setValue(std::max(0, left - kPageTopGapPx));
    // Scrolling inside the page keeps it current; say so in case another page of its row took
    // the line.
    FCurrentPage = index + 1;
    UpdatePageLabel();
}

// The design-time context menus of the views: what each kind offers, and what choosing an entry
// does to the selected views of its page.
#include "model/TksDesigner.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "model/views/TksDesignMenu.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "resources/vx_const_model.h"
#include "resources/vx_const_script.h"

#include <vector>

namespace {

// The views of kind T that the menu acts on: this one first, then every other selected one of
// its page.
template <class T> std::vector<T *> SelectedLike(T &view)
{
    std::vector<T *> views {&view};
    TksPage *page = view.OwnerPage();
    if (!page)
        return views;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        auto *other = dynamic_cast<T *>(&page->Object(i));
        if (other && other != &view && other->FSelected)
            views.push_back(other);
    }
    return views;
}

std::uint16_t WithBit(std::uint16_t flags, std::uint16_t bit, bool on)
{
    return on ? std::uint16_t(flags | bit) : std::uint16_t(flags & ~bit);
}

// A check entry for one Flags bit. Choosing it gives every target the state this view does not
// have, so a mixed selection ends up alike.
template <class T>
TksDesignMenuItem FlagItem(const char *text, T &view, std::uint16_t bit, std::vector<T *> targets)
{
    const bool on = (view.Flags & bit) != 0;
    return TksDesignMenuItem {text, true, on, true, [targets, bit, on] {
                                  for (T *target : targets) {
                                      target->Flags = WithBit(target->Flags, bit, !on);
                                      NotifyDesignerChanged(*target);
                                  }
                              }};
}

// The font attributes the dialog changed, given to a memo; the others stay the memo's own.
void CopyChangedFont(TksFont &target, const TksFont &before, const TksFont &after)
{
    if (after.Name != before.Name)
        target.Name = after.Name;
    if (after.Size != before.Size) {
        target.Size = after.Size;
        target.Height = after.Height;
    }
    if (after.Color != before.Color)
        target.Color = after.Color;
    if (after.Style != before.Style)
        target.Style = after.Style;
    if (after.Charset != before.Charset)
        target.Charset = after.Charset;
}

struct BandOption
{
    std::uint16_t Bit;
    const char *Text;
};

// In the order of the menu; Stretched comes with the view's own entries.
constexpr BandOption kBandOptions[] = {
    {ksBandForceNewPage, vx_const::sforcenewpage},
    {ksBandPrintIfDetailEmpty, vx_const::sprintifdetailempty},
    {ksBandBreaked, vx_const::sbreaked},
    {ksBandOnFirstPage, vx_const::sonfirstpage},
    {ksBandOnLastPage, vx_const::sonlastpage},
    {ksBandShowOnAllPages, vx_const::sshowonallpages},
    {ksBandPrintChildIfInvisible, vx_const::sprintchildifnotvisible},
    {ksBandKeepGroupTogether, vx_const::skeepgrouptogether},
    {ksBandKeepWithNext, vx_const::skeepwithnext},
    {ksBandKeepChildren, vx_const::skeepchildren},
};

} // namespace

void TksView::FillDesignMenu(TksDesignMenu &menu)
{
    menu.AddSeparator();
    menu.AddItem(FlagItem(vx_const::sstretched, *this, ksFlagStretched, SelectedLike(*this)));
}

void TksCustomMemoView::FillDesignMenu(TksDesignMenu &menu)
{
    const std::vector<TksCustomMemoView *> memos = SelectedLike(*this);
    menu.AddItem({vx_const::svarformat, false, false, true, [memos] {
                      if (ksDesigner)
                          ksDesigner->EditDisplayFormats({memos.begin(), memos.end()});
                  }});
    menu.AddItem({vx_const::sfontmenu, false, false, true, [this, memos] {
                      if (!ksDesigner)
                          return;
                      const TksFont before = Font;
                      const std::optional<TksFont> chosen = ksDesigner->ChooseFont(before);
                      if (!chosen)
                          return;
                      for (TksCustomMemoView *memo : memos) {
                          CopyChangedFont(memo->Font, before, *chosen);
                          NotifyDesignerChanged(*memo);
                      }
                  }});
    TksView::FillDesignMenu(menu);
    menu.AddItem(FlagItem(vx_const::swordwrap, *this, ksFlagWordWrap, memos));
    TksDesignMenuItem wordBreak = FlagItem(vx_const::swordbreak, *this, ksFlagWordBreak, memos);
    wordBreak.Enabled = HasFlag(ksFlagWordWrap);
    menu.AddItem(std::move(wordBreak));
    menu.AddItem(FlagItem(vx_const::sautosize, *this, ksFlagAutoSize, memos));
    menu.AddItem(FlagItem(vx_const::shidezerovalues, *this, ksFlagHideZeroValues, memos));
}

void TksBandView::FillDesignMenu(TksDesignMenu &menu)
{
    const std::vector<TksBandView *> selected = SelectedLike(*this);
    if (BandOptionOffered(BandType, ksFlagStretched)) {
        menu.AddSeparator();
        menu.AddItem(FlagItem(vx_const::sstretched, *this, ksFlagStretched, selected));
    }
    for (const BandOption &option : kBandOptions) {
        if (!BandOptionOffered(BandType, option.Bit))
            continue;
        // Stretched and the two options after it go to every selected band, the others to
        // this one only.
        const bool everySelected =
            option.Bit == ksBandForceNewPage || option.Bit == ksBandPrintIfDetailEmpty;
        menu.AddItem(FlagItem(option.Text, *this, option.Bit,
                              everySelected ? selected : std::vector<TksBandView *> {this}));
    }
}

void TksPictureView::FillDesignMenu(TksDesignMenu &menu)
{
    TksView::FillDesignMenu(menu);
    menu.AddItem(FlagItem(vx_const::spicturecenter, *this, ksPictureCentered,
                          std::vector<TksPictureView *> {this}));
    TksDesignMenuItem keepAspect = FlagItem(vx_const::skeepaspectratio, *this, ksPictureKeepAspect,
                                            std::vector<TksPictureView *> {this});
    keepAspect.Enabled = Stretched();
    keepAspect.Checked = keepAspect.Enabled && KeepAspect();
    menu.AddItem(std::move(keepAspect));
}

/*
 * Stores a title and a nesting level as an invisible view and moves them in and out of streams.
 * The level travels in a settings list placed after the ordinary view record, so loading and
 * saving must keep that order. WriteMark puts a whole prepared-page entry into a stream through a
 * temporary object, and Title later reads the text from whichever list holds it. Each route that
 * sets the level from outside limits it to 0 through kMaxLevel.
 */
#include "model/views/TksOutlineView.h"

#include "model/dialog/TksControlSettings.h"
#include "platform/MemoryStream.h"
#include "platform/PropertyTable.h"
#include "platform/StreamText.h"
#include "platform/StringList.h"

#include <algorithm>

TksOutlineView::TksOutlineView(TksPage *owner)
    : TksView(owner)
{
    FBaseName = "Outline";
    Typ = gtAddIn;
    SetStretched(false);
}

const vexlin::PublishedClass &TksOutlineView::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksOutlineView> table;
        table.integer(
            "Level", [](const TksOutlineView &v) { return v.Level; },
            [](TksOutlineView &v, std::int64_t level) {
                // Clamped in 64 bits before narrowing: 4294967297 becomes 64, where narrowing
                // first would have turned it into 1.
                v.Level = int(std::clamp<std::int64_t>(level, 0, kMaxLevel));
            });
        return vexlin::PublishedClass("TksOutlineView", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksOutlineView::publishedClass() const
{
    return StaticPublishedClass();
}

// A source of another class passes on only the common view fields, and Level stays as it was.
void TksOutlineView::Assign(const TksObject &source)
{
    TksView::Assign(source);
    if (const auto *mark = dynamic_cast<const TksOutlineView *>(&source))
        Level = mark->Level;
}

// Memo1 is the fallback for a mark whose Memo is still empty, such as one that WriteMark has just
// filled.
std::string TksOutlineView::Title() const
{
    return vexlin::joinLines(Memo.empty() ? Memo1 : Memo);
}

void TksOutlineView::WriteMark(vexlin::MemoryStream &stream, const std::string &title, int level,
                               int top)
{
    // The temporary mark belongs to no page. StreamMode must be set before saving, since it
    // selects the prepared-page form of the record.
    TksOutlineView mark(nullptr);
    mark.StreamMode = 1;
    mark.FPixelTop = top;
    mark.FPixelWidth = 0;
    mark.FPixelHeight = 0;
    mark.Level = std::clamp(level, 0, kMaxLevel);
    mark.Memo1 = {title};
    // The type code and class name come ahead of the record because both are needed to create the
    // right add-in before its fields can be loaded.
    stream.writeByte(gtAddIn);
    vexlin::writeStreamString(stream, mark.ClassName());
    mark.SaveToStream(stream);
}

void TksOutlineView::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksView::LoadFromStream(stream);
    if (StreamMode != 0 && Memo.empty())
        Memo = Memo1;
    LoadSettings(TksSettingsList::ReadFromStream(stream));
}

void TksOutlineView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksView::SaveToStream(stream);
    TksSettingsList settings;
    SaveSettings(settings);
    settings.WriteToStream(stream);
}

void TksOutlineView::LoadSettings(const TksControlSettings &settings)
{
    // The stored level is limited as well, so a value of 100 in a file loads as 64.
    Level = std::clamp(settings.Integer("Level", 0), 0, kMaxLevel);
}

void TksOutlineView::SaveSettings(TksControlSettings &settings) const
{
    settings.SetInteger("Level", Level);
}

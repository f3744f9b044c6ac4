/*
 * Compares the selected objects and builds one row per property they have in common, with the
 * shared value or a mark that they differ. InspectorRows gathers published properties first, then
 * the font rows if all objects are memos, then the option row if all are bands, and sorts the
 * result by name. SetRowBit is the way back for sets and options: it takes an element index from
 * such a row and changes that one bit in each object. The rows are plain copies, so they go stale
 * once the objects change.
 */
#include "designer/TksPropertyRows.h"

#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Colors.h"
#include "platform/PublishedProperties.h"
#include "resources/vx_const_model.h"

#include <algorithm>

namespace {

using vexlin::PropertyKind;

// The band options of the design menu, in its order (Stretched is published).
struct BandOption
{
    std::uint16_t Bit;
    const char *Text;
};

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

// Adds one object's state to the result so far. On, off, on gives On, then Mixed, and stays Mixed,
// since Mixed equals neither state. The first object needs its flag because there is no neutral
// value to start from.
TksPropertyRow::Bit Combine(TksPropertyRow::Bit so_far, bool on, bool first)
{
    const TksPropertyRow::Bit now = on ? TksPropertyRow::Bit::On : TksPropertyRow::Bit::Off;
    if (first)
        return now;
    return so_far == now ? now : TksPropertyRow::Bit::Mixed;
}

// Walks the first object's properties and keeps those found in the others, so the list must not be
// empty. Properties of kind Object are left out.
void AddPublished(const std::vector<TksObject *> &objects, std::vector<TksPropertyRow> &rows)
{
    for (const vexlin::PropertyInfo *info : objects.front()->publishedClass().allProperties()) {
        if (info->kind == PropertyKind::Object)
            continue;
        // The kind must match as well as the name, because one text is later written to all the
        // objects.
        const bool everywhere = std::all_of(objects.begin(), objects.end(), [&](TksObject *o) {
            const vexlin::PropertyInfo *other = vexlin::findProperty(*o, info->name);
            return other && other->kind == info->kind;
        });
        if (!everywhere)
            continue;
        TksPropertyRow row;
        row.Name = info->name;
        row.Kind = info->kind;
        row.TypeName = info->typeName;
        row.ReadOnly = info->isReadOnly();
        if (info->enumInfo)
            row.Choices = info->enumInfo->names;
        row.Text = vexlin::propertyText(*objects.front(), info->name);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // row.Text stays the first object's text for the whole loop and is cleared only
            // afterwards; clearing it earlier would spoil the later comparisons.
            if (vexlin::propertyText(*objects[i], info->name) != row.Text)
                row.Mixed = true;
            if (info->kind == PropertyKind::Set) {
                const std::int64_t bits = vexlin::ordinalProperty(*objects[i], info->name);
                row.Bits.resize(row.Choices.size());
                // Element e is bit e of the ordinal: a value of 5 has elements 0 and 2 on and 1
                // off. The limit of 63 keeps the shift below the sign bit.
                for (std::size_t e = 0; e < row.Choices.size() && e < 63; ++e)
                    row.Bits[e] = Combine(row.Bits[e], (bits >> e) & 1, i == 0);
            }
        }
        if (row.Mixed)
            row.Text.clear();
        rows.push_back(std::move(row));
    }
}

// Adds the font and its colour only if every object is a memo; a single other object in the
// selection drops both rows.
void AddMemoRows(const std::vector<TksObject *> &objects, std::vector<TksPropertyRow> &rows)
{
    std::vector<TksCustomMemoView *> memos;
    for (TksObject *o : objects)
        if (auto *memo = dynamic_cast<TksCustomMemoView *>(o))
            memos.push_back(memo);
    if (memos.size() != objects.size())
        return;
    TksPropertyRow font;
    font.From = TksPropertyRow::Source::MemoFont;
    font.Name = "Font";
    font.Kind = PropertyKind::Object; // edited with the font dialog, never typed
    font.TypeName = "TFont";
    font.Text = FontText(memos.front()->Font);
    TksPropertyRow colour;
    colour.From = TksPropertyRow::Source::MemoFontColour;
    colour.Name = "Font.Color";
    colour.Kind = PropertyKind::Colour;
    colour.TypeName = "TGraphicsColor";
    colour.Text = vexlin::colorToString(memos.front()->Font.Color);
    for (TksCustomMemoView *memo : memos) {
        // FontText holds name, size and style but no colour, so memos that differ only in colour
        // still share a font text and are mixed in the colour row alone.
        font.Mixed = font.Mixed || FontText(memo->Font) != font.Text;
        colour.Mixed = colour.Mixed || vexlin::colorToString(memo->Font.Color) != colour.Text;
    }
    if (font.Mixed)
        font.Text.clear();
    if (colour.Mixed)
        colour.Text.clear();
    rows.push_back(std::move(font));
    rows.push_back(std::move(colour));
}

// Builds a single set row from separate flag bits, again only when all the objects are bands.
void AddBandRows(const std::vector<TksObject *> &objects, std::vector<TksPropertyRow> &rows)
{
    std::vector<TksBandView *> bands;
    for (TksObject *o : objects)
        if (auto *band = dynamic_cast<TksBandView *>(o))
            bands.push_back(band);
    if (bands.size() != objects.size())
        return;
    TksPropertyRow options;
    options.From = TksPropertyRow::Source::BandOptions;
    options.Name = "Options";
    options.Kind = PropertyKind::Set;
    options.TypeName = "TksBandOptions";
    for (const BandOption &option : kBandOptions) {
        // An option must be offered for every selected band's type; one that fits only some of
        // them is not listed.
        const bool offered = std::all_of(bands.begin(), bands.end(), [&](TksBandView *b) {
            return BandOptionOffered(b->BandType, option.Bit);
        });
        if (!offered)
            continue;
        // Choices, ChoiceBits and Bits grow together, so one element index serves all three.
        // Skipped options make that index differ from the position in kBandOptions.
        options.Choices.push_back(option.Text);
        options.ChoiceBits.push_back(option.Bit);
        TksPropertyRow::Bit state = TksPropertyRow::Bit::Off;
        for (std::size_t i = 0; i < bands.size(); ++i)
            state = Combine(state, (bands[i]->Flags & option.Bit) != 0, i == 0);
        options.Bits.push_back(state);
    }
    if (!options.Choices.empty())
        rows.push_back(std::move(options));
}

} // namespace

// Styles follow in the fixed order of the list below, separated by spaces; with no style set the
// text ends after the size, as in "Arial, 10".
std::string FontText(const TksFont &font)
{
    std::string text = font.Name + ", " + std::to_string(font.Size);
    std::string style;
    for (auto [bit, name] :
         {std::pair {fsBold, "Bold"}, std::pair {fsItalic, "Italic"},
          std::pair {fsUnderline, "Underline"}, std::pair {fsStrikeOut, "Strike-out"}}) {
        if (!(font.Style & bit))
            continue;
        if (!style.empty())
            style += ' ';
        style += name;
    }
    return style.empty() ? text : text + ", " + style;
}

// An empty selection returns early, as the helpers read the first object. The sort compares plain
// characters, which puts "Font" directly ahead of "Font.Color", and rows with equal names keep the
// order they were added in.
std::vector<TksPropertyRow> InspectorRows(const std::vector<TksObject *> &objects)
{
    std::vector<TksPropertyRow> rows;
    if (objects.empty())
        return rows;
    AddPublished(objects, rows);
    AddMemoRows(objects, rows);
    AddBandRows(objects, rows);
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const TksPropertyRow &a, const TksPropertyRow &b) { return a.Name < b.Name; });
    return rows;
}

// Reads, alters and writes back each object's own value, so the other elements stay as they were,
// even where the objects differ.
void SetRowBit(const TksPropertyRow &row, std::size_t element, bool on,
               const std::vector<TksObject *> &objects)
{
    for (TksObject *object : objects) {
        if (row.From == TksPropertyRow::Source::BandOptions) {
            auto *band = dynamic_cast<TksBandView *>(object);
            if (!band || element >= row.ChoiceBits.size())
                continue;
            const auto bit = std::uint16_t(row.ChoiceBits[element]);
            // The operators work in int, so the result is cast back to the 16 bits of Flags.
            band->Flags = on ? std::uint16_t(band->Flags | bit) : std::uint16_t(band->Flags & ~bit);
            continue;
        }
        std::int64_t bits = vexlin::ordinalProperty(*object, row.Name);
        const std::int64_t mask = std::int64_t(1) << element;
        // With bits 5, turning element 1 on gives 5 | 2 = 7, and turning element 0 off gives 5 &
        // ~1 = 4.
        bits = on ? (bits | mask) : (bits & ~mask);
        vexlin::setOrdinalProperty(*object, row.Name, bits);
    }
}

// The published properties of the memo classes.
#include "model/views/TksMemoView.h"
#include "model/views/TksViewProperties.h"

namespace {

// The names stand in the order of the enum's values 0, 1 and 2, because the property below passes
// the direction as a bare integer. A new direction needs its name at the matching position.
const vexlin::EnumInfo &ParagraphDirectionEnum()
{
    static const vexlin::EnumInfo info {"TksParagraphDirection",
                                        {"pdLeftToRight", "pdRightToLeft", "pdAuto"}};
    return info;
}

// Right stands before centre in this list. The order matters, since the accessors cast between
// TAlignment and a plain number without translating it.
const vexlin::EnumInfo &AlignmentEnum()
{
    static const vexlin::EnumInfo info {"TAlignment",
                                        {"taLeftJustify", "taRightJustify", "taCenter"}};
    return info;
}

const vexlin::EnumInfo &TextLayoutEnum()
{
    static const vexlin::EnumInfo info {"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
    return info;
}

// The bit is a template argument, so the accessors capture nothing and each instantiation is tied
// to one flag. On writing, a value other than 0 sets the flag and 0 clears it.
template <std::uint16_t Bit>
void FlagProperty(vexlin::PropertyTable<TksMemoView> &table, const char *name)
{
    table.boolean(
        name, [](const TksMemoView &m) { return m.HasFlag(Bit); },
        [](TksMemoView &m, std::int64_t on) { m.SetFlag(Bit, on != 0); });
}

// The member pointer selects which script list is served, and both lambdas capture it by value, so
// they stay usable after this function returns. Reading yields a copy of the list; writing
// replaces all its lines.
void EventScript(vexlin::PropertyTable<TksMemoView> &table, const char *name,
                 TksScriptStrings TksMemoView::*member)
{
    table.stringList(
        name, "TksScriptStrings", [member](const TksMemoView &m) { return m.*member; },
        [member](TksMemoView &m, const vexlin::StringList &lines) { m.*member = lines; });
}

} // namespace

// This level adds no properties of its own but still has an entry, so that TksMemoView can name it
// as parent and reach the properties of TksStretcheable through it.
const vexlin::PublishedClass &TksCustomMemoView::StaticPublishedClass()
{
    static const vexlin::PublishedClass info("TksCustomMemoView",
                                             &TksStretcheable::StaticPublishedClass(), {});
    return info;
}

const vexlin::PublishedClass &TksCustomMemoView::publishedClass() const
{
    return StaticPublishedClass();
}

// Flags as seen by name, a wider set than the booleans published by TksMemoView: Stretched,
// HookView and the two direction bits appear here but get no FlagProperty call.
std::span<const TksFlagName> TksCustomMemoView::FlagNames() const
{
    // The span owns nothing, so the array must be static; a local one would leave the caller with
    // a dangling view.
    static constexpr TksFlagName kNames[] = {
        {"Stretched", ksFlagStretched},
        {"WordWrap", ksFlagWordWrap},
        {"WordBreak", ksFlagWordBreak},
        {"AutoSize", ksFlagAutoSize},
        {"HideDuplicates", ksFlagHideDuplicates},
        {"HideZeroValues", ksFlagHideZeroValues},
        // The paragraph direction's bits, so that a template may write it by name.
        {"RightToLeft", ksFlagRightToLeft},
        {"AutoDirection", ksFlagAutoDirection},
        {"HookView", ksFlagHookView},
    };
    return kNames;
}

const vexlin::PublishedClass &TksMemoView::StaticPublishedClass()
{
    // The lambda runs on the first call only, and later calls return the same object. Properties
    // must therefore be added before take() hands the finished table to the PublishedClass.
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksMemoView> table;
        table.enumeration(
            "Alignment", AlignmentEnum(), [](const TksMemoView &m) { return int(m.Alignment()); },
            [](TksMemoView &m, std::int64_t v) { m.SetAlignment(TAlignment(v)); });
        table.enumeration(
            "Layout", TextLayoutEnum(), [](const TksMemoView &m) { return int(m.Layout()); },
            [](TksMemoView &m, std::int64_t v) { m.SetLayout(TTextLayout(v)); });
        // Only the low byte is kept, the width in which the angle is also streamed: 90 stays 90,
        // while 360 becomes 104 (360 - 256) and -1 becomes 255.
        table.integer(
            "Angle", [](const TksMemoView &m) { return m.Angle(); },
            [](TksMemoView &m, std::int64_t v) { m.SetAngle(int(v & 0xFF)); }, "Byte");
        // Published as one three-way choice, although the flags hold it as two separate bits, so a
        // write by name picks exactly one direction.
        table.enumeration(
            "ParagraphDirection", ParagraphDirectionEnum(),
            [](const TksMemoView &m) { return int(m.ParagraphDirection()); },
            [](TksMemoView &m, std::int64_t v) {
                m.SetParagraphDirection(TksParagraphDirection(v));
            });
        FlagProperty<ksFlagWordBreak>(table, "WordBreak");
        FlagProperty<ksFlagWordWrap>(table, "WordWrap");
        FlagProperty<ksFlagAutoSize>(table, "AutoSize");
        FlagProperty<ksFlagHideDuplicates>(table, "HideDuplicates");
        FlagProperty<ksFlagHideZeroValues>(table, "HideZeroValues");
        // Narrowed to the 16 bits the stream stores for a cursor, with the sign kept in the top
        // bit: 65535 reads back as -1.
        table.integer(
            "Cursor", [](const TksMemoView &m) { return m.Cursor; },
            [](TksMemoView &m, std::int64_t v) { m.Cursor = std::int16_t(v); }, "TCursor");
        table.string(
            "DetailReport", [](const TksMemoView &m) { return m.DetailReport; },
            [](TksMemoView &m, const std::string &v) { m.DetailReport = v; });
        table.integer(
            "ParagraphGap", [](const TksMemoView &m) { return m.ParagraphGap; },
            [](TksMemoView &m, std::int64_t v) { m.ParagraphGap = std::int32_t(v); });
        table.integer(
            "LineSpacing", [](const TksMemoView &m) { return m.LineSpacing; },
            [](TksMemoView &m, std::int64_t v) { m.LineSpacing = std::int32_t(v); });
        table.integer(
            "GapX", [](const TksMemoView &m) { return m.GapX; },
            [](TksMemoView &m, std::int64_t v) { m.GapX = std::int32_t(v); });
        table.integer(
            "GapY", [](const TksMemoView &m) { return m.GapY; },
            [](TksMemoView &m, std::int64_t v) { m.GapY = std::int32_t(v); });
        view_properties::FillColor(table);
        view_properties::MemoAndScript(table);
        view_properties::Frames(table);
        view_properties::FrameLook(table);
        view_properties::DisplayFormat(table);
        view_properties::Restrictions(table);
        EventScript(table, "OnClick", &TksMemoView::OnClick);
        EventScript(table, "OnMouseEnter", &TksMemoView::OnMouseEnter);
        EventScript(table, "OnMouseLeave", &TksMemoView::OnMouseLeave);
        return vexlin::PublishedClass("TksMemoView", &TksCustomMemoView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

// Overridden again so that a memo reports its own table, and so that ClassName(), which goes
// through this call, yields "TksMemoView".
const vexlin::PublishedClass &TksMemoView::publishedClass() const
{
    return StaticPublishedClass();
}

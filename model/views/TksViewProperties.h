#pragma once

#include "model/views/TksView.h"
#include "platform/PublishedProperties.h"

// The enumeration tables of the model's published properties, and the entries each view class
// publishes for the shared view fields (a class publishes only what it lists: the template writer
// writes some keys only for published properties).

const vexlin::EnumInfo &FrameStyleEnum(); // kssSolid .. kssDouble
const vexlin::EnumInfo &FrameBorderEnum(); // ksbLeft, ksbTop, ksbRight, ksbBottom
const vexlin::EnumInfo &RestrictionEnum(); // vxrDontModify .. vxrDontDelete
const vexlin::EnumInfo &BandTypeEnum(); // btReportTitle .. btNone
const vexlin::EnumInfo &PrinterOrientationEnum(); // poPortrait .. poReversePortrait
const vexlin::EnumInfo &LayoutOrderEnum(); // loColumns, loRows

namespace view_properties {

template <class T> void FillColor(vexlin::PropertyTable<T> &table)
{
    table.colour(
        "FillColor", [](const T &v) { return v.FillColor; },
        [](T &v, std::int64_t c) { v.FillColor = vexlin::TColor(c); });
}

// FrameColor, FrameStyle, FrameWidth.
template <class T> void FrameLook(vexlin::PropertyTable<T> &table)
{
    table.colour(
        "FrameColor", [](const T &v) { return v.FrameColor; },
        [](T &v, std::int64_t c) { v.FrameColor = vexlin::TColor(c); });
    table.enumeration(
        "FrameStyle", FrameStyleEnum(), [](const T &v) { return int(v.FrameStyle); },
        [](T &v, std::int64_t s) { v.FrameStyle = TksFrameStyle(s); });
    table.floating(
        "FrameWidth", [](const T &v) { return v.FrameWidth; },
        [](T &v, double w) { v.FrameWidth = w; });
}

template <class T> void Frames(vexlin::PropertyTable<T> &table)
{
    table.set(
        "Frames", FrameBorderEnum(), "TksFrameBorders",
        [](const T &v) { return int(const_cast<T &>(v).EffectiveFrames()); },
        [](T &v, std::int64_t bits) { v.Frames = std::uint8_t(bits & 0x0F); });
}

template <class T> void Restrictions(vexlin::PropertyTable<T> &table)
{
    table.set(
        "Restrictions", RestrictionEnum(), "TvxRestrictions",
        [](const T &v) { return int(v.Restrictions); },
        [](T &v, std::int64_t bits) { v.Restrictions = std::uint8_t(bits & 0x0F); });
}

template <class T> void Stretched(vexlin::PropertyTable<T> &table)
{
    table.boolean(
        "Stretched", [](const T &v) { return v.Stretched(); },
        [](T &v, std::int64_t on) { v.SetStretched(on != 0); });
}

template <class T> void MemoAndScript(vexlin::PropertyTable<T> &table)
{
    table.stringList(
        "Memo", "TksMemoStrings", [](const T &v) { return v.Memo; },
        [](T &v, const vexlin::StringList &lines) { v.Memo = lines; });
    table.stringList(
        "Script", "TksScriptStrings", [](const T &v) { return v.Script; },
        [](T &v, const vexlin::StringList &lines) { v.Script = lines; });
}

// Format and FormatStr.
template <class T> void DisplayFormat(vexlin::PropertyTable<T> &table)
{
    table.integer(
        "Format", [](const T &v) { return v.Format; },
        [](T &v, std::int64_t f) { v.Format = std::int32_t(f); });
    table.string(
        "FormatStr", [](const T &v) { return v.FormatStr; },
        [](T &v, const std::string &s) { v.FormatStr = s; });
}

} // namespace view_properties

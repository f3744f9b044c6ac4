#pragma once

#include <QColor>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlin {

// The platform colour value stored in templates: $00BBGGRR for plain colours; $FF0000nn for the
// system colour nn; clNone and clDefault as special values. Named "TGraphicsColor" in the
// property tables.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF; // transparent
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clSystemColor = TColor(0xFF000000u);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;

// The colour name table: "clBlack" ... "clWindowText". colorToString gives the name, or
// "$" + eight hexadecimal digits for a colour without one.
std::string colorToString(TColor color);
// A name (case-insensitive) or a number ("$1F", "0x1F", "-16777201", "255").
std::optional<TColor> stringToColor(std::string_view text);
// Only the names: used by name resolution to tell colour identifiers from other names.
std::optional<TColor> identToColor(std::string_view name);

// The colour to paint with: system colours resolve to fixed light-theme values so that output
// does not depend on the desktop; clNone is fully transparent.
QColor toQColor(TColor color);
// The RGB value $00BBGGRR of a colour (system colours resolved).
TColor colorToRgb(TColor color);

} // namespace vexlin

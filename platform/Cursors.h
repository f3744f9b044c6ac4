#pragma once

#include <Qt>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlin {

// The platform cursor value stored in templates (a memo's Cursor): 0 default, negative for the
// standard shapes.
using TCursor = std::int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The cursor name table: "crDefault" ... "crSizeAll"; an unnamed value is its decimal text.
std::string cursorToString(TCursor cursor);
std::optional<TCursor> stringToCursor(std::string_view text); // a name or a decimal number
std::optional<TCursor> identToCursor(std::string_view name); // names only
Qt::CursorShape toQtCursorShape(TCursor cursor); // unknown values give the arrow

} // namespace vexlin

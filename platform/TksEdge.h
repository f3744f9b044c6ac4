#pragma once

#include "platform/TRect.h"

class TksCanvas;

// The three-dimensional edges of the platform's controls, drawn with the button colours: an
// outer and an inner edge, each raised (light top-left, dark bottom-right) or sunken.
inline constexpr unsigned ksEdgeRaisedOuter = 1;
inline constexpr unsigned ksEdgeSunkenOuter = 2;
inline constexpr unsigned ksEdgeRaisedInner = 4;
inline constexpr unsigned ksEdgeSunkenInner = 8;
inline constexpr unsigned ksEdgeRaised = ksEdgeRaisedOuter | ksEdgeRaisedInner;
inline constexpr unsigned ksEdgeSunken = ksEdgeSunkenOuter | ksEdgeSunkenInner;

// Which sides get the edge; with ksEdgeDiagonal the edge is one line across the rectangle from
// its bottom-left to its top-right corner instead. ksEdgeMiddle fills the inside with the button
// face colour.
inline constexpr unsigned ksEdgeLeft = 1;
inline constexpr unsigned ksEdgeTop = 2;
inline constexpr unsigned ksEdgeRight = 4;
inline constexpr unsigned ksEdgeBottom = 8;
inline constexpr unsigned ksEdgeRect = ksEdgeLeft | ksEdgeTop | ksEdgeRight | ksEdgeBottom;
inline constexpr unsigned ksEdgeDiagonal = 16;
inline constexpr unsigned ksEdgeMiddle = 0x800;

// Draws the edges inside rect (right and bottom exclusive). The canvas's pen and brush are
// changed.
void DrawEdge(TksCanvas &canvas, const TRect &rect, unsigned edge, unsigned flags);

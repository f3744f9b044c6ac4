#pragma once

#include "platform/TRect.h"
#include "platform/TksFont.h"

#include <string_view>

class TksCanvas;

// Painting the likenesses of the parameter controls: the classic three-dimensional look of a
// dialog's widgets, in the view's drawing rectangle, scaled with it.
namespace controls_internal {

enum class TextPlacement : unsigned char { Left, Centre };

// Whether a drawing rectangle can be painted: not empty, and every edge far enough from the ends
// of int that the likeness's insets and sizes cannot overflow (geometry read from a file may be
// anything).
bool Paintable(const TRect &rect);

// The dialog font (8 points) at a drawing scale.
TksFont LikenessFont(double scale);

// A white entry field with a sunken edge; answers the field's inside.
TRect PaintEntryField(TksCanvas &canvas, const TRect &rect);
// A raised button face filled with the button colour; answers its inside.
TRect PaintButtonFace(TksCanvas &canvas, const TRect &rect);
// The drop-down button at the right end of a field's inside; answers what is left of the inside.
TRect PaintDropDownButton(TksCanvas &canvas, const TRect &inside);
// A check box's square at the left of rect, vertically centred, ticked when checked; answers
// the room right of it for the caption.
TRect PaintCheckSquare(TksCanvas &canvas, const TRect &rect, bool checked, double scale);
// One line of text clipped to rect and centred vertically in it; leftPad pixels in from the left
// for TextPlacement::Left. The canvas font must be set.
void PaintText(TksCanvas &canvas, const TRect &rect, std::string_view text, TextPlacement placement,
               int leftPad = 0);

} // namespace controls_internal

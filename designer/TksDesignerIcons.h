#pragma once

#include <QIcon>

// The designer's tool bar pictures, drawn in the preview's style on a 24 x 24 grid and rendered
// for ordinary and doubled displays.
enum class TksDesignerIcon : unsigned char {
    New,
    Undo,
    Redo,
    Preview,
    Select,
    Band,
    Memo,
    Picture,
    Line,
    SubReport,
    AddIn,
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    SameSize,
    Grid,
    Snap,
};

QIcon DesignerIcon(TksDesignerIcon icon);

#pragma once

#include <QIcon>

// The preview tool bar's pictures: our own vector drawings, rendered sharp at every device
// pixel ratio.
enum class TksPreviewIcon : unsigned char {
    Open,
    Save,
    ToolMenu,
    Print,
    ZoomOut,
    ZoomIn,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    Find,
    Outline,
    Close,
};

QIcon PreviewIcon(TksPreviewIcon icon);

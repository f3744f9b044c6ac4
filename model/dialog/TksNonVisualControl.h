#pragma once

#include "model/dialog/TksControl.h"

#include <QImage>

#include <optional>

// A control the dialog window does not show (a dataset, for instance): on a page it is a fixed
// 28 by 28 tile with the class's icon, and a dialog page holding only such controls is never
// shown.
class TksNonVisualControl : public TksControl
{
public:
    static constexpr int kSizePx = 28;

    explicit TksNonVisualControl(TksPage *owner);

    // Width and height become 28 for good (the stored geometry keeps them), then the background
    // and PaintControl; no frame.
    void Draw(TksCanvas &canvas) override;
    // A raised diagonal edge across FDrawRect and the icon two pixels inside its top-left corner.
    void PaintControl() override;

    // The icon from the program's image resources under the class name; none when the program
    // carries no such image.
    const std::optional<QImage> &Icon() const { return FIcon; }

    // The icon under the given class name: a derived class loads its own once it exists (the
    // constructor of this class still sees its own name).
    void LoadIcon(const std::string &className);

private:
    std::optional<QImage> FIcon;
};

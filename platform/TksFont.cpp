/*
 * Turns the engine's font description into a QFont sized in pixels, so the result does not depend
 * on the resolution of the target device.
 */
#include "platform/TksFont.h"

#include "platform/Rounding.h"

#include <QFontMetrics>
#include <QString>

int TksFont::PixelHeightForSize(double sizePt)
{
    constexpr double kScreenDpi = 96.0;
    constexpr double kPointsPerInch = 72.0;
    // Negative because the result is an em height, not a cell height: 10 pt is 13.33 pixels and
    // gives -13.
    return -int(vexlin::RoundHalfEven(sizePt * kScreenDpi / kPointsPerInch));
}

QFont TksFont::ToQFont() const
{
    QFont font(QString::fromStdString(Name.empty() ? std::string("Arial") : Name));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold((Style & fsBold) != 0);
    font.setItalic((Style & fsItalic) != 0);
    font.setUnderline((Style & fsUnderline) != 0);
    font.setStrikeOut((Style & fsStrikeOut) != 0);
    const int height = Height != 0 ? Height : PixelHeightForSize(Size);
    if (height < 0) {
        font.setPixelSize(std::max(1, -height));
    } else {
        // A positive height is the whole cell: find the em that gives that cell.
        font.setPixelSize(std::max(1, height));
        // Measured with the em set to the wanted cell, then scaled: if 20 is wanted and the cell
        // measures 23, the em becomes 20 * 20 / 23, rounded to 17.
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(
                std::max(1, int(vexlin::RoundHalfEven(double(height) * height / cell))));
    }
    return font;
}

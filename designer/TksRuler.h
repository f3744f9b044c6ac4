#pragma once

#include <QWidget>

#include <cstdint>

class TksDesignCanvas;

// The length units the rulers and the status bar show.
enum class TksLengthUnit : std::uint8_t { Millimetres, Inches };

// A ruler along the top or the left of the canvas, in millimetres or inches from the page's
// corner, following the canvas's zoom and scrolling, with a mark where the pointer is.
class TksRuler : public QWidget
{
    Q_OBJECT

public:
    TksRuler(Qt::Orientation orientation, const TksDesignCanvas &canvas, QWidget *parent = nullptr);

    void SetUnit(TksLengthUnit unit);
    // The pointer's place on the page, report pixels.
    void SetPointer(QPoint reportPoint);

    QSize sizeHint() const override;

    static constexpr int kThickness = 20;

    // Report pixels per unit along the orientation.
    static double PixelsPerUnit(Qt::Orientation orientation, TksLengthUnit unit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation FOrientation;
    const TksDesignCanvas &FCanvas;
    TksLengthUnit FUnit = TksLengthUnit::Millimetres;
    int FPointer = 0;
};

#pragma once

#include "controls/TksVisualControl.h"

// A date with a drop-down calendar. Date counts days since 1899-12-30 and reads as a date in
// expressions ([DateEdit1.Date]); templates store it as "YYYY-MM-DD". A new control shows
// today.
class TksDateEditControl : public TksVisualControl
{
public:
    explicit TksDateEditControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    double Date() const { return FDate; }

    // Keeps the day only: the time of day is cut off.
    void SetDate(double value);

    // "YYYY-MM-DD".
    std::string DateText() const;

    void PaintControl() override;
    // Raises vexlin::PropertyError for a stored date that is none.
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

protected:
    QWidget *CreateWidget(QWidget &form) override;
    void UpdateWidget() override;

private:
    double FDate = 0;
};

/*
 * Declares a check box whose tick is written by the setter, by loaded settings and by the user's
 * clicks, while the widget only mirrors it.
 */
#pragma once

#include "controls/TksVisualControl.h"

// A yes-or-no question: Checked is 1 when ticked ([CheckBox1.Checked]).
class TksCheckBoxControl : public TksVisualControl
{
public:
    explicit TksCheckBoxControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const std::string &Caption() const { return FCaption; }

    void SetCaption(const std::string &value);

    bool Checked() const { return FChecked; }

    void SetChecked(bool value);

    void PaintControl() override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

protected:
    QWidget *CreateWidget(QWidget &form) override;
    void UpdateWidget() override;

private:
    std::string FCaption;
    // Keeps the last state after the window has gone, since reads come from here and not from the
    // widget.
    bool FChecked = false;
};

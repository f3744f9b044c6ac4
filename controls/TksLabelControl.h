#pragma once

#include "controls/TksVisualControl.h"

// A line of text on a dialog: what an edit or a combo box beside it asks for.
class TksLabelControl : public TksVisualControl
{
public:
    explicit TksLabelControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const std::string &Caption() const { return FCaption; }

    void SetCaption(const std::string &value);

    void PaintControl() override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

protected:
    QWidget *CreateWidget(QWidget &form) override;
    void UpdateWidget() override;

private:
    std::string FCaption;
};

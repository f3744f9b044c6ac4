#pragma once

#include "controls/TksVisualControl.h"

#include <cstdint>

// What a button answers its dialog with.
enum TksButtonKind : std::uint8_t { bkOK = 0, bkCancel = 1 };

// A button that closes its dialog: an OK button (the default button, answering OK) or a Cancel
// button (answering Cancel, which stops the preparation). Without a caption it shows "OK" or
// "Cancel".
class TksButtonControl : public TksVisualControl
{
public:
    explicit TksButtonControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    TksButtonKind Kind() const { return FKind; }

    void SetKind(TksButtonKind value);

    const std::string &Caption() const { return FCaption; }

    void SetCaption(const std::string &value);

    // The caption, or the kind's own text when the caption is empty.
    std::string ShownCaption() const;

    // 1 for an OK button, 2 for a Cancel button.
    int ModalResult() const override;

    void PaintControl() override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

protected:
    QWidget *CreateWidget(QWidget &form) override;
    void UpdateWidget() override;

private:
    TksButtonKind FKind = bkOK;
    std::string FCaption;
};

// bkOK, bkCancel.
const vexlin::EnumInfo &ButtonKindEnum();

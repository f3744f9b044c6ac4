/*
 * Declares an entry field whose text has one store, FText, read by Text and GetText alike and
 * written by SetText and by typing.
 */
#pragma once

#include "controls/TksVisualControl.h"

// A one-line entry field; Text is what the user typed ([Edit1.Text]).
class TksEditControl : public TksVisualControl
{
public:
    explicit TksEditControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const std::string &Text() const { return FText; }

    void SetText(const std::string &value) override;

    std::string GetText() const override { return FText; }

    void PaintControl() override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

protected:
    QWidget *CreateWidget(QWidget &form) override;
    void UpdateWidget() override;

private:
    // UTF-8, as QString's conversions to and from std::string use; its size counts bytes, not
    // characters.
    std::string FText;
};

#pragma once

#include "controls/TksVisualControl.h"
#include "platform/StringList.h"

// A choice among fixed items: ItemIndex is the chosen one (-1 for none), Text its text. Setting
// Text chooses the item of that text.
class TksComboBoxControl : public TksVisualControl
{
public:
    explicit TksComboBoxControl(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    const vexlin::StringList &Items() const { return FItems; }

    // A chosen item past the new list's end becomes none.
    void SetItems(const vexlin::StringList &items);

    int ItemIndex() const { return FItemIndex; }

    // -1 or the index of an item; anything else raises vexlin::PropertyError.
    void SetItemIndex(int value);

    std::string Text() const;
    // Chooses the first item of exactly that text, else the first that matches without regard to
    // case; raises vexlin::PropertyError when no item matches. The empty text chooses none.
    void SetText(const std::string &value) override;

    std::string GetText() const override { return Text(); }

    void PaintControl() override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

protected:
    QWidget *CreateWidget(QWidget &form) override;
    void UpdateWidget() override;

private:
    vexlin::StringList FItems;
    int FItemIndex = -1;
};

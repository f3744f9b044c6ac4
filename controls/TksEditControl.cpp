/*
 * Gives a report dialog a one-line text entry. The text lives in the control: SetText passes it to
 * the QLineEdit if there is one, and typing comes back through textChanged, so Text is current
 * after every keystroke. Loading goes through SetText as well, so a widget that is already there
 * follows the loaded value.
 */
#include "controls/TksEditControl.h"

#include "controls/internal/TksLikeness.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/TksCanvas.h"

#include <QLineEdit>

using namespace controls_internal;

namespace {

constexpr int kTextPaddingPx = 2;

} // namespace

TksEditControl::TksEditControl(TksPage *owner)
    : TksVisualControl(owner)
{
    FBaseName = "Edit";
    FPixelWidth = 120;
    FPixelHeight = 21;
}

const vexlin::PublishedClass &TksEditControl::StaticPublishedClass()
{
    static const vexlin::PublishedClass info(
        "TksEditControl", &TksVisualControl::StaticPublishedClass(),
        vexlin::PropertyTable<TksEditControl>()
            .string(
                "Text", [](const TksEditControl &c) { return c.Text(); },
                [](TksEditControl &c, const std::string &v) { c.SetText(v); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksEditControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksEditControl::SetText(const std::string &value)
{
    FText = value;
    if (Widget())
        UpdateWidget();
}

void TksEditControl::PaintControl()
{
    if (!FCanvas || !Paintable(FDrawRect))
        return;
    // The frame is painted first and returns the space inside it, where the text then goes.
    const TRect inside = PaintEntryField(*FCanvas, FDrawRect);
    FCanvas->Font = LikenessFont(FScaleY);
    PaintText(*FCanvas, inside, FText, TextPlacement::Left, kTextPaddingPx);
}

void TksEditControl::LoadSettings(const TksControlSettings &settings)
{
    SetText(settings.Text("Text", ""));
}

void TksEditControl::SaveSettings(TksControlSettings &settings) const
{
    settings.SetValue("Text", FText);
}

QWidget *TksEditControl::CreateWidget(QWidget &form)
{
    auto *edit = new QLineEdit(&form);
    // Stores the text directly, since SetText would turn back to the widget that has just reported
    // it.
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [this](const QString &text) { FText = text.toStdString(); });
    return edit;
}

void TksEditControl::UpdateWidget()
{
    auto *edit = WidgetAs<QLineEdit>();
    const QString text = QString::fromStdString(FText);
    // Setting the text of a QLineEdit moves the cursor to the end and clears the selection and the
    // undo history, so an equal text is left alone.
    if (edit && edit->text() != text)
        edit->setText(text);
}

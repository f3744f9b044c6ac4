/*
 * Gives a report dialog a check box whose caption and state live in the control and are mirrored
 * in a QCheckBox while one exists. Values go to the widget through UpdateWidget, and a user's
 * click comes back through the toggled signal, so Checked gives the current answer without asking
 * the widget. Painting uses the stored values alone and needs no widget.
 */
#include "controls/TksCheckBoxControl.h"

#include "controls/internal/TksLikeness.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/TksCanvas.h"

#include <QCheckBox>

using namespace controls_internal;

TksCheckBoxControl::TksCheckBoxControl(TksPage *owner)
    : TksVisualControl(owner)
{
    FBaseName = "CheckBox";
    FPixelWidth = 120;
    FPixelHeight = 17;
}

const vexlin::PublishedClass &TksCheckBoxControl::StaticPublishedClass()
{
    using Self = TksCheckBoxControl;
    // Any number but 0 checks the box, so both 1 and -1 read back as checked.
    static const vexlin::PublishedClass info(
        "TksCheckBoxControl", &TksVisualControl::StaticPublishedClass(),
        vexlin::PropertyTable<Self>()
            .string(
                "Caption", [](const Self &c) { return c.Caption(); },
                [](Self &c, const std::string &v) { c.SetCaption(v); })
            .boolean(
                "Checked", [](const Self &c) { return c.Checked(); },
                [](Self &c, std::int64_t on) { c.SetChecked(on != 0); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksCheckBoxControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksCheckBoxControl::SetCaption(const std::string &value)
{
    FCaption = value;
    if (Widget())
        UpdateWidget();
}

void TksCheckBoxControl::SetChecked(bool value)
{
    FChecked = value;
    if (Widget())
        UpdateWidget();
}

void TksCheckBoxControl::PaintControl()
{
    if (!FCanvas || !Paintable(FDrawRect))
        return;
    // The square is painted first because it returns the room that is left for the caption.
    const TRect captionRoom = PaintCheckSquare(*FCanvas, FDrawRect, FChecked, FScaleY);
    FCanvas->Font = LikenessFont(FScaleY);
    PaintText(*FCanvas, captionRoom, FCaption, TextPlacement::Left);
}

void TksCheckBoxControl::LoadSettings(const TksControlSettings &settings)
{
    SetCaption(settings.Text("Caption", ""));
    SetChecked(settings.Boolean("Checked", false));
}

void TksCheckBoxControl::SaveSettings(TksControlSettings &settings) const
{
    settings.SetValue("Caption", FCaption);
    settings.SetBoolean("Checked", FChecked);
}

QWidget *TksCheckBoxControl::CreateWidget(QWidget &form)
{
    auto *box = new QCheckBox(&form);
    // Writes the field directly: going through SetChecked would update the widget again from its
    // own signal.
    QObject::connect(box, &QCheckBox::toggled, box, [this](bool on) { FChecked = on; });
    return box;
}

void TksCheckBoxControl::UpdateWidget()
{
    if (auto *box = WidgetAs<QCheckBox>()) {
        box->setText(QString::fromStdString(FCaption));
        // When this changes the box, toggled fires and stores the same value again, which does no
        // harm.
        box->setChecked(FChecked);
    }
}

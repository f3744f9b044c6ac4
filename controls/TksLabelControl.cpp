/*
 * Shows a fixed line of text on a report dialog. The caption is the control's only setting and
 * flows one way, from the field to a QLabel, so unlike the entry controls it connects no signal.
 * Painting draws the stored caption directly and works without a widget.
 */
#include "controls/TksLabelControl.h"

#include "controls/internal/TksLikeness.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/TksCanvas.h"

#include <QLabel>

using namespace controls_internal;

TksLabelControl::TksLabelControl(TksPage *owner)
    : TksVisualControl(owner)
{
    FBaseName = "Label";
    FPixelWidth = 100;
    FPixelHeight = 17;
}

const vexlin::PublishedClass &TksLabelControl::StaticPublishedClass()
{
    static const vexlin::PublishedClass info(
        "TksLabelControl", &TksVisualControl::StaticPublishedClass(),
        vexlin::PropertyTable<TksLabelControl>()
            .string(
                "Caption", [](const TksLabelControl &c) { return c.Caption(); },
                [](TksLabelControl &c, const std::string &v) { c.SetCaption(v); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksLabelControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksLabelControl::SetCaption(const std::string &value)
{
    FCaption = value;
    // Before AttachToForm there is no widget to update; the caption then waits in the field until
    // PrepareForShow passes it on.
    if (Widget())
        UpdateWidget();
}

void TksLabelControl::PaintControl()
{
    if (!FCanvas || !Paintable(FDrawRect))
        return;
    // The font goes on the canvas first, as PaintText is given none of its own; FScaleY fits its
    // size to the scale being painted.
    FCanvas->Font = LikenessFont(FScaleY);
    PaintText(*FCanvas, FDrawRect, FCaption, TextPlacement::Left);
}

void TksLabelControl::LoadSettings(const TksControlSettings &settings)
{
    SetCaption(settings.Text("Caption", ""));
}

void TksLabelControl::SaveSettings(TksControlSettings &settings) const
{
    settings.SetValue("Caption", FCaption);
}

QWidget *TksLabelControl::CreateWidget(QWidget &form)
{
    // Left without text here, because PrepareForShow calls UpdateWidget before the label can be
    // seen.
    return new QLabel(&form);
}

void TksLabelControl::UpdateWidget()
{
    if (auto *label = WidgetAs<QLabel>())
        label->setText(QString::fromStdString(FCaption));
}

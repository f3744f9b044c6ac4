/*
 * Gives a report dialog a push button that accepts or rejects the dialog it sits on. The control
 * itself holds the kind and the caption: the setters store a value and, once a widget exists, pass
 * it on through UpdateWidget. The same two values are painted as a likeness on a canvas, offered
 * as published properties and kept as settings. A click reads the kind at that moment, so a kind
 * changed while the dialog is open counts.
 */
#include "controls/TksButtonControl.h"

#include "controls/internal/TksLikeness.h"
#include "model/dialog/TksControlSettings.h"
#include "model/dialog/TksDialogForm.h"
#include "platform/PublishedProperties.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_controls.h"

#include <QPushButton>

using namespace controls_internal;

namespace {

constexpr int kModalResultOk = 1;
constexpr int kModalResultCancel = 2;

} // namespace

const vexlin::EnumInfo &ButtonKindEnum()
{
    // The names stand in the order of TksButtonKind, since LoadSettings casts an ordinal found
    // here straight to that type and SaveSettings looks the name up by it.
    static const vexlin::EnumInfo info {"TksButtonKind", {"bkOK", "bkCancel"}};
    return info;
}

TksButtonControl::TksButtonControl(TksPage *owner)
    : TksVisualControl(owner)
{
    FBaseName = "Button";
    FPixelWidth = 75;
    FPixelHeight = 25;
}

const vexlin::PublishedClass &TksButtonControl::StaticPublishedClass()
{
    using Self = TksButtonControl;
    // Kind 1 gives bkCancel and any other number bkOK, so setting 7 here makes an OK button.
    static const vexlin::PublishedClass info(
        "TksButtonControl", &TksVisualControl::StaticPublishedClass(),
        vexlin::PropertyTable<Self>()
            .enumeration(
                "Kind", ButtonKindEnum(), [](const Self &c) { return int(c.Kind()); },
                [](Self &c, std::int64_t v) { c.SetKind(v == bkCancel ? bkCancel : bkOK); })
            .string(
                "Caption", [](const Self &c) { return c.Caption(); },
                [](Self &c, const std::string &v) { c.SetCaption(v); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksButtonControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksButtonControl::SetKind(TksButtonKind value)
{
    FKind = value;
    if (Widget())
        UpdateWidget();
}

void TksButtonControl::SetCaption(const std::string &value)
{
    FCaption = value;
    if (Widget())
        UpdateWidget();
}

std::string TksButtonControl::ShownCaption() const
{
    if (!FCaption.empty())
        return FCaption;
    return FKind == bkCancel ? vx_const::sbuttoncancel : vx_const::sbuttonok;
}

int TksButtonControl::ModalResult() const
{
    return FKind == bkCancel ? kModalResultCancel : kModalResultOk;
}

void TksButtonControl::PaintControl()
{
    if (!FCanvas || !Paintable(FDrawRect))
        return;
    const TRect face = PaintButtonFace(*FCanvas, FDrawRect);
    FCanvas->Font = LikenessFont(FScaleY);
    PaintText(*FCanvas, face, ShownCaption(), TextPlacement::Centre);
}

void TksButtonControl::LoadSettings(const TksControlSettings &settings)
{
    const std::string kind = settings.Text("Kind", "bkOK");
    const std::optional<int> ordinal = ButtonKindEnum().ordinalOf(kind);
    // The kind is settled before the caption, so an unknown name raises and leaves the caption as
    // it was.
    if (!ordinal)
        vexlin::setPropertyText(*this, "Kind", kind); // raises the unknown-enumeration error
    else
        SetKind(TksButtonKind(*ordinal));
    SetCaption(settings.Text("Caption", ""));
}

void TksButtonControl::SaveSettings(TksControlSettings &settings) const
{
    settings.SetValue("Kind", ButtonKindEnum().nameOf(FKind));
    // Saved as set, not as shown: an empty caption stays empty and keeps following the kind.
    settings.SetValue("Caption", FCaption);
}

QWidget *TksButtonControl::CreateWidget(QWidget &form)
{
    auto *button = new QPushButton(&form);
    auto *dialog = &form;
    // The button is also the connection's context, so the link ends with it; the base destructor
    // deletes the button, which keeps the captured control valid. On a form that is no QDialog a
    // click does nothing.
    QObject::connect(button, &QPushButton::clicked, button, [this, dialog] {
        if (auto *window = qobject_cast<QDialog *>(dialog))
            FKind == bkCancel ? window->reject() : window->accept();
    });
    return button;
}

void TksButtonControl::UpdateWidget()
{
    if (auto *button = WidgetAs<QPushButton>()) {
        button->setText(QString::fromStdString(ShownCaption()));
        button->setDefault(FKind == bkOK);
        // Inside a QDialog a push button is auto-default from the start and would take the Enter
        // key while focused, so a Cancel button has to give this up.
        button->setAutoDefault(FKind == bkOK);
    }
}

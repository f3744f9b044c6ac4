/*
 * Carries what the visible dialog controls share: the life of their widget, and copying and
 * streaming by way of their settings. AttachToForm must come before PrepareForShow, which fills
 * the widget and shows it.
 */
#include "controls/TksVisualControl.h"

#include "model/dialog/TksControlSettings.h"
#include "model/dialog/TksDialogForm.h"

#include <algorithm>

namespace {

// A window is never larger than this; geometry from a file may be anything.
constexpr int kLargestWindowPx = 1 << 14;

// The low bound must not exceed the largest size, as std::clamp requires. A left of 100000 becomes
// 16384 and a width of -5 becomes 0.
int Clamped(int value, int low)
{
    return std::clamp(value, low, kLargestWindowPx);
}

} // namespace

TksVisualControl::TksVisualControl(TksPage *owner)
    : TksControl(owner)
{
}

TksVisualControl::~TksVisualControl()
{
    // The signal handlers of derived controls capture the control, so its widget must not outlive
    // it.
    delete FWidget.data();
}

const vexlin::PublishedClass &TksVisualControl::StaticPublishedClass()
{
    static const vexlin::PublishedClass info("TksVisualControl",
                                             &TksControl::StaticPublishedClass(), {});
    return info;
}

const vexlin::PublishedClass &TksVisualControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksVisualControl::AttachToForm()
{
    // Attaching again replaces the earlier widget, and without a form none remains.
    delete FWidget.data();
    TksDialogForm *form = OwnerForm();
    if (!form)
        return;
    FWidget = CreateWidget(*form);
    FWidget->setObjectName(QString::fromStdString(Name()));
    FWidget->setGeometry(Clamped(GetPixelLeft(), -kLargestWindowPx),
                         Clamped(GetPixelTop(), -kLargestWindowPx), Clamped(GetPixelWidth(), 0),
                         Clamped(GetPixelHeight(), 0));
    // Hidden explicitly, since Qt would otherwise show a child together with its form, before it
    // is filled.
    FWidget->hide();
}

void TksVisualControl::PrepareForShow()
{
    if (!FWidget)
        return;
    UpdateWidget();
    FWidget->setVisible(Visible());
}

void TksVisualControl::Assign(const TksObject &source)
{
    TksControl::Assign(source);
    // Settings carry over between controls of one class only.
    const auto *control = dynamic_cast<const TksVisualControl *>(&source);
    // An edit assigned to a label passes on only what TksControl::Assign copies.
    if (!control || control == this || control->ClassName() != ClassName())
        return;
    TksSettingsList settings;
    control->SaveSettings(settings);
    LoadSettings(settings);
}

void TksVisualControl::LoadFromStream(vexlin::MemoryStream &stream)
{
    // The base part comes first, in the same order as SaveToStream writes it; the settings follow
    // directly.
    TksControl::LoadFromStream(stream);
    LoadSettings(TksSettingsList::ReadFromStream(stream));
}

void TksVisualControl::SaveToStream(vexlin::MemoryStream &stream)
{
    TksControl::SaveToStream(stream);
    TksSettingsList settings;
    SaveSettings(settings);
    settings.WriteToStream(stream);
}

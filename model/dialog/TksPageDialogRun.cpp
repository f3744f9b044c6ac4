// The dialog page at run time: its window from the start of a preparation pass to its end.
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksScriptRunner.h"
#include "model/dialog/TksControl.h"
#include "model/dialog/TksDialogForm.h"
#include "model/dialog/TksDialogHost.h"
#include "model/dialog/TksNonVisualControl.h"
#include "model/dialog/TksPageDialog.h"
#include "platform/ScopeGuard.h"
#include "platform/UiServices.h"
#include "resources/vx_const_model.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace {

// The caption bar's share of the stored height.
constexpr int kCaptionHeightPx = 20;
// A window is never larger than this, nor placed farther out; a page read from a file may hold
// any geometry.
constexpr int kLargestWindowPx = 1 << 14;

constexpr int kModalResultOk = 1;
constexpr int kModalResultCancel = 2;

} // namespace

void TksPageDialog::StartPreparation()
{
    // A window left by an earlier pass (a cancelled dialog, a pass ended by an error) goes now:
    // kept, it would hold the page's name and push every new window to a numbered one.
    FForm.reset();
    if (!Visible())
        return;
    FHasVisibleControls = false;
    CreateForm();
    NameForm();
    AttachControls();
    if (FHasVisibleControls)
        AddDefaultButtons();
    if (ksDialogHost)
        ksDialogHost->ControlsPrepared(*this);
    RunPageScript();
    if (!FHasVisibleControls)
        return;
    UpdateFormSize();
    const int answer = ksDialogHost ? ksDialogHost->Answer(*this, *FForm)
                                    : vexlin::uiServices().execDialog(*FForm);
    // The window stays until EndPreparation: the report reads the controls' values meanwhile.
    if (answer != QDialog::Accepted && ksCurrentReport)
        ksCurrentReport->FTerminated = true;
}

void TksPageDialog::EndPreparation()
{
    TksPage::EndPreparation();
    FForm.reset();
}

void TksPageDialog::CreateForm()
{
    FForm = std::make_unique<TksDialogForm>();
    FForm->setWindowTitle(QString::fromStdString(FCaption));
    // Controls show their hints as tool tips; Qt shows those whenever a widget has one.
}

void TksPageDialog::NameForm()
{
    std::string candidate = Name();
    for (int n = 1;; ++n) {
        const vexlin::Component *existing = vexlin::findGlobalComponent(candidate);
        if (!existing || existing == FForm.get())
            break;
        candidate = Name() + std::to_string(n);
    }
    FForm->setName(candidate);
    FForm->setObjectName(QString::fromStdString(candidate));
}

void TksPageDialog::AttachControls()
{
    // Only controls take part: any other object on a dialog page has no place on the window.
    for (int i = 0; i < ObjectCount(); ++i) {
        auto *control = dynamic_cast<TksControl *>(&Object(i));
        if (!control)
            continue;
        control->AttachToForm();
        if (dynamic_cast<TksNonVisualControl *>(control))
            continue;
        FHasVisibleControls = true;
        control->PrepareForShow();
    }
}

// A dialog must be answerable: without a control that closes it with OK or with Cancel, it
// gets both as buttons in its bottom-right corner.
void TksPageDialog::AddDefaultButtons()
{
    for (int i = 0; i < ObjectCount(); ++i) {
        const auto *control = dynamic_cast<const TksControl *>(&Object(i));
        if (control && control->Visible()
            && (control->ModalResult() == kModalResultOk
                || control->ModalResult() == kModalResultCancel))
            return;
    }
    auto *buttons = new QDialogButtonBox(FForm.get());
    QPushButton *ok =
        buttons->addButton(QString::fromUtf8(vx_const::sdialogok), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8(vx_const::sdialogcancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, FForm.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, FForm.get(), &QDialog::reject);
    // The layout places the buttons only; the controls keep the positions the page gives them.
    auto *layout = new QVBoxLayout(FForm.get());
    layout->addStretch();
    layout->addWidget(buttons);
}

void TksPageDialog::RunPageScript()
{
    if (ksDocumentMode != 1 || !ksScriptRunner)
        return;
    // The page is current while its script runs, also when the script raises.
    const vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage, this);
    ksCurrentView = nullptr;
    vexlin::StringList code;
    vexlin::StringList errors;
    ksScriptRunner->Compile(Script, code, errors);
    ksScriptRunner->Execute(code);
}

void TksPageDialog::UpdateFormSize()
{
    if (!FForm)
        return;
    const int width = std::clamp(GetPixelWidth(), 0, kLargestWindowPx);
    const int height = int(std::clamp<std::int64_t>(
        std::int64_t(GetPixelHeight()) - kCaptionHeightPx, 0, kLargestWindowPx));
    FForm->setGeometry(std::clamp(GetPixelLeft(), -kLargestWindowPx, kLargestWindowPx),
                       std::clamp(GetPixelTop(), -kLargestWindowPx, kLargestWindowPx), width,
                       height);
    // Centred on the screen whatever the stored position says.
    const QScreen *screen = FForm->screen() ? FForm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    FForm->move(area.center() - QPoint(FForm->width() / 2, FForm->height() / 2));
}

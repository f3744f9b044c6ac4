/*
 * Holds the stored side of a dialog page: its defaults, published properties and setters. Each
 * setter updates the page first and then the window, if one exists, so the page's values stay the
 * source the window is filled from.
 */
#include "model/dialog/TksPageDialog.h"

#include "model/dialog/TksDialogForm.h"

namespace {

constexpr int kDefaultDialogWidth = 400;
constexpr int kDefaultDialogHeight = 250;

} // namespace

TksPageDialog::TksPageDialog()
{
    FBaseName = "Dialog";
    FPixelWidth = kDefaultDialogWidth;
    FPixelHeight = kDefaultDialogHeight;
    FPageKind = 1;
}

// Defined here, where TksDialogForm is a complete type, because the unique_ptr member needs that
// to delete the window.
TksPageDialog::~TksPageDialog() = default;

const vexlin::PublishedClass &TksPageDialog::StaticPublishedClass()
{
    static const vexlin::PublishedClass info(
        "TksPageDialog", &TksPage::StaticPublishedClass(),
        vexlin::PropertyTable<TksPageDialog>()
            .string(
                "Caption", [](const TksPageDialog &p) { return p.Caption(); },
                [](TksPageDialog &p, const std::string &v) { p.SetCaption(v); })
            .integer(
                "Left", [](const TksPageDialog &p) { return p.GetPixelLeft(); },
                [](TksPageDialog &p, std::int64_t v) { p.SetPixelLeft(int(v)); })
            .integer(
                "Top", [](const TksPageDialog &p) { return p.GetPixelTop(); },
                [](TksPageDialog &p, std::int64_t v) { p.SetPixelTop(int(v)); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksPageDialog::publishedClass() const
{
    return StaticPublishedClass();
}

void TksPageDialog::SetCaption(const std::string &value)
{
    // Kept even without a window; CreateForm gives the stored caption to the next one.
    FCaption = value;
    if (FForm)
        FForm->setWindowTitle(QString::fromStdString(FCaption));
}

void TksPageDialog::SetPixelLeft(int value)
{
    // The base setter runs first because UpdateFormSize reads the geometry back from the page.
    TksPage::SetPixelLeft(value);
    UpdateFormSize();
}

void TksPageDialog::SetPixelTop(int value)
{
    TksPage::SetPixelTop(value);
    UpdateFormSize();
}

void TksPageDialog::SetPixelWidth(int value)
{
    TksPage::SetPixelWidth(value);
    UpdateFormSize();
}

void TksPageDialog::SetPixelHeight(int value)
{
    TksPage::SetPixelHeight(value);
    // A page height of 250 gives a window 230 high.
    UpdateFormSize();
}

/*
 * Gives a dialog page its default size, publishes its caption and position as named properties,
 * and keeps an open window in step with the page. Each setter stores its value first and then
 * calls UpdateForm, which hands the whole page to FOnFormChange, so the handler reads the new
 * state from the page itself.
 */
#include "model/TksPageDialog.h"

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

const vexlin::PublishedClass &TksPageDialog::StaticPublishedClass()
{
    // Built on the first call and shared afterwards. Left and Top are written through the virtual
    // setters, so setting them by name also moves an open window.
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
    FCaption = value;
    UpdateForm();
}

void TksPageDialog::UpdateForm()
{
    // Both tests are needed: without a window there is nothing to update, and calling an empty
    // std::function throws.
    if (FForm && FOnFormChange)
        FOnFormChange(*this);
}

void TksPageDialog::SetPixelLeft(int value)
{
    TksPage::SetPixelLeft(value);
    UpdateForm();
}

void TksPageDialog::SetPixelTop(int value)
{
    TksPage::SetPixelTop(value);
    UpdateForm();
}

void TksPageDialog::SetPixelWidth(int value)
{
    TksPage::SetPixelWidth(value);
    UpdateForm();
}

void TksPageDialog::SetPixelHeight(int value)
{
    TksPage::SetPixelHeight(value);
    UpdateForm();
}

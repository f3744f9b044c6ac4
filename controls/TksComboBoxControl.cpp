/*
 * Gives a report dialog a choice among fixed items, held as a list and the index of the chosen
 * item. Choosing by text or by property ends in SetItemIndex, which checks the index against the
 * list, so the items must be set before the choice. UpdateWidget rebuilds the QComboBox from both
 * fields, and a user's choice comes back through currentIndexChanged. The text is derived from the
 * index and is not saved.
 */
#include "controls/TksComboBoxControl.h"

#include "controls/internal/TksControlText.h"
#include "controls/internal/TksLikeness.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/PublishedProperties.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_controls.h"
#include "resources/vx_const_model.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

#include <limits>

using namespace controls_internal;

namespace {

constexpr int kTextPaddingPx = 2;

} // namespace

TksComboBoxControl::TksComboBoxControl(TksPage *owner)
    : TksVisualControl(owner)
{
    FBaseName = "ComboBox";
    FPixelWidth = 120;
    FPixelHeight = 21;
}

const vexlin::PublishedClass &TksComboBoxControl::StaticPublishedClass()
{
    using Self = TksComboBoxControl;
    // A number outside the range of int is passed on as -2, which SetItemIndex refuses. Cut down
    // to int instead, 4294967296 would become 0 and choose the first item.
    static const vexlin::PublishedClass info(
        "TksComboBoxControl", &TksVisualControl::StaticPublishedClass(),
        vexlin::PropertyTable<Self>()
            .stringList(
                "Items", "TStrings", [](const Self &c) { return c.Items(); },
                [](Self &c, const vexlin::StringList &v) { c.SetItems(v); })
            .integer(
                "ItemIndex", [](const Self &c) { return c.ItemIndex(); },
                [](Self &c, std::int64_t v) {
                    // Past the range of int it is no item either.
                    c.SetItemIndex(v >= -1 && v <= std::numeric_limits<int>::max() ? int(v) : -2);
                })
            .string(
                "Text", [](const Self &c) { return c.Text(); },
                [](Self &c, const std::string &v) { c.SetText(v); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksComboBoxControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksComboBoxControl::SetItems(const vexlin::StringList &items)
{
    FItems = items;
    // The choice is kept by position, not by text: with index 2, a new list of two items leaves
    // none chosen, while index 1 stays and now means the new second item.
    if (FItemIndex >= int(FItems.size()))
        FItemIndex = -1;
    if (Widget())
        UpdateWidget();
}

void TksComboBoxControl::SetItemIndex(int value)
{
    // Checked before the field is touched, so a refused index leaves the earlier choice in place.
    // With three items -1 to 2 pass; with an empty list only -1 does.
    if (value < -1 || value >= int(FItems.size()))
        throw vexlin::PropertyError(
            FillText(vx_const::sinvalidpropertyvalue, {std::to_string(value), "ItemIndex"}));
    FItemIndex = value;
    if (Widget())
        UpdateWidget();
}

std::string TksComboBoxControl::Text() const
{
    return FItemIndex >= 0 && FItemIndex < int(FItems.size()) ? FItems[std::size_t(FItemIndex)]
                                                              : std::string();
}

void TksComboBoxControl::SetText(const std::string &value)
{
    // Comes before the search, so the empty text chooses none even when the list holds an empty
    // item.
    if (value.empty()) {
        SetItemIndex(-1);
        return;
    }
    // A full pass for the exact text runs before the one that ignores case. With the items "ok"
    // and "OK", the text "OK" chooses index 1, while "Ok" falls through to the second pass and
    // chooses index 0.
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i] == value) {
            SetItemIndex(int(i));
            return;
        }
    }
    const QString wanted = QString::fromStdString(value);
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (QString::fromStdString(FItems[i]).compare(wanted, Qt::CaseInsensitive) == 0) {
            SetItemIndex(int(i));
            return;
        }
    }
    throw vexlin::PropertyError(FillText(vx_const::snosuchitem, {value, Name()}));
}

void TksComboBoxControl::PaintControl()
{
    if (!FCanvas || !Paintable(FDrawRect))
        return;
    const TRect inside = PaintEntryField(*FCanvas, FDrawRect);
    const TRect textRoom = PaintDropDownButton(*FCanvas, inside);
    FCanvas->Font = LikenessFont(FScaleY);
    PaintText(*FCanvas, textRoom, Text(), TextPlacement::Left, kTextPaddingPx);
}

void TksComboBoxControl::LoadSettings(const TksControlSettings &settings)
{
    // The old choice belongs to the old list. With it dropped first, a stored index that
    // SetItemIndex refuses leaves the new items with none chosen.
    FItemIndex = -1;
    SetItems(vexlin::splitLines(settings.Text("Items", "")));
    SetItemIndex(settings.Integer("ItemIndex", -1));
}

void TksComboBoxControl::SaveSettings(TksControlSettings &settings) const
{
    settings.SetValue("Items", vexlin::joinLines(FItems));
    settings.SetInteger("ItemIndex", FItemIndex);
}

QWidget *TksComboBoxControl::CreateWidget(QWidget &form)
{
    auto *box = new QComboBox(&form);
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [this](int index) { FItemIndex = index; });
    return box;
}

void TksComboBoxControl::UpdateWidget()
{
    auto *box = WidgetAs<QComboBox>();
    if (!box)
        return;
    QStringList items;
    for (const std::string &item : FItems)
        items.push_back(QString::fromStdString(item));
    const int index = FItemIndex;
    QSignalBlocker quiet(box); // rebuilding the list must not move the chosen item
    // Clearing would report index -1 and filling an empty box makes Qt choose item 0; unblocked,
    // both would reach FItemIndex through the connected signal.
    box->clear();
    box->addItems(items);
    // Needed for -1 too, as it takes back the item 0 that Qt chose while filling.
    box->setCurrentIndex(index);
}

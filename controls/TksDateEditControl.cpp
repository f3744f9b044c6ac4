/*
 * Gives a report dialog a date field that holds its value as a whole number of days and turns it
 * into a QDate only for the widget. SetDate cuts a value to its day, and DateText is the one text
 * form, used for both painting and saving. A date picked by the user comes back through
 * dateChanged as a day count. Day 0 is a real date here, so there is no value for "no date".
 */
#include "controls/TksDateEditControl.h"

#include "controls/internal/TksControlText.h"
#include "controls/internal/TksLikeness.h"
#include "files/TksCodecs.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/PublishedProperties.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_model.h"

#include <QDate>
#include <QDateEdit>

#include <cmath>

using namespace controls_internal;

namespace {

constexpr int kTextPaddingPx = 2;
constexpr int kDateTextLength = 10; // "YYYY-MM-DD"

// Day 0 of the date count.
const QDate &DayZero()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// Gives whole days, negative before day 0: 1900-01-01 is 2 and 1899-12-29 is -1.
double DaysOf(const QDate &date)
{
    return double(DayZero().daysTo(date));
}

QDate DateOf(double days)
{
    // Floor goes down for negative values too: -0.5 belongs to day -1, where a plain cast would
    // give day 0.
    return DayZero().addDays(qint64(std::floor(days)));
}

} // namespace

TksDateEditControl::TksDateEditControl(TksPage *owner)
    : TksVisualControl(owner)
    , FDate(DaysOf(QDate::currentDate()))
{
    FBaseName = "DateEdit";
    FPixelWidth = 120;
    FPixelHeight = 21;
}

const vexlin::PublishedClass &TksDateEditControl::StaticPublishedClass()
{
    using Self = TksDateEditControl;
    static const vexlin::PublishedClass info(
        "TksDateEditControl", &TksVisualControl::StaticPublishedClass(),
        vexlin::PropertyTable<Self>()
            .floating(
                "Date", [](const Self &c) { return c.Date(); },
                [](Self &c, double v) { c.SetDate(v); }, "TDateTime")
            .take());
    return info;
}

const vexlin::PublishedClass &TksDateEditControl::publishedClass() const
{
    return StaticPublishedClass();
}

void TksDateEditControl::SetDate(double value)
{
    // 45000.75 becomes 45000, which is 2023-03-15. Infinity and NaN have no day and become day 0.
    FDate = std::isfinite(value) ? std::floor(value) : 0;
    if (Widget())
        UpdateWidget();
}

std::string TksDateEditControl::DateText() const
{
    // Keeps the ten characters of the date and drops whatever follows them.
    return DateTimeToText(FDate).substr(0, kDateTextLength);
}

void TksDateEditControl::PaintControl()
{
    if (!FCanvas || !Paintable(FDrawRect))
        return;
    const TRect inside = PaintEntryField(*FCanvas, FDrawRect);
    const TRect textRoom = PaintDropDownButton(*FCanvas, inside);
    FCanvas->Font = LikenessFont(FScaleY);
    PaintText(*FCanvas, textRoom, DateText(), TextPlacement::Left, kTextPaddingPx);
}

void TksDateEditControl::LoadSettings(const TksControlSettings &settings)
{
    const std::optional<std::string> text = settings.Value("Date");
    // Without a stored date the present one stays, which in a new control is the day it was
    // created.
    if (!text)
        return;
    const std::optional<double> date = TextToDateTime(*text);
    // Raised before SetDate, so a text that is no date leaves the control unchanged.
    if (!date)
        throw vexlin::PropertyError(FillText(vx_const::sinvalidpropertyvalue, {*text, "Date"}));
    SetDate(*date);
}

void TksDateEditControl::SaveSettings(TksControlSettings &settings) const
{
    settings.SetValue("Date", DateText());
}

QWidget *TksDateEditControl::CreateWidget(QWidget &form)
{
    auto *edit = new QDateEdit(&form);
    edit->setCalendarPopup(true);
    // The same form as DateText, so the widget and the painted likeness read alike.
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QObject::connect(edit, &QDateEdit::dateChanged, edit,
                     [this](const QDate &date) { FDate = DaysOf(date); });
    return edit;
}

void TksDateEditControl::UpdateWidget()
{
    if (auto *edit = WidgetAs<QDateEdit>())
        edit->setDate(DateOf(FDate));
}

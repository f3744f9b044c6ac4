/*
 * Builds the engine's format settings from a Qt locale and holds the one process-wide settings
 * object. fromLocale starts from the built-in defaults and overwrites what the locale supplies, so
 * a field it does not set, such as timeSeparator, keeps its default. ScopedFormatSettings swaps
 * the shared object and restores it later; nested scopes have to end in reverse order, or an older
 * copy is put back too early.
 */
#include "platform/FormatSettings.h"

#include <QLocale>

namespace vexlin {

namespace {

// An empty text, several characters or a non-ASCII one give the fallback. A no-break space as
// group separator, for example, becomes ",".
char singleByte(const QString &text, char fallback)
{
    return text.size() == 1 && text.at(0).unicode() < 0x80 ? char(text.at(0).unicode()) : fallback;
}

// Qt's date patterns use M for months and m for minutes; ours use m for both and n for minutes.
std::string fromQtPattern(const QString &pattern)
{
    std::string result;
    for (QChar ch : pattern) {
        // The AM/PM letters are dropped here, and the trim after the loop removes the blank they
        // leave at the end: "h:mm AP" becomes "h:nn ", then "h:nn".
        switch (ch.unicode()) {
        case 'M':
            result += 'm';
            break;
        case 'm':
            result += 'n';
            break;
        case 'H':
            result += 'h';
            break;
        case 'a':
        case 'A':
        case 'p':
        case 'P':
            break;
        default:
            // toLatin1 returns 0 for a character outside Latin-1, which then becomes a blank.
            result += ch.toLatin1() ? ch.toLatin1() : ' ';
        }
    }
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

} // namespace

FormatSettings FormatSettings::fromSystemLocale()
{
    return fromLocale(QLocale::system());
}

FormatSettings FormatSettings::fromLocale(const QLocale &locale)
{
    FormatSettings settings;
    settings.decimalSeparator = singleByte(locale.decimalPoint(), '.');
    settings.thousandSeparator = singleByte(locale.groupSeparator(), ',');
    settings.shortDateFormat = fromQtPattern(locale.dateFormat(QLocale::ShortFormat));
    settings.longDateFormat = fromQtPattern(locale.dateFormat(QLocale::LongFormat));
    settings.shortTimeFormat = fromQtPattern(locale.timeFormat(QLocale::ShortFormat));
    settings.longTimeFormat = fromQtPattern(locale.timeFormat(QLocale::LongFormat));
    // The first character that is not d, m or y is taken as the separator, so "dd.mm.yy" gives
    // ".". If there is none, the default "/" stays.
    for (char ch : settings.shortDateFormat) {
        if (ch != 'd' && ch != 'm' && ch != 'y') {
            settings.dateSeparator = ch;
            break;
        }
    }
    for (int month = 1; month <= 12; ++month) {
        settings.shortMonthNames[month - 1] =
            locale.monthName(month, QLocale::ShortFormat).toStdString();
        settings.longMonthNames[month - 1] = locale.monthName(month).toStdString();
    }
    for (int day = 0; day < 7; ++day) {
        const int qtDay = day == 0 ? 7 : day; // Qt counts Monday 1 .. Sunday 7
        settings.shortDayNames[day] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        settings.longDayNames[day] = locale.dayName(qtDay).toStdString();
    }
    settings.currencyString = locale.currencySymbol().toStdString();
    return settings;
}

FormatSettings &defaultFormatSettings()
{
    // Created with the defaults on the first call. Callers get a reference, so an assignment
    // through it is seen by everyone who asks later.
    static FormatSettings settings;
    return settings;
}

// The copy is made in the initializer, before the body overwrites the shared object.
ScopedFormatSettings::ScopedFormatSettings(const FormatSettings &settings)
    : m_saved(defaultFormatSettings())
{
    defaultFormatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings()
{
    defaultFormatSettings() = m_saved;
}

} // namespace vexlin

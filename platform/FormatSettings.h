#pragma once

#include <array>
#include <string>

class QLocale;

namespace vexlin {

// The number, date and time conventions every text conversion of the engine follows: one object,
// replaceable as a whole so that tests (and an application that wants its locale) can pin it.
// Format strings use the report language's letters: d m y for dates, h n s z for times (m right
// after h means minutes), t for the short time, c for short date plus long time.
struct FormatSettings
{
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDateFormat = "mm/dd/yyyy";
    std::string longDateFormat = "dddd, mmmm d, yyyy";
    std::string shortTimeFormat = "hh:nn";
    std::string longTimeFormat = "hh:nn:ss";
    std::string timeAMString = "AM";
    std::string timePMString = "PM";
    std::string currencyString = "$";
    int currencyDecimals = 2;
    std::array<std::string, 12> shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
    // Sunday first.
    std::array<std::string, 7> shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

    // The fixed English conventions above, independent of the machine: also what stored numbers
    // use.
    static FormatSettings c() { return FormatSettings(); }

    // The conventions of a Qt locale (names and patterns from its data; separators that are not
    // one ASCII character fall back to the defaults), or of the system's locale.
    static FormatSettings fromLocale(const QLocale &locale);
    static FormatSettings fromSystemLocale();
};

// The process-wide settings the engine formats and parses with. They start as FormatSettings::c()
// and change only when a program or a test replaces them (one thread, so no locking).
FormatSettings &defaultFormatSettings();

// Replaces the process-wide settings for its lifetime and puts the previous ones back.
class ScopedFormatSettings
{
public:
    explicit ScopedFormatSettings(const FormatSettings &settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

private:
    FormatSettings m_saved;
};

} // namespace vexlin

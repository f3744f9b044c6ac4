#pragma once

#include "platform/FormatSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexlin {

// Float-to-text and text-to-float conversions of the report language. A double carries 15
// significant decimal digits here; digits past that are noise and never shown. Decimal rounding
// rounds halves away from zero on those 15 digits (2.675 with two decimals is 2.68).

// Shortest text of up to 15 significant digits: fixed notation, or scientific ("1.5E20",
// "1E-7") when the exponent exceeds 15 or the value is below 0.00001.
std::string floatToText(double value, const FormatSettings &settings = defaultFormatSettings());

// Fixed notation with exactly `decimals` digits after the separator (scientific past 15 digits).
std::string floatToTextFixed(double value, int decimals,
                             const FormatSettings &settings = defaultFormatSettings());

// As floatToTextFixed, with thousands separators in the integer part.
std::string floatToTextNumber(double value, int decimals,
                              const FormatSettings &settings = defaultFormatSettings());

// A float format string: up to three sections "positive;negative;zero"; in a section "0" is a
// digit always shown, "#" a digit shown when significant, "." the decimal separator (the first
// one), "," anywhere in the integer part turns on thousands separators, "E+00" / "E-00" (or e)
// scientific notation, text in single or double quotes and any other character literally.
// An empty format gives floatToText.
std::string formatFloat(std::string_view format, double value,
                        const FormatSettings &settings = defaultFormatSettings());

// Text to double with the settings' decimal separator (blanks around are allowed, an exponent
// "E5" too); nothing when the text is not a number.
std::optional<double> textToFloat(std::string_view text,
                                  const FormatSettings &settings = defaultFormatSettings());

// The forms stored in files: "." as separator, no thousands, independent of every setting.
std::string floatToStoredText(double value);
std::optional<double> storedTextToFloat(std::string_view text);

} // namespace vexlin

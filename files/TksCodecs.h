#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text forms of the values templates store: object type codes and date-times. Numbers, colours,
// enumerations, sets and string lists use the published-property text forms of the platform.

// Object type codes: 0 "gtMemo", 1 "gtPicture", 2 "gtBand", 3 "gtSubReport", 4 "gtLine",
// 10 "gtAddIn"; any other code is "undef (" + code + ")".
std::string ObjectTypeName(int code);
// A decimal number (0 when the text is none), replaced by the code of one of the six names when
// the text equals it without regard to case.
int ObjectTypeCode(std::string_view text);

// "YYYY-MM-DD HH:NN:SS"; seconds are rounded to the nearest millisecond first, then cut.
std::string DateTimeToText(double dateTime);
// "YYYY-MM-DD HH:NN:SS", "YYYY-MM-DD" or "HH:NN:SS" (blanks around ignored); empty text is 0;
// anything else, or a date or time that does not exist, gives nothing.
std::optional<double> TextToDateTime(std::string_view text);

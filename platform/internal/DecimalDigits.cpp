/*
 * Turns a double into decimal digits with one printf conversion, then rounds and splits them as
 * text. fromDouble sets sign, digits and exponent, the rounding methods shorten the digits and may
 * raise the exponent, and the digit getters only read, so rounding has to come first.
 */
#include "platform/internal/DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vexlin::internal {

namespace {

void stripTrailingZeros(std::string &digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

} // namespace

DecimalDigits DecimalDigits::fromDouble(double value, int significantDigits)
{
    DecimalDigits result;
    result.negative = std::signbit(value) && value != 0;
    if (value == 0 || !std::isfinite(value))
        return result;
    char buffer[64];
    // %e prints one digit before the point, so the precision is one less than the digits wanted.
    // 1234.5 gives 1.23450000000000e+03, kept as digits 12345 with exponent 4, that is 0.12345 *
    // 10^4.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::fabs(value));
    // buffer is "d.ddddde[+-]xx"
    const char *p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            result.digits += *p;
    }
    const int exponent10 = *p == 'e' ? std::atoi(p + 1) : 0;
    result.exponent = exponent10 + 1;
    stripTrailingZeros(result.digits);
    return result;
}

void DecimalDigits::roundToSignificant(int count)
{
    if (count < 0)
        count = 0;
    if (int(digits.size()) <= count)
        return;
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (up) {
        int i = count - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        // The carry ran off the front: 999 cut to two digits becomes 00, then 100 with the
        // exponent one higher, stripped to 1. With count 0 the loop never runs, and 0.6 rounds to
        // 1 here.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    stripTrailingZeros(digits);
}

void DecimalDigits::roundToDecimals(int decimals)
{
    const int keep = exponent + decimals;
    // 0.004 to one decimal keeps -2 + 1 = -1 digits: too small to round up, so it becomes zero.
    if (keep < 0) {
        digits.clear();
        return;
    }
    roundToSignificant(keep);
}

std::string DecimalDigits::integerDigits() const
{
    if (exponent <= 0 || digits.empty())
        return {};
    std::string result = digits.substr(0, std::min<size_t>(digits.size(), exponent));
    result.append(exponent - result.size(), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string result;
    for (int k = 0; k < count; ++k) {
        // 0.05 is digits 5, exponent -1: k = 0 gives a zero, k = 1 the 5.
        const int index = exponent + k;
        result += index >= 0 && index < int(digits.size()) ? digits[index] : '0';
    }
    return result;
}

std::string groupThousands(const std::string &digits, char separator)
{
    std::string result;
    const int length = int(digits.size());
    for (int i = 0; i < length; ++i) {
        result += digits[i];
        const int remaining = length - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            result += separator;
    }
    return result;
}

} // namespace vexlin::internal

/*
 * Holds one value of a kind named by m_type and converts it on request. The kind decides which
 * member carries the value: m_int for signed integers and Currency, m_uint for unsigned ones,
 * m_double for floating point and DateTime, m_bool for Boolean and m_text for Text. Every accessor
 * must therefore switch on the kind before it reads. Conversions that cannot be done throw
 * VariantConversionError; Empty converts to zero, false or empty text, while Null throws except in
 * ToString. Narrower conversions build on wider ones, such as ToInt32 on ToInt64.
 */
#include "platform/Variant.h"

#include "platform/Rounding.h"
#include "resources/vx_const_script.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace vexlin {

namespace {

// Currency is a whole number of ten-thousandths, so 1.25 is held as 12500.
constexpr int64_t kCurrencyScale = 10000;

// Fills the first two "%s" of the pattern; a pattern with fewer simply ignores the surplus
// arguments.
std::string FormatMessage(const char *pattern, std::string_view first, std::string_view second = {})
{
    std::string result(pattern);
    auto at = result.find("%s");
    if (at != std::string::npos) {
        result.replace(at, 2, first);
        // The search resumes behind the inserted text, so a "%s" inside first is not taken for the
        // second placeholder.
        at = result.find("%s", at + first.size());
        if (at != std::string::npos)
            result.replace(at, 2, second);
    }
    return result;
}

// Being noreturn, it lets the Null cases of the switches below end without a return or break.
[[noreturn]] void ThrowTypeCast(VariantType from, VariantType to)
{
    throw VariantConversionError(
        FormatMessage(vx_const::svarianttypecast, Variant::TypeName(from), Variant::TypeName(to)));
}

[[noreturn]] void ThrowOverflow(VariantType to)
{
    throw VariantConversionError(FormatMessage(vx_const::svariantoverflow, Variant::TypeName(to)));
}

bool FitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min()
        && value <= std::numeric_limits<int32_t>::max();
}

// A double that fits into int64 after rounding; NaN and infinities do not.
bool DoubleFitsInt64(double value)
{
    // The upper bound is exclusive because 2^63 itself is one more than the largest int64.
    // Checking before rounding is enough: doubles near these limits have no fraction left to
    // round.
    return std::isfinite(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

// Rounds a scaled currency value to whole units, a tie going to the even unit.
int64_t RoundScaled(int64_t scaled)
{
    // Division truncates towards zero and the remainder takes the sign of the value, hence the two
    // mirrored branches. 25000 gives quotient 2 and a tie, and stays 2; 35000 gives 3 and becomes
    // 4; -35000 gives -3 and becomes -4.
    int64_t quotient = scaled / kCurrencyScale;
    const int64_t remainder = scaled % kCurrencyScale;
    const int64_t twice = remainder * 2;
    if (twice > kCurrencyScale || (twice == kCurrencyScale && quotient % 2 != 0))
        ++quotient;
    else if (twice < -kCurrencyScale || (twice == -kCurrencyScale && quotient % 2 != 0))
        --quotient;
    return quotient;
}

// Only text is lowered, and only its ASCII letters, so word must be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Gives the shortest exact decimal form: 12500 becomes "1.25", 20000 becomes "2" and -500 becomes
// "-0.05".
std::string CurrencyToText(int64_t scaled)
{
    const bool negative = scaled < 0;
    // Work on the magnitude in unsigned arithmetic: the smallest int64 has no positive twin.
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(0) - static_cast<uint64_t>(scaled) : scaled;
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / kCurrencyScale);
    std::string fraction = std::to_string(magnitude % kCurrencyScale);
    // Restores the leading zeros that to_string drops. For 10050 the remainder 50 becomes "0050",
    // and with the trailing zero cut the result is "1.005", not "1.5".
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}

} // namespace

Variant::Variant(bool value)
    : m_type(VariantType::Boolean)
{
    m_bool = value;
}

Variant::Variant(int value)
    : m_type(VariantType::Int32)
{
    m_int = value;
}

Variant::Variant(long value)
    : m_type(VariantType::Int64)
{
    m_int = value;
}

Variant::Variant(long long value)
    : m_type(VariantType::Int64)
{
    m_int = value;
}

Variant::Variant(unsigned value)
    : m_type(VariantType::LongWord)
{
    m_uint = value;
}

Variant::Variant(unsigned long value)
    : m_type(VariantType::UInt64)
{
    m_uint = value;
}

Variant::Variant(unsigned long long value)
    : m_type(VariantType::UInt64)
{
    m_uint = value;
}

Variant::Variant(float value)
    : m_type(VariantType::Single)
{
    m_double = value;
}

Variant::Variant(double value)
    : m_type(VariantType::Double)
{
    m_double = value;
}

// A null pointer gives empty text of kind Text, not a Null or Empty value.
Variant::Variant(const char *text)
    : m_type(VariantType::Text)
    , m_text(text ? text : "")
{
}

Variant::Variant(std::string text)
    : m_type(VariantType::Text)
    , m_text(std::move(text))
{
}

Variant::Variant(std::string_view text)
    : m_type(VariantType::Text)
    , m_text(text)
{
}

Variant Variant::Null()
{
    return Variant(VariantType::Null);
}

// The caller must pass a kind that keeps its value in m_int, since nothing here checks it.
// WithUnsigned has the same rule for m_uint.
Variant Variant::WithSigned(VariantType type, int64_t value)
{
    Variant result(type);
    result.m_int = value;
    return result;
}

Variant Variant::WithUnsigned(VariantType type, uint64_t value)
{
    Variant result(type);
    result.m_uint = value;
    return result;
}

Variant Variant::FromInt8(int8_t value)
{
    return WithSigned(VariantType::Int8, value);
}

Variant Variant::FromInt16(int16_t value)
{
    return WithSigned(VariantType::Int16, value);
}

Variant Variant::FromByte(uint8_t value)
{
    return WithUnsigned(VariantType::Byte, value);
}

Variant Variant::FromWord(uint16_t value)
{
    return WithUnsigned(VariantType::Word, value);
}

Variant Variant::FromLongWord(uint32_t value)
{
    return WithUnsigned(VariantType::LongWord, value);
}

// Takes whole units, so 1.25 is stored as 12500. The range is checked on the scaled value; NaN and
// infinities fail there too and throw.
Variant Variant::FromCurrency(double value)
{
    const double scaled = value * kCurrencyScale;
    if (!DoubleFitsInt64(scaled))
        ThrowOverflow(VariantType::Currency);
    return FromCurrencyScaled(RoundHalfEven(scaled));
}

// Takes ten-thousandths as they are, without scaling: 12500 means 1.25.
Variant Variant::FromCurrencyScaled(int64_t scaled)
{
    return WithSigned(VariantType::Currency, scaled);
}

Variant Variant::FromDateTime(double days)
{
    Variant result(VariantType::DateTime);
    result.m_double = days;
    return result;
}

// Currency is not an integer here although it is kept in m_int. With no default label, compilers
// that check enum switches can report a kind left out.
bool Variant::IsInteger() const
{
    switch (m_type) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
        return true;
    case VariantType::Empty:
    case VariantType::Null:
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
    case VariantType::DateTime:
    case VariantType::Boolean:
    case VariantType::Text:
        return false;
    }
    return false;
}

// DateTime counts as numeric; Boolean and Text do not, even though the conversions below accept
// them.
bool Variant::IsNumeric() const
{
    return IsInteger() || m_type == VariantType::Single || m_type == VariantType::Double
        || m_type == VariantType::Currency || m_type == VariantType::DateTime;
}

// Fractions are rounded, not cut off, and values outside the int64 range throw.
int64_t Variant::ToInt64() const
{
    switch (m_type) {
    case VariantType::Empty:
        return 0;
    case VariantType::Null:
        ThrowTypeCast(m_type, VariantType::Int64);
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
        return m_int;
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
        // Must come before the cast, which would turn values above the int64 maximum into negative
        // ones.
        if (m_uint > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            ThrowOverflow(VariantType::Int64);
        return static_cast<int64_t>(m_uint);
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::DateTime:
        if (!DoubleFitsInt64(m_double))
            ThrowOverflow(VariantType::Int64);
        return RoundHalfEven(m_double);
    case VariantType::Currency:
        return RoundScaled(m_int);
    case VariantType::Boolean:
        return m_bool ? -1 : 0;
    case VariantType::Text: {
        int64_t value = 0;
        // Tried before the double route to keep large integers exact: 9007199254740993 has no
        // double of its own and would come back as 9007199254740992. Other text, such as a number
        // with a fraction, goes through TextToDouble and is rounded.
        if (TryTextToInt64(m_text, value))
            return value;
        const double number = TextToDouble(m_text);
        if (!DoubleFitsInt64(number))
            ThrowOverflow(VariantType::Int64);
        return RoundHalfEven(number);
    }
    }
    return 0;
}

// Narrows the result of ToInt64. A LongWord of 3000000000 passes there and throws here naming
// Int32, whereas a value too large even for int64 throws earlier and names Int64.
int32_t Variant::ToInt32() const
{
    const int64_t value = ToInt64();
    if (!FitsInt32(value))
        ThrowOverflow(VariantType::Int32);
    return static_cast<int32_t>(value);
}

// Integers beyond 2^53 may lose their lowest digits here, so ToInt64 and ToCurrencyScaled read
// integer kinds directly.
double Variant::ToDouble() const
{
    switch (m_type) {
    case VariantType::Empty:
        return 0;
    case VariantType::Null:
        ThrowTypeCast(m_type, VariantType::Double);
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
        return static_cast<double>(m_int);
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
        return static_cast<double>(m_uint);
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::DateTime:
        return m_double;
    case VariantType::Currency:
        return static_cast<double>(m_int) / kCurrencyScale;
    case VariantType::Boolean:
        return m_bool ? -1.0 : 0.0;
    case VariantType::Text:
        return TextToDouble(m_text);
    }
    return 0;
}

// Numbers are true when they are not zero, without rounding first: a Double of 0.4 is true
// although ToInt64 gives 0 for it.
bool Variant::ToBool() const
{
    switch (m_type) {
    case VariantType::Empty:
        return false;
    case VariantType::Null:
        ThrowTypeCast(m_type, VariantType::Boolean);
    case VariantType::Boolean:
        return m_bool;
    case VariantType::Text: {
        // The words are tried before the number, with blanks and tabs around them ignored. Text
        // that is neither throws, and the message quotes it untrimmed.
        const std::string_view text = TrimBlanks(m_text);
        if (EqualsIgnoringCase(text, "true"))
            return true;
        if (EqualsIgnoringCase(text, "false"))
            return false;
        double number = 0;
        if (TryTextToDouble(text, number))
            return number != 0;
        throw VariantConversionError(FormatMessage(vx_const::sinvalidboolean, m_text));
    }
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    // The scaled value suffices for the test, so even 0.0001, held as 1, is true.
    case VariantType::Currency:
        return m_int != 0;
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
        return m_uint != 0;
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::DateTime:
        return m_double != 0;
    }
    return false;
}

// Answers ten-thousandths, the same form FromCurrencyScaled takes.
int64_t Variant::ToCurrencyScaled() const
{
    switch (m_type) {
    case VariantType::Currency:
        return m_int;
    case VariantType::Null:
        ThrowTypeCast(m_type, VariantType::Currency);
    case VariantType::Empty:
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
    case VariantType::Boolean: {
        // Integer kinds stay in integer arithmetic, so no digit is lost in a double. Empty gives 0
        // and True gives -10000.
        const int64_t units = ToInt64();
        int64_t scaled = 0;
        // The builtin returns true when the product does not fit. The largest whole amount that
        // does is 922337203685477.
        if (__builtin_mul_overflow(units, kCurrencyScale, &scaled))
            ThrowOverflow(VariantType::Currency);
        return scaled;
    }
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::DateTime:
    case VariantType::Text: {
        // Scaled before rounding, so four decimals survive; the range check has to precede the
        // conversion to int64.
        const double scaled = ToDouble() * kCurrencyScale;
        if (!DoubleFitsInt64(scaled))
            ThrowOverflow(VariantType::Currency);
        return RoundHalfEven(scaled);
    }
    }
    return 0;
}

double Variant::ToDateTime() const
{
    if (m_type == VariantType::Text)
        return TextToDateTime(m_text);
    if (m_type == VariantType::Null)
        ThrowTypeCast(m_type, VariantType::DateTime);
    return ToDouble();
}

// The one text form of every kind.
std::string Variant::ToString() const
{
    switch (m_type) {
    case VariantType::Empty:
    case VariantType::Null:
        return {};
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
        return std::to_string(m_int);
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
        return std::to_string(m_uint);
    case VariantType::Single:
        // The float was widened when stored; narrowing it back lets the text be made from the
        // original float instead of its longer double expansion.
        return SingleToText(static_cast<float>(m_double));
    case VariantType::Double:
        return DoubleToText(m_double);
    case VariantType::Currency:
        return CurrencyToText(m_int);
    case VariantType::DateTime:
        return DateTimeToText(m_double);
    case VariantType::Boolean:
        return m_bool ? "True" : "False";
    case VariantType::Text:
        return m_text;
    }
    return {};
}

// Strict comparison without conversion: an Int32 of 1 and an Int64 of 1 differ, and so do Empty
// and Null. Text is compared with case.
bool Variant::SameAs(const Variant &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case VariantType::Empty:
    case VariantType::Null:
        return true;
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::Currency:
        return m_int == other.m_int;
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
        return m_uint == other.m_uint;
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::DateTime:
        // NaN never equals itself under ==, so two NaN values are matched explicitly; otherwise a
        // copy of such a Variant would differ from its source.
        return m_double == other.m_double || (std::isnan(m_double) && std::isnan(other.m_double));
    case VariantType::Boolean:
        return m_bool == other.m_bool;
    case VariantType::Text:
        return m_text == other.m_text;
    }
    return false;
}

// Returns string literals, so the pointer stays valid and needs no freeing. The names also appear
// in the conversion errors and in stream output.
const char *Variant::TypeName(VariantType type)
{
    switch (type) {
    case VariantType::Empty:
        return "Empty";
    case VariantType::Null:
        return "Null";
    case VariantType::Int8:
        return "Int8";
    case VariantType::Int16:
        return "Int16";
    case VariantType::Int32:
        return "Int32";
    case VariantType::Int64:
        return "Int64";
    case VariantType::Byte:
        return "Byte";
    case VariantType::Word:
        return "Word";
    case VariantType::LongWord:
        return "LongWord";
    case VariantType::UInt64:
        return "UInt64";
    case VariantType::Single:
        return "Single";
    case VariantType::Double:
        return "Double";
    case VariantType::Currency:
        return "Currency";
    case VariantType::DateTime:
        return "DateTime";
    case VariantType::Boolean:
        return "Boolean";
    case VariantType::Text:
        return "Text";
    }
    return "Unknown";
}

// Writes the kind with the value, as in Int32(5) or Text("abc"), so equal texts of different kinds
// can be told apart. Empty and Null print the name alone. Quotes inside the text are not escaped.
std::ostream &operator<<(std::ostream &stream, const Variant &value)
{
    stream << Variant::TypeName(value.Type());
    if (value.IsEmpty() || value.IsNull())
        return stream;
    if (value.IsText())
        return stream << "(\"" << value.ToString() << "\")";
    return stream << '(' << value.ToString() << ')';
}

} // namespace vexlin

#pragma once

#include "platform/Exception.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vexlin {

// The kinds a Variant can hold. Empty is "never assigned"; Null is "assigned, no value" (a
// database NULL). Currency is fixed point with four decimals; DateTime counts days since
// 1899-12-30, the fraction being the time of day.
enum class VariantType : uint8_t {
    Empty,
    Null,
    Int8,
    Int16,
    Int32,
    Int64,
    Byte,
    Word,
    LongWord,
    UInt64,
    Single,
    Double,
    Currency,
    DateTime,
    Boolean,
    Text,
};

// A value that cannot be converted to the kind asked for (text that is no number, a Null where a
// number is needed, ...). The message names the value and the kind.
class VariantConversionError : public Exception
{
public:
    using Exception::Exception;
};

// Integer division or remainder by zero, and operations a kind does not support.
class VariantOperationError : public Exception
{
public:
    using Exception::Exception;
};

// The value of every expression, variable and function result of the report language. Copyable
// and cheap to move; text is UTF-8.
//
// Arithmetic: Empty counts as 0 (or the empty text), Null makes the result Null, text is read as
// a number. Integers of up to 32 bits give Int32 (Int64 when the result does not fit), Int64
// gives Int64, an overflow of Int64 gives Double; a Double, a DateTime or a mix of kinds gives
// Double, Single with Single gives Single, Currency with an integer or Currency gives Currency;
// DateTime plus or minus a number stays DateTime. "/" always gives Double. Booleans count as -1
// (true) and 0 (false) in arithmetic, and AND, OR, XOR, NOT are logical on two Booleans and
// bitwise on integers.
//
// Comparison (Compare): an Empty value equals only another Empty value and is smaller than every
// other value; Null equals only Null and is smaller than everything but Empty; a text compared with
// a number (or Boolean or DateTime) is converted to a double and compared as a number (a text that
// is no number raises VariantConversionError); two texts compare byte by byte, case-sensitively,
// a proper prefix being the smaller.
class Variant
{
public:
    Variant() = default; // Empty
    Variant(bool value);
    Variant(int value);
    Variant(long value);
    Variant(long long value);
    Variant(unsigned value);
    Variant(unsigned long value);
    Variant(unsigned long long value);
    Variant(float value);
    Variant(double value);
    Variant(const char *text);
    Variant(std::string text);
    Variant(std::string_view text);

    static Variant Null();
    static Variant FromInt8(int8_t value);
    static Variant FromInt16(int16_t value);
    static Variant FromByte(uint8_t value);
    static Variant FromWord(uint16_t value);
    static Variant FromLongWord(uint32_t value);
    // Rounds half to even to the fourth decimal.
    static Variant FromCurrency(double value);
    // The currency value scaled by 10000 (12345 is 1.2345).
    static Variant FromCurrencyScaled(int64_t scaled);
    static Variant FromDateTime(double days);

    VariantType Type() const { return m_type; }

    bool IsEmpty() const { return m_type == VariantType::Empty; }

    bool IsNull() const { return m_type == VariantType::Null; }

    bool IsText() const { return m_type == VariantType::Text; }

    bool IsBoolean() const { return m_type == VariantType::Boolean; }

    // Any of the integer kinds.
    bool IsInteger() const;
    // Any integer or floating kind, Currency or DateTime (not Boolean, not text).
    bool IsNumeric() const;

    // Conversions. Empty gives 0, false or the empty text. A floating value becomes an integer by
    // rounding half to even; a Boolean is -1 or 0; text is parsed (surrounding blanks allowed) and
    // raises VariantConversionError when it is not a number. Null raises VariantConversionError
    // except in ToString, which gives the empty text.
    int64_t ToInt64() const;
    int32_t ToInt32() const; // raises VariantConversionError when the value does not fit
    double ToDouble() const;
    bool ToBool() const; // text: "true"/"false" in any case, or a number (non-zero is true)
    int64_t ToCurrencyScaled() const;
    double ToDateTime() const; // days since 1899-12-30; text is read as a date and/or time
    // The text form: integers in decimal, floating values with up to 15 significant digits and
    // "." as decimal separator, Booleans as "True"/"False", dates as short date and long time
    // of the format settings.
    std::string ToString() const;

    // Arithmetic following the rules above. Div and Mod work on integers (a floating operand is
    // rounded half to even) and raise VariantOperationError on a zero divisor.
    friend Variant operator+(const Variant &left, const Variant &right);
    friend Variant operator-(const Variant &left, const Variant &right);
    friend Variant operator*(const Variant &left, const Variant &right);
    friend Variant operator/(const Variant &left, const Variant &right);
    Variant operator-() const;
    static Variant Div(const Variant &left, const Variant &right);
    static Variant Mod(const Variant &left, const Variant &right);
    static Variant And(const Variant &left, const Variant &right);
    static Variant Or(const Variant &left, const Variant &right);
    static Variant Xor(const Variant &left, const Variant &right);
    static Variant Not(const Variant &value);
    // Joins the text forms of both values.
    static Variant Concat(const Variant &left, const Variant &right);

    // -1, 0 or 1 by the comparison rules above.
    static int Compare(const Variant &left, const Variant &right);

    friend bool operator==(const Variant &left, const Variant &right)
    {
        return Compare(left, right) == 0;
    }

    friend bool operator!=(const Variant &left, const Variant &right)
    {
        return Compare(left, right) != 0;
    }

    friend bool operator<(const Variant &left, const Variant &right)
    {
        return Compare(left, right) < 0;
    }

    friend bool operator<=(const Variant &left, const Variant &right)
    {
        return Compare(left, right) <= 0;
    }

    friend bool operator>(const Variant &left, const Variant &right)
    {
        return Compare(left, right) > 0;
    }

    friend bool operator>=(const Variant &left, const Variant &right)
    {
        return Compare(left, right) >= 0;
    }

    // Same kind and same stored value: never converts, never throws (for tests and caches).
    bool SameAs(const Variant &other) const;

    // The kind's name as used in messages: "Empty", "Null", "Int32", "Double", "Text", ...
    static const char *TypeName(VariantType type);

private:
    friend class VariantArithmetic;

    explicit Variant(VariantType type)
        : m_type(type)
    {
    }

    // A value of a signed (Int8, Int16, Currency) or unsigned (Byte, Word, LongWord) kind.
    static Variant WithSigned(VariantType type, int64_t value);
    static Variant WithUnsigned(VariantType type, uint64_t value);

    VariantType m_type = VariantType::Empty;

    union {
        int64_t m_int = 0; // signed integer kinds, Currency (scaled by 10000)
        uint64_t m_uint; // unsigned kinds
        double m_double; // Single, Double, DateTime
        bool m_bool;
    };

    std::string m_text;
};

// Debug and test output: the kind and the text form, e.g. Int32(3) or Text("abc").
std::ostream &operator<<(std::ostream &stream, const Variant &value);

// The platform's text-to-number conversions: surrounding blanks are allowed, "." is the decimal
// separator; anything else raises VariantConversionError.
double TextToDouble(std::string_view text);
// Only integer text (an optional sign and decimal digits, or "$" and hex digits); "1.5" raises.
int64_t TextToInt64(std::string_view text);
// Like TextToDouble and TextToInt64 but answer instead of raising.
bool TryTextToDouble(std::string_view text, double &value);
bool TryTextToInt64(std::string_view text, int64_t &value);

// Floating-point text: up to 15 significant digits, trailing zeros dropped, "." as separator,
// exponent form ("1E20", "1E-5") when the decimal exponent is 15 or more or below -4.
std::string DoubleToText(double value);
// Single values carry 7 significant digits; printing more would show binary noise.
std::string SingleToText(float value);

// Date and time text in the short date and long time form of the process-wide format settings.
// TextToDate reads a date, TextToTime a time of day, and TextToDateTime either or both
// ("date time"); each raises VariantConversionError on bad text.
double TextToDate(std::string_view text);
double TextToTime(std::string_view text);
double TextToDateTime(std::string_view text);
// The short date, then the long time when the time of day is not midnight.
std::string DateTimeToText(double days);

} // namespace vexlin

// Arithmetic, logic and comparison of Variant values. The kind of a result follows the rules
// stated with the class: the narrowest of Int32, Int64, Single, Currency, DateTime and Double that
// holds it.
#include "platform/Rounding.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"

#include <cmath>
#include <limits>

namespace vexlin {

namespace {

// The classes an operand falls into once Empty, Boolean and text have been turned into numbers.
enum class NumberClass : uint8_t { Int, Int64, Single, Double, Currency, DateTime };

// Division is left out because it gives Double for every pair of kinds and has its own operator.
// These three share one path, where the result kind depends on both operands and the operation.
enum class ArithmeticOp : uint8_t { Add, Subtract, Multiply };

// Currency keeps its value in m_int multiplied by this factor, so 1.5 is stored as 15000. Code
// that mixes a raw m_int with a plain integer must bring both to the same scale first.
constexpr int64_t kCurrencyScale = 10000;

// A script joining a text with itself in a loop doubles it on every pass: the join fails with a
// clear error long before the allocation would.
constexpr size_t kMaxTextBytes = size_t(64) << 20;

// Narrow means that both operands were of the Int class. Only then may the result shrink to Int32:
// 2147483647 + 1 gives the Int64 2147483648, while an Int64 operand keeps even a result of 3 at
// Int64.
Variant IntegerResult(int64_t value, bool narrow)
{
    if (narrow && value >= std::numeric_limits<int32_t>::min()
        && value <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int>(value));
    return Variant(static_cast<long long>(value));
}

[[noreturn]] void ThrowDivisionByZero()
{
    throw VariantOperationError(vx_const::sdivbyzero);
}

} // namespace

// Reaches into Variant's storage for the few operations that need its exact value.
class VariantArithmetic
{
public:
    // Empty counts as 0, a Boolean as -1 or 0, text as a double; the rest stays as it is.
    static Variant Normalized(const Variant &value)
    {
        // Null is not converted here. It would pass through the default branch unchanged, so
        // callers must deal with Null before they normalize.
        switch (value.m_type) {
        case VariantType::Empty:
            return Variant(0);
        case VariantType::Boolean:
            return Variant(value.m_bool ? -1 : 0);
        case VariantType::Text:
            return Variant(TextToDouble(value.m_text));
        case VariantType::UInt64:
            // The integer paths below work on int64_t only. A larger UInt64 goes on as Double and
            // keeps about 15 to 17 significant digits; a smaller one becomes an exact Int64.
            if (value.m_uint > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Variant(static_cast<double>(value.m_uint));
            return Variant(static_cast<long long>(value.m_uint));
        default:
            return value;
        }
    }

    // Expects a value that went through Normalized. Empty, Null, text or a raw UInt64 would land
    // in the default branch and pass for a small integer.
    static NumberClass Classify(const Variant &normalized)
    {
        switch (normalized.m_type) {
        case VariantType::Int64:
            return NumberClass::Int64;
        case VariantType::Single:
            return NumberClass::Single;
        case VariantType::Currency:
            return NumberClass::Currency;
        case VariantType::DateTime:
            return NumberClass::DateTime;
        case VariantType::Double:
            return NumberClass::Double;
        // Int8 to Int32, Byte, Word and LongWord. A LongWord counts as Int although it can exceed
        // Int32; IntegerResult checks the range of the result anyway.
        default:
            return NumberClass::Int;
        }
    }

    static bool IsIntegral(NumberClass c)
    {
        return c == NumberClass::Int || c == NumberClass::Int64;
    }

    // The tests below form a precedence: two integers, then DateTime, Double, Single and finally
    // Currency. Moving one changes result kinds; with Double tested before DateTime, a date plus
    // 0.5 would no longer be a date.
    static Variant Arithmetic(ArithmeticOp op, const Variant &left, const Variant &right)
    {
        // This comes before Normalized, so Null with a text that is no number gives Null instead
        // of raising.
        if (left.IsNull() || right.IsNull())
            return Variant::Null();
        const Variant l = Normalized(left);
        const Variant r = Normalized(right);
        const NumberClass lc = Classify(l);
        const NumberClass rc = Classify(r);
        if (IsIntegral(lc) && IsIntegral(rc))
            return IntegerArithmetic(op, l.ToInt64(), r.ToInt64(),
                                     lc == NumberClass::Int && rc == NumberClass::Int);
        if (lc == NumberClass::DateTime || rc == NumberClass::DateTime) {
            const double value = DoubleArithmetic(op, l.ToDouble(), r.ToDouble());
            const bool bothDates = lc == NumberClass::DateTime && rc == NumberClass::DateTime;
            // The difference of two dates is a number of days, and a product with a date is a
            // plain number. What remains, a sum or a number minus a date, stays DateTime.
            if (op == ArithmeticOp::Multiply || (op == ArithmeticOp::Subtract && bothDates))
                return Variant(value);
            return Variant::FromDateTime(value);
        }
        if (lc == NumberClass::Double || rc == NumberClass::Double)
            return Variant(DoubleArithmetic(op, l.ToDouble(), r.ToDouble()));
        if (lc == NumberClass::Single || rc == NumberClass::Single) {
            const double value = DoubleArithmetic(op, l.ToDouble(), r.ToDouble());
            // An integer of either class does not widen a Single, but Currency does, and the
            // result is then Double.
            const bool singleOnly = (lc == NumberClass::Single || IsIntegral(lc))
                && (rc == NumberClass::Single || IsIntegral(rc));
            // Converting a double outside the float range is undefined, so such a result stays
            // Double: 3E38 times 10 gives the Double 3E39. An infinity or NaN also fails this test
            // and stays Double.
            if (singleOnly && std::fabs(value) <= std::numeric_limits<float>::max())
                return Variant(static_cast<float>(value));
            return Variant(value);
        }
        // With the other classes handled above, at least one side is Currency here and the other
        // is Currency or an integer. CurrencyArithmetic depends on that.
        return CurrencyArithmetic(op, l, r, lc, rc);
    }

    // Signed overflow is undefined in C++, so the builtins report it instead of letting it happen.
    // The operation is then repeated in floating point: 9223372036854775807 + 1 gives a Double
    // near 9.22E18.
    static Variant IntegerArithmetic(ArithmeticOp op, int64_t a, int64_t b, bool narrow)
    {
        int64_t result = 0;
        bool overflow = false;
        switch (op) {
        case ArithmeticOp::Add:
            overflow = __builtin_add_overflow(a, b, &result);
            break;
        case ArithmeticOp::Subtract:
            overflow = __builtin_sub_overflow(a, b, &result);
            break;
        case ArithmeticOp::Multiply:
            overflow = __builtin_mul_overflow(a, b, &result);
            break;
        }
        if (overflow)
            return Variant(DoubleArithmetic(op, static_cast<double>(a), static_cast<double>(b)));
        return IntegerResult(result, narrow);
    }

    static double DoubleArithmetic(ArithmeticOp op, double a, double b)
    {
        switch (op) {
        case ArithmeticOp::Add:
            return a + b;
        case ArithmeticOp::Subtract:
            return a - b;
        case ArithmeticOp::Multiply:
            return a * b;
        }
        // None of the three operations gets here; the return only gives the function a value on
        // every path.
        return 0;
    }

    // Currency with Currency or an integer: exact fixed-point arithmetic, Double on overflow.
    static Variant CurrencyArithmetic(ArithmeticOp op, const Variant &l, const Variant &r,
                                      NumberClass lc, NumberClass rc)
    {
        const auto fallback = [&] {
            return Variant(DoubleArithmetic(op, l.ToDouble(), r.ToDouble()));
        };
        // The product of two int64 values can need up to 127 bits, hence __int128. An integer
        // times a Currency already has the right scale: 3 * 15000 is 45000, which is 4.5.
        if (op == ArithmeticOp::Multiply) {
            // Only one side carries the scale unless both are Currency.
            __int128 product =
                static_cast<__int128>(lc == NumberClass::Currency ? l.m_int : l.ToInt64())
                * (rc == NumberClass::Currency ? r.m_int : r.ToInt64());
            if (lc == NumberClass::Currency && rc == NumberClass::Currency) {
                // Two scaled factors carry the scale twice, so one is divided out, rounding half
                // to even. For 0.0003 * 0.5 the product is 3 * 5000 = 15000, the quotient 1 and
                // the doubled remainder 10000: an exact tie with an odd quotient, which goes up to
                // 2, or 0.0002. For 0.0001 * 0.5 the quotient 0 is even and stays.
                __int128 quotient = product / kCurrencyScale;
                const __int128 twice = (product % kCurrencyScale) * 2;
                // Division truncates toward zero and the remainder takes the sign of the product,
                // so negative products need the mirrored branch that steps down.
                if (twice > kCurrencyScale || (twice == kCurrencyScale && quotient % 2 != 0))
                    ++quotient;
                else if (twice < -kCurrencyScale || (twice == -kCurrencyScale && quotient % 2 != 0))
                    --quotient;
                product = quotient;
            }
            // Checked after the extra scale is gone, so a large intermediate product is kept when
            // the final value fits.
            if (product > std::numeric_limits<int64_t>::max()
                || product < std::numeric_limits<int64_t>::min())
                return fallback();
            return Variant::FromCurrencyScaled(static_cast<int64_t>(product));
        }
        // Addition needs both sides at the same scale: 2 + 1.5 becomes 20000 + 15000 = 35000,
        // which is 3.5. An integer beyond about 922 trillion does not survive the scaling, and the
        // sum is then done in Double.
        int64_t a = 0;
        int64_t b = 0;
        if (lc == NumberClass::Currency)
            a = l.m_int;
        else if (__builtin_mul_overflow(l.ToInt64(), kCurrencyScale, &a))
            return fallback();
        if (rc == NumberClass::Currency)
            b = r.m_int;
        else if (__builtin_mul_overflow(r.ToInt64(), kCurrencyScale, &b))
            return fallback();
        int64_t result = 0;
        // Multiply has returned above, so anything but Add is Subtract.
        const bool overflow = op == ArithmeticOp::Add ? __builtin_add_overflow(a, b, &result)
                                                      : __builtin_sub_overflow(a, b, &result);
        if (overflow)
            return fallback();
        return Variant::FromCurrencyScaled(result);
    }

    // Operands of DIV, MOD and the bitwise operations, with whether both fit 32 bits.
    static bool IntegerOperands(const Variant &left, const Variant &right, int64_t &a, int64_t &b)
    {
        // Both sides must be known not to be Null. Text is read as a double first, so integer text
        // with more than about 15 digits can lose its last ones.
        const Variant l = Normalized(left);
        const Variant r = Normalized(right);
        a = l.ToInt64();
        b = r.ToInt64();
        // A floating or text operand is not of class Int even when its value is small, so 7.5 DIV
        // 2 rounds 7.5 to 8 and gives 4 as Int64.
        return Classify(l) == NumberClass::Int && Classify(r) == NumberClass::Int;
    }

    static int CompareNumbers(const Variant &l, const Variant &r)
    {
        const NumberClass lc = Classify(l);
        const NumberClass rc = Classify(r);
        // Integers are compared as integers because a double cannot tell 9007199254740993 from
        // 9007199254740992.
        if (IsIntegral(lc) && IsIntegral(rc)) {
            const int64_t a = l.ToInt64();
            const int64_t b = r.ToInt64();
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        if (lc == NumberClass::Currency && rc == NumberClass::Currency)
            return l.m_int < r.m_int ? -1 : (l.m_int > r.m_int ? 1 : 0);
        const double a = l.ToDouble();
        const double b = r.ToDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }

    static int Compare(const Variant &left, const Variant &right)
    {
        // Empty must be settled before Normalized turns it into 0, or it would equal the number 0.
        // Testing it ahead of Null also puts Empty below Null.
        if (left.IsEmpty() || right.IsEmpty())
            return left.IsEmpty() == right.IsEmpty() ? 0 : (left.IsEmpty() ? -1 : 1);
        if (left.IsNull() || right.IsNull())
            return left.IsNull() == right.IsNull() ? 0 : (left.IsNull() ? -1 : 1);
        if (left.IsText() && right.IsText()) {
            // std::string compares bytes as unsigned char, so UTF-8 orders by code point.
            const int order = left.m_text.compare(right.m_text);
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
        // At most one side is text here, so "10" against 9 compares as numbers and is greater,
        // while "10" against "9" was smaller above. Two Booleans also arrive here, and true (-1)
        // orders below false (0).
        return CompareNumbers(Normalized(left), Normalized(right));
    }
};

Variant operator+(const Variant &left, const Variant &right)
{
    // Two texts (or a text and Empty) join; a text with a number is read as a number.
    if ((left.IsText() || left.IsEmpty()) && (right.IsText() || right.IsEmpty())
        && (left.IsText() || right.IsText()))
        return Variant::Concat(left, right);
    // Two Empty values end up here and give the Int32 0. So does a text with Null, which gives
    // Null rather than a joined text. "2" + 3 is the Double 5.
    return VariantArithmetic::Arithmetic(ArithmeticOp::Add, left, right);
}

Variant operator-(const Variant &left, const Variant &right)
{
    return VariantArithmetic::Arithmetic(ArithmeticOp::Subtract, left, right);
}

Variant operator*(const Variant &left, const Variant &right)
{
    return VariantArithmetic::Arithmetic(ArithmeticOp::Multiply, left, right);
}

Variant operator/(const Variant &left, const Variant &right)
{
    if (left.IsNull() || right.IsNull())
        return Variant::Null();
    // The divisor is converted first, so a zero divisor is reported before a left text is parsed.
    // Empty, false and "0" all count as zero here.
    const double divisor = VariantArithmetic::Normalized(right).ToDouble();
    if (divisor == 0)
        ThrowDivisionByZero();
    return Variant(VariantArithmetic::Normalized(left).ToDouble() / divisor);
}

Variant Variant::operator-() const
{
    // The kinds listed here are negated in their own storage to keep their kind; the integer path
    // at the end would round their fraction away.
    switch (m_type) {
    case VariantType::Null:
        return Null();
    case VariantType::Single:
        return Variant(static_cast<float>(-m_double));
    case VariantType::Double:
        return Variant(-m_double);
    case VariantType::DateTime:
        return FromDateTime(-m_double);
    case VariantType::Currency:
        // The smallest int64 has no positive counterpart, so negating it directly would overflow.
        if (m_int == std::numeric_limits<int64_t>::min())
            return Variant(-ToDouble());
        return FromCurrencyScaled(-m_int);
    default:
        break;
    }
    const Variant normalized = VariantArithmetic::Normalized(*this);
    // Text and a UInt64 above the int64 range were normalized to Double.
    if (normalized.Type() == VariantType::Double)
        return Variant(-normalized.m_double);
    // Subtracting from 0 reuses the overflow and narrowing rules: the Int32 -2147483648 becomes
    // the Int64 2147483648, the smallest Int64 becomes a Double, and true (-1) becomes 1.
    return VariantArithmetic::IntegerArithmetic(ArithmeticOp::Subtract, 0, normalized.ToInt64(),
                                                VariantArithmetic::Classify(normalized)
                                                    == NumberClass::Int);
}

Variant Variant::Div(const Variant &left, const Variant &right)
{
    if (left.IsNull() || right.IsNull())
        return Null();
    int64_t a = 0;
    int64_t b = 0;
    const bool narrow = VariantArithmetic::IntegerOperands(left, right, a, b);
    // The test sees the rounded divisor, so dividing by 0.5 raises too, as 0.5 rounds to 0.
    if (b == 0)
        ThrowDivisionByZero();
    // The one quotient that does not fit int64, 2 to the power of 63, is given as Double. Other
    // quotients truncate toward zero: -7 DIV 2 is -3.
    if (a == std::numeric_limits<int64_t>::min() && b == -1)
        return Variant(-static_cast<double>(a));
    return IntegerResult(a / b, narrow);
}

Variant Variant::Mod(const Variant &left, const Variant &right)
{
    if (left.IsNull() || right.IsNull())
        return Null();
    int64_t a = 0;
    int64_t b = 0;
    const bool narrow = VariantArithmetic::IntegerOperands(left, right, a, b);
    if (b == 0)
        ThrowDivisionByZero();
    // The smallest int64 divided by -1 overflows natively; its remainder is 0.
    if (b == -1)
        return IntegerResult(0, narrow);
    // The remainder takes the sign of the dividend: -7 MOD 3 is -1.
    return IntegerResult(a % b, narrow);
}

Variant Variant::And(const Variant &left, const Variant &right)
{
    if (left.IsNull() || right.IsNull())
        return Null();
    // Two Booleans stay Boolean. With an integer on the other side true is -1, all bits set, so
    // true AND 6 is 6. Null has already won, even against false.
    if (left.IsBoolean() && right.IsBoolean())
        return Variant(left.m_bool && right.m_bool);
    int64_t a = 0;
    int64_t b = 0;
    const bool narrow = VariantArithmetic::IntegerOperands(left, right, a, b);
    return IntegerResult(a & b, narrow);
}

Variant Variant::Or(const Variant &left, const Variant &right)
{
    if (left.IsNull() || right.IsNull())
        return Null();
    if (left.IsBoolean() && right.IsBoolean())
        return Variant(left.m_bool || right.m_bool);
    int64_t a = 0;
    int64_t b = 0;
    const bool narrow = VariantArithmetic::IntegerOperands(left, right, a, b);
    // True OR 6 is -1, since all bits are already set.
    return IntegerResult(a | b, narrow);
}

Variant Variant::Xor(const Variant &left, const Variant &right)
{
    if (left.IsNull() || right.IsNull())
        return Null();
    if (left.IsBoolean() && right.IsBoolean())
        return Variant(left.m_bool != right.m_bool);
    int64_t a = 0;
    int64_t b = 0;
    const bool narrow = VariantArithmetic::IntegerOperands(left, right, a, b);
    // True XOR 6 flips each bit of 6 and gives -7.
    return IntegerResult(a ^ b, narrow);
}

Variant Variant::Not(const Variant &value)
{
    if (value.IsNull())
        return Null();
    if (value.IsBoolean())
        return Variant(!value.m_bool);
    const Variant normalized = VariantArithmetic::Normalized(value);
    // The complement is taken over 64 bits whatever the kind: NOT 5 is -6, but NOT of the LongWord
    // 4294967295 is -4294967296 and becomes Int64.
    return IntegerResult(~normalized.ToInt64(),
                         VariantArithmetic::Classify(normalized) == NumberClass::Int);
}

Variant Variant::Concat(const Variant &left, const Variant &right)
{
    // ToString gives the empty text for Null, so joining Null with "abc" gives "abc", unlike the +
    // operator, which gives Null.
    std::string text = left.ToString();
    const std::string tail = right.ToString();
    // Written as a subtraction so that the sum of the sizes cannot wrap around; the first test
    // keeps the subtraction from going below zero. A result of exactly the limit is allowed.
    if (text.size() > kMaxTextBytes || tail.size() > kMaxTextBytes - text.size()) {
        std::string message = vx_const::stexttoolong;
        // The message text must contain %s, as replace raises std::out_of_range when find returns
        // npos.
        message.replace(message.find("%s"), 2, std::to_string(kMaxTextBytes));
        throw VariantOperationError(message);
    }
    text += tail;
    return Variant(std::move(text));
}

// The relational operators of the class all come through here, so even == can raise when a text
// that is no number meets a number.
int Variant::Compare(const Variant &left, const Variant &right)
{
    return VariantArithmetic::Compare(left, right);
}

} // namespace vexlin

#include "script/TksExpressionParser.h"

#include "platform/DateTimeFormat.h"
#include "platform/Rounding.h"
#include "resources/vx_const_script.h"
#include "script/EParserError.h"
#include "script/internal/ExpressionText.h"

#include <cmath>
#include <vector>

using vexlin::Variant;
using namespace vexlin::expression;

namespace {

using Parser = TksExpressionParser;

bool IsOperatorCharacter(char c)
{
    return c == '*' || c == '+' || c == '-' || c == '/' || c == '<' || c == '=' || c == '>';
}

// A "-" or "+" byte in postfix code is binary here, because OperatorStep has already turned signs
// into kNegate and kPlus.
bool IsBinaryOperator(char c)
{
    return c == Parser::kGreaterOrEqual || c == Parser::kLessOrEqual || c == Parser::kNotEqual
        || c == Parser::kOr || c == Parser::kAnd || c == Parser::kMod || IsOperatorCharacter(c);
}

bool IsUnaryOperator(char c)
{
    return c == Parser::kInt || c == Parser::kFrac || c == Parser::kNegate || c == Parser::kPlus
        || c == Parser::kStr || c == Parser::kNot || c == Parser::kRound;
}

// Only the first byte counts, so ",5" is a number too. Both stages use this test and must agree on
// it.
bool StartsNumber(const std::string &text)
{
    return !text.empty()
        && (text[0] == ',' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9'));
}

// The keyword operators and their codes, in the order they are tried.
struct KeywordOperator
{
    const char *word;
    char code;
};

constexpr KeywordOperator kKeywordOperators[] = {
    {"INT", Parser::kInt}, {"FRAC", Parser::kFrac}, {"ROUND", Parser::kRound},
    {"OR", Parser::kOr},   {"AND", Parser::kAnd},   {"NOT", Parser::kNot},
    {"STR", Parser::kStr}, {"MOD", Parser::kMod},
};

// The operator that starts at s[i], two characters for <>, >= and <=; i moves past it.
char ReadOperatorCode(const std::string &s, size_t &i)
{
    const char c = s[i];
    char code = c;
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (c == '<' && next == '>')
        code = Parser::kNotEqual;
    else if (c == '>' && next == '=')
        code = Parser::kGreaterOrEqual;
    else if (c == '<' && next == '=')
        code = Parser::kLessOrEqual;
    i += code == c ? 1 : 2;
    return code;
}

// The code of a keyword operator (the word upper-cased), or 0 for a word that is none.
char KeywordOperatorCode(const std::string &upper)
{
    for (const KeywordOperator &op : kKeywordOperators) {
        if (upper == op.word)
            return op.code;
    }
    return 0;
}

// The text of the operand that starts at s[i]: a "%x" prefix, then a quoted literal, a bracketed
// name or an identifier with its optional "[index]"; i moves past it.
std::string ReadOperandText(const std::string &s, size_t &i)
{
    const char c = s[i];
    std::string operand;
    if (c == '%') {
        operand += '%';
        if (i + 1 < s.size())
            operand += s[i + 1];
        i = std::min(i + 2, s.size());
    }
    if (i < s.size() && s[i] == '\'') {
        // The end of the text closes a literal left open: the literal is the rest of the
        // text, and the code gets its closing quote, so the separator and the operators
        // translated before it stay outside the literal.
        bool closed = false;
        operand += ReadQuotedString(s, i, &closed);
        if (!closed)
            operand += '\'';
    } else if (i < s.size() && s[i] == '[') {
        size_t finish = i;
        operand.append("[").append(ReadBracketedAt(s, i, finish)).append("]");
        i = finish + 1;
    } else {
        bool unclosed = false;
        operand += ReadIdentifier(s, i, true, &unclosed);
        // A name whose double quote never closes would swallow the rest of the text and,
        // looked up as an expression, grow by a separator each time.
        if (unclosed)
            throw EParserError(vx_const::serrunmatcheddoublequote);
        if (i < s.size() && s[i] == '[') {
            size_t finish = i;
            operand.append("[").append(ReadBracketedAt(s, i, finish)).append("]");
            i = finish + 1;
        }
    }
    return operand;
}

// The operator stack of the translator; its top is the back of the string.
struct Translator
{
    std::string out;
    std::string ops;
    // Tells a sign from a binary operator. It starts false, so a leading "-" is a negation.
    bool lastWasOperand = false;

    // Pops the operators on top that bind at least as tightly before pushing c, so equal
    // priorities run left to right. For "10-4-3" the second "-" (2) pops the first (2), and the
    // code takes 4 from 10, then 3 from 6. In "a+b*c" the "*" (1) leaves "+" (2) waiting.
    void OperatorStep(char c)
    {
        if (!lastWasOperand) {
            if (c == '-')
                c = Parser::kNegate;
            else if (c == '+')
                c = Parser::kPlus;
        }
        lastWasOperand = false;
        const int priority = Parser::OperatorPriority(c);
        if (!ops.empty() && priority >= Parser::OperatorPriority(ops.back())) {
            while (!ops.empty() && Parser::OperatorPriority(ops.back()) <= priority) {
                out += ops.back();
                ops.pop_back();
            }
        }
        ops += c;
    }

    // Writes the operators above the nearest "(" from the top down, then removes them and the
    // parenthesis. A ")" without an open partner changes nothing.
    void CloseParenthesis()
    {
        const size_t open = ops.rfind('(');
        if (open == std::string::npos)
            return;
        for (size_t k = ops.size(); k > open + 1; --k)
            out += ops[k - 1];
        ops.erase(open);
    }

    void Finish()
    {
        for (size_t k = ops.size(); k > 0; --k)
            out += ops[k - 1];
        ops.clear();
    }
};

// Integer part of a double, snapped to the nearest integer when within 1e-10 of it (so that
// 2.99999999999 counts as 3), else truncated toward zero.
double SnappedIntegerPart(double x)
{
    const double rounded = vexlin::RoundHalfEvenToDouble(x);
    // 0.29 * 100 is 28.999999999999996 as a double; it differs from 29 by less than 1e-10, so INT
    // gives 29 where plain truncation would give 28.
    if (std::fabs(rounded - x) < 1e-10)
        return rounded;
    return std::trunc(x);
}

// An Empty value does not count as zero: NOT of it gives 0, and "/" has to test for Empty
// separately.
bool EqualsZero(const Variant &value)
{
    return !value.IsEmpty() && Variant::Compare(value, Variant(0)) == 0;
}

// Applies a two-operand operator: the result replaces the left operand.
void ApplyBinaryOperator(char c, Variant &left, const Variant &right)
{
    switch (c) {
    case Parser::kGreaterOrEqual:
        left = Variant::FromInt8(Variant::Compare(left, right) >= 0 ? 1 : 0);
        break;
    case Parser::kLessOrEqual:
        left = Variant::FromInt8(Variant::Compare(left, right) <= 0 ? 1 : 0);
        break;
    case Parser::kNotEqual:
        left = Variant::FromInt8(Variant::Compare(left, right) != 0 ? 1 : 0);
        break;
    case '<':
        left = Variant::FromInt8(Variant::Compare(left, right) < 0 ? 1 : 0);
        break;
    case '=':
        left = Variant::FromInt8(Variant::Compare(left, right) == 0 ? 1 : 0);
        break;
    case '>':
        left = Variant::FromInt8(Variant::Compare(left, right) > 0 ? 1 : 0);
        break;
    case Parser::kOr:
        left = Variant::Or(left, right);
        break;
    case Parser::kAnd:
        left = Variant::And(left, right);
        break;
    case '+':
        left = AddValues(left, right);
        break;
    case '-':
        left = left - right;
        break;
    case '*':
        left = left * right;
        break;
    case '/':
        // Division by zero is no error in the report language: it yields 0.
        left = EqualsZero(right) || right.IsEmpty() ? Variant::FromInt8(0) : left / right;
        break;
    case Parser::kMod:
        // The same rule as "/" for a divisor that is 0 once it is an integer.
        left = right.IsEmpty() || (!right.IsNull() && right.ToInt64() == 0)
            ? Variant::FromInt8(0)
            : Variant::Mod(left, right);
        break;
    }
}

// Applies a one-operand operator in place.
void ApplyUnaryOperator(char c, Variant &value)
{
    switch (c) {
    case Parser::kInt:
        value = Variant(SnappedIntegerPart(value.ToDouble()));
        break;
    case Parser::kFrac: {
        double x = value.ToDouble();
        const double rounded = vexlin::RoundHalfEvenToDouble(x);
        if (std::fabs(rounded - x) < 1e-10)
            x = rounded;
        value = Variant(x - std::trunc(x));
        break;
    }
    case Parser::kRound:
        value = Variant(vexlin::RoundHalfEvenToDouble(value.ToDouble()));
        break;
    case Parser::kNegate:
        value = -value;
        break;
    case Parser::kStr:
        value = value.IsEmpty() ? Variant(std::string()) : Variant(value.ToString());
        break;
    case Parser::kNot:
        value = Variant::FromInt8(EqualsZero(value) ? 1 : 0);
        break;
    }
}

// The character at a 1-based position of UTF-8 text: the byte offset of code point `index`.
size_t ByteOffsetOfCharacter(const std::string &text, int64_t index)
{
    // index is the number of characters to skip, so 0 gives offset 0, and a count past the end
    // stops at text.size(). In "éa" an index of 1 gives 2, since é takes two bytes.
    size_t offset = 0;
    for (int64_t n = 0; n < index && offset < text.size(); ++n) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
            ++offset;
    }
    return offset;
}

// Count characters from the 1-based character Index, as text functions count them.
std::string CopyCharacters(const std::string &text, int64_t index, int64_t count)
{
    // Raising the position does not shorten the count: position 0 with count 2 on "abc" gives
    // "ab".
    if (index < 1)
        index = 1;
    if (count <= 0)
        return {};
    const size_t begin = ByteOffsetOfCharacter(text, index - 1);
    if (begin >= text.size())
        return {};
    // Counting within the rest avoids adding index and count, so a very large count simply reaches
    // the end of the text instead of overflowing.
    const std::string rest = text.substr(begin);
    return rest.substr(0, ByteOffsetOfCharacter(rest, count));
}

} // namespace

// AND, OR and MOD share the level of "*" and bind tighter than comparisons: "a = b AND c" means a
// = (b AND c), so two comparisons joined by AND need parentheses.
int TksExpressionParser::OperatorPriority(char c)
{
    switch (c) {
    case kInt:
    case kFrac:
    case kStr:
    case kRound:
        return 0;
    case kOr:
    case kAnd:
    case kNot:
    case kMod:
    case '*':
    case '/':
        return 1;
    case kNegate:
    case kPlus:
    case '+':
    case '-':
        return 2;
    case kGreaterOrEqual:
    case kLessOrEqual:
    case kNotEqual:
    case '<':
    case '=':
    case '>':
        return 3;
    case ')':
        return 4;
    // Looser than every operator OperatorStep handles, so its popping loop stops at an open
    // parenthesis and keeps what lies below it.
    case '(':
        return 5;
    default:
        return 0;
    }
}

std::string TksExpressionParser::ToPostfix(const std::string &source) const
{
    const std::string &s = source;
    Translator t;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\r' || c == ' ') {
            ++i;
            continue;
        }
        if (c == '(') {
            t.ops += '(';
            t.lastWasOperand = false;
            ++i;
            continue;
        }
        if (c == ')') {
            t.CloseParenthesis();
            ++i;
            continue;
        }
        if (c == ';')
            break;
        if (IsOperatorCharacter(c)) {
            t.OperatorStep(ReadOperatorCode(s, i));
            continue;
        }

        // An operand.
        t.lastWasOperand = true;
        const size_t start = i;
        const std::string operand = ReadOperandText(s, i);
        if (StartsNumber(operand)) {
            t.out += operand + ' ';
        } else {
            const char keyword = KeywordOperatorCode(UpperCase(operand));
            if (keyword != 0) {
                t.OperatorStep(keyword);
            } else if (i < s.size() && s[i] == '(') {
                std::string a1, a2, a3;
                ReadArguments(s, i, a1, a2, a3);
                t.out += s.substr(start, i - start);
            } else {
                t.out += operand + ' ';
            }
        }
        // A character that ends identifiers but is no operator (an unmatched "]") makes no
        // operand; step over it so that translation always moves on.
        if (i == start)
            ++i;
    }
    t.Finish();
    return t.out;
}

Variant TksExpressionParser::Evaluate(const std::string &text)
{
    // With 200 evaluations in progress the next one is refused. The check comes before the guard,
    // so a refused call leaves FNesting as it was.
    if (FNesting >= kMaxNesting)
        throw EParserError(vx_const::serrexpressiontoodeep);

    struct NestingGuard
    {
        int &depth;

        explicit NestingGuard(int &d)
            : depth(d)
        {
            ++depth;
        }

        // Also runs when evaluation throws, so an error does not leave the count raised for later
        // calls.
        ~NestingGuard() { --depth; }
    } guard(FNesting);

    auto found = FTranslations.find(text);
    if (found == FTranslations.end()) {
        TksTranslation translation {ToPostfix(text), CallNestingDepth(text)};
        if (FTranslations.size() >= kMaxTranslations)
            FTranslations.clear();
        found = FTranslations.emplace(text, std::move(translation)).first;
    }
    // Each call nested in the text evaluates its arguments one level deeper. Refusing here,
    // before descending, keeps a deeply nested text from costing a copy of itself per level.
    if (found->second.CallDepth >= kMaxNesting - FNesting + 1)
        throw EParserError(vx_const::serrexpressiontoodeep);
    // A copy: a callback may evaluate (and so add translations) while this code runs.
    const std::string code = found->second.Code;
    return EvaluatePostfix(code);
}

// The arguments are texts, evaluated here when needed; name must already be in upper case. With
// handled false the returned value means nothing and the caller turns to OnFunctionCall.
Variant TksExpressionParser::CallBuiltIn(const std::string &name, const std::string &a1,
                                         const std::string &a2, const std::string &a3,
                                         bool &handled)
{
    handled = true;
    if (name == "COPY") {
        // Both positions go through their text, so 1.5 is no position.
        const int64_t index = vexlin::TextToInt64(Evaluate(a2).ToString());
        const int64_t count = vexlin::TextToInt64(Evaluate(a3).ToString());
        // The text is evaluated last, after both numbers, which matters when callbacks have side
        // effects.
        return Variant(CopyCharacters(Evaluate(a1).ToString(), index, count));
    }
    if (name == "IF") {
        // The fraction is cut off first, so 0.5 counts as false and -1 as true. Only the chosen
        // branch is evaluated, so the other can neither fail nor call back.
        const double condition = std::trunc(vexlin::TextToDouble(Evaluate(a1).ToString()));
        return condition != 0 ? Evaluate(a2) : Evaluate(a3);
    }
    // Dates in the short date format and date separator of the format settings.
    if (name == "STRTODATE")
        return Variant::FromDateTime(vexlin::textToDate(Evaluate(a1).ToString()));
    if (name == "STRTOTIME")
        return Variant::FromDateTime(vexlin::textToTime(Evaluate(a1).ToString()));
    handled = false;
    return Variant();
}

Variant TksExpressionParser::EvaluatePostfix(const std::string &code)
{
    // Slot 0 starts as the integer 0, so code without operands yields 0. sp is the next free slot.
    std::vector<Variant> stack(8);
    stack[0] = Variant::FromInt8(0);
    size_t sp = 0;
    const auto needOperands = [&](size_t count) {
        if (sp < count)
            throw EParserError(vx_const::serrmissingoperand);
    };

    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (IsBinaryOperator(c)) {
            needOperands(2);
            ApplyBinaryOperator(c, stack[sp - 2], stack[sp - 1]);
            --sp;
            continue;
        }
        if (IsUnaryOperator(c)) {
            if (c == kPlus)
                continue;
            needOperands(1);
            ApplyUnaryOperator(c, stack[sp - 1]);
            continue;
        }
        if (c == ' ')
            continue;
        if (sp >= stack.size())
            stack.resize(stack.size() * 2);
        stack[sp++] = ReadOperand(code, i);
    }
    return stack[0];
}

Variant TksExpressionParser::ReadOperand(const std::string &code, size_t &i)
{
    const char c = code[i];
    if (c == '[') {
        size_t start = i;
        size_t finish = i;
        const std::string name = ReadBracketedAt(code, start, finish);
        Variant value;
        if (OnIdentifierValue)
            OnIdentifierValue(name, value);
        i = finish;
        return value;
    }
    if (c == '\'') {
        size_t pos = i;
        const std::string quoted = ReadQuotedString(code, pos);
        i = pos - 1;
        return Variant(UnquoteString(quoted));
    }

    size_t j = i;
    const std::string name = ReadIdentifier(code, j);
    const char delimiter = j < code.size() ? code[j] : '\0';
    // i moves to the last byte this operand used.
    i = j == i ? i : j - 1;
    if (StartsNumber(name)) {
        std::string number = name;
        for (char &digit : number) {
            if (digit == ',')
                digit = '.';
        }
        return Variant(vexlin::TextToDouble(number));
    }
    if (UpperCase(name) == "TRUE" || UpperCase(name) == "FALSE")
        return Variant(UpperCase(name) == "TRUE");
    if (delimiter == '[') {
        size_t start = j;
        size_t finish = j;
        const std::string index = ReadBracketedAt(code, start, finish);
        i = finish;
        return Evaluate("GETARRAY(" + name + ", " + index + ")");
    }
    if (delimiter == '(') {
        size_t pos = j;
        Variant value = CallFunction(name, code, pos);
        i = pos - 1;
        return value;
    }
    Variant value;
    if (OnIdentifierValue)
        OnIdentifierValue(name, value);
    return value;
}

Variant TksExpressionParser::CallFunction(const std::string &name, const std::string &code,
                                          size_t &pos)
{
    std::string a1, a2, a3;
    ReadArguments(code, pos, a1, a2, a3);
    const std::string upperName = UpperCase(name);
    bool handled = false;
    Variant value = CallBuiltIn(upperName, a1, a2, a3, handled);
    if (!handled && OnFunctionCall)
        OnFunctionCall(upperName, Variant(a1), Variant(a2), Variant(a3), value);
    return value;
}

std::string UnquoteString(const std::string &text)
{
    std::string result;
    result.reserve(text.size());
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\'') {
            result += c;
            continue;
        }
        // Only inside a quoted part does a pair give a quote: 'it''s' becomes it's, while '' on
        // its own opens and closes an empty literal and gives nothing.
        if (quoted && i + 1 < text.size() && text[i + 1] == '\'') {
            result += '\'';
            ++i;
            continue;
        }
        quoted = !quoted;
    }
    return result;
}

Variant AddValues(const Variant &left, const Variant &right)
{
    // Joined as the variant joins texts, with its bound on the length.
    if (left.IsText() || right.IsText())
        return Variant::Concat(left, right);
    return left + right;
}

/*
 * Checks the expression language of reports from text to value. Evaluate turns a text into postfix
 * code, keeps that translation and runs it on a stack; ToPostfix and EvaluatePostfix expose the
 * two halves so that each can be tested alone. Names and functions the parser does not know go to
 * two callbacks, which the fixture answers from a small table and records. Further tests cover
 * errors, the nesting bound and the stored translations, and the last ones call the helpers
 * ReadBracketed, UnquoteString and AddValues directly.
 */
#include "script/TksExpressionParser.h"

#include "script/EParserError.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using vexlin::Variant;
using vexlin::VariantType;

namespace {

using vexlin::test::PrintTo;

// One recorded function call. The arguments are turned into text at once, so the record does not
// depend on the parser's values after the callback returns.
struct Call
{
    std::string name;
    std::string p1;
    std::string p2;
    std::string p3;
};

// A parser whose names come from a small table and whose unknown functions are recorded.
class TksExpressionParserTest : public TksRunStateFixture
{
protected:
    TksExpressionParserTest()
    {
        // The read is recorded before the lookup, so names missing from the table are recorded
        // too. For those the value is left untouched, which is how "e" in the cases below comes to
        // be an empty value.
        FParser.OnIdentifierValue = [this](const std::string &name, Variant &value) {
            FReads.push_back(name);
            const auto found = FNames.find(name);
            if (found != FNames.end())
                value = found->second;
        };
        // Answers every function it is asked for with the same text, so "Foo(1) + 1" gives
        // "called1".
        FParser.OnFunctionCall = [this](const std::string &name, const Variant &p1,
                                        const Variant &p2, const Variant &p3, Variant &val) {
            FCalls.push_back(Call {name, p1.ToString(), p2.ToString(), p3.ToString()});
            val = Variant("called");
        };
    }

    TksExpressionParser FParser;
    // "Page#" is written in brackets in the expressions, as "[Page#]", and arrives here without
    // them.
    std::map<std::string, Variant> FNames = {
        {"a", Variant(3)}, {"b", Variant(1)}, {"Page#", Variant(5)}, {"t", Variant("txt")}};
    std::vector<std::string> FReads;
    std::vector<Call> FCalls;
};

// The kind is checked beside the text because the text alone hides differences: 3 from "1 + 2" is
// a Double, while the 1 from "3 > 2" is an Int8.
struct ValueCase
{
    const char *expression;
    VariantType type;
    const char *text;
};

// GoogleTest finds this overload through the argument's type and prints the expression for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.expression;
}

// Dividing by zero, or by an empty value, gives an Int8 0 and no error. ROUND takes halves to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4. An IF condition of 0.9 counts as false and -1.5 as
// true, so it is neither rounded nor compared with "greater than 0". COPY counts characters from
// 1, not bytes: the two-byte letter in the UTF-8 case is one of the three copied. A ";" ends the
// expression, so "a + b;c" is 4 and ";1 + 1" is 0.
const ValueCase kValueCases[] = {
    {"2 + 3 * 4", VariantType::Double, "14"},
    {"(2 + 3) * 4", VariantType::Double, "20"},
    {"2 - 3 - 4", VariantType::Double, "-5"},
    {"-2 * 3", VariantType::Double, "-6"},
    {"10 / 4", VariantType::Double, "2.5"},
    {"10 / 0", VariantType::Int8, "0"},
    {"10 / e", VariantType::Int8, "0"},
    {"'abc' + 1", VariantType::Text, "abc1"},
    {"1 + '2'", VariantType::Text, "12"},
    {"1 + 2", VariantType::Double, "3"},
    {"'It''s'", VariantType::Text, "It's"},
    // The end of the text closes a literal left open; the literal is the text after its quote.
    {"'abc", VariantType::Text, "abc"},
    {"'x' + 'abc", VariantType::Text, "xabc"},
    {"1 + 'ab", VariantType::Text, "1ab"},
    {"'abc + 1", VariantType::Text, "abc + 1"},
    {"'It''s", VariantType::Text, "It's"},
    {"'", VariantType::Text, ""},
    {"1,5 + 1", VariantType::Double, "2.5"},
    {"1.5 + 1", VariantType::Double, "2.5"},
    {"3 > 2", VariantType::Int8, "1"},
    {"3 < 2", VariantType::Int8, "0"},
    {"3 >= 3", VariantType::Int8, "1"},
    {"3 <= 2", VariantType::Int8, "0"},
    {"3 <> 2", VariantType::Int8, "1"},
    {"3 = 3", VariantType::Int8, "1"},
    {"TRUE", VariantType::Boolean, "True"},
    {"false", VariantType::Boolean, "False"},
    {"NOT 0", VariantType::Int8, "1"},
    {"NOT 5", VariantType::Int8, "0"},
    {"NOT FALSE", VariantType::Int8, "1"},
    // An empty value does not equal 0.
    {"NOT e", VariantType::Int8, "0"},
    {"STR(0)", VariantType::Text, "0"},
    {"STR(e)", VariantType::Text, ""},
    {"'abc' < 'abd'", VariantType::Int8, "1"},
    {"'a' = 'A'", VariantType::Int8, "0"},
    {"'ab' = 'abc'", VariantType::Int8, "0"},
    {"'10' > 9", VariantType::Int8, "1"},
    {"e = 0", VariantType::Int8, "0"},
    {"e < -100", VariantType::Int8, "1"},
    {"", VariantType::Int8, "0"},
    {"   ", VariantType::Int8, "0"},
    {";1 + 1", VariantType::Int8, "0"},
    {"INT(2.99999999999)", VariantType::Double, "3"},
    {"INT(-2.5)", VariantType::Double, "-2"},
    {"INT('2.5')", VariantType::Double, "2"},
    {"FRAC(-2.5)", VariantType::Double, "-0.5"},
    {"FRAC(2.99999999999)", VariantType::Double, "0"},
    {"ROUND(2.5)", VariantType::Double, "2"},
    {"ROUND(3.5)", VariantType::Double, "4"},
    {"ROUND(-2.5)", VariantType::Double, "-2"},
    {"7 MOD 2", VariantType::Int64, "1"},
    {"7 mod 0", VariantType::Int8, "0"},
    // A divisor that rounds to 0 is 0 as well.
    {"7 MOD 0.4", VariantType::Int8, "0"},
    {"2 * 7 MOD 4", VariantType::Int64, "2"},
    {"2 * 6 / 4 MOD 2", VariantType::Int64, "1"},
    {"3 > 1 AND 1", VariantType::Int8, "1"},
    {"(a > 1) AND (b < 2)", VariantType::Int32, "1"},
    {"(a > 5) OR (b < 2)", VariantType::Int32, "1"},
    {"COPY('Hello', 2, 3)", VariantType::Text, "ell"},
    {"COPY('h\xC3\xA9llo', 2, 3)", VariantType::Text, "\xC3\xA9ll"},
    {"COPY('Hello', 4, 10)", VariantType::Text, "lo"},
    {"COPY('Hello', 0, 2)", VariantType::Text, "He"},
    {"COPY('Hello', 9, 2)", VariantType::Text, ""},
    {"IF(1 > 2, 'a', 'b')", VariantType::Text, "b"},
    {"IF(0.9, 'a', 'b')", VariantType::Text, "b"},
    {"IF(-1.5, 'a', 'b')", VariantType::Text, "a"},
    {"if(a, 'yes', 'no')", VariantType::Text, "yes"},
    {"a + b;c", VariantType::Int32, "4"},
    {"[Page#] + 1", VariantType::Double, "6"},
    {"t + 1", VariantType::Text, "txt1"},
    {"STRTODATE('03/15/2023')", VariantType::DateTime, "03/15/2023"},
    {"STRTOTIME('18:00')", VariantType::DateTime, "12/30/1899 18:00:00"},
    {"STRTODATE('03/15/2023') + 1", VariantType::DateTime, "03/16/2023"},
    {"-(2)", VariantType::Double, "-2"},
    {"+2", VariantType::Double, "2"},
    {"2 3", VariantType::Double, "2"},
    {"1 + 2)", VariantType::Double, "3"},
    {"Foo(1) + 1", VariantType::Text, "called1"},
};

class ExpressionValueTest : public TksExpressionParserTest,
                            public testing::WithParamInterface<ValueCase>
{
};

TEST_P(ExpressionValueTest, EvaluatesToValueAndKind)
{
    const Variant value = FParser.Evaluate(GetParam().expression);
    // The value is streamed into the message so that a wrong kind also shows what was computed.
    // Being an EXPECT, it lets the text check run as well.
    EXPECT_EQ(value.Type(), GetParam().type) << value;
    EXPECT_EQ(value.ToString(), GetParam().text);
}

// No name generator is given, so the cases are numbered; the expressions hold characters that
// GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(Cases, ExpressionValueTest, testing::ValuesIn(kValueCases));

struct PostfixCase
{
    const char *expression;
    const char *code;
};

void PrintTo(const PostfixCase &c, std::ostream *os)
{
    *os << c.expression;
}

// An operand is followed by a space and an operator is a single byte with none, so "2 - 3 - 4"
// becomes "2 3 -4 -", where "-4" is a minus and then the operand 4. AND binds like "*": "a > 1 AND
// b < 2" first joins 1 and b, then compares a with that, then the outcome with 2. A leading sign
// is applied late, so "-2 * 3" negates the product. The literal for "NOT 0 + 1" is split because a
// hex escape would swallow the "1" after it.
const PostfixCase kPostfixCases[] = {
    {"2 + 3 * 4", "2 3 4 *+"},
    {"(2 + 3) * 4", "2 3 +4 *"},
    {"2 - 3 - 4", "2 3 -4 -"},
    {"-2 * 3", "2 3 *\x09"},
    {"+2", "2 \x0a"},
    {"a > 1 AND b < 2", "a 1 b \x05>2 <"},
    {"(a > 1) AND (b < 2)", "a 1 >b 2 <\x05"},
    {"a >= b", "a b \x01"},
    {"a <= b", "a b \x02"},
    {"a <> b", "a b \x03"},
    {"a or b", "a b \x04"},
    {"INT(x)", "x \x06"},
    {"FRAC(x)", "x \x07"},
    {"STR(x)", "x \x0b"},
    {"NOT x", "x \x0c"},
    {"7 MOD 2", "7 2 \x0d"},
    // MOD, OR and NOT bind as tightly as "*": left to right with "*" and "/", before "+".
    {"2 * 7 MOD 4", "2 7 *4 \x0d"},
    {"2 * 6 / 4 MOD 2", "2 6 *4 /2 \x0d"},
    {"1 + 3 OR 4", "1 3 4 \x04+"},
    {"NOT 0 + 1",
     "0 \x0c"
     "1 +"},
    {"ROUND(x)", "x \x0e"},
    {"'It''s' + 1", "'It''s' 1 +"},
    {"[Page#] + 1", "[Page#] 1 +"},
    {"Foo(1, 2) * 2", "Foo(1, 2)2 *"},
    {"x[2 + 1]", "x[2 + 1] "},
    {"DS.\"My field\" + 1", "DS.\"My field\" 1 +"},
    {"a + b;c", "a b +"},
    {"a\r\n+ 1", "a \n 1 +"},
    {"(1 + 2", "1 2 +("},
    {"1 + 2)", "1 2 +"},
    {"%d1", "%d1 "},
    {"", ""},
};

class ExpressionPostfixTest : public TksExpressionParserTest,
                              public testing::WithParamInterface<PostfixCase>
{
};

TEST_P(ExpressionPostfixTest, TranslatesToPostfixCode)
{
    EXPECT_EQ(FParser.ToPostfix(GetParam().expression), std::string(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionPostfixTest, testing::ValuesIn(kPostfixCases));

// The recorded reads tell which branch ran. In the first call "a" is in the branch not taken and
// must not be read; in the second only "a" is read, not "b".
TEST_F(TksExpressionParserTest, IfEvaluatesOnlyTheChosenBranch)
{
    EXPECT_EQ(FParser.Evaluate("IF(1 > 2, a, 'b')").ToString(), "b");
    EXPECT_TRUE(FReads.empty());
    EXPECT_EQ(FParser.Evaluate("IF(2 > 1, a, b)").ToString(), "3");
    EXPECT_EQ(FReads, std::vector<std::string> {"a"});
}

TEST_F(TksExpressionParserTest, JoiningHugeTextsEndsInAnError)
{
    // 40 MiB, which is 41943040 bytes. One such text plus a digit still fits, but two of them make
    // 80 MiB and must raise. In "1 + big + big" and "big + 1 + big" the first join passes and the
    // second one raises, so the size is checked at each join and not just for plain operands.
    const std::size_t size = std::size_t(40) << 20;
    FNames["big"] = Variant(std::string(size, 'x'));
    EXPECT_EQ(FParser.Evaluate("big + 1").ToString().size(), size + 1);
    for (const char *expression : {"big + big", "1 + big + big", "big + 1 + big"}) {
        SCOPED_TRACE(expression);
        EXPECT_THROW(FParser.Evaluate(expression), vexlin::VariantOperationError);
    }
}

// Arguments reach the callback as unevaluated source text: "Foo(1, 2)" passes "1" and " 2", with
// the space after the comma kept. Function names arrive in capitals. Indexing such as "x[2 + 1]"
// becomes a call of GETARRAY with the name and the index text, and missing arguments are empty.
TEST_F(TksExpressionParserTest, CallbacksReceiveNamesAndArgumentTexts)
{
    FParser.Evaluate("x[2 + 1]");
    FParser.Evaluate("Foo(1, 2)");
    FParser.Evaluate("bar('a,b', (1, 2), 3)");
    FParser.Evaluate("Baz()");
    // An ASSERT, because the lines below index FCalls up to 3 and would read past its end if a
    // call were missing.
    ASSERT_EQ(FCalls.size(), 4u);
    EXPECT_EQ(FCalls[0].name, "GETARRAY");
    EXPECT_EQ(FCalls[0].p1, "x");
    EXPECT_EQ(FCalls[0].p2, " 2 + 1");
    EXPECT_EQ(FCalls[0].p3, "");
    EXPECT_EQ(FCalls[1].name, "FOO");
    EXPECT_EQ(FCalls[1].p1, "1");
    EXPECT_EQ(FCalls[1].p2, " 2");
    // Commas inside quotes and nested parentheses do not split.
    EXPECT_EQ(FCalls[2].name, "BAR");
    EXPECT_EQ(FCalls[2].p1, "'a,b'");
    EXPECT_EQ(FCalls[2].p2, " (1, 2)");
    EXPECT_EQ(FCalls[2].p3, " 3");
    EXPECT_EQ(FCalls[3].name, "BAZ");
    EXPECT_EQ(FCalls[3].p1, "");
    // Identifiers arrive exactly as written; bracketed names without their brackets.
    FParser.Evaluate("MyName + [Page#]");
    // These two are the only reads of the whole test, so the "x" of "x[2 + 1]" was handed over as
    // text and not looked up as a name.
    EXPECT_EQ(FReads, (std::vector<std::string> {"MyName", "Page#"}));
}

TEST_F(TksExpressionParserTest, WithoutCallbacksNamesAreEmpty)
{
    // Neither callback is set on this parser. Unknown names and functions must then come out as
    // empty values instead of raising.
    TksExpressionParser bare;
    EXPECT_TRUE(bare.Evaluate("x").IsEmpty());
    EXPECT_TRUE(bare.Evaluate("Foo(1)").IsEmpty());
    EXPECT_TRUE(bare.Evaluate("[x]").IsEmpty());
}

TEST_F(TksExpressionParserTest, CallbacksMayEvaluateRecursively)
{
    // Replaces the fixture's callback with one that calls Evaluate on the same parser while an
    // outer Evaluate is still running. When the second "twice" is read the outer sum already holds
    // 42, so the inner run must not disturb the outer operands for the total to be 84.
    FParser.OnIdentifierValue = [this](const std::string &name, Variant &value) {
        if (name == "twice")
            value = FParser.Evaluate("21 * 2");
    };
    EXPECT_EQ(FParser.Evaluate("twice + twice").ToString(), "84");
}

struct ErrorCase
{
    const char *expression;
    const char *message; // exact for parser errors, a part for conversion errors
    bool parserError;
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.expression;
}

// A sign is accepted at the start but not right after another operator: "-2 * 3" gives -6, while
// "2 * -3" raises. An open double quote is an error too, unlike an open single quote, which the
// end of the text closes. IF converts its condition to a number, so TRUE fails there as the text
// "True". The last group comes from value conversion and has a different exception type from the
// parser's own errors.
const ErrorCase kErrorCases[] = {
    // An argument list that never closes raises with an empty message.
    {"(1 + 2", "", true},
    {"Foo(1, 2", "", true},
    // Operators left without operands never reach outside the stack.
    {"2 * -3", "Missing operand in expression", true},
    {"2 + -3", "Missing operand in expression", true},
    {"a AND NOT b", "Missing operand in expression", true},
    {"NOT -1", "Missing operand in expression", true},
    {"1 +", "Missing operand in expression", true},
    {"-", "Missing operand in expression", true},
    {"INT()", "Missing operand in expression", true},
    {"Foo(1, 2, 3, 4)", "Too many arguments: a function takes at most three", true},
    // A double-quoted name that never closes says so.
    {"\"abc", "Unmatched double quote in expression: a quoted name is not closed", true},
    {"a + \"b", "Unmatched double quote in expression: a quoted name is not closed", true},
    {"IF(\"a, 1, 2)", "Unmatched double quote in expression: a quoted name is not closed", true},
    {"IF(TRUE, 1, 2)", "'True' is not a valid floating point value", false},
    {"IF('x', 1, 2)", "'x' is not a valid floating point value", false},
    {"COPY('abc', 1.5, 1)", "'1.5' is not a valid integer value", false},
    {"1.2.3", "'1.2.3' is not a valid floating point value", false},
    {"'abc' > 1", "'abc' is not a valid floating point value", false},
    {"STRTODATE('xx')", "'xx' is not a valid date", false},
    {"STRTOTIME('25:00')", "'25:00' is not a valid time", false},
};

class ExpressionErrorTest : public TksExpressionParserTest,
                            public testing::WithParamInterface<ErrorCase>
{
};

// Each handler also checks parserError, so an error of the wrong type fails even if its message
// fits. Parser messages are compared whole because two of them are empty, and an empty text is a
// part of any message. FAIL covers an expression that raises nothing.
TEST_P(ExpressionErrorTest, RaisesClearErrors)
{
    const ErrorCase &c = GetParam();
    try {
        FParser.Evaluate(c.expression);
        FAIL() << "no error for " << c.expression;
    } catch (const EParserError &error) {
        EXPECT_TRUE(c.parserError);
        EXPECT_EQ(error.message(), c.message);
    } catch (const vexlin::VariantConversionError &error) {
        EXPECT_FALSE(c.parserError);
        EXPECT_THAT(error.message(), testing::HasSubstr(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionErrorTest, testing::ValuesIn(kErrorCases));

// Feeds the evaluator directly, so the translator cannot filter anything out beforehand. In "1 2
// ++" the first "+" uses both operands and leaves one, so the second must raise instead of reading
// below the stack. Two inputs do not raise: a lone ")" gives an empty value, and the unary plus
// byte on an empty stack gives 0.
TEST_F(TksExpressionParserTest, HandCraftedCodeNeverLeavesTheStack)
{
    // Every operator byte with too few operands, and bytes the translator never writes.
    for (const std::string &code :
         {std::string("\x01"), std::string("1 \x05"), std::string("\x06"), std::string("\x0c"),
          std::string("*"), std::string("1 2 ++"), std::string("\x09\x09")}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(FParser.EvaluatePostfix(code), EParserError);
    }
    EXPECT_TRUE(FParser.EvaluatePostfix(")").IsEmpty());
    EXPECT_EQ(FParser.EvaluatePostfix("\x0a").ToString(), "0");
}

// The left "1" of each level waits on the stack until the parentheses to its right are done. With
// 100 levels around the innermost "1", 101 operands are held at once, and their sum is 101.
TEST_F(TksExpressionParserTest, DeepExpressionsUseMoreThanThirtyTwoSlots)
{
    std::string text = "1";
    for (int i = 0; i < 100; ++i)
        text = "1 + (" + text + ")";
    EXPECT_EQ(FParser.Evaluate(text).ToString(), "101");
}

// Each IF evaluates its branch through a further nested run, so 1000 levels must be stopped by a
// count before the call stack runs out.
TEST_F(TksExpressionParserTest, DeeplyNestedCallsRaiseInsteadOfOverflowing)
{
    std::string text = "1";
    for (int i = 0; i < 1000; ++i)
        text = "IF(1, " + text + ", 0)";
    EXPECT_THAT(
        [&] { FParser.Evaluate(text); },
        testing::ThrowsMessage<EParserError>(testing::StrEq("Expression nested too deeply")));
    // The nesting count is restored after the error.
    EXPECT_EQ(FParser.Evaluate("IF(1, 2, 3)").ToString(), "2");
}

// Wraps "1" in depth pairs of open and close: with "IF(1, ", ", 0)" and a depth of 2 the text is
// "IF(1, IF(1, 1, 0), 0)".
std::string NestedCalls(const std::string &open, const std::string &close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// A text nested past the bound is refused before any of its calls is evaluated: nothing nested
// gets translated (each level would hold a copy of the rest of the text). Up to the bound, calls
// nest; grouping parentheses do not count as calls.
TEST_F(TksExpressionParserTest, NestingPastTheBoundIsRefusedBeforeDescending)
{
    // The first two cases pin the bound from both sides: 199 nested calls evaluate and 200 are
    // refused. The parentheses inside the quoted COPY text exceed that number and still do not
    // count.
    struct
    {
        const char *name;
        std::string text;
        const char *value; // nullptr: refused
    } cases[] = {
        {"IfAtTheBound", NestedCalls("IF(1, ", ", 0)", 199), "1"},
        {"IfPastTheBound", NestedCalls("IF(1, ", ", 0)", 200), nullptr},
        {"CopyFarPast", NestedCalls("COPY(", ", 1, 5)", 20000), nullptr},
        // Even a branch IF would not take counts: the text itself is too deep.
        {"UntakenBranch", "IF(0, " + NestedCalls("IF(1, ", ", 0)", 300) + ", 2)", nullptr},
        {"GroupingIsNoCall", NestedCalls("(", ")", 300), "1"},
        {"QuotedParenthesesDoNotCount", "COPY('" + std::string(300, '(') + "', 1, 2)", "(("},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no stored translations. Without this the count checked below would
        // include the texts of earlier cases.
        FParser.ClearTranslations();
        if (c.value) {
            EXPECT_EQ(FParser.Evaluate(c.text).ToString(), c.value);
            continue;
        }
        EXPECT_THAT(
            [&] { FParser.Evaluate(c.text); },
            testing::ThrowsMessage<EParserError>(testing::StrEq("Expression nested too deeply")));
        // One translation means that only the outer text was translated before the refusal, and
        // none of the calls inside it.
        EXPECT_EQ(FParser.TranslationCount(), 1u);
    }
}

// Only the translation is kept, not the value: "a" changes on each of the 1000 rounds and the
// result follows it, from 1 up to 1999, while the count stays at 1.
TEST_F(TksExpressionParserTest, TranslatesEachTextOnce)
{
    for (int record = 0; record < 1000; ++record) {
        FNames["a"] = Variant(record);
        ASSERT_EQ(FParser.Evaluate("a * 2 + 1").ToString(), std::to_string(record * 2 + 1));
    }
    EXPECT_EQ(FParser.TranslationCount(), 1u);
    // The stored translation gives exactly what translating afresh gives.
    const char *texts[] = {"a * 2 + 1", "IF(a > 1, 'x', 'y')", "[Page#] + 'z'", "COPY(t, 1, 2)"};
    // By now "a" is 999. The first text is already stored, while the others are translated on
    // their first Evaluate, so the second Evaluate in the loop is the one that reads them back.
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const Variant cached = FParser.Evaluate(text);
        const Variant fresh = FParser.EvaluatePostfix(FParser.ToPostfix(text));
        EXPECT_TRUE(cached.SameAs(fresh)) << cached << " vs " << fresh;
        EXPECT_TRUE(FParser.Evaluate(text).SameAs(fresh));
    }
}

// Positions count from 1, as the parser's callers pass them. start goes in and comes back as
// finishedStart; finish is the position of the matching closing bracket.
struct BracketCase
{
    const char *text;
    int start;
    const char *inner;
    int finishedStart;
    int finish;
};

// In "x [a + [b]] y" the search starts on the bracket at 3, passes the inner pair at 8 and 10, and
// ends at 11. finish is set to 0 before each call, a value no case expects, so it must be written
// even for an empty text or a start past the end.
TEST(ReadBracketedTest, FindsTheMatchingBracket)
{
    const BracketCase cases[] = {
        {"[a]", 1, "a", 1, 3},
        {"x [a + [b]] y", 3, "a + [b]", 3, 11},
        // Brackets inside quotes do not count.
        {"['a]' + \"]\"]", 1, "'a]' + \"]\"", 1, 12},
        // A double quote inside single quotes is text, and a single quote inside double quotes.
        {"['a\"b]' + [c]]", 1, "'a\"b]' + [c]", 1, 14},
        {"[\"it's]\"]", 1, "\"it's]\"", 1, 9},
        // Not on a bracket: nothing, and Finish stays on Start.
        {"abc", 2, "", 2, 2},
        // Never closed: runs to the end and keeps the last character.
        {"[abc", 1, "abc", 1, 4},
        {"", 1, "", 1, 1},
        {"[a]", 9, "", 9, 9},
    };
    for (const BracketCase &c : cases) {
        SCOPED_TRACE(c.text);
        int start = c.start;
        int finish = 0;
        EXPECT_EQ(ReadBracketed(c.text, start, finish), c.inner);
        EXPECT_EQ(start, c.finishedStart);
        EXPECT_EQ(finish, c.finish);
    }
}

// Quotes are dropped wherever they stand, not just at the two ends, so "'a' + 'b'" becomes "a +
// b". In "''''" the outer two go and the inner pair becomes one quote.
TEST(UnquoteStringTest, DropsQuotesAndHalvesDoubledOnes)
{
    EXPECT_EQ(UnquoteString("'It''s'"), "It's");
    EXPECT_EQ(UnquoteString("'a' + 'b'"), "a + b");
    EXPECT_EQ(UnquoteString("''''"), "'");
    EXPECT_EQ(UnquoteString("plain"), "plain");
}

// One text operand is enough to join instead of add: 2 and "b" give "2b". An empty value joins as
// nothing, so the result is just "b". Two numbers are summed.
TEST(AddValuesTest, JoinsWhenEitherSideIsText)
{
    EXPECT_TRUE(AddValues(Variant("a"), Variant(1.5)).SameAs(Variant("a1.5")));
    EXPECT_TRUE(AddValues(Variant(2), Variant("b")).SameAs(Variant("2b")));
    EXPECT_TRUE(AddValues(Variant(), Variant("b")).SameAs(Variant("b")));
    EXPECT_TRUE(AddValues(Variant(2), Variant(3)).SameAs(Variant(5)));
}

} // namespace

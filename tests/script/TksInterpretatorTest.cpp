#include "script/TksInterpretator.h"

#include "platform/StopRequest.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using vexlin::StringList;
using vexlin::Variant;

namespace {

using vexlin::test::PrintTo;

// Keeps its variables in a map and records every read, write and call.
class RecordingInterpreter : public TksInterpretator
{
public:
    void ReadValue(const std::string &name, Variant &value) override
    {
        // Counts the read even when the name is unknown; value then stays as it came in, which the
        // runs below see as empty.
        ++reads[name];
        const auto found = variables.find(name);
        if (found != variables.end())
            value = found->second;
    }

    void WriteValue(const std::string &name, const Variant &value) override
    {
        writes.emplace_back(name, value.ToString());
        variables[name] = value;
    }

    void CallFunction(const std::string &name, const Variant &p1, const Variant &p2,
                      const Variant &p3, Variant &val) override
    {
        calls.push_back(name + "|" + p1.ToString() + "|" + p2.ToString() + "|" + p3.ToString());
        // Arguments come in as unevaluated text and the name in upper case, so Check(i) in a
        // script lands here and must evaluate i itself.
        if (name == "CHECK")
            val = Parser().Evaluate(p1.ToString());
        // For arr[2] := 7 this gets arr, the index text and the value text, and stores 7 under
        // arr2. It changes the map directly, so the assignment does not appear in writes.
        if (name == "SETARRAY")
            variables["arr" + Parser().Evaluate(p2.ToString()).ToString()] =
                Parser().Evaluate(p3.ToString());
    }

    // Compiles and runs; the error lines are returned.
    StringList Run(const StringList &source)
    {
        StringList errors;
        Compile(source, code, errors);
        // Runs the code even after a compile error, because lines compiled before the error stay
        // usable; code is a member so a test can look at it afterwards.
        Execute(code);
        return errors;
    }

    // operator[] adds an empty value for a name that was not set, so such a name reads as an empty
    // text.
    std::string Text(const std::string &name) { return variables[name].ToString(); }

    std::map<std::string, Variant> variables;
    std::map<std::string, int> reads;
    std::vector<std::pair<std::string, std::string>> writes;
    std::vector<std::string> calls;
    StringList code;
};

// Builds a jump line as the compiler writes it: kind, target with its low byte first, then the
// condition. Kind 1 jumps when its condition is 0, kind 2 in any case. Targets are code line
// numbers from 0 up to 65535; 500 becomes the bytes 0xF4 and 0x01.
std::string Jump(char kind, int target, const std::string &postfix = std::string())
{
    std::string line(1, kind);
    line += static_cast<char>(target & 0xFF);
    line += static_cast<char>(target >> 8);
    return line + postfix;
}

struct RunCase
{
    // Becomes part of the test name, so it must be unique and made of letters and digits.
    const char *name;
    StringList source;
    std::map<std::string, Variant> before;
    std::map<std::string, std::string> after;
};

class ScriptRunTest : public TksRunStateFixtureWithParam<RunCase>
{
};

TEST_P(ScriptRunTest, LeavesVariables)
{
    RecordingInterpreter interpreter;
    interpreter.variables = GetParam().before;
    EXPECT_THAT(interpreter.Run(GetParam().source), testing::IsEmpty());
    for (const auto &[name, text] : GetParam().after) {
        SCOPED_TRACE(name);
        EXPECT_EQ(interpreter.Text(name), text);
    }
}

// ForBoundEvaluatedEachPass shows that the bound is computed anew: m goes 5, 4, 3, 2 while i goes
// 1, 2, 3, 4, and the loop ends because 4 <= 2 is false. A finished FOR leaves its variable one
// step past the bound, 4 after 1 to 3 and 0 after 3 downto 1. FirstLabelWins runs a := 1 and jumps
// over a := 5.
const RunCase kRunCases[] = {
    {"Block", {"begin a := 1; b := a + 1 end"}, {}, {{"a", "1"}, {"b", "2"}}},
    // Without BEGIN only the first statement is compiled.
    {"OneStatementOnly", {"a := 1; b := 2"}, {}, {{"a", "1"}, {"b", ""}}},
    {"IfThen", {"if x > 1 then y := 1 else y := 2"}, {{"x", Variant(5)}}, {{"y", "1"}}},
    {"IfElse", {"if x > 1 then y := 1 else y := 2"}, {{"x", Variant(0)}}, {{"y", "2"}}},
    {"IfWithoutElse",
     {"if x > 1 then y := 1"},
     {{"x", Variant(0)}, {"y", Variant(9)}},
     {{"y", "9"}}},
    {"While", {"while i < 3 do i := i + 1"}, {{"i", Variant(0)}}, {{"i", "3"}}},
    {"For", {"for i := 1 to 3 do s := s + 'x'"}, {{"s", Variant("")}}, {{"i", "4"}, {"s", "xxx"}}},
    {"ForDownto",
     {"begin n := 0; for i := 3 downto 1 do n := n * 10 + i end"},
     {},
     {{"i", "0"}, {"n", "321"}}},
    {"ForBoundEvaluatedEachPass",
     {"begin m := 5; for i := 1 to m do m := m - 1 end"},
     {},
     {{"i", "4"}, {"m", "2"}}},
    {"Repeat", {"repeat i := i + 1 until i >= 5"}, {{"i", Variant(0)}}, {{"i", "5"}}},
    {"RepeatSeveral",
     {"repeat i := i + 1; j := j + 2 until i >= 3"},
     {{"i", Variant(0)}, {"j", Variant(0)}},
     {{"j", "6"}}},
    // An empty condition value is not 0, so it counts as true.
    {"IfEmptyIsTrue", {"if V then a := 1"}, {}, {{"a", "1"}}},
    {"RepeatUntilEmptyRunsOnce", {"repeat n := n + 1 until V"}, {{"n", Variant(0)}}, {{"n", "1"}}},
    {"FalseIsZero", {"if FALSE then a := 1 else a := 2"}, {}, {{"a", "2"}}},
    {"LabelAndGoto",
     {"begin", "10: i := i + 1;", "if i < 3 then goto 10", "end"},
     {{"i", Variant(0)}},
     {{"i", "3"}}},
    {"GotoForward", {"begin goto 7; a := 1; 7: b := 2 end"}, {}, {{"a", ""}, {"b", "2"}}},
    {"NestedBlocks",
     {"begin", "  if a = 1 then begin b := 1; c := 2 end", "  else begin b := 2 end;", "  d := 3",
      "end"},
     {{"a", Variant(1)}},
     {{"b", "1"}, {"c", "2"}, {"d", "3"}}},
    // Keywords may touch the end of the expression before them.
    {"UnspacedThen", {"if a>1then b := 1"}, {{"a", Variant(2)}}, {{"b", "1"}}},
    {"UnspacedAssignment",
     {"begin a:=b+1; c:=a*2; end"},
     {{"b", Variant(1)}},
     {{"a", "2"}, {"c", "4"}}},
    {"EmptyStatements", {"begin ; a := 1;; end"}, {}, {{"a", "1"}}},
    // A statement list may end with ";" before UNTIL, as before END.
    {"SemicolonBeforeUntil",
     {"repeat i := i + 1; until i >= 2"},
     {{"i", Variant(0)}},
     {{"i", "2"}}},
    {"Comments",
     {"begin {set a} a := 1; // the rest", "b := 'x{y}z' end"},
     {},
     {{"a", "1"}, {"b", "x{y}z"}}},
    {"CommentInsideToken", {"begin a{one}:=1 end"}, {}, {{"a", "1"}}},
    {"Tabs", {"begin\ta :=\t4 end"}, {}, {{"a", "4"}}},
    {"ModByZero", {"a := 5 mod 0"}, {}, {{"a", "0"}}},
    {"DivisionByZero", {"a := 5 / 0"}, {}, {{"a", "0"}}},
    {"MultiLineExpression", {"a := 1 +", "  2"}, {}, {{"a", "3"}}},
    {"NotAndParentheses",
     {"if not (a = 1) then b := 1 else b := 2"},
     {{"a", Variant(1)}},
     {{"b", "2"}}},
    // A GOTO to a label that does not exist ends the run.
    {"GotoMissingLabel", {"begin a := 1; goto 5; a := 2 end"}, {}, {{"a", "1"}}},
    {"GotoMissingLongLabel", {"begin a := 1; goto 12345; a := 2 end"}, {}, {{"a", "1"}}},
    {"FirstLabelWins",
     {"begin goto 1; 1: a := 1; goto 2; 1: a := 5; 2: b := a end"},
     {},
     {{"b", "1"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptRunTest, testing::ValuesIn(kRunCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct CodeCase
{
    const char *name;
    StringList source;
    StringList code;
};

class ScriptCodeTest : public TksRunStateFixtureWithParam<CodeCase>
{
};

TEST_P(ScriptCodeTest, CompilesToCodeLines)
{
    RecordingInterpreter interpreter;
    StringList code;
    StringList errors;
    interpreter.Compile(GetParam().source, code, errors);
    EXPECT_THAT(errors, testing::IsEmpty());
    EXPECT_EQ(code, GetParam().code);
}

const CodeCase kCodeCases[] = {
    {"Assignments", {"begin a := 1; b := a + 1 end"}, {"a 1 ", "b a 1 +"}},
    {"IfElse",
     {"if x > 1 then y := 1 else y := 2"},
     {Jump(1, 3, "x 1 >"), "y 1 ", Jump(2, 4), "y 2 "}},
    {"While", {"while i < 3 do i := i + 1"}, {Jump(1, 3, "i 3 <"), "i i 1 +", Jump(2, 0)}},
    {"For",
     {"for i := 1 to 3 do s := s + 'x'"},
     {"i 1 ", Jump(1, 5, "i 3 \x02"), "s s 'x' +", "i i 1 +", Jump(2, 1)}},
    {"ForDownto",
     {"for k := 9 downto 0 do n"},
     {"k 9 ", Jump(1, 5, "k 0 \x01"), "\x03n(0)", "k k 1 -", Jump(2, 1)}},
    {"Repeat", {"repeat i := i + 1 until i >= 5"}, {"i i 1 +", Jump(1, 0, "i 5 \x01")}},
    {"IndexedAssignment", {"arr[2] := 7"}, {"\x03SETARRAY(arr, 2,  7)"}},
    {"ProcedureWithoutArguments", {"NewPage;"}, {"\x03NewPage(0)"}},
    {"ProcedureAtEnd", {"NewPage"}, {"\x03NewPage(0)"}},
    {"Call", {"ShowBand(Band1)"}, {"\x03ShowBand(Band1)"}},
    {"Goto", {"begin 10: a := 1; goto 10 end"}, {"a 1 ", Jump(2, 0)}},
    // A label with more digits keeps the rest after the target bytes (they are ignored).
    {"GotoLongLabel", {"begin 123: a := 1; goto 123 end"}, {"a 1 ", Jump(2, 0, "3")}},
    // The syntax check stops after "1"; THEN is read next.
    {"UnspacedThen", {"if a>1then b := 1"}, {Jump(1, 2, "a 1 >"), "b 1 "}},
    {"BracketedName", {"x := [Page#] + 1"}, {"x [Page#] 1 +"}},
    {"EmptyScript", {}, {}},
    {"OnlyComment", {"{ nothing }"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCodeTest, testing::ValuesIn(kCodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char *name;
    StringList source;
    const char *error;
};

class ScriptErrorTest : public TksRunStateFixtureWithParam<ErrorCase>
{
};

TEST_P(ScriptErrorTest, CollectsOneErrorLine)
{
    RecordingInterpreter interpreter;
    StringList code;
    StringList errors;
    EXPECT_NO_THROW(interpreter.Compile(GetParam().source, code, errors));
    EXPECT_EQ(errors, StringList {GetParam().error});
}

// Positions are line/column from 1 and point at the token that did not fit: in begin a := 1 b := 2
// end the second statement starts in column 14. At the end of the text the column is that of the
// last character, as 11 in MissingParenthesis. IF directly followed by a parenthesis is read as a
// call. A bare name needs a semicolon or the end of the script after it, otherwise it is taken as
// the target of an assignment.
const ErrorCase kErrorCases[] = {
    {"MissingSemicolon", {"begin a := 1 b := 2 end"}, "Line 1/14: Expected \";\" or \"end\""},
    {"IfCallIsNoIf", {"begin if(x > 1) then y := 1 end"}, "Line 1/17: Expected \";\" or \"end\""},
    {"MissingThen", {"if a b := 1"}, "Line 1/6: Expected \"then\""},
    {"MissingDo", {"while a b"}, "Line 1/9: Expected \"do\""},
    {"MissingUntil", {"repeat a := 1 b"}, "Line 1/15: Expected \";\" or \"until\""},
    {"GotoWithoutNumber", {"goto x"}, "Line 1/6: Label in goto must be a number"},
    {"MissingAssign", {"a b"}, "Line 1/3: Expected \":=\""},
    {"EndAfterProcedure", {"begin NewPage end"}, "Line 1/15: Expected \":=\""},
    {"MissingParenthesis", {"a := (1 + 2"}, "Line 1/11: Expected \")\""},
    {"MissingComma", {"a := f(1 2)"}, "Line 1/10: Expected \",\" or \")\""},
    {"MissingBracket", {"a := x[1"}, "Line 1/8: Expected \"]\""},
    {"MissingTo", {"for i := 1 too 3 do x := 1"}, "Line 1/12: Need \"to\" here"},
    {"MissingForDo", {"for i := 1 to 3 od x := 1"}, "Line 1/17: Need \"do\" here"},
    {"ForWithoutAssign", {"for i = 1 to 3 do x := 1"}, "Line 1/7: Expected \":=\""},
    {"LaterLine", {"begin", "  a := 1", "  b := 2", "end"}, "Line 3/3: Expected \";\" or \"end\""},
    // A brace ends the counting on its source line: the column comes from the next line.
    {"AfterBraceComment",
     {"begin {x}", "a := 1 b := 2 end"},
     "Line 2/8: Expected \";\" or \"end\""},
    {"TooManyArguments",
     {"a := f(1, 2, 3, 4)"},
     "Line 1/18: Too many arguments: a function takes at most three"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrorTest, testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksInterpretatorTest, CodeBeforeAnErrorStaysAndRuns)
{
    RecordingInterpreter interpreter;
    StringList code;
    StringList errors;
    interpreter.Compile({"begin a := 1 b := 2 end"}, code, errors);
    EXPECT_EQ(code, StringList {"a 1 "});
    interpreter.Execute(code);
    EXPECT_EQ(interpreter.Text("a"), "1");
}

TEST(TksInterpretatorTest, UnpatchedJumpsLeftByAnErrorEndTheRun)
{
    // The loop body fails to compile, so the condition line keeps its placeholder target; a
    // false condition must leave the code instead of jumping back to its first line.
    RecordingInterpreter interpreter;
    interpreter.variables["a"] = Variant(1);
    // Ends the run if it does loop, so a wrong target shows up as a failed check, not as a test
    // that hangs.
    interpreter.TerminateRequested = [] { return true; };
    const StringList errors = interpreter.Run({"while a = 0 do begin b := 1 c d end"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(interpreter.code.size(), 2u);
    // A jump back to the first line would read the variable a second time.
    EXPECT_EQ(interpreter.reads["a"], 1);
    EXPECT_EQ(interpreter.Text("b"), "");
}

TEST(TksInterpretatorTest, SourceAndCodeMayBeTheSameList)
{
    RecordingInterpreter interpreter;
    StringList lines = {"begin", "a := 1;", "b := 2 c", "end"};
    StringList errors;
    // One list is both input and output, so the source must be taken over before the first code
    // line replaces it.
    interpreter.Compile(lines, lines, errors);
    EXPECT_EQ(lines, (StringList {"a 1 ", "b 2 "}));
    EXPECT_EQ(errors, StringList {"Line 3/8: Expected \";\" or \"end\""});
}

TEST(TksInterpretatorTest, WhileEvaluatesItsConditionOncePerPassAndOnceMore)
{
    RecordingInterpreter interpreter;
    interpreter.variables["i"] = Variant(0);
    interpreter.Run({"while Check(i) < 3 do i := i + 1"});
    // i is 0, 1 and 2 on the true tests and 3 on the last one, which ends the loop.
    EXPECT_EQ(interpreter.calls.size(), 4u);
    // The FOR loop assigns its variable 1, 2, 3 and 4.
    RecordingInterpreter loop;
    loop.variables["s"] = Variant("");
    loop.Run({"for i := 1 to 3 do s := s + 'x'"});
    std::vector<std::string> values;
    for (const auto &[name, value] : loop.writes) {
        if (name == "i")
            values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<std::string> {"1", "2", "3", "4"}));
}

TEST(TksInterpretatorTest, IndexedAssignmentCallsSetArray)
{
    RecordingInterpreter interpreter;
    interpreter.Run({"arr[2] := 7"});
    EXPECT_EQ(interpreter.calls, std::vector<std::string> {"SETARRAY|arr| 2|  7"});
    EXPECT_EQ(interpreter.Text("arr2"), "7");
}

TEST(TksInterpretatorTest, ExecutionErrorsPropagateAndStopTheRun)
{
    RecordingInterpreter interpreter;
    StringList code;
    StringList errors;
    interpreter.Compile({"begin a := 1; b := 'x' > 1; c := 3 end"}, code, errors);
    EXPECT_THAT(errors, testing::IsEmpty());
    // 'x' > 1 is valid syntax, so Compile accepts it and the conversion fails when the line runs.
    // The first variable keeps the value written before; c is not reached.
    EXPECT_THROW(interpreter.Execute(code), vexlin::VariantConversionError);
    EXPECT_EQ(interpreter.Text("a"), "1");
    EXPECT_EQ(interpreter.Text("c"), "");
}

TEST(TksInterpretatorTest, HandCraftedCodeNeverReadsPastItsLines)
{
    RecordingInterpreter interpreter;
    // Jump lines too short for a target, and targets past the end, end the run.
    for (const StringList &code :
         {StringList {"\x01", "a 1 "}, StringList {std::string("\x02\x05"), "a 1 "},
          StringList {Jump(2, 500), "a 1 "}, StringList {Jump(1, 9000, "0 "), "a 1 "}}) {
        interpreter.variables.clear();
        EXPECT_NO_THROW(interpreter.Execute(code));
        EXPECT_EQ(interpreter.Text("a"), "");
    }
    // An empty line and a call line without a name are passed over and do not end the run.
    interpreter.Execute({"", "\x03", "b 2 "});
    EXPECT_EQ(interpreter.Text("b"), "2");
}

TEST(TksInterpretatorTest, LongScriptsAndManyLabelsCompile)
{
    // Well past the 32000 bytes of a fixed buffer, and more than 101 labels.
    StringList source = {"begin"};
    for (int i = 0; i < 5000; ++i)
        source.push_back(std::to_string(i + 1) + ": a := a + 1;");
    // The first pass leaves a at 5000, so the jump to label 4999 is taken once; two more additions
    // give 5002 and the condition fails.
    source.push_back("if a < 5001 then goto 4999");
    source.push_back("end");
    RecordingInterpreter interpreter;
    interpreter.variables["a"] = Variant(0);
    EXPECT_THAT(interpreter.Run(source), testing::IsEmpty());
    EXPECT_EQ(interpreter.Text("a"), "5002");
}

TEST(TksInterpretatorTest, MoreLinesThanAJumpReachesIsACompileError)
{
    StringList source = {"begin"};
    // Each statement makes one code line, so the limit is crossed ten statements before the end.
    // 65535 is the largest target two bytes can hold.
    for (int i = 0; i < TksInterpretator::kMaxCodeLines + 10; ++i)
        source.push_back("a := 1;");
    source.push_back("end");
    RecordingInterpreter interpreter;
    StringList code;
    StringList errors;
    interpreter.Compile(source, code, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0],
                testing::EndsWith(": Script too long: a jump reaches at most 65535 code lines"));
    EXPECT_EQ(code.size(), static_cast<size_t>(TksInterpretator::kMaxCodeLines));
}

TEST(TksInterpretatorTest, DeepNestingIsACompileError)
{
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "begin ";
    std::string parentheses = "a := ";
    for (int i = 0; i < 5000; ++i)
        parentheses += "(";
    // Neither text closes what it opens; the depth check has to report before the missing end or
    // parenthesis does, and before the recursion uses up the stack.
    for (const std::string &text : {deep, parentheses}) {
        RecordingInterpreter interpreter;
        StringList code;
        StringList errors;
        interpreter.Compile({text}, code, errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr("nested too deeply"));
    }
}

TEST(TksInterpretatorTest, EndlessLoopProcessesEventsAndStopsWhenAsked)
{
    RecordingInterpreter interpreter;
    interpreter.variables["n"] = Variant(0);
    bool cancelled = false;
    // The flag is set by an event: it is seen only if the loop lets events through.
    QTimer::singleShot(0, [&cancelled] { cancelled = true; });
    interpreter.TerminateRequested = [&cancelled] { return cancelled; };
    // The condition is 1 on each pass, so the run ends only through the hook. If Execute did not
    // process events, the timer would not fire and this call would not return.
    interpreter.Run({"while 1 do n := n + 1"});
    EXPECT_TRUE(cancelled);
    // How many passes fit in before the timer fires is not fixed, so at least one is all that can
    // be asked.
    EXPECT_GE(interpreter.variables["n"].ToInt64(), 1);
}

TEST(TksInterpretatorTest, EndingScriptsIgnoreTheTerminateHook)
{
    // Far more lines than one check interval: a loop that ends runs to its end.
    RecordingInterpreter interpreter;
    interpreter.TerminateRequested = [] { return false; };
    interpreter.variables["i"] = Variant(0);
    // Three code lines per pass, condition, assignment and jump back, make about 450000 executed
    // lines. The hook must not cut the run short while it returns false.
    interpreter.Run({"while i < 150000 do i := i + 1"});
    EXPECT_EQ(interpreter.Text("i"), "150000");
}

// A stop requested from outside (a signal) ends a loop at the line it reaches, not at the next
// event check, whatever the loop body does.
TEST(TksInterpretatorTest, AStopRequestEndsALoopAtOnce)
{
    struct StoppingInterpreter : RecordingInterpreter
    {
        void WriteValue(const std::string &name, const Variant &value) override
        {
            RecordingInterpreter::WriteValue(name, value);
            if (writes.size() == 10)
                vexlin::StopRequest::request(vexlin::StopReason::Interrupt);
        }
    } interpreter;

    interpreter.TerminateRequested = [] { return false; };
    interpreter.variables["n"] = Variant(0);
    interpreter.Run({"while 1 = 1 do n := n + 1"});
    const bool stopped = vexlin::StopRequest::isRequested();
    vexlin::StopRequest::clear();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(interpreter.writes.size(), 10u);
}

} // namespace

/*
 * Runs small scripts through the global script interpreter and checks what they leave behind. A
 * script is compiled to code lines, then executed; assignments land either in the shared script
 * variables or in a memo reached through the property lookup that the fixture installs. Names and
 * function calls inside expressions go out through the global expression parser's two callbacks,
 * which a test replaces before it runs its script. The last test covers how a running loop is
 * stopped through the root report's flag.
 */
#include "script/TksScriptInterpreter.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "script/TksExpressionParser.h"
#include "script/TksVariables.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using vexlin::StringList;
using vexlin::Variant;

namespace {

// Runs scripts through the report core's interpreter, with the global parser's callbacks put
// back afterwards (the run state, script variables included, is given back by the saver).
class TksScriptInterpreterTest : public TksRunStateFixture
{
protected:
    // Copies the parser's handlers before a test can replace them, so the destructor can put them
    // back. The variables are emptied because tests check exact counts.
    TksScriptInterpreterTest()
        : FSavedIdentifier(ksExpressionParser->OnIdentifierValue)
        , FSavedFunction(ksExpressionParser->OnFunctionCall)
    {
        ksScriptVariables->Clear();
        FMemo.SetName("Memo1");
        // Splits at the first dot only: "Memo1.Font.Color" asks for the member "Font.Color". The
        // prefix is compared with the literal "Memo1", not with the memo's current name, so a
        // script can rename the memo and still reach it. Other names give back an untouched
        // target.
        ksScriptInterpreter->FindObjectProperty = [this](const std::string &name) {
            TksScriptInterpreter::PropertyTarget target;
            const auto dot = name.find('.');
            if (dot == std::string::npos || name.substr(0, dot) != "Memo1")
                return target;
            const std::string member = name.substr(dot + 1);
            target.object = &FMemo;
            target.property = vexlin::findProperty(FMemo, member);
            for (int i = 0; i < 6; ++i) {
                if (member == TksScriptInterpreter::kExtraProperties[i])
                    target.extraIndex = i;
            }
            return target;
        };
    }

    ~TksScriptInterpreterTest() override
    {
        // The lookup captures this fixture, so it must be gone before the memo it points at is.
        ksScriptInterpreter->FindObjectProperty = nullptr;
        ksExpressionParser->OnIdentifierValue = FSavedIdentifier;
        ksExpressionParser->OnFunctionCall = FSavedFunction;
    }

    // Expects a script that compiles without errors. A failed assertion here leaves only this
    // helper, not the calling test.
    void Run(const StringList &source)
    {
        StringList code;
        StringList errors;
        ksScriptInterpreter->Compile(source, code, errors);
        ASSERT_THAT(errors, testing::IsEmpty());
        ksScriptInterpreter->Execute(code);
    }

    TGetIdentifierValueEvent FSavedIdentifier;
    TFunctionEvent FSavedFunction;
    TksMemoView FMemo {nullptr};
};

// Variable names ignore case: Count and count are one entry, so 2 * 3 is stored over the 2 and,
// with x_1, the count is 2.
TEST_F(TksScriptInterpreterTest, AssignsScriptVariables)
{
    ksExpressionParser->OnIdentifierValue = [](const std::string &name, Variant &value) {
        value = ksScriptVariables->Value(name);
    };
    Run({"begin Count := 2; count := Count * 3; x_1 := 'a' end"});
    EXPECT_EQ(ksScriptVariables->Count(), 2);
    EXPECT_EQ(ksScriptVariables->Value("COUNT").ToString(), "6");
    EXPECT_EQ(ksScriptVariables->Value("X_1").ToString(), "a");
}

TEST_F(TksScriptInterpreterTest, ReadsAndCallsThroughTheGlobalParser)
{
    std::vector<std::string> calls;
    ksExpressionParser->OnIdentifierValue = [](const std::string &name, Variant &value) {
        if (name == "Field")
            value = Variant(41);
    };
    ksExpressionParser->OnFunctionCall = [&calls](const std::string &name, const Variant &,
                                                  const Variant &, const Variant &, Variant &val) {
        calls.push_back(name);
        val = Variant(1);
    };
    // Field reads as 41, so r becomes 42. A bare NewPage statement and a call inside an expression
    // reach the same callback, both with the name in upper case.
    Run({"begin r := Field + 1; NewPage; q := Twice(r) end"});
    EXPECT_EQ(ksScriptVariables->Value("r").ToString(), "42");
    EXPECT_EQ(calls, (std::vector<std::string> {"NEWPAGE", "TWICE"}));
}

TEST_F(TksScriptInterpreterTest, AssignsPublishedAndExtraProperties)
{
    Run({"begin Memo1.Name := 'Renamed'; Memo1.Visible := 0; Memo1.Text := 'Hello';",
         "Memo1.FontName := 'DejaVu Sans'; Memo1.FontSize := 14; Memo1.FontStyle := 3 + 8;",
         "Memo1.FontColor := 255; Memo1.Adjust := 2 end"});
    EXPECT_EQ(FMemo.Name(), "Renamed");
    EXPECT_FALSE(FMemo.Visible());
    EXPECT_EQ(FMemo.Memo, StringList {"Hello"});
    EXPECT_EQ(FMemo.Font.Name, "DejaVu Sans");
    EXPECT_EQ(FMemo.Font.Size, 14);
    // 1 italic + 2 bold; the 8 is no style bit and is dropped.
    EXPECT_EQ(FMemo.Font.Style, fsItalic | fsBold);
    EXPECT_EQ(FMemo.Font.Color, vexlin::TColor(255));
    EXPECT_EQ(FMemo.FAlignBits, 2);
    // An assignment that finds a property must not create a variable of that name as well.
    EXPECT_EQ(ksScriptVariables->Count(), 0);
}

TEST_F(TksScriptInterpreterTest, ColoursTakeNamesToo)
{
    Run({"Memo1.FontColor := 'clRed'"});
    EXPECT_EQ(FMemo.Font.Color, *vexlin::stringToColor("clRed"));
}

TEST_F(TksScriptInterpreterTest, NamesThatAreNoVariableRaise)
{
    StringList code;
    StringList errors;
    // Compiling accepts the unknown name; the error appears only on execution.
    ksScriptInterpreter->Compile({"Memo1.Font.Color := 255"}, code, errors);
    ASSERT_THAT(errors, testing::IsEmpty());
    EXPECT_THAT([&] { ksScriptInterpreter->Execute(code); },
                testing::ThrowsMessage<EScriptError>(
                    testing::StrEq("\"Memo1.Font.Color\" is not a valid variable name.")));
    ksScriptInterpreter->Compile({"Other.Value := 1"}, code, errors);
    EXPECT_THROW(ksScriptInterpreter->Execute(code), EScriptError);
}

TEST_F(TksScriptInterpreterTest, StopsWhenTheRootReportTerminates)
{
    ASSERT_TRUE(ksScriptInterpreter->TerminateRequested);
    // Without a report running nothing asks to stop.
    ksRootReport = nullptr;
    EXPECT_FALSE(ksScriptInterpreter->TerminateRequested());

    // A root report alone is no reason to stop; its flag decides.
    TksReport report;
    ksRootReport = &report;
    EXPECT_FALSE(ksScriptInterpreter->TerminateRequested());
    report.FTerminated = true;
    EXPECT_TRUE(ksScriptInterpreter->TerminateRequested());
    // A long loop stops at the first check after the flag is set: well before its own end (three
    // code lines a round, checked every kLinesBetweenEventChecks lines). The loop reads its
    // counter back, as a report's names do, so it really counts; were the flag not seen, it would
    // end at its own bound in a second instead of never.
    ksExpressionParser->OnIdentifierValue = [](const std::string &name, Variant &value) {
        value = ksScriptVariables->Value(name);
    };
    constexpr int kRoundsWithoutStop = 10 * TksInterpretator::kLinesBetweenEventChecks / 3;
    // The loop condition reads the counter before the body first assigns it, so it needs a
    // starting number.
    ksScriptVariables->SetValue("i", Variant(0));
    Run({"while i < " + std::to_string(kRoundsWithoutStop) + " do i := i + 1"});
    const double rounds = ksScriptVariables->Value("i").ToDouble();
    // The lower bound shows that the loop did run although the flag was set beforehand. With an
    // interval of 300 lines, say, the loop's own end would be 1000 rounds and the stop is due by
    // round 101.
    EXPECT_GT(rounds, 1);
    EXPECT_LE(rounds, TksInterpretator::kLinesBetweenEventChecks / 3 + 1);
}

} // namespace

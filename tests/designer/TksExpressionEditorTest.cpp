// The expression and script editor: problems marked at their line as the real parser and
// compiler find them, and the Test button's value over the first record.
#include "designer/TksExpressionEditor.h"

#include "designer/TksExpressionCheck.h"
#include "model/data/TksDBDataSet.h"
#include "platform/MemoryTable.h"
#include "platform/StopRequest.h"
#include "tests/CaseName.h"
#include "tests/designer/DesignerFixture.h"

#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <string>

namespace {

using vexlin::test::PrintTo;

struct ProblemCase
{
    const char *name;
    TksTextKind kind;
    const char *text;
    int line; // 0: no problem
    const char *message; // a part of the first problem's message
};

const ProblemCase kProblemCases[] = {
    {"GoodText", TksTextKind::BracketedText, "Total [SUM([Sales.Amount])]\nPage [PAGE#]", 0, ""},
    {"BracketNeverClosed", TksTextKind::BracketedText, "Total\nRegion: [Sales.Region", 2,
     "never closed"},
    // The parser refuses an argument list whose parentheses do not balance.
    {"UnbalancedCall", TksTextKind::BracketedText, "a\nb\nc [COPY('abc', 1, 2]", 3, ""},
    {"GoodScript", TksTextKind::Script, "begin\na := 1;\nif a > 0 then b := 2\nend", 0, ""},
    // The compiler's own message, at the line of the statement that is wrong.
    {"ScriptError", TksTextKind::Script, "begin\na := 1;\nb := (a + 2;\nc := 3\nend", 3, "Line 3/"},
    {"UnbalancedExpression", TksTextKind::Expression, "IF([Sales.Amount] > 100, 1, 2", 1, ""},
};

class TksExpressionProblemTest : public DesignerFixture,
                                 public ::testing::WithParamInterface<ProblemCase>
{
};

TEST_P(TksExpressionProblemTest, MarksTheFirstProblemAtItsLine)
{
    TksExpressionEditor editor(*FReport, {}, GetParam().kind);
    // Typed line by line, and checked once the typing pauses.
    const QStringList lines = QString::fromUtf8(GetParam().text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor.TextEdit(), Qt::Key_Return);
        QTest::keyClicks(editor.TextEdit(), lines[i]);
    }
    ASSERT_EQ(editor.Text(), QString::fromUtf8(GetParam().text));
    editor.Check();
    EXPECT_EQ(editor.MarkedLine(), GetParam().line);
    if (GetParam().line == 0) {
        EXPECT_TRUE(editor.Problems().empty()) << editor.Problems().front().Message;
        return;
    }
    ASSERT_FALSE(editor.Problems().empty());
    EXPECT_EQ(editor.Problems().front().Line, GetParam().line);
    EXPECT_NE(editor.Problems().front().Message.find(GetParam().message), std::string::npos)
        << editor.Problems().front().Message;
}

INSTANTIATE_TEST_SUITE_P(Texts, TksExpressionProblemTest, ::testing::ValuesIn(kProblemCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DesignerFixture, TestEvaluatesOverTheFirstRecord)
{
    auto *records = new vexlin::MemoryTable(&FOwner);
    records->setName("Orders");
    records->addFieldDef("Amount", vexlin::ftInteger);
    records->open();
    for (int amount : {120, 80}) {
        records->append();
        records->fieldByName("Amount").setValue(vexlin::Variant(amount));
        records->post();
    }
    records->first();
    TksExpressionEditor editor(*FReport, {}, TksTextKind::BracketedText);
    editor.SetText("Amount [Orders.Amount], doubled [[Orders.Amount] * 2]");
    EXPECT_EQ(editor.Test().toStdString(), "Value at the first record: Amount 120, doubled 240");
    editor.SetText("[NOSUCHNAME]");
    EXPECT_NE(editor.Test().toStdString().find("Undefined symbol"), std::string::npos);
}

TEST_F(DesignerFixture, ATestThatDoesNotEndIsStoppedAtItsTimeLimit)
{
    // A script loop that never exits would hold the designer, and the work in it, for good.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT(
        [&] {
            EvaluateText(*FReport, TksTextKind::Script, "while 1 = 1 do a := 1;",
                         std::chrono::milliseconds(200));
        },
        testing::ThrowsMessage<std::exception>(testing::HasSubstr("time limit")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The stop was the test's own: what runs next runs to its end.
    EXPECT_FALSE(vexlin::StopRequest::isRequested());
    EXPECT_EQ(EvaluateText(*FReport, TksTextKind::Expression, "1 + 2"), "3");
}

} // namespace

/*
 * Tests the replaceable user interface services: a headless version that answers from a script,
 * and the Qt version for modal tasks. A test queues answers with pushButton or pushText, makes its
 * calls, then reads what calls() recorded about them. Answers are used up in the order they were
 * pushed, so a script has to match the calls in both order and kind. ScopedUiServices swaps the
 * object behind uiServices() for the length of a block, which is how code that asks for the global
 * services reaches the scripted ones.
 */
#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"
#include "platform/QtUiServices.h"
#include "tests/CaseName.h"

#include <QDialog>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace vexlin;

TEST(UiServicesTest, HeadlessMessageBoxAnswersFromTheScriptThenFromDefaults)
{
    HeadlessUiServices headless;
    headless.pushButton(MessageButton::No);
    ScopedUiServices scope(headless);
    EXPECT_EQ(uiServices().messageBox("T", "Save?", MessageIcon::Question,
                                      MessageButton::Yes | MessageButton::No),
              MessageButton::No);
    // Script empty: the default button, else the first of the buttons.
    EXPECT_EQ(uiServices().messageBox("T", "Again?", MessageIcon::Question,
                                      MessageButton::Yes | MessageButton::No, MessageButton::No),
              MessageButton::No);
    // The joined flags carry no order of writing, so the first button is not the one named first
    // here: Cancel is the answer although Retry stands before it.
    EXPECT_EQ(uiServices().messageBox("T", "Retry?", MessageIcon::Warning,
                                      MessageButton::Retry | MessageButton::Cancel),
              MessageButton::Cancel);
    // ASSERT ends the test here on a wrong count; with EXPECT the indexing below could read past
    // the end.
    ASSERT_EQ(headless.calls().size(), 3u);
    EXPECT_EQ(headless.calls()[0].text, "Save?");
    EXPECT_EQ(headless.calls()[0].icon, MessageIcon::Question);
    EXPECT_EQ(headless.calls()[2].answerButton, MessageButton::Cancel);
}

TEST(UiServicesTest, HeadlessDialogsAnswerTextsOrCancel)
{
    HeadlessUiServices headless;
    headless.pushText(std::string("report.pdf"));
    // A queued nullopt is the user cancelling. It answers inputBox, and openFileName then finds
    // the script empty and gets the same result without an answer.
    headless.pushText(std::nullopt);
    EXPECT_EQ(headless.saveFileName("Export", "", "PDF (*.pdf)"), "report.pdf");
    EXPECT_EQ(headless.inputBox("Find", "Text:", "x"), std::nullopt);
    EXPECT_EQ(headless.openFileName("Open", "", "*.ksp"), std::nullopt);
    EXPECT_EQ(headless.pendingAnswers(), 0);
    ASSERT_EQ(headless.calls().size(), 3u);
    EXPECT_EQ(headless.calls()[0].kind, HeadlessUiServices::CallKind::SaveFile);
    EXPECT_EQ(headless.calls()[1].kind, HeadlessUiServices::CallKind::InputBox);
}

TEST(UiServicesTest, HeadlessAnswerOfTheWrongKindFailsLoudly)
{
    // A text cannot answer a message box. The call throws instead of falling back to Ok, so a
    // script that has slipped out of step with its calls shows up at once.
    HeadlessUiServices headless;
    headless.pushText(std::string("file"));
    EXPECT_THROW(headless.messageBox("T", "m", MessageIcon::NoIcon, MessageButton::Ok,
                                     MessageButton::NoButton),
                 Exception);
}

// A system dialog never shows headless: it is recorded, and a test may answer it in the user's
// place; without an answer it counts as cancelled. The printer setup is never confirmed.
TEST(UiServicesTest, HeadlessSystemDialogsAreRecordedAndAnsweredByTheTest)
{
    vexlin::HeadlessUiServices services;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Print"));
    EXPECT_EQ(services.execDialog(dialog), QDialog::Rejected);
    // The handler's return value becomes the result of execDialog, and it gets the caller's own
    // dialog, which is why the property set here can be read back afterwards.
    services.onDialog = [](QDialog &shown) {
        shown.setProperty("seen", true);
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(services.execDialog(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialog.property("seen").toBool());
    // The handler is still set at this point, yet the printer setup answers false.
    EXPECT_FALSE(services.printerSetup(nullptr, nullptr));
    ASSERT_EQ(services.calls().size(), 3u);
    EXPECT_EQ(services.calls()[0].kind, vexlin::HeadlessUiServices::CallKind::Dialog);
    EXPECT_EQ(services.calls()[0].title, "Print");
    EXPECT_EQ(services.calls()[2].kind, vexlin::HeadlessUiServices::CallKind::PrinterSetup);
}

TEST(UiServicesTest, ScopedServicesArePutBackInOrder)
{
    UiServices *original = &uiServices();
    // Both services are declared before the guards and so outlive them; the global pointer never
    // refers to a destroyed object.
    HeadlessUiServices outer;
    HeadlessUiServices inner;
    {
        ScopedUiServices first(outer);
        EXPECT_EQ(&uiServices(), &outer);
        {
            ScopedUiServices second(inner);
            EXPECT_EQ(&uiServices(), &inner);
        }
        EXPECT_EQ(&uiServices(), &outer);
    }
    EXPECT_EQ(&uiServices(), original);
}

TEST(UiServicesTest, OffscreenDefaultsToServicesThatDoNotBlock)
{
    // The test program runs on the offscreen platform: a dialog would wait forever.
    EXPECT_NE(dynamic_cast<HeadlessUiServices *>(&uiServices()), nullptr);
}

TEST(UiServicesTest, ModalLoopRunsTheTaskAndRethrowsItsErrorAfterTheLoop)
{
    // The Qt version has to run the task once and come back by itself. An exception from the task
    // must reach the caller with its type and message unchanged.
    QtUiServices qt;
    int runs = 0;
    qt.runModal([&] { ++runs; }, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT([&] { qt.runModal([] { throw std::runtime_error("task failed"); }, nullptr); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("task failed")));

    HeadlessUiServices headless;
    EXPECT_THAT([&] { headless.runModal([] { throw Exception("headless failed"); }, nullptr); },
                testing::ThrowsMessage<Exception>(testing::StrEq("headless failed")));
    // The call is recorded even though its task threw.
    EXPECT_EQ(headless.calls().back().kind, HeadlessUiServices::CallKind::Modal);
}

namespace {

using vexlin::test::PrintTo;

struct FilterChoiceCase
{
    const char *name;
    const char *answer;
    // Zero-based position in the list of filters separated by ";;".
    int expected;
};

const FilterChoiceCase kFilterChoiceCases[] = {
    {"FirstPattern", "/tmp/out.ksp", 0},
    {"SecondFilter", "/tmp/out.CSV", 1},
    {"OneOfTwoPatterns", "/tmp/out.htm", 2},
    // A name no filter matches keeps the filter the dialog started with.
    {"NoMatchKeepsTheStart", "/tmp/out.xyz", 1},
};

class SaveFilterChoiceTest : public testing::TestWithParam<FilterChoiceCase>
{
};

TEST_P(SaveFilterChoiceTest, HeadlessDialogsTellTheFilterByTheChosenName)
{
    vexlin::HeadlessUiServices services;
    services.pushText(std::string(GetParam().answer));
    // Starting at 1 lets a row show a move down to 0 or up to 2. The last filter, at index 3,
    // accepts any name but does not count as a match: out.xyz leaves 1.
    int filterIndex = 1;
    const std::optional<std::string> name = services.saveFileNameWithFilter(
        "", "", "Report file (*.ksp);;CSV (*.csv);;Web page (*.html *.htm);;All files (*)",
        filterIndex);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, GetParam().answer);
    EXPECT_EQ(filterIndex, GetParam().expected);
}

// The row's name becomes part of the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, SaveFilterChoiceTest, testing::ValuesIn(kFilterChoiceCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

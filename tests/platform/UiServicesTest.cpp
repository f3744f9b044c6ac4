#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"
#include "platform/QtUiServices.h"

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
    EXPECT_EQ(uiServices().messageBox("T", "Retry?", MessageIcon::Warning,
                                      MessageButton::Retry | MessageButton::Cancel),
              MessageButton::Cancel);
    ASSERT_EQ(headless.calls().size(), 3u);
    EXPECT_EQ(headless.calls()[0].text, "Save?");
    EXPECT_EQ(headless.calls()[0].icon, MessageIcon::Question);
    EXPECT_EQ(headless.calls()[2].answerButton, MessageButton::Cancel);
}

TEST(UiServicesTest, HeadlessDialogsAnswerTextsOrCancel)
{
    HeadlessUiServices headless;
    headless.pushText(std::string("report.pdf"));
    headless.pushText(std::nullopt);
    EXPECT_EQ(headless.saveFileName("Export", "", "PDF (*.pdf)"), "report.pdf");
    EXPECT_EQ(headless.inputBox("Find", "Text:", "x"), std::nullopt);
    EXPECT_EQ(headless.openFileName("Open", "", "*.ksp"), std::nullopt);
    EXPECT_EQ(headless.pendingAnswers(), 0);
    ASSERT_EQ(headless.calls().size(), 3u);
    EXPECT_EQ(headless.calls()[0].kind, HeadlessUiServices::CallKind::SaveFile);
    EXPECT_EQ(headless.calls()[1].kind, HeadlessUiServices::CallKind::InputBox);
}

TEST(UiServicesTest, HeadlessWindowsAnswerTheScriptedButtonElseOk)
{
    HeadlessUiServices headless;
    headless.pushButton(MessageButton::Cancel);
    headless.pushButton(MessageButton::Ok);
    QDialog dialog;
    dialog.setWindowTitle("Parameters");
    EXPECT_EQ(headless.execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(headless.execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(headless.execDialog(dialog), QDialog::Accepted); // nothing scripted: OK
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(headless.calls().size(), 3u);
    EXPECT_EQ(headless.calls()[0].kind, HeadlessUiServices::CallKind::Dialog);
    EXPECT_EQ(headless.calls()[0].title, "Parameters");
    EXPECT_EQ(headless.calls()[0].answerButton, MessageButton::Cancel);
    headless.pushText(std::string("text"));
    EXPECT_THROW(headless.execDialog(dialog), Exception);
}

TEST(UiServicesTest, HeadlessAnswerOfTheWrongKindFailsLoudly)
{
    HeadlessUiServices headless;
    headless.pushText(std::string("file"));
    EXPECT_THROW(headless.messageBox("T", "m", MessageIcon::NoIcon, MessageButton::Ok,
                                     MessageButton::NoButton),
                 Exception);
}

TEST(UiServicesTest, ScopedServicesArePutBackInOrder)
{
    UiServices *original = &uiServices();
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
    QtUiServices qt;
    int runs = 0;
    qt.runModal([&] { ++runs; }, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT([&] { qt.runModal([] { throw std::runtime_error("task failed"); }, nullptr); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("task failed")));

    HeadlessUiServices headless;
    EXPECT_THAT([&] { headless.runModal([] { throw Exception("headless failed"); }, nullptr); },
                testing::ThrowsMessage<Exception>(testing::StrEq("headless failed")));
    EXPECT_EQ(headless.calls().back().kind, HeadlessUiServices::CallKind::Modal);
}

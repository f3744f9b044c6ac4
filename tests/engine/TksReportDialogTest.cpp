// Dialog pages inside whole preparations: shown at the start of a pass, their answers read by the
// report pages, a cancelled dialog stopping the report, the window gone when the pass ends.
#include "engine/TksReport.h"
#include "model/dialog/TksControl.h"
#include "model/dialog/TksDialogForm.h"
#include "model/dialog/TksPageDialog.h"
#include "platform/Component.h"
#include "tests/engine/EngineFixture.h"

#include <QDialog>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// A visual control whose one text, Value, the report reads.
class AnswerControl : public TksControl
{
public:
    using TksControl::TksControl;

    static const vexlin::PublishedClass &StaticPublishedClass()
    {
        static const vexlin::PublishedClass info(
            "AnswerControl", &TksControl::StaticPublishedClass(),
            vexlin::PropertyTable<AnswerControl>()
                .string(
                    "Value", [](const AnswerControl &c) { return c.Value; },
                    [](AnswerControl &c, const std::string &v) { c.Value = v; })
                .take());
        return info;
    }

    const vexlin::PublishedClass &publishedClass() const override { return StaticPublishedClass(); }

    void PaintControl() override { }

    std::string Value = "from the template";
};

// Dialog1 first, with Answer1 on it, then a report page printing [Answer1.Value] in its title.
class TksReportDialogTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FDialog = dynamic_cast<TksPageDialog *>(Report().Pages().Add("TksPageDialog"));
        FDialog->SetName("Dialog1");
        FAnswer = &FDialog->AddNew<AnswerControl>();
        FAnswer->SetName("Answer1");
        AddPage();
        AddBand(btReportTitle, "Title", 20, 30);
        AddMemo("TitleMemo", 20, 20, "[Answer1.Value]");
        FUi.onDialog = [this](QDialog &window) {
            ++FShown;
            FAnswer->Value = "typed by the user";
            return FAnswerResult;
        };
    }

    // The window only the pass's dialog page made, counted among the application's forms.
    static int DialogForms()
    {
        int count = 0;
        for (const vexlin::Form *form : vexlin::Form::forms())
            count += dynamic_cast<const TksDialogForm *>(form) != nullptr;
        return count;
    }

    TksPageDialog *FDialog = nullptr; // owned by the report
    AnswerControl *FAnswer = nullptr; // owned by FDialog
    int FAnswerResult = QDialog::Accepted;
    int FShown = 0;
};

TEST_F(TksReportDialogTest, AnswersReachTheReportAndTheWindowGoesWithThePass)
{
    FDialog->Script = {"Answer1.Value := 'set by the page script'"};
    FUi.onDialog = [this](QDialog &) {
        ++FShown;
        // The script ran before the window was shown.
        EXPECT_EQ(FAnswer->Value, "set by the page script");
        FAnswer->Value = "typed by the user";
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(FShown, 1);
    EXPECT_THAT(Pages(), ElementsAre(ElementsAre("TitleMemo(20,20) typed by the user")));
    EXPECT_EQ(FDialog->Form(), nullptr);
    EXPECT_EQ(DialogForms(), 0);
}

TEST_F(TksReportDialogTest, CancelledDialogPreparesNothing)
{
    FAnswerResult = QDialog::Rejected;
    // With the progress window and without it, a stopped run is no completed one.
    EXPECT_FALSE(Prepare());
    EXPECT_TRUE(Pages().empty());
    Report().SetShowProgress(true);
    EXPECT_FALSE(Prepare());
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(FShown, 2);
}

// A cancelled pass ends before its pages' clean-up, so its window outlives it: the next pass
// frees it first, and the window takes the page's own name again.
TEST_F(TksReportDialogTest, WindowsOfCancelledPassesDoNotPileUp)
{
    FAnswerResult = QDialog::Rejected;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Prepare();
        ASSERT_NE(FDialog->Form(), nullptr);
        EXPECT_EQ(FDialog->Form()->name(), "Dialog1");
        EXPECT_EQ(DialogForms(), 1);
    }
    FAnswerResult = QDialog::Accepted;
    Prepare();
    EXPECT_EQ(DialogForms(), 0);
}

TEST_F(TksReportDialogTest, DoublePassAsksOnceInTheProgressWindowAndTwiceWithoutIt)
{
    Report().DoublePass = -1;
    Report().SetShowProgress(true);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(FShown, 1);
    FShown = 0;
    Report().SetShowProgress(false);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(FShown, 2);
    EXPECT_THAT(Pages(), ElementsAre(ElementsAre("TitleMemo(20,20) typed by the user")));
}

TEST_F(TksReportDialogTest, InvisibleDialogPageIsSkipped)
{
    FDialog->SetVisible(false);
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(FShown, 0);
    EXPECT_THAT(Pages(), ElementsAre(ElementsAre("TitleMemo(20,20) from the template")));
}

} // namespace

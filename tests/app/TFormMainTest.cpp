/*
 * Drives the main form by clicking its widgets, then checks what happened to the table, the
 * report, the printer and the preview window. The shared fixture builds the form, then the data
 * module, and then links them, so its tests start with a grid bound to 31 records. Message boxes
 * go to a headless service that records them, and an empty record there means that nothing was
 * reported. The last tests do without that fixture: one uses a form with no data module, the
 * others pass commands that throw to the application's guard.
 */
#include "app/TFormMain.h"

#include "app/Application.h"
#include "app/TDataModulePrint.h"
#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/views/TksView.h"
#include "output/TksEMFPages.h"
#include "platform/DBNavigator.h"
#include "platform/HeadlessUiServices.h"
#include "platform/MemoryTable.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksPreviewInstaller.h"
#include "tests/RunStateCheck.h"
#include "tests/output/FakePrinterDevice.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Table cases print as their names in test output.
template <class Case> auto PrintTo(const Case &c, std::ostream *os) -> decltype(void(c.name))
{
    *os << c.name;
}

using Button = vexlin::DBNavigator::Button;

// Members are built in the order declared and destroyed in reverse. The headless service must
// therefore stay above its guard, and the module above it in the list, the form, outlives the
// module.
class TFormMainTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        // The form was built before a data module existed, so its grid and navigator can be bound
        // only now, once both members are there.
        FForm.ResolveDataModuleReferences();
        FForm.show();
    }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
    TFormMain FForm; // created before the data module, as the program does
    TDataModulePrint FModule;
};

TEST_F(TFormMainTest, WindowHasCaptionAndGeometry)
{
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("Vexlin Test for MAC"));
    EXPECT_EQ(FForm.name(), "FormMain");
    // The client size of 690 by 338 is what the widget table below fills: a 288-pixel grid above a
    // 50-pixel panel.
    EXPECT_EQ(FForm.geometry(), QRect(350, 172, 690, 338));
}

struct WidgetCase
{
    const char *name;
    const char *parentName;
    QRect geometry;
    const char *text; // nullptr for widgets without a caption
};

// For this type the compiler prefers a plain function to an equally good template, so this
// overload is chosen over the one at the top.
void PrintTo(const WidgetCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each geometry is relative to the parent, not to the form. Button1 at (24, 15) in Panel1, which
// starts at y 288, appears at (24, 303) in the form.
const WidgetCase kWidgetCases[] = {
    {"DBGrid1", "FormMain", QRect(0, 0, 690, 288), nullptr},
    // Aligned to the bottom of the 338-pixel client area.
    {"Panel1", "FormMain", QRect(0, 288, 690, 50), nullptr},
    {"Button1", "Panel1", QRect(24, 15, 120, 25), "Print"},
    {"Button2", "Panel1", QRect(200, 15, 120, 25), "Preview"},
    {"DBNavigator1", "Panel1", QRect(440, 16, 241, 25), nullptr},
};

class TFormMainWidgetTest : public TFormMainTest, public testing::WithParamInterface<WidgetCase>
{
};

TEST_P(TFormMainWidgetTest, SitsWhereTheFormPutsIt)
{
    const WidgetCase &c = GetParam();
    // findChild searches the whole tree below the form, so it also finds the buttons nested in
    // Panel1. The parent has to be checked separately for that reason.
    auto *widget = FForm.findChild<QWidget *>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parentName));
    EXPECT_EQ(widget->geometry(), c.geometry);
    // A caption in the table also requires the widget to be a push button; the grid, panel and
    // navigator skip this part.
    if (c.text) {
        auto *button = qobject_cast<QPushButton *>(widget);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.text));
    }
}

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Components, TFormMainWidgetTest, testing::ValuesIn(kWidgetCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TFormMainTest, ActionsBelongToTheActionList)
{
    EXPECT_EQ(FForm.ActionPrint->text(), QStringLiteral("Print"));
    EXPECT_EQ(FForm.ActionPreviwe->text(), QStringLiteral("Preview"));
    // The action list is the Qt parent of both actions, so it deletes them when it is destroyed.
    EXPECT_EQ(FForm.ActionPrint->parent(), FForm.ActionListTest);
    EXPECT_EQ(FForm.ActionPreviwe->parent(), FForm.ActionListTest);
    EXPECT_EQ(FForm.ActionPreviwe->objectName(), QStringLiteral("ActionPreviwe"));
}

TEST_F(TFormMainTest, GridShowsBothFieldsAndAll31Rows)
{
    const QAbstractItemModel *model = FForm.DBGrid1->model();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("T2"));
    ASSERT_EQ(model->rowCount(), 31);
    // Samples the first row, one in between and the last; with 31 rows the last index is 30.
    for (int row : {0, 7, 30}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model->index(row, 0).data().toString(), QStringLiteral("Test1 %1").arg(row));
        EXPECT_EQ(model->index(row, 1).data().toString(), QStringLiteral("Test2 %1").arg(row));
    }
    // The pending record is the current one.
    EXPECT_EQ(FForm.DBGrid1->currentIndex().row(), 30);
}

TEST_F(TFormMainTest, ChoosingARowInTheGridMovesTheTable)
{
    // The table starts on its pending record, row 30. Leaving that row must end the edit (state
    // Browse) and keep the record, which is why the count is still 31.
    FForm.DBGrid1->setCurrentIndex(FForm.DBGrid1->model()->index(4, 0));
    EXPECT_EQ(FModule.MemDatasetTest->state(), vexlin::DataSetState::Browse);
    EXPECT_EQ(FModule.MemDatasetTest->recordCount(), 31);
    EXPECT_EQ(FModule.MemDatasetTest->position(), 4);
    EXPECT_EQ(FModule.MemDatasetTest->fieldByName("T1").asString(), "Test1 4");
}

TEST_F(TFormMainTest, NavigatorMovesTheGridAndDeletesWithoutAsking)
{
    // Moving from the pending record to row 0 must not drop that record, as the count of 31
    // confirms.
    FForm.DBNavigator1->button(Button::First)->click();
    EXPECT_EQ(FForm.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(FModule.MemDatasetTest->recordCount(), 31);

    // Deletes the current row 0. No recorded UI call means no confirmation was requested, and
    // "Test1 1" moves up into row 0.
    FForm.DBNavigator1->button(Button::Delete)->click();
    EXPECT_TRUE(FUi.calls().empty());
    EXPECT_EQ(FForm.DBGrid1->model()->rowCount(), 30);
    EXPECT_EQ(FForm.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Test1 1"));
}

TEST_F(TFormMainTest, PrintButtonPrintsTheReportOnTheCurrentPrinter)
{
    // Declared before restorePrinter so that it is destroyed after it: the global stops pointing
    // here before this object goes away.
    TksPrinter printer;
    auto device = std::make_unique<FakePrinterDevice>();
    // Taken before the move, because the fake is inspected at the end when the unique_ptr no
    // longer gives access to it.
    FakePrinterDevice &fake = *device;
    printer.AttachPrinter(std::move(device));

    // Reads the global pointer when constructed, which must be before the assignment below. Its
    // destructor puts the pointer back even when a failed ASSERT leaves the test early.
    struct RestorePrinter
    {
        TksPrinter *saved = ksPrinter;

        ~RestorePrinter() { ksPrinter = saved; }
    } restorePrinter;

    ksPrinter = &printer;

    const std::string path = TDataModulePrint::GetProgramFolder() + "macreport.vxf";
    // The build puts the template beside the test program.
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    FForm.Button1->click();
    EXPECT_EQ(FModule.ksReportMain->FFileName, path);
    EXPECT_EQ(FModule.ksReportMain->FCopies, 1);
    const int pageCount = FModule.ksReportMain->EMFPages().Count();
    std::vector<std::string> messages;
    // Only message boxes matter here; other recorded kinds of UI call are left out.
    for (const vexlin::HeadlessUiServices::Call &call : FUi.calls())
        if (call.kind == vexlin::HeadlessUiServices::CallKind::MessageBox)
            messages.push_back(call.text);
    // The 31 test records fill one page, and every prepared page reaches the printer.
    EXPECT_EQ(pageCount, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fake.sheets().size(), std::size_t(pageCount));
    EXPECT_EQ(fake.jobLog.back(), "end");
}

TEST_F(TFormMainTest, EachPreviewReloadsAndPreparesTwice)
{
    const std::string path = TDataModulePrint::GetProgramFolder() + "macreport.vxf";
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    int preparations = 0;
    // The counter is not reset between presses, so the expected total is 2 after the first and 4
    // after the second.
    FModule.ksReportMain->OnBeginDoc = [&] { ++preparations; };
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // Cleared so that finding the path afterwards proves this press set it, and not the one
        // before.
        FModule.ksReportMain->FFileName.clear();
        FForm.Button2->click();
        // Once in RunReport, once more inside PrepareAndShow.
        EXPECT_EQ(preparations, 2 * press);
        EXPECT_EQ(FModule.ksReportMain->FFileName, path);
    }
}

TEST_F(TFormMainTest, PreviewShowsTheTestRecordsInThePreviewWindow)
{
    const std::string path = TDataModulePrint::GetProgramFolder() + "macreport.vxf";
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    TksPreviewInstaller previews;
    std::vector<std::string> rows;
    std::string counter;
    std::string caption;
    int pageCount = 0;
    // Must be set before the click, which does not return until the modal window closes.
    previews.OnWindowCreated = [&](TksPreviewForm &window) {
        caption = window.windowTitle().toStdString();
        // The window is modal: it is looked at from inside its own loop, then closed.
        QTimer::singleShot(0, &window, [&] {
            counter = window.LbPanel->text().toStdString();
            TksEMFPages &pages = *window.PreparedPages();
            pageCount = pages.Count();
            for (int i = 0; i < pages.Count(); ++i) {
                // rfind with position 0 is a starts-with test: "Test1 12" is collected, while
                // "Test2 12" and headings are not.
                pages.ExportPage(i, [&](TksView &view) {
                    if (!view.Memo1.empty() && view.Memo1[0].rfind("Test1 ", 0) == 0)
                        rows.push_back(view.Memo1[0]);
                });
            }
            // Ends the modal loop; without it the click on Button2 would never return. Whatever
            // the test needs from the window has to be copied out before this.
            window.ExitBtn->click();
        });
    };
    FForm.Button2->click();
    // The template's title follows the window's caption.
    ASSERT_FALSE(FModule.ksReportMain->Title().empty());
    EXPECT_EQ(caption, "Preview - " + FModule.ksReportMain->Title());
    // Fatal on a mismatch, since the loop below indexes 31 rows.
    ASSERT_EQ(rows.size(), 31u);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(rows[i], "Test1 " + std::to_string(i));
    ASSERT_GE(pageCount, 1);
    EXPECT_EQ(counter, "Page 1/" + std::to_string(pageCount));
    // The window took the pages over and freed them when it closed.
    EXPECT_EQ(FModule.ksReportMain->EMFPages().Count(), 0);
}

TEST(TFormMainWithoutDataModuleTest, BindsNothingAndIgnoresCommands)
{
    vexlin::HeadlessUiServices ui;
    vexlin::ScopedUiServices guard(ui);
    TFormMain form;
    // With no data module to find, the grid keeps a model that has no rows and the navigator has
    // no data source. The Preview click must then pass without a message.
    form.ResolveDataModuleReferences();
    EXPECT_EQ(form.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(form.DBNavigator1->dataSource(), nullptr);
    form.Button2->click();
    EXPECT_TRUE(ui.calls().empty());
}

struct GuardCase
{
    const char *name;
    std::function<void()> command;
    const char *expectedText; // nullptr: no message box
};

void PrintTo(const GuardCase &c, std::ostream *os)
{
    *os << c.name;
}

// Two exception types and a command that succeeds; the last checks that the guard shows nothing
// without an error.
const GuardCase kGuardCases[] = {
    {"EngineError", [] { throw vexlin::Exception("Error while loading report: x"); },
     "Error while loading report: x"},
    {"StandardError", [] { throw std::runtime_error("disk full"); }, "disk full"},
    {"NoError", [] {}, nullptr},
};

class ApplicationGuardTest : public TksRunStateFixtureWithParam<GuardCase>
{
};

TEST_P(ApplicationGuardTest, ShowsTheErrorAndCarriesOn)
{
    vexlin::HeadlessUiServices ui;
    vexlin::ScopedUiServices guard(ui);
    // The exception must end inside runGuarded, or the application would not carry on after a
    // failed command.
    EXPECT_NO_THROW(Application::runGuarded(GetParam().command));
    if (!GetParam().expectedText) {
        EXPECT_TRUE(ui.calls().empty());
        return;
    }
    // Exactly one message per error, checked fatally because the next lines read the first entry.
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].text, GetParam().expectedText);
    EXPECT_EQ(ui.calls()[0].icon, vexlin::MessageIcon::Critical);
}

INSTANTIATE_TEST_SUITE_P(Commands, ApplicationGuardTest, testing::ValuesIn(kGuardCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

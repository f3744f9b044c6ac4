// --param NAME.PROPERTY=VALUE: reading the option and answering dialog pages with it.
#include "cli/DialogParameters.h"

#include "cli/CliCommand.h"
#include "controls/TksCheckBoxControl.h"
#include "controls/TksDateEditControl.h"
#include "controls/TksDialogControls.h"
#include "controls/TksEditControl.h"
#include "engine/TksReport.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/dialog/TVXDataSetControl.h"
#include "model/dialog/TksDialogForm.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "platform/DateTimeFormat.h"
#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vexlin::cli;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// Checks dialog parameters from their text to their effect on a page. parseDialogParameter splits
// the text, DialogParameterOptions collects the results from an argument list, and a
// DialogParameterHost, installed in the global ksDialogHost while it lives, answers a page when
// StartPreparation is called. The host's check compares the names with the template beforehand;
// values are converted and set only when the page starts. The fixture's headless UI records calls,
// which lets the tests tell an answered page from a shown one.
struct ParseCase
{
    const char *text;
    const char *page;
    const char *control;
    const char *property;
    const char *value;
};

TEST(DialogParametersTest, ReadsNamePropertyAndValue)
{
    // Two name parts leave page empty, three fill it. An empty value is allowed and differs from a
    // missing "=".
    const ParseCase cases[] = {
        {"Edit1.Text=Sales 2024", "", "Edit1", "Text", "Sales 2024"},
        // Only the first "=" separates: the value may hold more.
        {"Edit2.Text=a=b", "", "Edit2", "Text", "a=b"},
        {"Dialog1.CheckBox1.Checked=True", "Dialog1", "CheckBox1", "Checked", "True"},
        {"Edit1.Text=", "", "Edit1", "Text", ""},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        const DialogParameter parameter = parseDialogParameter(QString::fromUtf8(c.text));
        EXPECT_EQ(parameter.page, c.page);
        EXPECT_EQ(parameter.control, c.control);
        EXPECT_EQ(parameter.property, c.property);
        EXPECT_EQ(parameter.value, c.value);
    }
    // In turn: no "=", no property, no name at all, an empty control, an empty property, and four
    // name parts where three are the limit.
    for (const char *bad : {"Edit1", "Edit1=x", "=x", ".Text=x", "Edit1.=x", "a.b.c.d=x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THAT([&] { parseDialogParameter(QString::fromUtf8(bad)); },
                    ThrowsMessage<UsageError>(HasSubstr("expected NAME.PROPERTY=VALUE")));
    }
    DialogParameterOptions options;
    // The first call stops at 1, on the value. At 2 the option is last with nothing after it, so
    // take throws and the list keeps its one parameter.
    const QStringList arguments {"--param", "Edit1.Text=x", "--param"};
    qsizetype i = 0;
    EXPECT_TRUE(options.take(arguments, i));
    EXPECT_EQ(i, 1);
    i = 2;
    EXPECT_THROW(options.take(arguments, i), UsageError);
    ASSERT_EQ(options.parameters().size(), 1u);
}

// A report with the dialog page Dialog1 holding Edit1, CheckBox1, DateEdit1 and a dataset
// control, and the page script copying Edit1's text into the caption.
class DialogParameterHostTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        RegisterDialogControls(*ksClassRegistry);
        ksCurrentReport = &FReport;
        ksDocumentMode = 1;
        FDialog = dynamic_cast<TksPageDialog *>(FReport.Pages().Add("TksPageDialog"));
        FEdit = &FDialog->AddNew<TksEditControl>();
        FEdit->SetName("Edit1");
        FCheck = &FDialog->AddNew<TksCheckBoxControl>();
        FCheck->SetName("CheckBox1");
        FDate = &FDialog->AddNew<TksDateEditControl>();
        FDate->SetName("DateEdit1");
        // A control with nothing to fill in: the tests expect it to be left out of the suggested
        // parameters and to need no answer.
        FDialog->AddNew<TVXDataSetControl>().SetName("Customers");
    }

    static DialogParameter Parameter(const char *text)
    {
        return parseDialogParameter(QString::fromUtf8(text));
    }

    vexlin::HeadlessUiServices FUi;
    // Declared after FUi, to which it refers, and therefore destroyed before it.
    vexlin::ScopedUiServices FUiScope {FUi};
    TksReport FReport;
    TksPageDialog *FDialog = nullptr;
    TksEditControl *FEdit = nullptr;
    TksCheckBoxControl *FCheck = nullptr;
    TksDateEditControl *FDate = nullptr;
};

TEST_F(DialogParameterHostTest, ValuesGoInAndThePageIsAnsweredWithoutBeingShown)
{
    // Three ways to name a control: alone, in another case, and with its page in front. The "1"
    // must be read as True for the check box.
    DialogParameterHost host({Parameter("Edit1.Text=Sales"), Parameter("checkbox1.checked=1"),
                              Parameter("Dialog1.DateEdit1.Date=2024-01-31")});
    EXPECT_EQ(ksDialogHost, &host);
    // Only looks at the names; the controls get their values from StartPreparation below.
    host.check(FReport);
    FDialog->StartPreparation();
    EXPECT_EQ(FEdit->Text(), "Sales");
    EXPECT_TRUE(FCheck->Checked());
    EXPECT_EQ(FDate->Date(), *vexlin::encodeDate(2024, 1, 31));
    // An answered page counts as accepted, so the report goes on.
    EXPECT_FALSE(FReport.FTerminated);
    EXPECT_TRUE(FUi.calls().empty()); // nothing was shown
}

TEST_F(DialogParameterHostTest, HostIsPutBackWhenItGoes)
{
    // The destructor must restore this saved value, whatever it was, rather than simply clear the
    // global.
    TksDialogHost *before = ksDialogHost;
    {
        DialogParameterHost host({});
        EXPECT_EQ(ksDialogHost, &host);
    }
    EXPECT_EQ(ksDialogHost, before);
}

TEST_F(DialogParameterHostTest, DialogNoParameterNamesIsAnErrorNamingThePageAndTheForm)
{
    // With no second argument the host treats a page that no parameter names as an error instead
    // of showing it.
    DialogParameterHost host({});
    // Renamed after the host was made; the message still has the new name, so it is read when the
    // page starts.
    FDialog->SetName("AskTitle");
    EXPECT_THAT([&] { FDialog->StartPreparation(); },
                ThrowsMessage<vexlin::Exception>(
                    testing::AllOf(HasSubstr("Dialog page \"AskTitle\" asks for report parameters"),
                                   HasSubstr("--param NAME.PROPERTY=VALUE"),
                                   HasSubstr("Edit1.Text, CheckBox1.Checked, DateEdit1.Date"))));
    EXPECT_TRUE(FUi.calls().empty());
}

// Where someone looks (preview), a page no parameter names is shown, and the answer given in
// its window decides; a page a parameter names is still answered without a window.
TEST_F(DialogParameterHostTest, PageNoParameterNamesIsShownWhereSomeoneLooks)
{
    // A second page, named through its control Title, next to the fixture's page, which no
    // parameter names.
    TksPageDialog &named = *dynamic_cast<TksPageDialog *>(FReport.Pages().Add("TksPageDialog"));
    named.SetName("Named");
    named.AddNew<TksEditControl>().SetName("Title");
    DialogParameterHost host({Parameter("Title.Text=Q4")}, DialogPagesNotNamed::Shown);
    int shown = 0;
    // Stands in for the user: it counts the windows and presses OK.
    FUi.onDialog = [&shown](QDialog &) {
        ++shown;
        return int(QDialog::Accepted);
    };
    // Started first, while the count is still 0, so the 1 after the next page can only come from
    // that page.
    named.StartPreparation();
    EXPECT_EQ(shown, 0);
    FDialog->StartPreparation();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(FReport.FTerminated);

    FUi.onDialog = [](QDialog &) { return int(QDialog::Rejected); };
    // The same page is started again and is shown again; an earlier OK is not remembered.
    FDialog->StartPreparation();
    EXPECT_TRUE(FReport.FTerminated); // Cancel in the window stops the report
}

// Only the new page is started. The fixture's own page has visual controls and would raise the
// error under this host.
TEST_F(DialogParameterHostTest, PageOfNonVisualControlsNeedsNoParameter)
{
    DialogParameterHost host({});
    TksPageDialog &other = *dynamic_cast<TksPageDialog *>(FReport.Pages().Add("TksPageDialog"));
    other.AddNew<TVXDataSetControl>().SetName("Orders");
    EXPECT_NO_THROW(other.StartPreparation());
    EXPECT_FALSE(FReport.FTerminated);
}

// Edit1 exists, but on Dialog1, so "Page1.Edit1" must fail: a page prefix narrows the search. EOF
// of the dataset control gets the same answer as a property that does not exist.
TEST_F(DialogParameterHostTest, ParametersMustNameAControlAndAWritableProperty)
{
    const struct
    {
        const char *parameter;
        const char *message;
    } cases[] = {
        {"Edit9.Text=x", "the template has no dialog control named Edit9"},
        {"Page1.Edit1.Text=x", "the template has no dialog control named Edit1"},
        {"Edit1.Colour=x", "has no property Colour"},
        {"Customers.EOF=1", "has no property EOF"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.parameter);
        // A new host for each case, so that one parameter's error cannot hide another's.
        DialogParameterHost host({Parameter(c.parameter)});
        EXPECT_THAT([&] { host.check(FReport); },
                    ThrowsMessage<vexlin::Exception>(HasSubstr(c.message)));
    }
}

// The names are right, so check passes and the error waits for StartPreparation, where the text is
// converted. Dates are taken in year-month-day order only, and an empty text is no date, though it
// is a valid value for Edit1.Text.
TEST_F(DialogParameterHostTest, ValuesAPropertyDoesNotTakeAreErrors)
{
    const struct
    {
        const char *parameter;
        const char *message;
    } cases[] = {
        {"CheckBox1.Checked=maybe", "CheckBox1.Checked=maybe: Unknown enumeration value"},
        {"DateEdit1.Date=31.01.2024", "\"31.01.2024\" is not a date (YYYY-MM-DD)"},
        {"DateEdit1.Date=", "is not a date"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.parameter);
        DialogParameterHost host({Parameter(c.parameter)});
        host.check(FReport);
        EXPECT_THAT([&] { FDialog->StartPreparation(); },
                    ThrowsMessage<vexlin::Exception>(HasSubstr(c.message)));
    }
}

} // namespace

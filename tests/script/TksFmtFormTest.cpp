#include "script/TksFmtForm.h"

#include "model/views/TksMemoView.h"
#include "platform/FormatSettings.h"
#include "script/TksDisplayFormat.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

// Starts from the C settings, so everything but the separator is the same on every machine. Each
// ScopedFormatSettings built from it must stay a named local: a temporary would end, and the
// pinning with it, before the form is built.
vexlin::FormatSettings commaSettings()
{
    vexlin::FormatSettings settings = vexlin::FormatSettings::c();
    settings.decimalSeparator = ',';
    return settings;
}

TEST(TksFmtFormTest, CaptionsComeFromTheTexts)
{
    vexlin::ScopedFormatSettings pinned(commaSettings());
    TksFmtForm form;
    EXPECT_EQ(form.windowTitle(), "Variable formatting");
    EXPECT_EQ(form.GroupBox2->title(), "Variable format");
    EXPECT_EQ(form.Label5->text(), "&Decimal digits");
    EXPECT_EQ(form.Label6->text(), "Fraction &symbol");
    EXPECT_EQ(form.Label1->text(), "&Format");
    EXPECT_EQ(form.SplEdit->text(), ",");
    EXPECT_EQ(form.SplEdit->maxLength(), 1);
}

struct ShowCase
{
    const char *name;
    std::int32_t format;
    int subFormatCount;
    bool panel1; // decimal digits and fraction symbol
    bool panel2; // custom string
};

// The code packs category, sub-format, decimal digits and fraction symbol. Sub-format 4 is the
// custom one: with it a number or time format shows Panel2, while number format 1 shows Panel1.
const ShowCase kShowCases[] = {
    {"Text", MakeFormatCode(fcText, 0, 2, ','), 1, false, false},
    {"NumberFixed", MakeFormatCode(fcNumber, 1, 3, '.'), 5, true, false},
    {"NumberCustom", MakeFormatCode(fcNumber, 4, 0, '.'), 5, false, true},
    {"Date", MakeFormatCode(fcDate, 2, 0, ','), 5, false, false},
    {"TimeCustom", MakeFormatCode(fcTime, 4, 0, ','), 5, false, true},
    {"Boolean", MakeFormatCode(fcBoolean, 3, 0, ','), 5, false, false},
};

class TksFmtFormShowTest : public TksRunStateFixtureWithParam<ShowCase>
{
};

TEST_P(TksFmtFormShowTest, ShowsTheFormatAndGivesItBack)
{
    vexlin::ScopedFormatSettings pinned(commaSettings());
    const ShowCase &c = GetParam();
    TksFmtForm form;
    form.SetDialogFormat(c.format);
    form.SetDialogFormatStr("custom");
    form.ksFmtFormShow();
    EXPECT_EQ(form.ComboBox1->count(), 5);
    EXPECT_EQ(form.ComboBox1->currentIndex(), FormatCategory(c.format));
    EXPECT_EQ(form.ComboBox2->count(), c.subFormatCount);
    EXPECT_EQ(form.ComboBox2->currentIndex(), FormatSubFormat(c.format));
    // isHidden rather than isVisible: the test does not show the window, and isVisible is false
    // for any child of a window that is not on screen.
    EXPECT_EQ(!form.Panel1->isHidden(), c.panel1);
    EXPECT_EQ(!form.Panel2->isHidden(), c.panel2);
    // Unchanged controls give back the code; the digits and symbol only for number formats.
    if (c.panel1 || FormatCategory(c.format) != fcNumber)
        EXPECT_EQ(FormatCategory(form.DialogFormat()), FormatCategory(c.format));
    EXPECT_EQ(FormatSubFormat(form.DialogFormat()), FormatSubFormat(c.format));
    if (c.panel1)
        EXPECT_EQ(form.DialogFormat(), c.format);
    EXPECT_EQ(form.DialogFormatStr(), "custom");
}

INSTANTIATE_TEST_SUITE_P(TksFmtForm, TksFmtFormShowTest, testing::ValuesIn(kShowCases),
                         [](const auto &info) { return info.param.name; });

TEST(TksFmtFormTest, ChoosingACategoryRefillsAndClearsTheString)
{
    vexlin::ScopedFormatSettings pinned(commaSettings());
    TksFmtForm form;
    form.SetDialogFormat(MakeFormatCode(fcDate, 4, 0, ','));
    form.SetDialogFormatStr("dd.mm.yyyy");
    form.ksFmtFormShow();
    ASSERT_FALSE(form.Panel2->isHidden());
    form.ComboBox1->setCurrentIndex(fcNumber);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to run the form's handler.
    emit form.ComboBox1->activated(fcNumber);
    EXPECT_EQ(form.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form.ComboBox2->itemText(1), "1234,50");
    EXPECT_TRUE(form.Panel2->isHidden());
    EXPECT_FALSE(form.Panel1->isHidden());
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    // With the custom string's panel hidden, the stored string comes back.
    EXPECT_EQ(form.DialogFormatStr(), "dd.mm.yyyy");
}

TEST(TksFmtFormTest, NumberControlsMakeTheCode)
{
    vexlin::ScopedFormatSettings pinned(commaSettings());
    TksFmtForm form;
    form.SetDialogFormat(MakeFormatCode(fcNumber, 1, 2, ','));
    form.ksFmtFormShow();
    form.ComboBox2->setCurrentIndex(3);
    emit form.ComboBox2->activated(3);
    form.Edit3->setText("4");
    form.SplEdit->setText(".");
    EXPECT_EQ(form.DialogFormat(), MakeFormatCode(fcNumber, 3, 4, '.'));
    // Not a number: no decimal digits; an empty symbol: the platform's separator.
    form.Edit3->setText("x");
    form.SplEdit->clear();
    EXPECT_EQ(form.DialogFormat(), MakeFormatCode(fcNumber, 3, 0, ','));
    // More digits than a byte holds do not spill into the sub-format.
    form.Edit3->setText("999");
    // 999 is held at 255, the largest value of a byte. Plain masking would give 231, and unmasked
    // bits would change the sub-format.
    EXPECT_EQ(FormatSubFormat(form.DialogFormat()), 3);
    EXPECT_EQ(FormatDecimals(form.DialogFormat()), 255);
}

TEST(TksFmtFormTest, CustomStringIsReadFromTheEditWhileShown)
{
    TksFmtForm form;
    form.SetDialogFormat(MakeFormatCode(fcNumber, 4, 0, '.'));
    form.SetDialogFormatStr("#,##0.00");
    form.ksFmtFormShow();
    // The edit wins over the stored string as long as Panel2 shows; once a category change hides
    // the panel, DialogFormatStr returns the stored one again.
    form.Edit1->setText("0.000");
    EXPECT_EQ(form.DialogFormatStr(), "0.000");
}

TEST(TksFmtFormTest, GivesTheFirstViewsFormatToEveryView)
{
    vexlin::ScopedFormatSettings pinned(commaSettings());
    TksMemoView first(nullptr);
    TksMemoView second(nullptr);
    first.Format = MakeFormatCode(fcDate, 4, 0, ',');
    first.FormatStr = "yyyy";
    second.Format = MakeFormatCode(fcText, 0, 2, ',');
    TksFmtForm form;
    form.LoadFrom(first);
    form.ksFmtFormShow();
    EXPECT_EQ(form.ComboBox1->currentIndex(), fcDate);
    EXPECT_EQ(form.Edit1->text(), "yyyy");
    form.Edit1->setText("dd.mm");
    // second held a text format and takes over the first view's date format with the edited
    // string; the null entry must be skipped.
    form.ApplyTo({&first, &second, nullptr});
    for (const TksMemoView *view : {&first, &second}) {
        // Digits and symbol of a date format come from the untouched number controls.
        EXPECT_EQ(view->Format, MakeFormatCode(fcDate, 4, 0, ','));
        EXPECT_EQ(view->FormatStr, "dd.mm");
    }
    // With no views the call returns false without waiting for a dialog, which nobody would close
    // here.
    EXPECT_FALSE(TksFmtForm::EditViewFormats({}));
}

} // namespace

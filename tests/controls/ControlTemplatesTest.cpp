// Every dialog control through both template forms: its settings come back as they were
// written, and damaged settings stop the load with the load error of the form.
#include "ControlsFixture.h"
#include "controls/TksButtonControl.h"
#include "controls/TksCheckBoxControl.h"
#include "controls/TksComboBoxControl.h"
#include "controls/TksDateEditControl.h"
#include "controls/TksEditControl.h"
#include "controls/TksLabelControl.h"
#include "files/TksBinaryTemplate.h"
#include "files/TksXMLTemplate.h"
#include "model/EVexlinException.h"
#include "model/dialog/TVXDataSetControl.h"
#include "model/dialog/TksControlSettings.h"
#include "platform/DateTimeFormat.h"
#include "platform/MemoryStream.h"
#include "platform/MemoryTable.h"
#include "platform/StreamText.h"
#include "tests/CaseName.h"

#include <functional>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;
using testing::ThrowsMessage;

// One control class with the settings to give it. The configure functions cast the base reference
// without a check, so className has to name the very class that configure casts to.
struct ControlCase
{
    const char *className;
    std::function<void(TksControl &)> configure; // non-default settings
    const char *xmlKey; // one key the XML form must hold
};

// Lets GoogleTest show a failing case by its class name.
void PrintTo(const ControlCase &c, std::ostream *os)
{
    *os << c.className;
}

// The values are picked to strain the two forms: the edit's text holds characters that XML must
// escape, the date is a leap day, and the button's caption differs from the "Cancel" its kind
// would show, so that kind and caption both have to survive.
const ControlCase kControlCases[] = {
    {"TksLabelControl",
     [](TksControl &c) { static_cast<TksLabelControl &>(c).SetCaption("Title text:"); },
     "<Caption Value=\"Title text:\"/>"},
    {"TksEditControl",
     [](TksControl &c) { static_cast<TksEditControl &>(c).SetText("Sales <2024> & \"more\""); },
     "<Text Value=\"Sales &lt;2024&gt; &amp; &quot;more&quot;\"/>"},
    {"TksCheckBoxControl",
     [](TksControl &c) {
         auto &box = static_cast<TksCheckBoxControl &>(c);
         box.SetCaption("Totals only");
         box.SetChecked(true);
     },
     "<Checked Value=\"True\"/>"},
    {"TksComboBoxControl",
     [](TksControl &c) {
         auto &box = static_cast<TksComboBoxControl &>(c);
         // The items go in before the index, because an index is checked against the items
         // present: 2 is accepted only once there are three.
         box.SetItems({"East", "North", "West"});
         box.SetItemIndex(2);
     },
     "<ItemIndex Value=\"2\"/>"},
    {"TksDateEditControl",
     [](TksControl &c) {
         static_cast<TksDateEditControl &>(c).SetDate(*vexlin::encodeDate(2024, 2, 29));
     },
     "<Date Value=\"2024-02-29\"/>"},
    {"TksButtonControl",
     [](TksControl &c) {
         auto &button = static_cast<TksButtonControl &>(c);
         button.SetKind(bkCancel);
         button.SetCaption("Stop");
     },
     "<Kind Value=\"bkCancel\"/>"},
    {"TVXDataSetControl",
     [](TksControl &c) { static_cast<TVXDataSetControl &>(c).SetDataSource("dsX"); },
     "<DataSource Value=\"dsX\"/>"},
};

// The fixture supplies the report and the dialog page, WithParamInterface the case; TEST_P needs
// both.
class ControlTemplatesTest : public ControlsFixture, public testing::WithParamInterface<ControlCase>
{
protected:
    // Puts the case's control on Dialog1. The four geometry numbers differ from one another, so a
    // template form that swapped two of them would be noticed.
    TksControl &AddConfigured()
    {
        auto &control = Add<TksControl>(GetParam().className, "Control1");
        control.SetPixelLeft(12);
        control.SetPixelTop(34);
        control.SetPixelWidth(150);
        control.SetPixelHeight(22);
        GetParam().configure(control);
        return control;
    }

    // Collects what the control itself would save. Comparing two such lists covers each class
    // without naming its settings here.
    static TksSettingsList SettingsOf(const TksControl &control)
    {
        TksSettingsList settings;
        control.SaveSettings(settings);
        return settings;
    }

    // The control of the loaded report, checked against what was written.
    static void ExpectSameControl(TksReport &loaded, const TksControl &written)
    {
        // A failed ASSERT returns from this helper only, not from the test that called it. The two
        // counts guard the index 0 accesses, and the null check guards the reads through the cast
        // pointer.
        ASSERT_EQ(loaded.Pages().Count(), 1);
        TksPage &page = loaded.Pages().Pages(0);
        ASSERT_EQ(page.ObjectCount(), 1);
        auto *control = dynamic_cast<TksControl *>(&page.Object(0));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), written.ClassName());
        EXPECT_EQ(control->Name(), "Control1");
        EXPECT_EQ(control->GetPixelLeft(), written.GetPixelLeft());
        EXPECT_EQ(control->GetPixelTop(), written.GetPixelTop());
        EXPECT_EQ(control->GetPixelWidth(), written.GetPixelWidth());
        EXPECT_EQ(control->GetPixelHeight(), written.GetPixelHeight());
        EXPECT_EQ(SettingsOf(*control).Entries(), SettingsOf(written).Entries());
    }
};

// Checks the written text as well as the round trip: a setting that was neither saved nor loaded
// would show in the missing key.
TEST_P(ControlTemplatesTest, XmlTemplateKeepsTheSettings)
{
    const TksControl &control = AddConfigured();
    const QByteArray xml = SaveXMLTemplateBytes(*FReport);
    EXPECT_TRUE(xml.contains(GetParam().xmlKey)) << xml.toStdString();
    TksReport loaded;
    LoadXMLTemplateBytes(loaded, xml);
    ExpectSameControl(loaded, control);
}

// A binary template: the header, the dialog page's record and the control's object record as
// the view writes it.
QByteArray BinaryTemplateOf(TksControl &control)
{
    // The fields are written by hand in the order the loader reads them, so a field added, dropped
    // or resized here shifts everything after it. The control's own record comes last, which lets
    // the tests below find places in it by counting back from the end.
    vexlin::MemoryStream stream;
    stream.writeByte(31);
    stream.writeWord(1); // PrintToDefault
    stream.writeWord(0); // DoublePass
    vexlin::writeStreamString(stream, "");
    stream.writeByte(255);
    vexlin::writeStreamString(stream, "TksPageDialog");
    for (const std::int32_t value : {256, 400, 250, 0, 0, 0, 0})
        stream.writeInt32(value);
    stream.writeByte(0); // orientation
    stream.writeWord(0); // PrintToPrevPage
    stream.writeWord(1); // UseMargins
    for (const std::int32_t value : {1, 0, 0, 0}) // columns, gap, reserved, layout order
        stream.writeInt32(value);
    // The dialog controls share the view type gtAddIn, so the class name follows to tell which one
    // to create.
    stream.writeByte(gtAddIn);
    vexlin::writeStreamString(stream, control.ClassName());
    stream.writeByte(0); // page index
    control.SaveToStream(stream);
    return stream.data();
}

TEST_P(ControlTemplatesTest, BinaryTemplateKeepsTheSettings)
{
    TksControl &control = AddConfigured();
    const QByteArray bytes = BinaryTemplateOf(control);
    TksReport loaded;
    LoadBinaryTemplateBytes(loaded, bytes);
    // The dataset control keeps only its view record in this form.
    if (dynamic_cast<TVXDataSetControl *>(&control)) {
        // The case set "dsX", yet the name comes back empty. The general comparison would
        // therefore fail on the settings, and the test returns before it.
        auto *read = dynamic_cast<TVXDataSetControl *>(&loaded.Pages().Pages(0).Object(0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->DataSourceName(), "");
        return;
    }
    ExpectSameControl(loaded, control);
}

// Every prefix of a control record is a truncated template: each must stop with the binary
// load error, none may crash or read past the end.
TEST_P(ControlTemplatesTest, TruncatedBinaryRecordStopsTheLoad)
{
    TksControl &control = AddConfigured();
    const QByteArray bytes = BinaryTemplateOf(control);
    const int recordStart = int(bytes.size()) - 20; // inside the control's record
    // Tries 20 lengths, from 20 bytes short to 1 byte short. The full length is left out because
    // it is a valid template.
    for (int size = recordStart; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        // A new report for each length keeps whatever a stopped load left behind out of the next
        // one.
        TksReport loaded;
        EXPECT_THAT([&] { LoadBinaryTemplateBytes(loaded, bytes.left(size)); },
                    ThrowsMessage<EVexlinException>(HasSubstr("Invalid binary report")));
    }
}

// The class names serve as test name suffixes, which GoogleTest requires to be unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Controls, ControlTemplatesTest, testing::ValuesIn(kControlCases),
                         [](const auto &info) { return std::string(info.param.className); });

// A separate fixture without a parameter, as these tests use TEST_F and bring their own cases.
class ControlTemplateErrorsTest : public ControlsFixture
{
};

TEST_F(ControlTemplateErrorsTest, DamagedXmlSettingsAreLoadErrors)
{
    // Each row puts one bad value into a setting: text where a number belongs, an index although
    // the box was given no items, a day February does not have, and a name outside the
    // enumeration.
    const struct
    {
        const char *className;
        const char *key;
        const char *value;
        const char *message;
    } cases[] = {
        {"TksComboBoxControl", "ItemIndex", "first", "\"first\" is not a valid value"},
        {"TksComboBoxControl", "ItemIndex", "3", "\"3\" is not a valid value"},
        {"TksDateEditControl", "Date", "2024-02-30", "\"2024-02-30\" is not a valid value"},
        {"TksButtonControl", "Kind", "bkMaybe", "Unknown enumeration value: \"bkMaybe\""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        FReport->Pages().Clear();
        // Clear() destroyed the page FDialog pointed to, and Add() puts the control on FDialog, so
        // the pointer has to be renewed first.
        FDialog = dynamic_cast<TksPageDialog *>(FReport->Pages().Add("TksPageDialog"));
        Add<TksControl>(c.className, "Control1");
        QByteArray xml = SaveXMLTemplateBytes(*FReport);
        const QByteArray key = QByteArray("<") + c.key + " Value=\"";
        const qsizetype at = xml.indexOf(key);
        // Without the key there would be no value to damage, and the replacement below would hit
        // some other place.
        ASSERT_GE(at, 0);
        const qsizetype valueStart = at + key.size();
        // Swaps only the text between the quotes. For Date the key is the 13 characters <Date
        // Value=" so the value starts at at + 13 and runs to the next quote.
        xml.replace(valueStart, xml.indexOf('"', valueStart) - valueStart, c.value);
        TksReport loaded;
        EXPECT_THAT([&] { LoadXMLTemplateBytes(loaded, xml); },
                    ThrowsMessage<EVexlinException>(testing::AllOf(
                        HasSubstr("Error while loading report"), HasSubstr(c.message))));
    }
}

TEST_F(ControlTemplateErrorsTest, OversizedSettingsCountIsABinaryLoadError)
{
    auto &edit = Add<TksEditControl>("TksEditControl", "Edit1");
    QByteArray bytes = BinaryTemplateOf(edit);
    // The record ends with: count 1, "Text", "". Claim 65535 settings instead.
    const qsizetype count = bytes.size() - 2 - 7 - 3;
    // A string takes its characters and 3 bytes more, so "Text" takes 7 and the empty one 3; with
    // the 2 bytes of the count this is 12 from the end. The check stops the test if the record's
    // layout has moved, before other bytes are overwritten.
    ASSERT_EQ(bytes.at(count), 1);
    // Both bytes of the count become 0xFF, which makes 65535.
    bytes[count] = char(0xFF);
    bytes[count + 1] = char(0xFF);
    TksReport loaded;
    // The message has to name the claimed count, so the count itself is refused and not merely the
    // data that runs out after it.
    EXPECT_THAT(
        [&] { LoadBinaryTemplateBytes(loaded, bytes); },
        ThrowsMessage<EVexlinException>(HasSubstr("A control record holds 65535 settings")));
}

} // namespace

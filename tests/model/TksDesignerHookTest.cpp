// What the model tells a registered designer, and the name check it makes while one is there.
#include "model/TksDesigner.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "platform/PublishedProperties.h"
#include "tests/CaseName.h"
#include "tests/model/ModelFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// Records every notification as "changing Name" or "changed Name".
class RecordingDesigner : public TksDesigner
{
public:
    std::unique_ptr<TksDesigner> CreateSameKind() const override
    {
        return std::make_unique<RecordingDesigner>();
    }

    bool ShowModalEditor() override { return false; }

    void ObjectChanging(TksObject &object) override { Log.push_back("changing " + object.Name()); }

    void ObjectChanged(TksObject &object) override { Log.push_back("changed " + object.Name()); }

    bool ChecksNames() const override { return CheckNames; }

    std::vector<std::string> Log;
    bool CheckNames = true;
};

class TksDesignerHookTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        FSavedDesigner = ksDesigner;
        ksDesigner = &FDesigner;
        FPage = Report().Pages().Add("TksPageReport");
        FMemo = &FPage->AddNew<TksMemoView>();
        FMemo->SetName("Memo1");
        FDesigner.Log.clear();
    }

    void TearDown() override
    {
        ksDesigner = FSavedDesigner;
        ModelFixture::TearDown();
    }

    RecordingDesigner FDesigner;
    TksPage *FPage = nullptr;
    TksMemoView *FMemo = nullptr;

private:
    TksDesigner *FSavedDesigner = nullptr;
};

struct NotificationCase
{
    const char *name;
    std::function<void(TksMemoView &)> change;
    std::vector<std::string> log;
};

const NotificationCase kNotificationCases[] = {
    {"Rename", [](TksMemoView &m) { m.SetName("Total"); }, {"changed Total"}},
    {"SameNameIsNoChange", [](TksMemoView &m) { m.SetName("Memo1"); }, {}},
    {"PixelSetter", [](TksMemoView &m) { m.SetPixelTop(40); }, {"changed Memo1"}},
    // The published geometry is announced before it changes, and reported after.
    {"PublishedLeft",
     [](TksMemoView &m) { vexlin::setFloatProperty(m, "Left", 12.0); },
     {"changing Memo1", "changed Memo1"}},
    {"PropertyByText",
     [](TksMemoView &m) { vexlin::setPropertyText(m, "Memo", "[Sales.Amount]"); },
     {"changed Memo1"}},
    {"EnumerationByOrdinal",
     [](TksMemoView &m) { vexlin::setOrdinalProperty(m, "Alignment", 2); },
     {"changed Memo1"}},
    {"StringList",
     [](TksMemoView &m) { vexlin::setStringListProperty(m, "Script", {"a := 1;"}); },
     {"changed Memo1"}},
    // A reader fills objects inside an update: no property of it is reported one by one.
    {"InsideAnUpdate",
     [](TksMemoView &m) {
         const TksUpdateScope update(m);
         vexlin::setPropertyText(m, "Memo", "x");
         vexlin::setPropertyText(m, "WordWrap", "False");
     },
     {}},
    // A field written directly is no notification: only setters and writes by name are.
    {"DirectFieldWrite", [](TksMemoView &m) { m.FPixelLeft = 99; }, {}},
};

class TksDesignerNotificationTest : public TksDesignerHookTest,
                                    public ::testing::WithParamInterface<NotificationCase>
{
};

TEST_P(TksDesignerNotificationTest, TellsTheDesignerOfTheChange)
{
    GetParam().change(*FMemo);
    EXPECT_EQ(FDesigner.Log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Changes, TksDesignerNotificationTest,
                         ::testing::ValuesIn(kNotificationCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksDesignerHookTest, PublishedGeometryInPrintModeIsNotAnnouncedBeforehand)
{
    // A script of a preparation moves a view: the pixel setter still reports it, but no
    // designer edit is announced.
    ksDocumentMode = 1;
    vexlin::setFloatProperty(*FMemo, "Top", 30.0);
    EXPECT_EQ(FDesigner.Log, (std::vector<std::string> {"changed Memo1"}));
}

struct NameCase
{
    const char *name;
    const char *newName;
    bool accepted;
};

const NameCase kNameCases[] = {
    {"NewName", "Memo3", true},
    {"TakenByAnotherMemo", "Memo2", false},
    // Names compare without regard to case.
    {"TakenInAnotherCase", "MEMO2", false},
    {"TakenByThePage", "page1", false},
    // A change of case of its own name clashes with nothing, nor does clearing the name while
    // an unnamed object exists (MakeUniqueName starts so).
    {"OwnNameInAnotherCase", "MEMO1", true},
    {"Cleared", "", true},
};

class TksDesignerNameTest : public TksDesignerHookTest,
                            public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(TksDesignerNameTest, RefusesANameTheReportHolds)
{
    FPage->AddNew<TksMemoView>().SetName("Memo2");
    FPage->AddNew<TksMemoView>(); // unnamed
    FUi.clear();
    FDesigner.Log.clear();
    FMemo->SetName(GetParam().newName);

    if (GetParam().accepted) {
        EXPECT_EQ(FMemo->Name(), GetParam().newName);
        EXPECT_TRUE(FUi.calls().empty());
        return;
    }
    EXPECT_EQ(FMemo->Name(), "Memo1");
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].kind, vexlin::HeadlessUiServices::CallKind::MessageBox);
    EXPECT_EQ(FUi.calls()[0].text,
              std::string("An object named \"") + GetParam().newName + "\" already exists");
    EXPECT_TRUE(FDesigner.Log.empty()) << "a refused name is no change";
}

INSTANTIATE_TEST_SUITE_P(Names, TksDesignerNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksDesignerHookTest, NamesAreNotCheckedWhileTheDesignerSaysSoOrWithoutOne)
{
    auto &other = FPage->AddNew<TksMemoView>();
    FDesigner.CheckNames = false;
    other.SetName("Memo1");
    EXPECT_EQ(other.Name(), "Memo1");

    ksDesigner = nullptr;
    auto &third = FPage->AddNew<TksMemoView>();
    third.SetName("Memo1");
    EXPECT_EQ(third.Name(), "Memo1");
    EXPECT_TRUE(FUi.calls().empty());
}

TEST_F(TksDesignerHookTest, TheNameIsCheckedThroughThePublishedPropertyToo)
{
    FPage->AddNew<TksMemoView>().SetName("Memo2");
    vexlin::setStringProperty(*FMemo, "Name", "Memo2");
    EXPECT_EQ(FMemo->Name(), "Memo1");
    EXPECT_EQ(FUi.calls().size(), 1u);
}

} // namespace

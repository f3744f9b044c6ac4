// Every edit of the designer is one step of the undo stack that takes the template back exactly:
// after undo the saved bytes are those before the edit, after redo those after it.
#include "designer/TksClipboard.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "tests/CaseName.h"
#include "tests/designer/DesignerFixture.h"

#include <functional>
#include <string>

namespace {

using vexlin::test::PrintTo;

// Runs edits through the designer's editor and compares the template's saved bytes before the
// edit, after it, after undo and after redo. Most edits are rows of a table, each a function that
// one parameterized test calls with the fixture's editor. The separate tests cover what a table
// row cannot: moves merging into one step, edits that must add no step, refused values and names,
// and the place of an object brought back. They all share the fixture's document and its undo
// stack, and open the example first, so that the count starts at 0.
class TksDesignEditorUndoTest : public DesignerFixture
{
public:
    // Public because the functions in the table call it from outside the class. The check puts a
    // missing name into the test output; the name must still exist, since the result is
    // dereferenced either way.
    TksView &View(const char *name)
    {
        auto *view = dynamic_cast<TksView *>(FReport->Pages().FindObjectByName(name));
        EXPECT_NE(view, nullptr) << name;
        return *view;
    }

    // Goes through View and throws std::bad_cast when the named view is not a band.
    TksBandView &Band(const char *name) { return dynamic_cast<TksBandView &>(View(name)); }
};

struct UndoCase
{
    const char *name;
    // Receives the fixture as well as the editor, because views can be looked up only once the
    // example is open, long after the table itself is built.
    std::function<void(TksDesignEditor &, TksDesignEditorUndoTest &)> edit;
};

// The edits are made on examples/grouped.vxf (bands ReportTitle1, PageHeader1, GroupHeader1,
// MasterData1, GroupFooter1, ReportSummary1, PageFooter1 from top to bottom).
class TksDesignEditorUndoTableTest : public TksDesignEditorUndoTest,
                                     public ::testing::WithParamInterface<UndoCase>
{
};

// Each row has to alter the saved bytes of the freshly opened example; one that sets a value
// already there fails the test's check that something changed.
const UndoCase kUndoCases[] = {
    {"InsertBand", [](auto &e, auto &) { e.InsertBand(0, btDetailData); }},
    {"InsertMemo",
     [](auto &e, auto &) {
         // The box is left, top, width and height.
         e.InsertMemo(0, {40, 175, 100, 18}, "[Sales.Region]");
     }},
    {"InsertLine",
     [](auto &e, auto &) {
         // Kinds are picked by their position in InsertableViewKinds, so this row and the
         // sub-report row depend on the order of that list.
         e.InsertView(0, InsertableViewKinds()[2], {10, 300, 200, 0});
     }},
    // A sub-report comes with a page of its own: one step for both.
    {"InsertSubReport",
     [](auto &e, auto &) {
         e.InsertView(0, InsertableViewKinds()[3], {10, 240, 300, 20});
     }},
    {"DeleteMemo", [](auto &e, auto &t) { e.Delete({&t.View("MemoCustomer")}); }},
    // A band goes with the views that lie in it.
    {"DeleteBandWithItsViews", [](auto &e, auto &t) { e.Delete({&t.View("MasterData1")}); }},
    {"Move",
     [](auto &e, auto &t) {
         // The shift is horizontal, then vertical: 8 to the right and 1 up, for both views
         // together.
         e.MoveBy({&t.View("MemoAmount"), &t.View("MemoCustomer")}, 8, -1);
     }},
    {"MoveBandWithItsViews", [](auto &e, auto &t) { e.MoveBy({&t.View("GroupFooter1")}, 0, 12); }},
    {"Resize",
     [](auto &e, auto &t) {
         // The list of boxes runs parallel to the list of views, one box for each.
         e.SetBoxes({&t.View("MemoAmount")}, {{500, 171, 200, 24}}, "Resize");
     }},
    {"Property",
     [](auto &e, auto &t) { e.SetPropertyText({&t.View("MemoAmount")}, "Alignment", "taCenter"); }},
    {"PropertyOfTwo",
     [](auto &e, auto &t) {
         e.SetPropertyText({&t.View("MemoAmount"), &t.View("MemoCustomer")}, "FillColor",
                           "clYellow");
     }},
    {"Rename",
     [](auto &e, auto &t) { e.SetPropertyText({&t.View("MemoAmount")}, "Name", "Amount"); }},
    {"AlignRights",
     [](auto &e, auto &t) {
         e.Align({&t.View("MemoAmount"), &t.View("MemoCustomer")}, TksAlignment::Rights);
     }},
    {"SameSize",
     [](auto &e, auto &t) {
         e.MatchSize({&t.View("MemoTitle"), &t.View("MemoCustomer")}, TksSizeMatch::Both);
     }},
    {"Distribute",
     [](auto &e, auto &t) {
         e.Distribute(
             {&t.View("MemoCustomer"), &t.View("MemoRegion"), &t.View("MemoGroupTotalLabel")},
             TksAxis::Vertical);
     }},
    {"BringToFront", [](auto &e, auto &t) { e.BringToFront({&t.View("ReportTitle1")}); }},
    {"SendToBack", [](auto &e, auto &t) { e.SendToBack({&t.View("MemoPageNumber")}); }},
    {"Paste",
     [](auto &e, auto &t) {
         // Both names are taken in this template, so the pasted views get new ones. Redo must
         // arrive at the same names again, or the bytes after it would differ.
         e.Paste(0, ClipboardBytesOf({&t.View("MemoAmount"), &t.View("LineHeader")}), 0, 30);
     }},
    {"Duplicate", [](auto &e, auto &t) { e.Duplicate({&t.View("MemoRegion")}); }},
    // The group footer taken above the master data: both bands and their views move.
    {"BandReorder", [](auto &e, auto &t) { e.ReorderBand(t.Band("GroupFooter1"), 3); }},
    {"AddPage", [](auto &e, auto &) { e.AddPage("TksPageDialog"); }},
    {"DeletePage",
     [](auto &e, auto &) {
         e.AddPage("TksPageReport");
         e.DeletePage(0);
     }},
    {"MenuEntry",
     [](auto &e, auto &t) {
         TksView &memo = t.View("MemoCustomer");
         // The function writes the field directly, so it is Change, given the views concerned,
         // that makes the write undoable. The exclusive or flips the bit whatever its state, so
         // the row changes something in either case.
         e.Change({&memo}, "Word wrap", [&] { memo.Flags ^= 2; });
     }},
    {"ReportTitle",
     [](auto &e, auto &) {
         // The title belongs to the report and not to a view, so ChangeTemplate is used, which
         // takes no list of objects.
         e.ChangeTemplate("Report settings", [&] { e.Document().Report().SetTitle("Regions"); });
     }},
};

TEST_P(TksDesignEditorUndoTableTest, UndoGivesTheBytesBeforeAndRedoTheBytesAfter)
{
    OpenExample();
    const QByteArray before = FDocument.TemplateBytes();
    // Counted after opening, so that the difference taken later holds only the steps of the edit.
    const int steps = FDocument.UndoStack().count();

    GetParam().edit(FEditor, *this);
    const QByteArray after = FDocument.TemplateBytes();
    ASSERT_NE(after, before) << "the edit changed nothing";
    EXPECT_TRUE(FDocument.IsModified());

    // Each edit is one step; DeletePage adds a page first to have one to delete.
    const int added = FDocument.UndoStack().count() - steps;
    // The number of steps is measured and not fixed at 1, so that the same loops take back and
    // repeat both calls of the DeletePage row.
    ASSERT_GE(added, 1);
    for (int i = 0; i < added; ++i)
        FDocument.UndoStack().undo();
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    // The state just after opening is the clean one, so undoing all steps must end the modified
    // state as well as restore the bytes.
    EXPECT_FALSE(FDocument.IsModified());

    for (int i = 0; i < added; ++i)
        FDocument.UndoStack().redo();
    // Undo may have removed or remade objects, so redo must work on what is there now and still
    // reach the same bytes.
    EXPECT_EQ(FDocument.TemplateBytes(), after);
}

INSTANTIATE_TEST_SUITE_P(Edits, TksDesignEditorUndoTableTest, ::testing::ValuesIn(kUndoCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksDesignEditorUndoTest, ARunOfMovesIsOneStep)
{
    OpenExample();
    const QByteArray before = FDocument.TemplateBytes();
    TksView &memo = View("MemoAmount");
    for (int i = 0; i < 5; ++i)
        FEditor.MoveBy({&memo}, 1, 0, TksDesignEditor::kMergeKeys);
    // The memo starts at 500, and five moves of 1 add up to 505, although the stack holds a single
    // step.
    EXPECT_EQ(memo.FPixelLeft, 505);
    ASSERT_EQ(FDocument.UndoStack().count(), 1);

    // One undo takes back all five moves, not just the last.
    FDocument.UndoStack().undo();
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    // A move of other views, or without the gesture's id, is a step of its own.
    FEditor.MoveBy({&memo}, 1, 0, TksDesignEditor::kMergeKeys);
    FEditor.MoveBy({&memo, &View("MemoCustomer")}, 1, 0, TksDesignEditor::kMergeKeys);
    FEditor.MoveBy({&memo}, 1, 0);
    // The undone step is dropped when the first of these moves is pushed, so the count goes 1,
    // then 2 for the other set of views, then 3 for the move without an id.
    EXPECT_EQ(FDocument.UndoStack().count(), 3);
}

TEST_F(TksDesignEditorUndoTest, AnEditThatChangesNothingIsNoStep)
{
    OpenExample();
    // The example's memo is already right-justified, so this sets the value it has.
    FEditor.SetPropertyText({&View("MemoAmount")}, "Alignment", "taRightJustify");
    // A single view is aligned with itself, so its left edge stays where it is.
    FEditor.Align({&View("MemoAmount")}, TksAlignment::Lefts);
    EXPECT_EQ(FDocument.UndoStack().count(), 0);
    EXPECT_FALSE(FDocument.IsModified());
}

TEST_F(TksDesignEditorUndoTest, AWrongValueChangesNothing)
{
    OpenExample();
    const QByteArray before = FDocument.TemplateBytes();
    // A value that cannot be read is reported by an exception, and neither of the two views may
    // keep a part of the change.
    EXPECT_THROW(FEditor.SetPropertyText({&View("MemoCustomer"), &View("MemoAmount")}, "Alignment",
                                         "taSideways"),
                 std::exception);
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    EXPECT_EQ(FDocument.UndoStack().count(), 0);
}

TEST_F(TksDesignEditorUndoTest, ARenameToANameTakenIsRefusedAndNoStep)
{
    OpenExample();
    // Unlike a wrong value, a name already taken is not thrown to the caller: the user gets a
    // message, and the edit ends without a step.
    FEditor.SetPropertyText({&View("MemoAmount")}, "Name", "MemoCustomer");
    EXPECT_EQ(View("MemoAmount").Name(), "MemoAmount");
    EXPECT_EQ(FDocument.UndoStack().count(), 0);
    // The headless services record the dialog instead of showing it. Exactly one is expected, and
    // the size is asserted before the first entry is read.
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "An object named \"MemoCustomer\" already exists");
}

TEST_F(TksDesignEditorUndoTest, UndoingADeletionBringsTheObjectBackAtItsPlaceUnderItsName)
{
    OpenExample();
    TksPage &page = FReport->Pages().Pages(0);
    // Taken before the deletion, as the place in the page's list that undo has to restore; putting
    // the view back at the end would change the order of the objects.
    const int index = page.IndexOfObject(View("MemoRegion"));
    FEditor.Delete({&View("MemoRegion")});
    EXPECT_EQ(FReport->Pages().FindObjectByName("MemoRegion"), nullptr);
    FDocument.UndoStack().undo();
    // The view is looked up again by name, because undo makes the object anew and a reference from
    // before the deletion would no longer be valid.
    EXPECT_EQ(page.IndexOfObject(View("MemoRegion")), index);
    // Made again, the object is still found by the name checks as the one holding it.
    FEditor.InsertMemo(0, {0, 0, 10, 10}, "x");
    // An inserted memo goes to the end of the page's list, so the last object is the new one. It
    // gets Memo1, the first free name of that form.
    EXPECT_EQ(FReport->Pages().Pages(0).Object(page.ObjectCount() - 1).Name(), "Memo1");
}

} // namespace

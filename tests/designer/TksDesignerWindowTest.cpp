// The designer's widgets, driven as a user drives them (headless): dragging and snapping on the
// canvas, the inspector's flag bits, a field dropped from the data tree, the keyboard's commands.
#include "designer/TksDesignerWindow.h"

#include "designer/TksDataTree.h"
#include "designer/TksDesignCanvas.h"
#include "designer/TksPropertyInspector.h"
#include "designer/TksStructureTree.h"
#include "model/data/TksDBDataSet.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/CsvDataSet.h"
#include "tests/designer/DesignerFixture.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {

class TksDesignerWindowTest : public DesignerFixture
{
protected:
    TksDesignerWindowTest()
    {
        // The records a band of grouped.vxf reads, as a report dataset named Sales.
        auto *records = new vexlin::CsvDataSet(&FOwner);
        records->setName("SalesTable");
        records->setFileName(SourcePath("examples/sales.csv"));
        records->open();
        auto *sales = new TksDBDataSet(&FOwner);
        sales->setName("Sales");
        sales->SetDataSet(records);
        OpenExample();
        FWindow =
            std::make_unique<TksDesignerWindow>(*FReport, FHook, TksDesignerWindow::Options {});
        FWindow->Document().Open(SourcePath("examples/grouped.vxf"));
        FWindow->show();
        QCoreApplication::processEvents();
        Canvas().SetZoom(1.0);
        Canvas().SetGridStep(8);
    }

    TksDesignCanvas &Canvas() { return FWindow->Canvas(); }

    TksView &View(const char *name)
    {
        return dynamic_cast<TksView &>(*FReport->Pages().FindObjectByName(name));
    }

    // The widget point of a report point.
    QPoint At(int x, int y) { return Canvas().ToWidget({x, y}); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), Canvas().mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(&Canvas(), &event);
    }

    // Presses at from, moves in steps to to, releases there.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        for (int step = 1; step <= 4; ++step)
            Send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
    }

    std::unique_ptr<TksDesignerWindow> FWindow;
};

TEST_F(TksDesignerWindowTest, ADragMovesAViewByTheGridStepAndUndoesInOneStep)
{
    TksView &memo = View("MemoCustomer"); // at (40, 171), 300 x 20
    const QByteArray before = FWindow->Document().TemplateBytes();
    // Nine pixels to the left: the nearest grid line is one step (8) away; the other views'
    // edges and centres are 9 or more away, too far to catch it; the top, not dragged, stays
    // off the grid where it was.
    Drag(At(100, 180), At(91, 180));
    EXPECT_EQ(memo.FPixelLeft, 32);
    EXPECT_EQ(memo.FPixelTop, 171);
    EXPECT_EQ(FWindow->Selection().Primary(), &memo);
    ASSERT_EQ(FWindow->Document().UndoStack().count(), 1) << "the whole drag is one step";
    FWindow->Action("actionUndo")->trigger();
    EXPECT_EQ(FWindow->Document().TemplateBytes(), before);
}

TEST_F(TksDesignerWindowTest, ADraggedEdgeSnapsToAnotherViewsEdgeUnlessAltIsHeld)
{
    Canvas().SetSnapToGrid(false);
    TksView &memo = View("MemoCustomer"); // right edge at 340; MemoAmount's left is at 500
    // 157 to the right puts the right edge at 497: within reach of 500, it snaps there.
    Drag(At(100, 180), At(257, 180));
    EXPECT_EQ(memo.FPixelLeft + memo.FPixelWidth, 500);
    // With Alt the view goes exactly where it is dragged.
    Drag(At(250, 180), At(253, 180), Qt::AltModifier);
    EXPECT_EQ(memo.FPixelLeft, 203);
}

TEST_F(TksDesignerWindowTest, ARubberBandSelectsTheViewsItTouches)
{
    // From the empty margin left of the page header across its two memos.
    Drag(At(-20, 86), At(520, 92));
    const std::vector<TksObject *> chosen = FWindow->Selection().Objects();
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(FWindow->Selection().Contains(&View("MemoHeadCustomer")));
    EXPECT_TRUE(FWindow->Selection().Contains(&View("MemoHeadAmount")));
}

TEST_F(TksDesignerWindowTest, TheInspectorEditsAFlagBitByName)
{
    TksView &memo = View("MemoCustomer");
    FWindow->Selection().Select(&memo);
    TksPropertyInspector &inspector = FWindow->Inspector();
    QTreeWidgetItem *frames = inspector.RowItem("Frames");
    ASSERT_NE(frames, nullptr);
    QTreeWidgetItem *top = nullptr;
    for (int i = 0; i < frames->childCount(); ++i)
        if (frames->child(i)->text(0) == "ksbTop")
            top = frames->child(i);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->checkState(0), Qt::Unchecked);

    top->setCheckState(0, Qt::Checked);
    EXPECT_EQ(memo.Frames, ksbTop);
    EXPECT_EQ(FWindow->Document().UndoStack().count(), 1);
    FWindow->Document().UndoStack().undo();
    EXPECT_EQ(memo.Frames, 0);
}

TEST_F(TksDesignerWindowTest, TheInspectorRefusesANameTakenWithTheModelsMessage)
{
    TksView &memo = View("MemoAmount");
    FWindow->Selection().Select(&memo);
    FWindow->Inspector().CommitText("Name", "MemoCustomer");
    EXPECT_EQ(memo.Name(), "MemoAmount");
    ASSERT_FALSE(FUi.calls().empty());
    EXPECT_EQ(FUi.calls().back().text, "An object named \"MemoCustomer\" already exists");
    FWindow->Inspector().CommitText("Name", "Amount");
    EXPECT_EQ(memo.Name(), "Amount");
}

TEST_F(TksDesignerWindowTest, AFieldDroppedOnABandBecomesAMemoShowingIt)
{
    TksDataTree &data = FWindow->DataTree();
    ASSERT_EQ(data.topLevelItemCount(), 1);
    QTreeWidgetItem *region = data.topLevelItem(0)->child(0);
    ASSERT_EQ(region->text(0), "Region");
    std::unique_ptr<QMimeData> mime(
        static_cast<QAbstractItemView &>(data).model()->mimeData({data.indexFromItem(region)}));
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(ksFieldMimeType)) << mime->formats().join(",").toStdString();

    // Dropped in the master data band (170 to 192), right of the amount. The drag enters the
    // canvas first: the application delivers a drop only to the widget that took the drag.
    QDragEnterEvent enter(At(670, 172), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(At(670, 172)), Qt::CopyAction, mime.get(), Qt::LeftButton,
                    Qt::NoModifier);
    const int before = FReport->Pages().Pages(0).ObjectCount();
    QApplication::sendEvent(&Canvas(), &drop);
    EXPECT_EQ(FReport->Pages().Pages(0).ObjectCount(), before + 1);

    auto *memo = dynamic_cast<TksMemoView *>(FWindow->Selection().Primary());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->GetText(), "[SalesTable.Region]");
    EXPECT_EQ(memo->FPixelLeft, 672) << "on the grid";
    EXPECT_FALSE(Canvas().IsOutsideBands(*memo));
    EXPECT_EQ(FWindow->Tree().ItemOf(memo)->parent(), FWindow->Tree().ItemOf(&View("MasterData1")));
}

TEST_F(TksDesignerWindowTest, KeysSelectAllMoveByTheGridOrAPixelAndDelete)
{
    Canvas().setFocus();
    QTest::keyClick(&Canvas(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A goes to the window's action; every view but the bands is selected.
    FWindow->Action("actionSelectAll")->trigger();
    EXPECT_EQ(FWindow->Selection().Objects().size(), 12u);

    FWindow->Selection().Select(&View("MemoAmount"));
    QTest::keyClick(&Canvas(), Qt::Key_Right);
    QTest::keyClick(&Canvas(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(View("MemoAmount").FPixelLeft, 508);
    EXPECT_EQ(View("MemoAmount").FPixelTop, 172);
    QTest::keyClick(&Canvas(), Qt::Key_Tab);
    EXPECT_EQ(FWindow->Selection().Primary(), &View("GroupFooter1"));

    FWindow->Selection().Select(&View("MemoAmount"));
    FWindow->Action("actionDelete")->trigger();
    EXPECT_EQ(FReport->Pages().FindObjectByName("MemoAmount"), nullptr);
    FWindow->Action("actionUndo")->trigger();
    EXPECT_NE(FReport->Pages().FindObjectByName("MemoAmount"), nullptr);
}

TEST_F(TksDesignerWindowTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    FWindow->Editor().InsertBand(0, btDetailData);
    FUi.pushButton(vexlin::MessageButton::Cancel);
    EXPECT_FALSE(FWindow->close());
    ASSERT_FALSE(FUi.calls().empty());
    EXPECT_EQ(FUi.calls().back().text, "Save the changes to grouped.vxf?");
    FUi.pushButton(vexlin::MessageButton::No);
    EXPECT_TRUE(FWindow->close());
}

} // namespace

/*
 * Exercises the preview's outline panel over prepared pages built in code: which entries it shows,
 * where a click or key leads, and what happens to the tree when pages are lent, replaced or
 * deleted. Marks are written straight into the page streams before the form opens, and the tree is
 * then flattened to text lines for comparison. Jumps are judged on the painted surface, by looking
 * for the red box printed at the mark's place. The last test holds the panel against the outline
 * of a PDF written by the command line tool.
 */
#include "preview/TksOutlinePanel.h"

#include "model/views/TksOutlineView.h"
#include "output/TksPagesOutline.h"
#include "platform/Colors.h"
#include "tests/CaseName.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tests/preview/PreviewFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;

// An outline mark as the engine writes it when a band with an outline text prints.
struct TksMarkSpec
{
    std::string Title;
    // Zero is a top entry. A mark of level 1 nests under the last level 0 mark before it, even
    // when that one stands on an earlier page.
    int Level = 0;
    int Top = 0; // report pixels
};

class TksOutlinePanelTest : public PreviewFixture
{
protected:
    // A page holding a red box of 40 pixels at each mark's place, then the marks: what a band
    // with an outline leaves, its mark written before its first view.
    void AddMarkedPage(const std::vector<TksMarkSpec> &marks)
    {
        std::vector<TksMemoSpec> boxes;
        // The box gets the same top as its mark, so finding the box on the screen measures where
        // the mark's place landed.
        for (const TksMarkSpec &mark : marks)
            boxes.push_back({"Box", 40, mark.Top, 200, 40, {mark.Title}});
        AddPage(boxes);
        TksEMFPages &pages = FReport.EMFPages();
        const int index = pages.Count() - 1;
        // AddPage has already stored the page and dropped its live objects, so they are loaded
        // again before their colour can be changed.
        pages.LoadPageObjects(index);
        for (int i = 0; i < pages.Entries(index).Page->ObjectCount(); ++i)
            dynamic_cast<TksView &>(pages.Entries(index).Page->Object(i)).FillColor = vexlin::clRed;
        // The coloured views are stored before the marks are written, which leaves the marks at
        // the end of the stream. The damaged page test relies on this when it cuts bytes off the
        // end.
        pages.StorePageObjects(index);
        // Leaves the page as AddPage does, present only as a stream, so the preview has to read it
        // from there.
        pages.Entries(index).Page.reset();
        vexlin::MemoryStream &stream = pages.Entries(index).Stream.Writable();
        for (const TksMarkSpec &mark : marks)
            TksOutlineView::WriteMark(stream, mark.Title, mark.Level, mark.Top);
    }

    // Three pages: East's customers run onto page 2, North starts low on page 2.
    void AddRegions()
    {
        // "Alder Books" and "Birch Hardware" both belong to "East" although the second is on
        // another page. "North" then becomes the parent of "Dune Outfitters", the only mark of
        // page 3.
        AddMarkedPage({{"East", 0, 40}, {"Alder Books", 1, 120}});
        AddMarkedPage({{"Birch Hardware", 1, 100}, {"North", 0, 600}});
        AddMarkedPage({{"Dune Outfitters", 1, 50}});
    }

    // Every item as "title@page", children indented by two spaces, in the tree's order.
    static std::vector<std::string> Tree(const TksOutlinePanel &panel)
    {
        std::vector<std::string> lines;
        // A std::function rather than auto, because the lambda calls itself through the captured
        // variable.
        const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item,
                                                                     int depth) {
            // PageIndex counts from 0 and the text from 1. An item without an entry prints as
            // "@0", which no entry on a real page can give.
            const TksOutlineEntry *entry = panel.EntryOf(item);
            // A collapsed item with children gets " (closed)"; a leaf never does. Children are
            // listed in either state, so a closed branch does not shorten the result.
            lines.push_back(std::string(std::size_t(depth) * 2, ' ') + item->text(0).toStdString()
                            + "@" + std::to_string(entry ? entry->PageIndex + 1 : 0)
                            + (item->isExpanded() || item->childCount() == 0 ? "" : " (closed)"));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < panel.topLevelItemCount(); ++i)
            walk(panel.topLevelItem(i), 0);
        return lines;
    }

    static QTreeWidgetItem *ItemTitled(const TksOutlinePanel &panel, const char *title)
    {
        // A title found twice gives null just as a missing one does, so a test cannot act on the
        // wrong item by accident.
        const QList<QTreeWidgetItem *> found =
            panel.findItems(QString::fromUtf8(title), Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }

    static void Click(TksOutlinePanel &panel, QTreeWidgetItem *item)
    {
        // The failed assertion returns from this helper before the null item is used.
        ASSERT_NE(item, nullptr);
        // visualItemRect is in viewport coordinates, so an item scrolled out of sight would have
        // its centre outside the viewport and the click would miss it.
        panel.scrollToItem(item);
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {},
                          panel.visualItemRect(item).center());
    }

    // The first row of the page area, from its top, that shows the red of a box; -1 for none.
    static int FirstRedRow(TksPreviewForm &form)
    {
        const QImage shot = form.PaintBox()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                // The limits leave room for an edge row blended with the background, while white
                // paper and grey surroundings fail the green and blue checks.
                if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60)
                    return y;
            }
        }
        return -1;
    }
};

TEST_F(TksOutlinePanelTest, NestsThePagesMarksAsThePdfOutlineDoes)
{
    AddRegions();
    auto form = Open();
    EXPECT_TRUE(form->OutlinePanel->isVisible());
    EXPECT_TRUE(form->OutlineBtn->isVisible());
    EXPECT_TRUE(form->OutlineBtn->isChecked());
    // Every branch open, as the PDF's entries are.
    EXPECT_THAT(Tree(*form->OutlinePanel),
                ElementsAre("East@1", "  Alder Books@1", "  Birch Hardware@2", "North@2",
                            "  Dune Outfitters@3"));
}

TEST_F(TksOutlinePanelTest, PagesWithoutMarksShowNeitherThePanelNorItsButton)
{
    // These pages hold memos but no marks, so there is nothing to list.
    AddPages(3);
    auto form = Open();
    EXPECT_FALSE(form->OutlinePanel->isVisible());
    EXPECT_FALSE(form->OutlineBtn->isVisible());
    EXPECT_EQ(form->OutlinePanel->topLevelItemCount(), 0);
}

// One entry to click at one zoom, with the page, counted from 1, that must be current afterwards.
struct JumpCase
{
    const char *name;
    int zoom; // a zoom menu tag
    const char *title;
    int page;
};

const JumpCase kJumpCases[] = {
    {"FirstPage", 100, "Alder Books", 1},
    {"LaterPage", 100, "Birch Hardware", 2},
    // Low on its page: the place, not the page's top, comes to the top of the area.
    {"LowOnThePage", 100, "North", 2},
    {"Zoomed", 200, "Dune Outfitters", 3},
    {"Small", 50, "North", 2},
};

class TksOutlineJumpTest : public TksOutlinePanelTest, public testing::WithParamInterface<JumpCase>
{
};

TEST_P(TksOutlineJumpTest, AClickBringsTheEntrysPlaceToTheTopOfThePageArea)
{
    const JumpCase &jump = GetParam();
    AddRegions();
    // The window is kept low so that the pages have to scroll for an entry to reach the top of the
    // area.
    auto form = Open(QSize(900, 500));
    form->N3Click(jump.zoom);
    // Lets the layout and pending events catch up with the new zoom before the click depends on
    // positions.
    Settle(*form);
    Click(*form->OutlinePanel, ItemTitled(*form->OutlinePanel, jump.title));
    EXPECT_EQ(form->CurrentPage(), jump.page);
    EXPECT_EQ(form->LbPanel->text().toStdString(), "Page " + std::to_string(jump.page) + "/3");
    // The box printed at the mark's place shows 10 pixels below the area's top (the room kept
    // above a page scrolled to), give or take the rounding of its edge.
    const int row = FirstRedRow(*form);
    // The same range serves 50, 100 and 200 percent because the gap is in screen pixels and does
    // not scale. An earlier box cannot be found by mistake: at 100 percent "East" ends at 80,
    // while a jump to "Alder Books" at 120 puts the area's top at 110.
    EXPECT_GE(row, 9);
    EXPECT_LE(row, 11);
}

INSTANTIATE_TEST_SUITE_P(Entries, TksOutlineJumpTest, testing::ValuesIn(kJumpCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksOutlinePanelTest, TheTreeKeepsItsMovingKeysAndEnterChooses)
{
    AddRegions();
    auto form = Open(QSize(900, 500));
    TksOutlinePanel &panel = *form->OutlinePanel;
    panel.setFocus();
    panel.setCurrentItem(ItemTitled(panel, "East"));
    // Kept for comparison after the moves, to show that the page area stood still.
    const int scrolled = form->VScrollBar->value();
    // Down moves in the tree rather than scrolling the pages.
    QTest::keyClick(&panel, Qt::Key_Down);
    // "East" is open, so the first press goes to its child "Alder Books" and the second to "Birch
    // Hardware".
    QTest::keyClick(&panel, Qt::Key_Down);
    EXPECT_EQ(panel.currentItem()->text(0).toStdString(), "Birch Hardware");
    EXPECT_EQ(form->VScrollBar->value(), scrolled);
    // "Birch Hardware" is on page 2, yet page 1 stays current: moving the selection is not
    // choosing it.
    EXPECT_EQ(form->CurrentPage(), 1);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_THAT(FirstRedRow(*form), testing::AllOf(testing::Ge(9), testing::Le(11)));
    // The window's own keys still reach it from the panel: Ctrl+Home goes to the top.
    QTest::keyClick(&panel, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form->VScrollBar->value(), 0);
}

TEST_F(TksOutlinePanelTest, TheButtonHidesThePanelAndTheChoiceOutlivesALentStore)
{
    AddRegions();
    auto form = Open();
    form->OutlineBtn->click();
    EXPECT_FALSE(form->OutlinePanel->isVisible());
    EXPECT_FALSE(form->OutlineBtn->isChecked());
    EXPECT_TRUE(form->OutlineBtn->isVisible());
    // Printing or saving lends the pages to the report and takes them back.
    form->Disconnect();
    // The pages still have an outline, so reconnecting must not take that as a reason to show the
    // panel again.
    form->Connect(FReport);
    EXPECT_FALSE(form->OutlinePanel->isVisible());
    form->OutlineBtn->click();
    EXPECT_TRUE(form->OutlinePanel->isVisible());
    // All five marks of AddRegions are listed again once the panel is shown.
    EXPECT_EQ(Tree(*form->OutlinePanel).size(), 5u);
}

TEST_F(TksOutlinePanelTest, TheSameEntriesKeepTheTreeAsTheReaderLeftIt)
{
    AddRegions();
    auto form = Open();
    TksOutlinePanel &panel = *form->OutlinePanel;
    // The closed branch and the current item are both states that a freshly filled tree would not
    // have, since a new one opens every branch.
    panel.collapseItem(ItemTitled(panel, "East"));
    panel.setCurrentItem(ItemTitled(panel, "North"));
    form->Disconnect();
    form->Connect(FReport);
    EXPECT_THAT(Tree(panel),
                ElementsAre("East@1 (closed)", "  Alder Books@1", "  Birch Hardware@2", "North@2",
                            "  Dune Outfitters@3"));
    EXPECT_EQ(panel.currentItem()->text(0).toStdString(), "North");
}

TEST_F(TksOutlinePanelTest, AnotherFileGivesItsOwnOutline)
{
    AddMarkedPage({{"Only", 0, 30}});
    FReport.EMFPages().SaveToFile(FDir.filePath("other.ksp").toStdString());
    // The saved pages are cleared so that the window first opens on a different outline and the
    // loaded one has something to replace.
    FReport.EMFPages().Clear();
    AddRegions();
    auto form = Open();
    ASSERT_TRUE(form->LoadPreparedFile(FDir.filePath("other.ksp").toStdString()));
    EXPECT_THAT(Tree(*form->OutlinePanel), ElementsAre("Only@1"));
    // A file without an outline takes the panel away.
    FReport.EMFPages().Clear();
    // The window holds its own pages by now, so the report's list can be refilled to make the next
    // file without touching what is shown.
    AddPages(2);
    FReport.EMFPages().SaveToFile(FDir.filePath("plain.ksp").toStdString());
    FReport.EMFPages().Clear();
    ASSERT_TRUE(form->LoadPreparedFile(FDir.filePath("plain.ksp").toStdString()));
    EXPECT_FALSE(form->OutlinePanel->isVisible());
    EXPECT_FALSE(form->OutlineBtn->isVisible());
}

TEST_F(TksOutlinePanelTest, ADeletedPageTakesItsEntriesAndMovesTheRestUp)
{
    AddRegions();
    auto form = Open();
    // DelPageBtnClick acts on the current page, so that page is set explicitly.
    form->MakePageCurrent(1);
    // Deleting asks for confirmation, and the answer has to be queued before the question comes.
    FServices.pushButton(vexlin::MessageButton::Yes);
    form->DelPageBtnClick();
    ASSERT_EQ(form->PreparedPages()->Count(), 2);
    // With "East" gone, "Birch Hardware" has no level 0 mark before it and moves to the top level.
    // "Dune Outfitters" goes from page 3 to page 2.
    EXPECT_THAT(Tree(*form->OutlinePanel),
                ElementsAre("Birch Hardware@1", "North@1", "  Dune Outfitters@2"));
}

TEST_F(TksOutlinePanelTest, ADamagedPageGivesTheMarksBeforeItsFault)
{
    AddMarkedPage({{"Kept", 0, 30}, {"Lost", 0, 60}});
    AddMarkedPage({{"Next page", 0, 30}});
    // Cut the first page's stream inside its last mark.
    TksPageBytes &stream = FReport.EMFPages().Entries(0).Stream;
    QByteArray bytes = stream.Bytes();
    // Six bytes are enough to leave "Lost" incomplete while "Kept" before it stays whole.
    bytes.chop(6);
    stream.Assign(std::move(bytes));
    const std::vector<TksOutlineEntry> entries = CollectOutline(FReport.EMFPages());
    // The fault ends the reading of its own page only: page 2 still gives its entry, with the page
    // index 1.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (TksOutlineEntry {0, "Kept", 0, 30}));
    EXPECT_EQ(entries[1], (TksOutlineEntry {0, "Next page", 1, 30}));
}

// Each PDF outline entry as "title@page", children indented by two spaces.
void FlattenPdfOutline(const QJsonArray &entries, int depth, std::vector<std::string> &out)
{
    // An entry without "kids" yields an empty array, which ends the recursion.
    for (const QJsonValue &entry : entries) {
        // The page number already counts from 1 here, so the lines match those of Tree without an
        // adjustment.
        out.push_back(std::string(std::size_t(depth) * 2, ' ')
                      + entry["title"].toString().toStdString() + "@"
                      + std::to_string(entry["destpageposfrom1"].toInt()));
        FlattenPdfOutline(entry["kids"].toArray(), depth + 1, out);
    }
}

TEST_F(TksOutlinePanelTest, TheGroupedExampleShowsTheOutlineItsPdfHas)
{
    // Without the built tool or qpdf the comparison cannot be made, so the test is skipped rather
    // than failed.
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString ksp = FDir.filePath(QStringLiteral("outline.ksp"));
    const QString pdf = FDir.filePath(QStringLiteral("outline.pdf"));
    // One run writes both files, so the prepared pages and the PDF come from the same data and
    // report.
    const ToolRun run =
        RunTool({QStringLiteral("render"), SourcePath("examples/outline.vxf"), QStringLiteral("-d"),
                 QStringLiteral("Sales=") + SourcePath("examples/sales.csv"), QStringLiteral("-o"),
                 ksp, QStringLiteral("-o"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    // The wait also gives false when qpdf cannot be started, not just after 30 seconds.
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    std::vector<std::string> fromPdf;
    FlattenPdfOutline(QJsonDocument::fromJson(qpdf.readAllStandardOutput())["outlines"].toArray(),
                      0, fromPdf);
    // This page only gives the window something to open with; the loaded file replaces it.
    AddPages(1);
    auto form = Open();
    ASSERT_TRUE(form->LoadPreparedFile(ksp.toStdString()));
    const std::vector<std::string> shown = Tree(*form->OutlinePanel);
    // Two empty outlines would compare equal, so a minimum size is required first.
    EXPECT_GT(shown.size(), 10u);
    // The PDF lines carry no " (closed)", so equality also requires every branch in the panel to
    // be open.
    EXPECT_EQ(shown, fromPdf);
}

} // namespace

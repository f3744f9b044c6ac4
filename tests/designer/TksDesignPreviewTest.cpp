// F9: the template prepared in a copy (the document's objects untouched), and an error shown with
// the object it belongs to; the preview's page editing through the registered designer.
#include "designer/TksDesignPreview.h"

#include "designer/TksDesignerWindow.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "platform/PublishedProperties.h"
#include "tests/designer/DesignerFixture.h"

#include <QAction>

namespace {

class TksDesignPreviewTest : public DesignerFixture
{
protected:
    TksView &View(const char *name)
    {
        return dynamic_cast<TksView &>(*FReport->Pages().FindObjectByName(name));
    }
};

TEST_F(TksDesignPreviewTest, PreparesACopyAndLeavesTheDocumentAsItWas)
{
    OpenExample("examples/macreport.vxf");
    const QByteArray before = FDocument.TemplateBytes();
    std::vector<TksObject *> changed;
    QObject::connect(&FDocument, &TksDesignDocument::ObjectChanged,
                     [&](TksObject *object) { changed.push_back(object); });

    const TksPreviewOutcome outcome = PreviewTemplate(FDocument);
    EXPECT_TRUE(outcome.Error.empty()) << outcome.Error;
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    EXPECT_TRUE(changed.empty()) << "the preparation's changes are the copy's";
    EXPECT_EQ(ksCurrentReport, FReport);
    EXPECT_EQ(ksDocumentMode, 0) << "the canvas draws in design mode again";
    // (The progress window's modal run is no message.)
    for (const auto &call : FUi.calls())
        if (call.kind == vexlin::HeadlessUiServices::CallKind::MessageBox)
            ADD_FAILURE() << "a message: " << call.text;
}

TEST_F(TksDesignPreviewTest, AnErrorNamesTheObjectItBelongsTo)
{
    OpenExample();
    // The title prints whatever data there is.
    vexlin::setPropertyText(View("MemoTitle"), "Memo", "[NOSUCHNAME]");
    const TksPreviewOutcome outcome = PreviewTemplate(FDocument);
    EXPECT_FALSE(outcome.Shown);
    EXPECT_NE(outcome.Error.find("NOSUCHNAME"), std::string::npos) << outcome.Error;
    EXPECT_EQ(outcome.Object, &View("MemoTitle")) << outcome.Error;
}

TEST_F(TksDesignPreviewTest, TheObjectNamedIsTheFirstViewBeforeAnyPage)
{
    OpenExample();
    EXPECT_EQ(ObjectNamedIn("Page: Page1\rMemo: MemoRegion\rBand: GroupHeader1", FDocument),
              &View("MemoRegion"));
    EXPECT_EQ(ObjectNamedIn("Page: Page1 failed", FDocument), &FDocument.Page(0));
    EXPECT_EQ(ObjectNamedIn("Division by zero", FDocument), nullptr);
}

TEST_F(TksDesignPreviewTest, ThePreviewsPageEditingShowsADesignerWindowAndTellsOfAChange)
{
    OpenExample();
    // A designer of the same kind, as the preview makes it, over the report's first page.
    std::unique_ptr<TksDesigner> editor = FHook.CreateSameKind();
    auto &pageEditor = static_cast<TksDesignerHook &>(*editor);
    pageEditor.Report = FReport;
    std::string shown;
    pageEditor.RunModalWindow = [&](QWidget &window) {
        auto &designer = static_cast<TksDesignerWindow &>(window);
        shown = designer.Document().Page(0).Name();
        EXPECT_FALSE(designer.Action("actionOpen")->isEnabled()) << "a prepared page has no file";
        designer.Editor().MoveBy({&View("MemoAmount")}, 4, 0);
    };
    EXPECT_TRUE(pageEditor.ShowModalEditor());
    EXPECT_EQ(shown, "Page1");
    pageEditor.RunModalWindow = [](QWidget &) {};
    EXPECT_FALSE(pageEditor.ShowModalEditor()) << "nothing changed";
}

} // namespace

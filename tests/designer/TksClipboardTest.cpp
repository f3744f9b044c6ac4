// Report objects on the clipboard: the round trip, and clipboard text that is not what it claims.
#include "designer/TksClipboard.h"

#include "designer/TksObjectSnapshot.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "tests/CaseName.h"
#include "tests/designer/DesignerFixture.h"

#include <QMimeData>

#include <string>

namespace {

using vexlin::test::PrintTo;

// Sends views of the opened example through clipboard bytes and a paste, and checks what arrives.
// The bytes come either from a QMimeData, by way of PutOnClipboard and ClipboardBytesFrom, or
// directly from ClipboardBytesOf, and then go to ReadClipboardObjects or to an editor's Paste. A
// table of malformed documents is handed straight to Paste, which must throw and leave both the
// template and the undo stack alone. The example has to be opened before View is used, because
// View searches the fixture's report.
class TksClipboardTest : public DesignerFixture
{
protected:
    // The name must be one the opened template holds, since the lookup result is dereferenced
    // before the cast. An object that is no view makes the reference cast throw std::bad_cast.
    TksView &View(const char *name)
    {
        return dynamic_cast<TksView &>(*FReport->Pages().FindObjectByName(name));
    }
};

TEST_F(TksClipboardTest, CopiedViewsComeBackAsTheyWere)
{
    OpenExample();
    const std::vector<TksView *> copied = {&View("MemoGroupTotal"), &View("LineHeader")};
    QMimeData data;
    PutOnClipboard(data, copied);
    const std::vector<QByteArray> objects = ReadClipboardObjects(ClipboardBytesFrom(data));
    ASSERT_EQ(objects.size(), 2u);

    // Pasted into another template, each is the same object (name and all).
    TksDesignDocument other(*new TksReport(&FOwner));
    // This editor works on a second report, so the copied names are still free there and Paste has
    // no reason to change them.
    TksDesignEditor editor(other);
    other.NewTemplate();
    // Offsets of 0, 0 leave the views where they were, so their snapshots can equal those of the
    // originals.
    const std::vector<TksView *> pasted = editor.Paste(0, ClipboardBytesFrom(data), 0, 0);
    // A wrong count has to stop the test here, because the loop indexes pasted with the positions
    // of copied.
    ASSERT_EQ(pasted.size(), 2u);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        SCOPED_TRACE(copied[i]->Name());
        EXPECT_EQ(pasted[i]->Name(), copied[i]->Name());
        EXPECT_EQ(SnapshotOf(*pasted[i]), SnapshotOf(*copied[i]));
    }
}

TEST_F(TksClipboardTest, PastedNamesThatTheTemplateHoldsAreMadeUnique)
{
    OpenExample();
    // The same view is given twice, so the second paste must avoid the name just given to the
    // first as well as MemoAmount: the results are Memo1 and Memo2.
    const QByteArray bytes = ClipboardBytesOf({&View("MemoAmount"), &View("MemoAmount")});
    const std::vector<TksView *> pasted = FEditor.Paste(0, bytes, 0, 20);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->Name(), "Memo1");
    EXPECT_EQ(pasted[1]->Name(), "Memo2");
    // The copies have other names, so this lookup still finds the original. The last argument of
    // Paste is the shift downwards, here 20.
    EXPECT_EQ(pasted[0]->FPixelTop, View("MemoAmount").FPixelTop + 20);
    EXPECT_TRUE(FUi.calls().empty()) << "no name clash is shown";
}

TEST_F(TksClipboardTest, TextFromAnEditorPastesWhenItHoldsReportObjects)
{
    OpenExample();
    QMimeData data;
    data.setText(QString::fromUtf8(ClipboardBytesOf({&View("MemoAmount")})));
    EXPECT_EQ(ReadClipboardObjects(ClipboardBytesFrom(data)).size(), 1u);
    // Text without report objects gives empty bytes instead of an exception. The errors in the
    // table below arise only when bytes are handed to Paste directly.
    data.setText("just some words");
    EXPECT_TRUE(ClipboardBytesFrom(data).isEmpty());
}

struct BadClipboard
{
    const char *name;
    const char *bytes;
    // Only a part of the expected message, as it is matched with HasSubstr.
    const char *message;
};

const BadClipboard kBadClipboards[] = {
    {"NotXML", "memo", "cannot be read"},
    {"OtherXML", "<CONFIG><Vexlin><Version Value=\"31\"/></Vexlin></CONFIG>",
     "holds no report objects"},
    {"NoObjects",
     "<CONFIG><VexlinObjects><Version Value=\"31\"/><ObjectCount "
     "Value=\"0\"/></VexlinObjects></CONFIG>",
     "holds no report objects"},
    // A count beyond what the document holds must not be believed.
    {"CountBeyondTheDocument",
     "<CONFIG><VexlinObjects><Version Value=\"31\"/><ObjectCount Value=\"2000000000\"/>"
     "</VexlinObjects></CONFIG>",
     "ObjectCount 2000000000"},
    {"NegativeCount",
     "<CONFIG><VexlinObjects><Version Value=\"31\"/><ObjectCount "
     "Value=\"-3\"/></VexlinObjects></CONFIG>",
     "ObjectCount -3"},
    {"UnknownClass",
     "<CONFIG><VexlinObjects><Version Value=\"31\"/><ObjectCount Value=\"1\"/><Object1>"
     "<ClassName Value=\"TksRocket\"/><Typ Value=\"gtAddIn\"/></Object1></VexlinObjects></CONFIG>",
     "Class Object \"TksRocket\" not found"},
    {"BadValue",
     "<CONFIG><VexlinObjects><Version Value=\"31\"/><ObjectCount Value=\"1\"/><Object1>"
     "<ClassName Value=\"TksMemoView\"/><Typ Value=\"gtMemo\"/><FillColor Value=\"plaid\"/>"
     "</Object1></VexlinObjects></CONFIG>",
     "plaid"},
    {"ObjectTypeThatMakesNothing",
     "<CONFIG><VexlinObjects><Version Value=\"31\"/><ObjectCount Value=\"1\"/><Object1>"
     "<Typ Value=\"7\"/></Object1></VexlinObjects></CONFIG>",
     "Invalid object type (7)"},
};

class TksBadClipboardTest : public TksClipboardTest,
                            public ::testing::WithParamInterface<BadClipboard>
{
};

TEST_P(TksBadClipboardTest, IsRefusedWithAClearErrorAndPastesNothing)
{
    OpenExample();
    const QByteArray before = FDocument.TemplateBytes();
    EXPECT_THAT([&] { FEditor.Paste(0, GetParam().bytes, 0, 0); },
                testing::ThrowsMessage<vexlin::Exception>(testing::HasSubstr(GetParam().message)));
    // The exception alone is not enough: a row such as BadValue names a valid class before its
    // wrong value, and no half-read object may stay in the template.
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    EXPECT_EQ(FDocument.UndoStack().count(), 0);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clipboards, TksBadClipboardTest, ::testing::ValuesIn(kBadClipboards),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

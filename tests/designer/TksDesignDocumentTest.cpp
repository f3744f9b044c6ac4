// Documents: new, open and save (byte-stable), binary templates saved as XML, recovered work, and
// the model's notifications reaching the document's views.
#include "designer/TksDesignCommands.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "platform/PublishedProperties.h"
#include "tests/designer/DesignerFixture.h"
#include "tests/files/BinaryTemplateBuilder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Takes a document through new, open, save and recovery with real files in a temporary folder, and
// compares bytes, file name, save target and modified state after each. TemplateBytes gives the
// template as it stands in memory, while FileBytes reads what a save put on disk. Failed opens and
// saves are checked for what they leave behind as well as for the exception. The last test listens
// to ObjectChanged while properties are set on the model by name.
class TksDesignDocumentTest : public DesignerFixture
{
protected:
    // A file that cannot be opened is recorded as a failure but does not end the test; the caller
    // then compares an empty array.
    QByteArray FileBytes(const QString &name)
    {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QTemporaryDir FDir;
};

TEST_F(TksDesignDocumentTest, ANewTemplateIsOneEmptyReportPageAndUnmodified)
{
    OpenExample();
    // The example is opened first so that there is a title, a file name and a page full of objects
    // for NewTemplate to clear.
    FDocument.NewTemplate();
    ASSERT_EQ(FDocument.PageCount(), 1);
    EXPECT_EQ(FDocument.Page(0).ClassName(), "TksPageReport");
    EXPECT_EQ(FDocument.Page(0).ObjectCount(), 0);
    EXPECT_TRUE(FReport->Title().empty());
    EXPECT_TRUE(FDocument.FileName().isEmpty());
    EXPECT_FALSE(FDocument.HasSaveTarget());
    EXPECT_FALSE(FDocument.IsModified());
}

TEST_F(TksDesignDocumentTest, OpeningAndSavingWithoutAChangeGivesTheSameBytes)
{
    // A file the writer made (the example itself is typed by hand, with another printer name).
    OpenExample();
    const QString first = FDir.filePath("first.vxf");
    FDocument.Save(first);
    FDocument.Open(first);
    // Read after reopening, so this is the date stored in first.vxf and not one left over from the
    // hand-typed example.
    const double lastChange = FReport->FReportLastChange;
    const QString second = FDir.filePath("second.vxf");
    FDocument.Save(second);
    // Saved elsewhere, an unchanged template keeps its change date, whatever the clock says.
    EXPECT_EQ(FReport->FReportLastChange, lastChange);
    EXPECT_EQ(FileBytes(second), FileBytes(first));
    EXPECT_EQ(FDocument.FileName(), second);
}

TEST_F(TksDesignDocumentTest, SavingMakesTheDocumentCleanAndUndoModifiesItAgain)
{
    OpenExample();
    FEditor.InsertBand(0, btDetailData);
    EXPECT_TRUE(FDocument.IsModified());
    FDocument.Save(FDir.filePath("saved.vxf"));
    EXPECT_FALSE(FDocument.IsModified());
    // The clean state belongs to the place in the undo stack where the save was made. The save
    // came after step 1, so undoing to 0 counts as modified, and redoing to 1 is clean again
    // without another save.
    FDocument.UndoStack().undo();
    EXPECT_TRUE(FDocument.IsModified());
    FDocument.UndoStack().redo();
    EXPECT_FALSE(FDocument.IsModified());
}

TEST_F(TksDesignDocumentTest, ABinaryTemplateIsSavedAsXMLUnderAnotherName)
{
    const QString binary = FDir.filePath("old.ksf");
    {
        // The inner scope closes the file, which writes out its buffer, before the document opens
        // it.
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(BinaryTemplateBuilder(31).Header(false, true).Page().Bytes());
    }
    FDocument.Open(binary);
    EXPECT_EQ(FDocument.FileName(), binary);
    EXPECT_FALSE(FDocument.HasSaveTarget()) << "a binary template is never written over";

    const QString xml = FDir.filePath("new.vxf");
    FDocument.Save(xml);
    EXPECT_TRUE(FDocument.HasSaveTarget());
    EXPECT_TRUE(FileBytes(xml).startsWith("<?xml"));
    // The written XML is read back through a second document over the same report, so the page
    // count comes from the file and not from FDocument's state.
    TksDesignDocument reread(*FReport);
    reread.Open(xml);
    EXPECT_EQ(reread.PageCount(), 1);
}

TEST_F(TksDesignDocumentTest, AFailedOpenLeavesTheTemplateAsItWas)
{
    OpenExample();
    const QByteArray before = FDocument.TemplateBytes();
    const QString broken = FDir.filePath("broken.vxf");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text promises nine pages, holds none and stops with Pages, Vexlin and CONFIG still
        // open, so the load cannot complete.
        file.write("<CONFIG><Vexlin><Version Value=\"31\"/><Pages><PageCount Value=\"9\"/>");
    }
    EXPECT_THROW(FDocument.Open(broken), std::exception);
    // The example must survive entirely: neither its objects nor its file name may be replaced by
    // a load that fails.
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    EXPECT_EQ(FDocument.FileName(), SourcePath("examples/grouped.vxf"));
}

TEST_F(TksDesignDocumentTest, ASaveThatCannotBeWrittenSaysWhyAndKeepsTheFile)
{
    OpenExample();
    FEditor.InsertBand(0, btDetailData);
    // The folder is never created, so the file cannot be opened for writing.
    const QString target = FDir.filePath("missing-folder/report.vxf");
    EXPECT_THAT([&] { FDocument.Save(target); },
                testing::ThrowsMessage<vexlin::Exception>(testing::HasSubstr("Cannot write")));
    // The inserted band is still unsaved, so the document must stay modified and keep the name it
    // was opened under, not take the target's.
    EXPECT_TRUE(FDocument.IsModified());
    EXPECT_EQ(FDocument.FileName(), SourcePath("examples/grouped.vxf"));
}

TEST_F(TksDesignDocumentTest, RecoveredWorkIsModifiedAndKeepsItsFileName)
{
    OpenExample();
    FEditor.InsertBand(0, btDetailData);
    const QByteArray work = FDocument.TemplateBytes();
    FDocument.NewTemplate();
    // Nothing is edited after the load, yet the document must count as modified, because the
    // recovered band is not in the file of that name. That name is an XML template's, so it
    // remains a save target, unlike the binary one above.
    FDocument.LoadRecovered(work, SourcePath("examples/grouped.vxf"));
    EXPECT_EQ(FDocument.TemplateBytes(), work);
    EXPECT_TRUE(FDocument.IsModified());
    EXPECT_TRUE(FDocument.HasSaveTarget());
}

TEST_F(TksDesignDocumentTest, ChangesByNameReachTheDocumentsViewsOnce)
{
    OpenExample();
    std::vector<TksObject *> changed;
    QObject::connect(&FDocument, &TksDesignDocument::ObjectChanged,
                     [&](TksObject *object) { changed.push_back(object); });
    // Held by reference because the second change renames the object, after which a lookup of
    // MemoAmount would find nothing.
    TksObject &memo = *FReport->Pages().FindObjectByName("MemoAmount");
    vexlin::setPropertyText(memo, "Left", "480");
    vexlin::setPropertyText(memo, "Name", "Amount");
    // One entry for Left and one for Name: a notification delivered twice would make the list
    // longer than two.
    EXPECT_EQ(changed, (std::vector<TksObject *> {&memo, &memo}));

    // Objects of another report (a preview's copy) are none of the document's business.
    TksReport other;
    // The view belongs to a report that no document holds, so setting its Left must leave the
    // count at 2.
    auto &stranger = other.Pages().Add("TksPageReport")->AddNew<TksMemoView>();
    vexlin::setPropertyText(stranger, "Left", "1");
    EXPECT_EQ(changed.size(), 2u);
}

} // namespace

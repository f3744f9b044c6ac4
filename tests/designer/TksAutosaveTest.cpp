// The recovery copy: written while work is unsaved, gone after a clean end, offered after a crash.
#include "designer/TksAutosave.h"

#include "tests/designer/DesignerFixture.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace {

class TksAutosaveTest : public DesignerFixture
{
protected:
    QTemporaryDir FDir;
};

TEST_F(TksAutosaveTest, ACleanEndLeavesNothingToRecover)
{
    {
        TksAutosave autosave(FDir.path());
        ASSERT_TRUE(autosave.Write("<CONFIG/>", "report.vxf"));
        EXPECT_TRUE(autosave.HasCopy());
        // A running designer's copy is its own, not something to recover.
        EXPECT_TRUE(TksAutosave::FindRecoveries(FDir.path()).empty());
    }
    EXPECT_TRUE(TksAutosave::FindRecoveries(FDir.path()).empty());
}

TEST_F(TksAutosaveTest, ADiscardedCopyIsGone)
{
    TksAutosave autosave(FDir.path());
    autosave.Write("<CONFIG/>", QString());
    autosave.Discard();
    EXPECT_FALSE(autosave.HasCopy());
}

TEST_F(TksAutosaveTest, WorkOfADesignerThatCrashedIsRecoveredIntoTheDocument)
{
    OpenExample();
    FEditor.InsertBand(0, btDetailData);
    const QByteArray work = FDocument.TemplateBytes();
    const QString folder = FDir.path();
    const QString original = SourcePath("examples/grouped.vxf");

    // The copy is written by another process (a fork of this one, so it writes into the same
    // folder) that then dies without cleaning up.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            TksAutosave autosave(folder);
            autosave.Write(work, original);
            std::abort();
        },
        "");

    const std::vector<TksAutosave::Recovery> recoveries = TksAutosave::FindRecoveries(folder);
    ASSERT_EQ(recoveries.size(), 1u);
    EXPECT_EQ(recoveries[0].OriginalFileName, original);

    FDocument.NewTemplate();
    FDocument.LoadRecovered(TksAutosave::ReadRecovery(recoveries[0]), original);
    EXPECT_EQ(FDocument.TemplateBytes(), work);
    EXPECT_TRUE(FDocument.IsModified());

    TksAutosave::RemoveRecovery(recoveries[0]);
    EXPECT_TRUE(TksAutosave::FindRecoveries(folder).empty());
}

} // namespace

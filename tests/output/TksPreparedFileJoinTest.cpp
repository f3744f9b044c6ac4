/*
 * Saves parts of a report as files of their own, joins them and compares the result with the whole
 * report saved in one go. The parts are made by loading a full copy and deleting the pages outside
 * a range, so each has been through the normal load and save. A second test checks that a damaged
 * part stops the join and leaves no output.
 */
#include "output/TksPreparedFileJoin.h"

#include "model/EVexlinException.h"
#include "tests/output/PreparedReportFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TksPreparedFileJoinTest : public PreparedReportFixture
{
protected:
    // The pages from..to-1 of the fixture's five, saved as a file of their own.
    std::string SaveRange(int from, int to, const char *name)
    {
        TksEMFPages part(nullptr);
        part.LoadFromStream(*WholeStream());
        // Counting down keeps the indices still to be visited valid after a Delete. With from
        // equal to to every page goes, which makes the empty part.
        for (int i = part.Count() - 1; i >= 0; --i) {
            if (i < from || i >= to)
                part.Delete(i);
        }
        const std::string fileName = FDir.filePath(name).toStdString();
        part.SaveToFile(fileName);
        return fileName;
    }

    std::unique_ptr<vexlin::MemoryStream> WholeStream()
    {
        auto stream = std::make_unique<vexlin::MemoryStream>();
        FPages.SaveToStream(*stream);
        // Saving leaves the position at the end, and loading has to begin at the start.
        stream->seek(0);
        return stream;
    }

    QTemporaryDir FDir;
};

TEST_F(TksPreparedFileJoinTest, PartsJoinToTheFileOfTheWholeReport)
{
    AddNumberedPages(5);
    const std::string whole = FDir.filePath("whole.ksp").toStdString();
    FPages.SaveToFile(whole);
    const std::string joined = FDir.filePath("joined.ksp").toStdString();
    // The ranges 0-2, 2-2 and 2-5 cover the five pages once each; the empty part in the middle
    // must leave no trace in the joined bytes.
    TksJoinPreparedFiles(
        {SaveRange(0, 2, "a.ksp"), SaveRange(2, 2, "empty.ksp"), SaveRange(2, 5, "b.ksp")}, joined);
    EXPECT_EQ(ReadAll(QString::fromStdString(joined)), ReadAll(QString::fromStdString(whole)));
}

TEST_F(TksPreparedFileJoinTest, RefusesADamagedPartNamingIt)
{
    AddNumberedPages(2);
    const std::string good = SaveRange(0, 2, "good.ksp");
    const QString damagedName = FDir.filePath("damaged.ksp");
    QFile damaged(damagedName);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The first 40 bytes of a good file make a part that begins properly and then breaks off.
    damaged.write(ReadAll(QString::fromStdString(good)).left(40));
    damaged.close();
    const std::string joined = FDir.filePath("joined.ksp").toStdString();
    EXPECT_THAT(
        [&] {
            TksJoinPreparedFiles({good, damagedName.toStdString()}, joined);
        },
        testing::ThrowsMessage<EVexlinException>(HasSubstr("damaged.ksp")));
    // The good part comes first in the list, yet even its pages must not be left behind in an
    // output file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(joined)));
}

} // namespace

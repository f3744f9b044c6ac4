/*
 * Writes the manifest parts that shards leave behind and checks that joining them gives one
 * ordered list, or an exception whose message says what is wrong with the set. The fixture derives
 * each part's file name from the base name and the shard, the same base that joinManifestParts()
 * gets together with the shard count. The last test covers the finished manifest, which one call
 * writes as JSON and as CSV.
 */
#include "batch/ManifestParts.h"

#include "platform/Exception.h"
#include "tests/RunStateCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using namespace vexlin::batch;

class ManifestPartsTest : public TksRunStateFixture
{
protected:
    QString Base() const { return FDir.filePath("manifest.csv"); }

    // Shard index of count over documentCount documents, with digest.
    void WritePart(int index, int count, int documentCount, const QString &digest = "plan")
    {
        const ShardSpec shard {index, count};
        ManifestPart part {shard, digest, documentCount, shard.share(documentCount), {}};
        // The value carries the document's index in the whole batch, not in the part, so a joined
        // list can be checked for order. The numbers are 1 page, 2 records and 3 bytes.
        for (int i = part.documents.begin; i < part.documents.end; ++i)
            part.entries.push_back(ManifestDocument {
                QStringLiteral("v%1").arg(i), 1, 2, {ManifestFile {"f.pdf", 3, "ab"}}});
        writeManifestPart(manifestPartName(Base(), shard), part);
    }

    // A new folder for each test, so parts written by one test cannot complete or spoil another's
    // set.
    QTemporaryDir FDir;
};

TEST_F(ManifestPartsTest, JoinsThePartsInShardOrder)
{
    // The parts are written out of order, so the order of the joined list must come from the shard
    // index and not from the time of writing.
    for (const int index : {2, 0, 1})
        WritePart(index, 3, 7);
    const auto documents = joinManifestParts(Base(), 3);
    ASSERT_EQ(documents.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(documents[i].value, QStringLiteral("v%1").arg(i));
    EXPECT_EQ(documents[4].files.at(0).sha256, "ab");
}

TEST_F(ManifestPartsTest, RefusesAnIncompleteSetNamingTheMissingShards)
{
    // Shards 0 and 2 of 4 are there, which leaves 1 and 3 to be named.
    WritePart(0, 4, 8);
    WritePart(2, 4, 8);
    EXPECT_THAT([&] { joinManifestParts(Base(), 4); },
                testing::ThrowsMessage<vexlin::Exception>(
                    HasSubstr("incomplete: shards 1, 3 of 4 have not finished")));
}

TEST_F(ManifestPartsTest, RefusesPartsOfAnotherBatch)
{
    // Both parts agree on shard count and document count; the digest alone sets them apart.
    WritePart(0, 2, 8, "one plan");
    WritePart(1, 2, 8, "another plan");
    EXPECT_THAT([&] { joinManifestParts(Base(), 2); },
                testing::ThrowsMessage<vexlin::Exception>(HasSubstr("belongs to another batch")));
}

TEST_F(ManifestPartsTest, RefusesAMalformedPartNamingIt)
{
    const struct
    {
        const char *name;
        const char *content;
    } cases[] = {
        {"NotJson", "{\"shard\":"},
        {"NegativeCount", "{\"shard\":0,\"shards\":1,\"documentCount\":-5,\"first\":0,\"end\":0}"},
        // A share claiming more documents than the part lists.
        {"ShortList",
         "{\"shard\":0,\"shards\":1,\"documentCount\":3,\"first\":0,\"end\":3,"
         "\"documents\":[]}"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = manifestPartName(Base(), ShardSpec {0, 1});
        QFile file(name);
        // Every case writes the same file name, so Truncate clears what the case before it left.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing flushes the content to disk before the join reads the file.
        file.close();
        EXPECT_THAT(
            [&] { joinManifestParts(Base(), 1); },
            testing::ThrowsMessage<vexlin::Exception>(HasSubstr("not a manifest part of a batch")));
    }
}

TEST(ManifestTest, WritesBothFormsWithQuotedValues)
{
    QTemporaryDir dir;
    const QString manifest = dir.filePath("out/manifest.json");
    QDir().mkpath(dir.filePath("out"));
    writeManifest(
        manifest,
        {ManifestDocument {"Smith, \"J\"", 2, 5, {ManifestFile {"Smith.pdf", 10, "00ff"}}}});
    QFile csv(dir.filePath("out/manifest.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The comma forces quotes around the value and each inner quote is doubled, while the plain
    // file name stays unquoted. Lines end in CR LF.
    EXPECT_EQ(csv.readAll(),
              "value,file,pages,records,bytes,sha256\r\n"
              "\"Smith, \"\"J\"\"\",Smith.pdf,2,5,10,00ff\r\n");
    QFile json(manifest);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_THAT(json.readAll().toStdString(), HasSubstr("\"value\":\"Smith, \\\"J\\\"\""));
}

} // namespace

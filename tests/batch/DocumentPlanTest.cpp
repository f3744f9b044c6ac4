/*
 * Checks how a list of split values, one per record, becomes a plan of documents, and how a digest
 * tells plans apart. Values() builds the input as one QString per record, and planDocuments()
 * turns each run of equal neighbours into a document with its value, first record, record count
 * and file stem. planDigest() then works on the finished plan.
 */
#include "batch/DocumentPlan.h"

#include "platform/Exception.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using vexlin::batch::planDigest;
using vexlin::batch::planDocuments;

std::vector<QString> Values(std::initializer_list<const char *> texts)
{
    std::vector<QString> values;
    for (const char *text : texts)
        values.push_back(QString::fromUtf8(text));
    return values;
}

TEST(DocumentPlanTest, OneDocumentPerRunOfEqualValues)
{
    const auto documents =
        planDocuments(Values({"East", "East", "North", "South", "South", "South"}));
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0].value, "East");
    EXPECT_EQ(documents[0].firstRecord, 0);
    EXPECT_EQ(documents[0].recordCount, 2);
    EXPECT_EQ(documents[1].firstRecord, 2);
    EXPECT_EQ(documents[1].recordCount, 1);
    EXPECT_EQ(documents[2].firstRecord, 3);
    EXPECT_EQ(documents[2].recordCount, 3);
    EXPECT_EQ(documents[2].fileStem, "South");
}

TEST(DocumentPlanTest, NoRecordsNoDocuments)
{
    EXPECT_TRUE(planDocuments({}).empty());
}

// The message counts records from 1 while firstRecord counts from 0: the second run of East starts
// at index 3 and is reported as record 4.
TEST(DocumentPlanTest, RefusesAValueComingBackNamingItAndTheRecords)
{
    EXPECT_THAT(
        [] {
            planDocuments(Values({"East", "East", "North", "East"}));
        },
        testing::ThrowsMessage<vexlin::Exception>(
            testing::AllOf(HasSubstr("\"East\" comes back at record 4"),
                           HasSubstr("began at record 1"), HasSubstr("sort the query by it"))));
}

// Folding the case compares the stems as a file system that ignores case would, where acme.pdf and
// ACME.pdf are one file.
TEST(DocumentPlanTest, ValuesDifferingInCaseAreTwoDocumentsWithTwoFileNames)
{
    const auto documents = planDocuments(Values({"acme", "ACME"}));
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_NE(documents[0].fileStem.toCaseFolded(), documents[1].fileStem.toCaseFolded());
}

TEST(DocumentPlanTest, DigestTellsPlansApart)
{
    const auto plan = planDocuments(Values({"a", "a", "b"}));
    EXPECT_EQ(planDigest(plan), planDigest(planDocuments(Values({"a", "a", "b"}))));
    // The same two values with other run lengths, 1 and 2 in place of 2 and 1.
    EXPECT_NE(planDigest(plan), planDigest(planDocuments(Values({"a", "b", "b"}))));
    // The same run lengths with another value.
    EXPECT_NE(planDigest(plan), planDigest(planDocuments(Values({"a", "a", "c"}))));
}

} // namespace

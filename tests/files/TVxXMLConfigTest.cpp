/*
 * Tests a store of values kept as an XML document and addressed by slash-separated paths, where
 * the last segment is an attribute and the ones before it are nested elements under a CONFIG root.
 * Tests either set values and compare the saved bytes, or load a document and read values back.
 * Tables of cases cover integers, booleans and documents that must be refused. The last tests bind
 * a config to a file, where pending changes are written out before another document is loaded.
 * Each test builds its own configs, so their order does not matter.
 */
#include "files/TVxXMLConfig.h"

#include "model/EVexlinException.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

// Puts the XML declaration and its line break in front, exactly as the writer is expected to emit
// them, so tests that compare saved bytes spell out only the body. It also serves to build input.
QByteArray Document(const char *body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body;
}

// Left is the last element of the path and Value its attribute. The expected text also fixes the
// layout: two spaces for each level, and an element without children closed in its own tag.
TEST(TVxXMLConfigTest, KeyPathNamesNestedElementsAndFinalAttribute)
{
    TVxXMLConfig config;
    config.SetValue("Vexlin/Pages/Page1/Object3/Size/Left/Value", "12");
    EXPECT_EQ(config.SaveToBytes(),
              Document("<CONFIG>\n"
                       "  <Vexlin>\n"
                       "    <Pages>\n"
                       "      <Page1>\n"
                       "        <Object3>\n"
                       "          <Size>\n"
                       "            <Left Value=\"12\"/>\n"
                       "          </Size>\n"
                       "        </Object3>\n"
                       "      </Page1>\n"
                       "    </Pages>\n"
                       "  </Vexlin>\n"
                       "</CONFIG>\n"));
}

// The path returns to Size after Flags was written, and Height must join the existing Size rather
// than open a second one. Elements therefore stand in the order they were first made, and Ext
// becomes a second attribute of the same Type element.
TEST(TVxXMLConfigTest, SiblingKeysShareTheirElementsAndKeepWritingOrder)
{
    TVxXMLConfig config;
    config.SetValue("A/Size/Width/Value", "1");
    config.SetValue("A/Flags/Value", "2");
    config.SetValue("A/Size/Height/Value", "3");
    config.SetValue("A/Picture/Type/Value", "255");
    config.SetValue("A/Picture/Type/Ext", "png");
    EXPECT_EQ(config.SaveToBytes(),
              Document("<CONFIG>\n"
                       "  <A>\n"
                       "    <Size>\n"
                       "      <Width Value=\"1\"/>\n"
                       "      <Height Value=\"3\"/>\n"
                       "    </Size>\n"
                       "    <Flags Value=\"2\"/>\n"
                       "    <Picture>\n"
                       "      <Type Value=\"255\" Ext=\"png\"/>\n"
                       "    </Picture>\n"
                       "  </A>\n"
                       "</CONFIG>\n"));
}

TEST(TVxXMLConfigTest, LeadingSlashAndRelativePathsBothStartAtTheRoot)
{
    TVxXMLConfig config;
    config.SetValue("/X/Value", "abs");
    EXPECT_EQ(config.GetValue("X/Value", ""), "abs");
    config.SetValue("Y/Value", "rel");
    EXPECT_EQ(config.GetValue("/Y/Value", ""), "rel");
}

// "left" and "Left" are two names, so the first lookup gives its default although a value is
// stored under the other spelling.
TEST(TVxXMLConfigTest, ElementNamesCompareExactly)
{
    TVxXMLConfig config;
    config.SetValue("Margins/left/Value", "5");
    EXPECT_EQ(config.GetValue("Margins/Left/Value", "none"), "none");
    EXPECT_EQ(config.GetIntValue("Margins/left/Value", 0), 5);
}

TEST(TVxXMLConfigTest, FindsTheFirstChildOfAName)
{
    TVxXMLConfig config;
    config.LoadFromBytes(
        Document("<CONFIG><A><B Value=\"first\"/><B Value=\"second\"/></A></CONFIG>"));
    EXPECT_EQ(config.GetValue("A/B/Value", ""), "first");
    // A write goes to the same element a read finds, the first B, and leaves the second one alone.
    config.SetValue("A/B/Value", "changed");
    EXPECT_THAT(config.SaveToBytes().toStdString(), HasSubstr("<B Value=\"second\"/>"));
    EXPECT_EQ(config.GetValue("A/B/Value", ""), "changed");
}

// A page holds thousands of objects: past a few children they are found through an index, which
// must answer as the scan did (the first of a name) while the document grows, and lookups that
// follow one another must not answer from an earlier path.
TEST(TVxXMLConfigTest, ManyChildrenAndLookupsInTurnFindWhatAScanFinds)
{
    // Builds O1 to O100, each holding its own number, and then a second O7. An index that let a
    // later element replace an earlier one of the same name would answer "duplicate" for O7.
    std::string xml = "<CONFIG><P>";
    for (int i = 1; i <= 100; ++i)
        xml += "<O" + std::to_string(i) + "><S Value=\"" + std::to_string(i) + "\"/></O"
            + std::to_string(i) + ">";
    xml += "<O7><S Value=\"duplicate\"/></O7></P></CONFIG>";
    TVxXMLConfig config;
    config.LoadFromBytes(Document(xml.c_str()));
    EXPECT_EQ(config.GetValue("P/O99/S/Value", ""), "99");
    EXPECT_EQ(config.GetValue("P/O7/S/Value", ""), "7");
    // A miss below O7 comes between two hits, so a lookup that wrongly kept its last position
    // would show up in the next one.
    EXPECT_EQ(config.GetValue("P/O7/T/Value", "none"), "none");
    EXPECT_EQ(config.GetValue("P/O70/S/Value", ""), "70");
    // A child made after the index exists is found by it.
    config.SetValue("P/O101/S/Value", "new");
    EXPECT_EQ(config.GetValue("P/O101/S/Value", ""), "new");
    // The hundred numbered elements, the second O7 and the new O101 make 102.
    EXPECT_EQ(config.ChildElementCount("P"), 102);
    // A path that shares only a prefix of segment text with the last one ("P/O1" and "P/O10").
    EXPECT_EQ(config.GetValue("P/O1/S/Value", ""), "1");
    EXPECT_EQ(config.GetValue("P/O10/S/Value", ""), "10");
    // Doubled slashes leave empty segments, which are skipped.
    EXPECT_EQ(config.GetValue("P//O10//S/Value", ""), "10");
    // Clearing has to drop the index and any remembered lookup along with the document, or O10
    // would still be found.
    config.Clear();
    EXPECT_EQ(config.GetValue("P/O10/S/Value", "gone"), "gone");
}

// Storing a value equal to the one already there is not a change. That matters for a config bound
// to a file, because a modified document is written out before the next load.
TEST(TVxXMLConfigTest, WritingTheStoredValueLeavesTheDocumentUnmodified)
{
    TVxXMLConfig config;
    config.LoadFromBytes(Document("<CONFIG><A Value=\"1\"/></CONFIG>"));
    EXPECT_FALSE(config.Modified());
    config.SetIntValue("A/Value", 1);
    EXPECT_FALSE(config.Modified());
    config.SetIntValue("A/Value", 2);
    EXPECT_TRUE(config.Modified());
}

// expected is 99 wherever the stored text must not be taken as a number, since 99 is the default
// the test passes.
struct IntCase
{
    const char *name;
    const char *stored; // nullptr: attribute absent
    int expected;
};

// The whole text has to be a number: "12abc" gives the default and not 12, though blanks around
// the digits are allowed. 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits, so 99
// shows that it was refused and not cut down.
const IntCase kIntCases[] = {
    {"Decimal", "42", 42},
    {"Negative", "-17", -17},
    {"Absent", nullptr, 99},
    {"Empty", "", 99},
    {"NotANumber", "12abc", 99},
    {"Hexadecimal", "$1F", 99},
    // Beyond 32 bits a value is not a number of this kind.
    {"Overflow", "4294967296", 99},
    {"Blanks", " 7 ", 7},
    {"PlusSign", "+5", 5},
    {"SignAlone", "-", 99},
};

class IntValueTest : public TksRunStateFixtureWithParam<IntCase>
{
};

TEST_P(IntValueTest, ReadsDecimalTextOrTheDefault)
{
    TVxXMLConfig config;
    // A null leaves the attribute out altogether, whereas an empty string stores an empty one; the
    // table has a row for each.
    if (GetParam().stored)
        config.SetValue("K/Value", GetParam().stored);
    EXPECT_EQ(config.GetIntValue("K/Value", 99), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TVxXMLConfigTest, IntValueTest, testing::ValuesIn(kIntCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct BoolCase
{
    const char *name;
    const char *stored;
    bool defaultValue;
    bool expected;
};

// Rows with true or false in words pass the opposite as the default, so a reader that just
// returned the default would fail them. Digits are not booleans: "0" with a default of true stays
// true.
const BoolCase kBoolCases[] = {
    {"True", "True", false, true},          {"UpperFalse", "FALSE", true, false},
    {"MixedCase", "tRuE", false, true},     {"Number", "1", false, false},
    {"NumberDefaultTrue", "0", true, true}, {"Absent", nullptr, true, true},
};

class BoolValueTest : public TksRunStateFixtureWithParam<BoolCase>
{
};

TEST_P(BoolValueTest, ReadsTrueOrFalseInAnyCaseElseTheDefault)
{
    TVxXMLConfig config;
    if (GetParam().stored)
        config.SetValue("K/Value", GetParam().stored);
    EXPECT_EQ(config.GetBoolValue("K/Value", GetParam().defaultValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TVxXMLConfigTest, BoolValueTest, testing::ValuesIn(kBoolCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Reads the values back as text, which shows the spelling that goes into a file and not just that
// the boolean reader accepts it.
TEST(TVxXMLConfigTest, BooleansAreWrittenTrueAndFalse)
{
    TVxXMLConfig config;
    config.SetBoolValue("T/Value", true);
    config.SetBoolValue("F/Value", false);
    EXPECT_EQ(config.GetValue("T/Value", ""), "True");
    EXPECT_EQ(config.GetValue("F/Value", ""), "False");
}

TEST(TVxXMLConfigTest, TextSurvivesASaveAndLoadUnchanged)
{
    // Line breaks, tabs, markup characters and text outside ASCII all come back as written.
    const std::string text = "line 1\nline 2\r\n\t<a href=\"x\">&amp;</a> 'q' \xC3\xA9\xE2\x82\xAC";
    TVxXMLConfig config;
    // An XML parser turns raw line breaks and tabs inside an attribute into spaces, so this text
    // survives only if the writer escapes them.
    config.SetValue("Data/Memo/Value", text);
    config.SetValue("Data/Empty/Value", "");
    TVxXMLConfig reread;
    reread.LoadFromBytes(config.SaveToBytes());
    EXPECT_EQ(reread.GetValue("Data/Memo/Value", "?"), text);
    // An empty value is present, not absent: HasValue finds it, and the default "?" is not
    // returned for it.
    EXPECT_TRUE(reread.HasValue("Data/Empty/Value"));
    EXPECT_EQ(reread.GetValue("Data/Empty/Value", "?"), "");
    EXPECT_EQ(reread.SaveToBytes(), config.SaveToBytes());
}

TEST(TVxXMLConfigTest, ControlCharactersXmlCannotHoldAreReplacedNotWrittenRaw)
{
    TVxXMLConfig config;
    config.SetValue("A/Value", std::string("a\x01z", 3));
    TVxXMLConfig reread;
    reread.LoadFromBytes(config.SaveToBytes());
    // The character U+0001 comes back as U+FFFD, which is EF BF BD in UTF-8, with its neighbours
    // intact. XML 1.0 does not allow U+0001 even when escaped, so writing it would make a file
    // that cannot be loaded again.
    EXPECT_EQ(reread.GetValue("A/Value", ""), "a\xEF\xBF\xBDz");
}

// No bytes at all is not an error, unlike malformed text: the old document gives way to an empty
// one with the usual root.
TEST(TVxXMLConfigTest, AnEmptyStreamGivesAnEmptyConfigDocument)
{
    TVxXMLConfig config;
    config.SetValue("A/Value", "x");
    config.LoadFromBytes(QByteArray());
    EXPECT_EQ(config.RootElementName(), QStringLiteral("CONFIG"));
    EXPECT_FALSE(config.HasValue("A/Value"));
}

TEST(TVxXMLConfigTest, StartEmptyIgnoresTheStream)
{
    TVxXMLConfig config;
    // Has to be set before the load, which then leaves the document empty although the bytes are
    // well formed.
    config.SetStartEmpty(true);
    config.LoadFromBytes(Document("<CONFIG><A Value=\"1\"/></CONFIG>"));
    EXPECT_FALSE(config.HasValue("A/Value"));
}

// message is a part of the expected exception text, and bytes are loaded as they stand, without
// the declaration that Document adds.
struct BadDocumentCase
{
    const char *name;
    const char *bytes;
    const char *message;
};

// Only a well-formed document gets as far as the check of its root name, which has a message of
// its own; the other rows fail as malformed. The Doctype row is refused even though its entity is
// declared, so a template cannot define entities.
const BadDocumentCase kBadDocuments[] = {
    {"WrongRoot", "<ROOT><A Value=\"1\"/></ROOT>",
     "XML file has wrong root element name: expected \"CONFIG\" but was \"ROOT\""},
    {"Unclosed", "<CONFIG><A Value=\"1\">", "Error while loading report: Malformed XML"},
    {"NotXml", "this is not a template", "Error while loading report: Malformed XML"},
    {"TwoRoots", "<CONFIG/><CONFIG/>", "Error while loading report: Malformed XML"},
    {"UndeclaredEntity", "<CONFIG><A Value=\"&bogus;\"/></CONFIG>",
     "Error while loading report: Malformed XML"},
    {"Doctype", "<!DOCTYPE CONFIG [<!ENTITY a \"aaaa\">]><CONFIG><A Value=\"&a;\"/></CONFIG>",
     "Error while loading report: Malformed XML"},
};

class BadDocumentTest : public TksRunStateFixtureWithParam<BadDocumentCase>
{
};

TEST_P(BadDocumentTest, RaisesTheLoadErrorAndKeepsTheOldDocument)
{
    TVxXMLConfig config;
    config.SetValue("Old/Value", "kept");
    EXPECT_THAT([&] { config.LoadFromBytes(QByteArray(GetParam().bytes)); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr(GetParam().message)));
    // The old value must outlive the failed load, so new bytes have to be parsed and checked in
    // full before they replace the document.
    EXPECT_EQ(config.GetValue("Old/Value", ""), "kept");
}

INSTANTIATE_TEST_SUITE_P(TVxXMLConfigTest, BadDocumentTest, testing::ValuesIn(kBadDocuments),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TVxXMLConfigTest, RefusesNestingDeeperThanTheLimit)
{
    QByteArray deep("<CONFIG>");
    // Goes five levels past the limit and never closes an element. The input is therefore
    // malformed as well, and getting the nesting message shows that depth is checked while
    // reading, before the missing end tags are noticed.
    for (int i = 0; i < TVxXMLConfig::MaxDepth + 5; ++i)
        deep += "<a>";
    TVxXMLConfig config;
    EXPECT_THAT([&] { config.LoadFromBytes(deep); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr("nested too deeply")));
}

// Takes one document through a file, a byte stream and a buffer, and expects each way to carry the
// same content.
TEST(TVxXMLConfigTest, StreamsAndFilesCarryTheSameDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.vxf"));
    {
        TVxXMLConfig config;
        config.SetFileName(path); // no file yet: an empty document
        config.SetValue("A/Value", "1");
        // Writes the document to the path set above, so that the second config, bound to the same
        // path, can read it.
        config.Flush();
    }
    TVxXMLConfig fromFile;
    fromFile.SetFileName(path);
    EXPECT_EQ(fromFile.GetValue("A/Value", ""), "1");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TVxXMLConfig fromStream;
    fromStream.LoadFromStream(file);
    EXPECT_EQ(fromStream.GetValue("A/Value", ""), "1");

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    fromStream.SaveToStream(out);
    // Saving to a stream and saving to bytes must give the same text, here from two configs that
    // were loaded in different ways.
    EXPECT_EQ(out.data(), fromFile.SaveToBytes());
}

TEST(TVxXMLConfigTest, LoadingAnotherStreamFirstWritesAModifiedDocumentToItsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bound.xml"));
    TVxXMLConfig config;
    config.SetFileName(path);
    config.SetValue("A/Value", "pending");
    // The config is never flushed by hand. This load has to write the pending value to the bound
    // file before it drops the document, or the value would be lost; a second config then reads
    // the file to check.
    config.LoadFromBytes(Document("<CONFIG/>"));
    TVxXMLConfig check;
    check.SetFileName(path);
    EXPECT_EQ(check.GetValue("A/Value", ""), "pending");
}

} // namespace

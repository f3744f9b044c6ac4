/*
 * Checks hyphenation from the library's raw digit buffer up to a wrapped memo line. Table tests
 * cover how digits turn into break positions and which dictionary names resolve to a file; others
 * load the installed Hyphen library or provoke a missing one. A hyphenator loads on first use,
 * while an installer loads at construction, publishes its hyphenator in the global ksHyphenator
 * and puts the earlier value back when destroyed. Memo wrapping finds the hyphenator through that
 * global.
 */
#include "device/TksHyphenator.h"

#include "model/TksGlobals.h"
#include "model/views/TksFontMeasure.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksWrappedLine.h"
#include "output/TksHyphenatorInstaller.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// The system's English dictionary, in the settings' default folder.
constexpr const char kEnglishDictionary[] = "hyph_en_US.dic";

// Only names the dictionary; nothing is loaded until a word is hyphenated or an installer takes
// the hyphenator.
std::unique_ptr<TksHyphenator> EnglishHyphenator()
{
    auto hyphenator = std::make_unique<TksHyphenator>();
    hyphenator->SetDictionaryFile(kEnglishDictionary);
    return hyphenator;
}

struct HyphensCase
{
    const char *name;
    std::string buffer;
    std::vector<int> expected;
};

// An odd digit at index i allows a break after i + 1 characters: in "01030" the 1 at index 1 and
// the 3 at index 3 give {2, 4}. The case with a zero inside is split into two literals because
// "\010" would be read as one octal escape, and its length of 5 keeps the bytes after the zero.
const HyphensCase kHyphensCases[] = {
    // The library marks a break after the third character.
    {"OddDigitAfterThirdCharacter", "00100", {3}},
    {"BreakAfterFirstCharacterIsNeverOffered", "10000", {}},
    {"EvenDigitsAllowNothing", "02040", {}},
    {"SeveralBreaks", "01030", {2, 4}},
    {"StopsAtTerminatingZero",
     std::string("01\0"
                 "10",
                 5),
     {2}},
    {"Empty", "", {}},
};

class TksHyphenatorHyphensTest : public TksRunStateFixtureWithParam<HyphensCase>
{
};

TEST_P(TksHyphenatorHyphensTest, ReadsBreakPositions)
{
    const HyphensCase &c = GetParam();
    std::string buffer = c.buffer;
    buffer.append(5, '\0'); // the library's buffer is 5 bytes longer than the word
    EXPECT_EQ(TksHyphenator::PositionsFromHyphens(buffer.data(), c.buffer.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TksHyphenatorHyphensTest, testing::ValuesIn(kHyphensCases),
                         [](const auto &info) { return std::string(info.param.name); });

class TksHyphenatorTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        TksHyphenator probe;
        ASSERT_TRUE(probe.LoadHyphenLibrary())
            << "the Hyphen library (" << probe.Settings().LibraryName << ") is not installed";
    }

    // Runs even when a test body stops at a failed assertion, so the next test does not inherit a
    // changed global.
    void TearDown() override { ksHyphenator = FSaved; }

private:
    // Initialised when the fixture is constructed, before SetUp and the test body can change the
    // global.
    TksHyphenator *FSaved = ksHyphenator;
};

TEST_F(TksHyphenatorTest, HyphenatesWithTheEnglishDictionary)
{
    auto hyphenator = EnglishHyphenator();
    EXPECT_FALSE(hyphenator->IsReady());
    // hy-phen-ation
    EXPECT_EQ(hyphenator->HyphenatePositions("hyphenation"), (std::vector<int> {2, 6}));
    // Here each position is one byte of the string: 2 after "hy" and 6 after "hyphen".
    EXPECT_EQ(hyphenator->Hyphenate("hyphenation"), std::string("\x02\x06"));
    EXPECT_TRUE(hyphenator->IsReady());
    EXPECT_TRUE(hyphenator->Hyphenate("a").empty());
}

TEST_F(TksHyphenatorTest, MissingDictionaryIsReportedOnEveryCall)
{
    TksHyphenator hyphenator;
    // The second attempt shows that a failed load is not remembered as done.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT([&] { hyphenator.Hyphenate("hyphenation"); },
                    testing::ThrowsMessage<EHyphenationException>(
                        testing::StrEq("hyphen dictionary not loaded")));
    }
    hyphenator.SetDictionaryFile("no-such-dictionary.dic");
    EXPECT_FALSE(hyphenator.EnsureDictionary());
    EXPECT_FALSE(hyphenator.IsReady());
}

// Uses no fixture, because TksHyphenatorTest's SetUp demands the installed library that this test
// does without.
TEST(TksHyphenatorLibraryTest, MissingLibraryIsReportedOnEveryCall)
{
    TksHyphenatorSettings settings;
    settings.LibraryName = "libvexlin-no-such-hyphen.so.0";
    TksHyphenator hyphenator(settings);
    hyphenator.SetDictionaryFile(kEnglishDictionary);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT([&] { hyphenator.Hyphenate("hyphenation"); },
                    testing::ThrowsMessage<EHyphenationException>(
                        testing::StrEq("hyphen libarary not loaded")));
    }
    EXPECT_FALSE(hyphenator.IsLibraryLoaded());
    // This hyphenator has no dictionary name either, yet the message reports the library: its
    // absence is found first.
    EXPECT_THAT(
        [&] { TksHyphenatorInstaller installer(std::make_unique<TksHyphenator>(settings)); },
        testing::ThrowsMessage<EHyphenationException>(
            testing::HasSubstr("libvexlin-no-such-hyphen.so.0")));
}

struct PathCase
{
    const char *name;
    std::string dictionary; // "$OUT" stands for the absolute path of a file outside the folder
    bool opens;
};

// "x/../d.dic" is accepted though no folder x exists, whereas "../dicts/d.dic" is refused although
// it leads to the same file.
const PathCase kPathCases[] = {
    {"NameInFolder", "d.dic", true},
    {"CleanedNameInFolder", "x/../d.dic", true},
    {"LeavesFolder", "../outside.dic", false},
    {"LeavesFolderAndComesBack", "../dicts/d.dic", false},
    // An absolute path is the caller's explicit choice.
    {"AbsolutePath", "$OUT", true},
    {"Missing", "missing.dic", false},
    {"Empty", "", false},
    {"Directory", ".", false},
    // A NUL would make the library open "d.dic" while the check looked at another name.
    {"EmbeddedNul", std::string("d.dic\0.txt", 10), false},
};

class TksHyphenatorPathTest : public TksRunStateFixtureWithParam<PathCase>
{
};

TEST_P(TksHyphenatorPathTest, OpensOnlyTheFileAskedFor)
{
    const PathCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("dicts"));
    for (const char *name : {"dicts/d.dic", "outside.dic"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("UTF-8\n");
    }
    TksHyphenatorSettings settings;
    settings.DictionaryFolder = dir.filePath("dicts").toStdString();
    TksHyphenator hyphenator(settings);
    const std::string outside = dir.filePath("outside.dic").toStdString();
    hyphenator.SetDictionaryFile(c.dictionary == "$OUT" ? outside : c.dictionary);
    const std::string resolved = hyphenator.ResolvedDictionaryPath();
    EXPECT_EQ(!resolved.empty(), c.opens) << resolved;
    if (c.opens) {
        const std::string expected =
            c.dictionary == "$OUT" ? outside : dir.filePath("dicts/d.dic").toStdString();
        // The path comes back cleaned: "x/../d.dic" has to give the plain path of d.dic.
        EXPECT_EQ(resolved, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TksHyphenatorPathTest, testing::ValuesIn(kPathCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksHyphenatorTest, InstallerPublishesAndRestores)
{
    TksHyphenator *before = ksHyphenator;
    {
        TksHyphenatorInstaller installer(EnglishHyphenator());
        EXPECT_EQ(ksHyphenator, &installer.Hyphenator());
        EXPECT_TRUE(ksHyphenator->IsReady());
    }
    EXPECT_EQ(ksHyphenator, before);

    auto missing = std::make_unique<TksHyphenator>();
    missing->SetDictionaryFile("no-such-dictionary.dic");
    EXPECT_THAT([&] { TksHyphenatorInstaller installer(std::move(missing)); },
                testing::ThrowsMessage<EHyphenationException>(
                    testing::StrEq("hyphen dictionary not loaded: no-such-dictionary.dic")));
    // The installer's constructor threw, so its destructor never ran; the global must be as before
    // without that destructor's help.
    EXPECT_EQ(ksHyphenator, before);
}

// The first wrapped line of "hyphenation" in a memo just wide enough for "hyphen-".
std::string FirstWrappedLine()
{
    TksFont font;
    font.Name = "Liberation Sans";
    font.Height = TksFont::PixelHeightForSize(10);
    TksFontMeasureCache cache;
    const int width = cache.Measure(font, 0).TextWidth(QStringLiteral("hyphen-"));
    TksMemoView memo(nullptr);
    // The memo takes the measured font's name but keeps its own default height, so the width is
    // right only while that default equals the height measured above.
    memo.Font.Name = "Liberation Sans";
    memo.FPixelWidth = width + 2 * 2;
    memo.FPixelHeight = 100;
    memo.SetFlag(ksFlagWordBreak, true);
    memo.Memo = {"hyphenation"};
    memo.MeasureHeight();
    const std::vector<std::string> lines = VisibleLines(memo.WrappedLines());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function returning a string.
    EXPECT_EQ(lines.size(), 2u);
    return lines.empty() ? std::string() : lines.front();
}

TEST_F(TksHyphenatorTest, MemoWrappingBreaksWordsThroughTheInstalledHyphenator)
{
    {
        TksHyphenatorInstaller installer(EnglishHyphenator());
        EXPECT_EQ(FirstWrappedLine(), "hyphen-");
    }
    // Without a hyphenator the word is cut where it stops fitting, without a hyphen.
    const std::string cut = FirstWrappedLine();
    EXPECT_NE(cut.back(), '-');
    // rfind from position 0 can match only at the start, so this tests a prefix. The cut line may
    // run past "hyphen", since the room measured for the hyphen is free for a letter.
    EXPECT_EQ(cut.rfind("hyphen", 0), 0u);
}

} // namespace

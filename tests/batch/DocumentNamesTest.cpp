#include "batch/DocumentNames.h"

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using vexlin::batch::kMaxFileStemBytes;
using vexlin::batch::safeFileStem;
using vexlin::batch::uniqueFileStems;

struct StemCase
{
    const char *name;
    const char *value;
    const char *stem;
};

const StemCase kStemCases[] = {
    {"Plain", "East", "East"},
    {"KeepsSpacesAndLetters", "Ä Müller & Söhne", "Ä Müller & Söhne"},
    // The value cannot climb out of the output folder nor name a hidden file.
    {"ParentFolder", "../x", "_._x"},
    {"OnlyDots", "..", "_."},
    {"Separators", "a/b\\c", "a_b_c"},
    {"ControlCharacters", "a\tb\nc\x7f", "a_b_c_"},
    {"LeadingDashIsNoOption", "-rf", "_rf"},
    {"RefusedElsewhere", "a:b*c?\"<>|", "a_b_c_____"},
    {"Empty", "", "_empty_"},
    {"OnlyBlanks", "   ", "_empty_"},
};

class SafeFileStemTest : public TksRunStateFixtureWithParam<StemCase>
{
};

TEST_P(SafeFileStemTest, MakesOneHarmlessPathComponent)
{
    EXPECT_EQ(safeFileStem(QString::fromUtf8(GetParam().value)),
              QString::fromUtf8(GetParam().stem));
}

INSTANTIATE_TEST_SUITE_P(Values, SafeFileStemTest, testing::ValuesIn(kStemCases),
                         [](const auto &info) { return info.param.name; });

TEST(SafeFileStemTest, CapsLongValuesAndKeepsThemApart)
{
    const QString a = QString(300, QLatin1Char('x')) + QLatin1Char('a');
    const QString b = QString(300, QLatin1Char('x')) + QLatin1Char('b');
    const QString stemA = safeFileStem(a);
    EXPECT_LE(stemA.toUtf8().size(), kMaxFileStemBytes);
    EXPECT_NE(stemA, safeFileStem(b));
    EXPECT_EQ(stemA, safeFileStem(a)); // the same value always gives the same name
}

TEST(SafeFileStemTest, CutsLongTextBetweenCharacters)
{
    // Two bytes a character: a cut in the middle of one would leave a broken name.
    const QString stem = safeFileStem(QString(200, QChar(0x00e9)));
    EXPECT_LE(stem.toUtf8().size(), kMaxFileStemBytes);
    EXPECT_EQ(QString::fromUtf8(stem.toUtf8()), stem);
    EXPECT_TRUE(stem.startsWith(QString(40, QChar(0x00e9))));
}

TEST(UniqueFileStemsTest, ValuesDifferingOnlyInCaseGetTwoNames)
{
    const std::vector<QString> stems = uniqueFileStems({"acme", "ACME", "Acme"});
    EXPECT_EQ(stems, (std::vector<QString> {"acme", "ACME~2", "Acme~3"}));
}

TEST(UniqueFileStemsTest, ValuesMadeAlikeBySafetyGetTwoNames)
{
    // "a/b" and "a_b" are both a_b once safe; a value that looks like a clash name stays apart.
    const std::vector<QString> stems = uniqueFileStems({"a/b", "a_b", "a_b~2"});
    EXPECT_EQ(stems, (std::vector<QString> {"a_b", "a_b~2", "a_b~2~2"}));
}

} // namespace

#include "model/views/TksFontMeasure.h"

#include "platform/Rounding.h"

#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

QFont TestFont(const char *family, int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Without hinting the glyph advances are not fitted to whole pixels, so fractions add up along
    // the text and the rounding of the sum matters.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// What shaping the whole text gives, the width wrapping must see.
int ShapedWidth(const QFont &font, const QString &text)
{
    // The sum is rounded once, at the end. Three glyphs of 4.4 pixels make 13.2 and so 13, while
    // rounding each glyph first would give 12.
    return static_cast<int>(vexlin::RoundHalfEven(QFontMetricsF(font).horizontalAdvance(text)));
}

struct FontCase
{
    const char *family;
    int pixelSize;
    bool bold;
};

const FontCase kFonts[] = {
    {"Liberation Sans", 13, false},
    {"Liberation Sans", 85, true},
    {"Liberation Serif", 17, false},
    // DejaVu Sans makes ligatures of "ff", "fi" and "fl", and "ffi" of three characters.
    {"DejaVu Sans", 13, false},
    {"DejaVu Sans", 40, true},
};

TEST(TksFontMeasureTest, TextWidthIsTheWidthOfTheShapedText)
{
    // The fixed seed yields the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261222);
    // Letters that kern or join ("AV", "To", "ff", "fi"), digits, blanks and punctuation.
    const std::string alphabet =
        "AVWTToYyLP.,;: -fiflffiAaVvWwJj0123456789()[]'\"!?/\\%&*+=_~`^@#${}<>|";
    for (const FontCase &row : kFonts) {
        SCOPED_TRACE(std::string(row.family) + " " + std::to_string(row.pixelSize));
        const QFont font = TestFont(row.family, row.pixelSize, row.bold);
        // One object measures all 2000 texts of a row, so whatever it keeps between calls is put
        // to the test as well.
        const TksFontMeasure measure(font);
        for (int i = 0; i < 2000; ++i) {
            std::u32string text;
            // Lengths run from 1 to 16. The empty text is checked in the other test.
            const int length = 1 + int(random() % 16);
            for (int c = 0; c < length; ++c)
                text.push_back(char32_t(alphabet[random() % alphabet.size()]));
            const QString qtext = QString::fromUcs4(text.data(), qsizetype(text.size()));
            ASSERT_EQ(measure.TextWidth(text), ShapedWidth(font, qtext)) << qtext.toStdString();
            ASSERT_EQ(measure.TextWidth(qtext), ShapedWidth(font, qtext)) << qtext.toStdString();
        }
    }
}

TEST(TksFontMeasureTest, TextBeyondPrintableAsciiAndSpacedFontsAreShapedWhole)
{
    const QFont font = TestFont("DejaVu Sans", 20, false);
    const TksFontMeasure measure(font);
    // Each text has at least one character outside printable ASCII, and two also contain letters
    // that DejaVu Sans joins.
    for (const char *text : {"caf\xC3\xA9 office", "tab\there", "\xE2\x80\x94 ffi \xE2\x80\x94"}) {
        SCOPED_TRACE(text);
        const QString qtext = QString::fromUtf8(text);
        EXPECT_EQ(measure.TextWidth(qtext), ShapedWidth(font, qtext));
        const std::u32string wide = qtext.toStdU32String();
        EXPECT_EQ(measure.TextWidth(wide), ShapedWidth(font, qtext));
    }
    QFont spaced = font;
    // The spacing adds 3 pixels for each character, about 30 for the ten of "AVA office", so a
    // width that left it out would clearly differ.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const TksFontMeasure spacedMeasure(spaced);
    EXPECT_EQ(spacedMeasure.TextWidth(QStringLiteral("AVA office")),
              ShapedWidth(spaced, QStringLiteral("AVA office")));
    EXPECT_EQ(measure.TextWidth(std::u32string_view()), 0);
}

TksFont SizedFont(int size)
{
    TksFont font;
    font.Name = "Liberation Sans";
    font.Size = size;
    font.Height = TksFont::PixelHeightForSize(size);
    return font;
}

// A template or script that asks for ever new sizes keeps at most kMaxFonts measures alive;
// the fonts in use stay, the one used longest ago goes first.
TEST(TksFontMeasureCacheTest, KeepsAtMostItsFontsAndDropsTheOneUsedLongestAgo)
{
    TksFontMeasureCache cache;
    const TksFontMeasure *body = &cache.Measure(SizedFont(10), 0);
    const int fonts = static_cast<int>(TksFontMeasureCache::kMaxFonts) * 3;
    for (int size = 11; size < 11 + fonts; ++size) {
        (void)cache.Measure(SizedFont(size), 0);
        // The body font, used between the others, is never the one dropped.
        EXPECT_EQ(&cache.Measure(SizedFont(10), 0), body);
        EXPECT_LE(cache.Count(), static_cast<int>(TksFontMeasureCache::kMaxFonts));
    }
    EXPECT_EQ(cache.Count(), static_cast<int>(TksFontMeasureCache::kMaxFonts));
    // Measures come back right after their font was dropped and made again.
    const TksFontMeasure &again = cache.Measure(SizedFont(11), 0);
    EXPECT_EQ(again.TextWidth(QStringLiteral("Total")),
              ShapedWidth(MemoQFont(SizedFont(11), 0), QStringLiteral("Total")));
}

// Past the bounds of its tables a font keeps no more, and still measures every character and
// line right.
TEST(TksFontMeasureCacheTest, AFontsTablesStartAfreshAndMeasureAsBefore)
{
    const QFont font = TestFont("DejaVu Sans", 13, false);
    const TksFontMeasure measure(font);
    const QFontMetricsF metrics(font);
    constexpr char32_t kFirst = 0x4E00; // CJK ideographs: more than the table holds
    constexpr qsizetype kBound =
        TksFontMeasure::kMaxCachedAdvances + TksFontMeasure::kMaxCachedLines;
    for (char32_t c = kFirst; c < kFirst + 3 * TksFontMeasure::kMaxCachedAdvances; ++c)
        (void)measure.CharAdvance(c);
    for (int line = 0; line < 3 * TksFontMeasure::kMaxCachedLines; ++line)
        (void)measure.TextWidth(QStringLiteral("Line %1").arg(line));
    EXPECT_LE(measure.CachedEntries(), kBound);
    EXPECT_EQ(measure.CharAdvance(kFirst),
              metrics.horizontalAdvance(QString::fromUcs4(&kFirst, 1)));
    const QString longLine = QString(TksFontMeasure::kMaxCachedLineLength + 1, QChar(0x00E9));
    EXPECT_EQ(measure.TextWidth(longLine), ShapedWidth(font, longLine));
    EXPECT_EQ(measure.TextWidth(longLine), ShapedWidth(font, longLine));
}

} // namespace

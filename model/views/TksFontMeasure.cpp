/*
 * Text widths come from Qt font metrics through several layers of caching, so repeated text is
 * rarely measured twice. A request goes first to the font cache, which compares the last font,
 * then looks up a composed key, and builds a measure only on a miss. The measure itself tries the
 * ASCII layout, then its table of line widths, and asks Qt last.
 */
#include "model/views/TksFontMeasure.h"

#include "platform/Rounding.h"

TksFontMeasure::TksFontMeasure(const QFont &font)
    : FFont(font)
    , FMetrics(font)
    , FAscii(font)
{
    FAsciiAdvance.fill(-1.0);
}

double TksFontMeasure::CharAdvance(char32_t c) const
{
    if (c < FAsciiAdvance.size()) {
        // The reference points into the mutable table, so the assignment below stores the measured
        // advance for later calls.
        double &advance = FAsciiAdvance[c];
        if (advance < 0)
            advance = FMetrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
        return advance;
    }
    auto found = FAdvance.constFind(c);
    if (found != FAdvance.constEnd())
        return found.value();
    const double advance = FMetrics.horizontalAdvance(QString::fromUcs4(&c, 1));
    if (FAdvance.size() >= kMaxCachedAdvances)
        FAdvance.clear();
    FAdvance.insert(c, advance);
    return advance;
}

int TksFontMeasure::TextWidth(std::u32string_view text) const
{
    if (text.empty())
        return 0;
    if (const std::optional<double> width = FAscii.width(text))
        return static_cast<int>(vexlin::RoundHalfEven(*width));
    return TextWidth(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
}

int TksFontMeasure::TextWidth(const QString &text) const
{
    if (const std::optional<double> width = FAscii.width(text))
        return static_cast<int>(vexlin::RoundHalfEven(*width));
    // The limit counts UTF-16 units; a longer line skips the table, so it is neither hashed nor
    // stored.
    if (text.size() > kMaxCachedLineLength)
        return static_cast<int>(vexlin::RoundHalfEven(FMetrics.horizontalAdvance(text)));
    auto found = FLineWidths.constFind(text);
    if (found != FLineWidths.constEnd())
        return found.value();
    const int width = static_cast<int>(vexlin::RoundHalfEven(FMetrics.horizontalAdvance(text)));
    if (FLineWidths.size() >= kMaxCachedLines)
        FLineWidths.clear();
    FLineWidths.insert(text, width);
    return width;
}

QFont MemoQFont(const TksFont &font, int characterSpacingPx)
{
    QFont result = font.ToQFont();
    if (characterSpacingPx != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, characterSpacingPx);
    return result;
}

TksFontMeasureCache::TksFontMeasureCache() = default;

TksFontMeasureCache::~TksFontMeasureCache() = default;

const TksFontMeasure &TksFontMeasureCache::Measure(const TksFont &font, int characterSpacingPx)
{
    // Colour is left out because it does not affect width. This shortcut need not touch FRecent:
    // the last font asked for is already at its front.
    if (FLast && characterSpacingPx == FLastSpacing && font.Name == FLastFont.Name
        && font.Size == FLastFont.Size && font.Height == FLastFont.Height
        && font.Style == FLastFont.Style && font.Charset == FLastFont.Charset)
        return *FLast;
    const TksFontMeasure &measure = MeasureByKey(font, characterSpacingPx);
    FLastFont = font;
    FLastSpacing = characterSpacingPx;
    FLast = &measure;
    return measure;
}

const TksFontMeasure &TksFontMeasureCache::MeasureByKey(const TksFont &font, int characterSpacingPx)
{
    std::string key = font.Name;
    // The zero byte ends the name, so a name ending in digits or commas cannot run into the
    // numbers that follow.
    key += '\0';
    key += std::to_string(font.Size) + ',' + std::to_string(font.Height) + ','
        + std::to_string(font.Style) + ',' + std::to_string(font.Charset) + ','
        + std::to_string(characterSpacingPx);
    auto found = FMeasures.find(key);
    if (found != FMeasures.end()) {
        // Splicing moves the node without copying it, so the iterators held in FMeasures and the
        // returned reference stay valid.
        FRecent.splice(FRecent.begin(), FRecent, found->second);
        return *found->second->measure;
    }
    // The map entry goes first because its key is read from the list node that pop_back destroys.
    if (FMeasures.size() >= kMaxFonts) {
        // The last font asked for is the first in the list, so FLast never goes here.
        FMeasures.erase(FRecent.back().key);
        FRecent.pop_back();
    }
    FRecent.push_front(
        Entry {key, std::make_unique<TksFontMeasure>(MemoQFont(font, characterSpacingPx))});
    FMeasures.emplace(std::move(key), FRecent.begin());
    return *FRecent.front().measure;
}

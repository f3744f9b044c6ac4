#pragma once

#include "model/internal/TksTextMeasure.h"
#include "platform/AsciiTextLayout.h"
#include "platform/TksFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

// Text widths in one Qt font, with the advance of every character measured once. Widths are
// those a painter gives the same font at 96 dots per inch, rounded half to even.
class TksFontMeasure : public TksTextMeasure
{
public:
    explicit TksFontMeasure(const QFont &font);

    double CharAdvance(char32_t c) const override;
    int TextWidth(std::u32string_view text) const override;
    int TextWidth(const QString &text) const;

    const QFont &Font() const { return FFont; }

    // Bounds of what one font keeps: beyond them a table starts afresh, so text of every
    // character or of endless distinct lines costs time, not memory.
    static constexpr qsizetype kMaxCachedAdvances = 4096;
    static constexpr qsizetype kMaxCachedLines = 4096;
    static constexpr qsizetype kMaxCachedLineLength = 256; // longer lines are measured each time

    // What the tables hold now: advances and line widths.
    qsizetype CachedEntries() const { return FAdvance.size() + FLineWidths.size(); }

private:
    QFont FFont;
    QFontMetricsF FMetrics;
    // Printable ASCII text adds up from advances and pair adjustments, without shaping.
    vexlin::AsciiTextLayout FAscii;
    mutable std::array<double, 128> FAsciiAdvance; // negative until measured
    mutable QHash<char32_t, double> FAdvance;
    // Widths of whole lines seen lately: the same values come back record after record.
    mutable QHash<QString, int> FLineWidths;
};

// One TksFontMeasure per distinct font and character spacing: a report uses a handful of fonts
// over thousands of measurements. At most kMaxFonts are kept; the one used longest ago goes
// first, so a template (or a script) that asks for endless sizes does not grow the process.
//
// The measure Measure returns stays valid until kMaxFonts other fonts have been asked for.
class TksFontMeasureCache
{
public:
    TksFontMeasureCache();
    ~TksFontMeasureCache();
    const TksFontMeasure &Measure(const TksFont &font, int characterSpacingPx);

    int Count() const { return static_cast<int>(FMeasures.size()); }

    static constexpr std::size_t kMaxFonts = 64;

private:
    struct Entry
    {
        std::string key;
        std::unique_ptr<TksFontMeasure> measure;
    };

    const TksFontMeasure &MeasureByKey(const TksFont &font, int characterSpacingPx);

    // Most recently used first.
    std::list<Entry> FRecent;
    // Keyed by the font fields that change widths (not colour), so a hit builds no QFont.
    std::unordered_map<std::string, std::list<Entry>::iterator> FMeasures;
    // The last font asked for: memo after memo asks for the same one, and comparing it costs
    // less than composing the key.
    TksFont FLastFont;
    int FLastSpacing = 0;
    const TksFontMeasure *FLast = nullptr; // owned by FMeasures
};

// The Qt font a memo measures and draws with: the canvas font's Qt form with the character
// spacing applied.
QFont MemoQFont(const TksFont &font, int characterSpacingPx);

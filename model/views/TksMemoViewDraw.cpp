// Drawing of the memo view: wrapping the text when it is not wrapped yet, and showing its lines
// with alignment, layout, justification and vertical text.
#include "model/TksExportTarget.h"
#include "model/TksGlobals.h"
#include "model/internal/ModelGeometry.h"
#include "model/internal/TksJustify.h"
#include "model/internal/TksUtf8.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksViewScopes.h"
#include "model/views/TksWrappedLine.h"
#include "platform/Rounding.h"
#include "platform/TksCanvas.h"

#include <QString>

namespace {

constexpr int ksVerticalOrientation = 900; // tenths of a degree: text running upwards
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Saturated like the view's own geometry: outside data may make any of these values huge.
int RoundPx(double value)
{
    return model_internal::Round(value);
}

int Clamped(std::int64_t value)
{
    return model_internal::Clamp(value);
}

// Widths as the target canvas measures them, for justifying on it.
class TksCanvasMeasure : public TksTextMeasure
{
public:
    explicit TksCanvasMeasure(const TksCanvas &canvas)
        : FCanvas(canvas)
    {
    }

    double CharAdvance(char32_t c) const override
    {
        std::string text;
        TksUtf8::AppendCodePoint(text, c);
        return FCanvas.TextWidth(text);
    }

    int TextWidth(std::u32string_view text) const override
    {
        return FCanvas.TextWidth(TksUtf8::Encode(text));
    }

private:
    const TksCanvas &FCanvas;
};

// The words of a right-to-left line in the order they stand, left to right, one space apart.
std::string VisualWordOrder(const std::string &text)
{
    const std::u32string chars = TksUtf8::Decode(text);
    std::vector<std::u32string_view> words;
    const std::u32string_view all(chars);
    std::size_t i = 0;
    while (i < all.size()) {
        while (i < all.size() && all[i] == U' ')
            ++i;
        const std::size_t start = i;
        while (i < all.size() && all[i] != U' ')
            ++i;
        if (i > start)
            words.push_back(all.substr(start, i - start));
    }
    std::u32string visual;
    for (std::size_t index : RightToLeftWordOrder(words)) {
        if (!visual.empty())
            visual += U' ';
        visual.append(words[index]);
    }
    return TksUtf8::Encode(visual);
}

bool IsMarkLine(const std::string &line)
{
    return line.size() == 1 && line[0] == static_cast<char>(ksParagraphMark);
}

} // namespace

void TksCustomMemoView::Draw(TksCanvas &canvas)
{
    AttachCanvas(canvas);
    if (HasFlag(ksFlagAutoSize) && !Memo.empty() && ksDocumentMode == 1) {
        const int width = AutoSizeWidth(Memo);
        if (Alignment() == taRightJustify)
            SetPixelLeft(Clamped(std::int64_t(FPixelLeft) + FPixelWidth - width));
        SetPixelWidth(width);
    }
    FMeasureOnly = false;
    Memo1 = Memo;

    // The unscaled inner gaps, which wrapping works with.
    const double scaleX = FScaleX;
    const double scaleY = FScaleY;
    FScaleX = 1;
    FScaleY = 1;
    PrepareDrawRect();
    RestoreGeometry();
    FScaleX = scaleX;
    FScaleY = scaleY;

    if (!Memo1.empty()) {
        // Whether the text is wrapped is decided before the closing mark line of a split part
        // goes: without it such a part would look unwrapped and be wrapped again, showing its
        // width characters as text.
        const bool wrapped = IsWrappedText(Memo1);
        if (IsMarkLine(Memo1.back()))
            Memo1.pop_back();
        if (!wrapped) {
            WrapText();
            Memo1 = WrappedLines();
        } else {
            // Text stored wrapped brings no height of its own: its lines at the line step.
            const int step = LineSpacing - TksFont::PixelHeightForSize(Font.Size);
            FLineHeight = step;
            FTextHeight = Clamped(std::int64_t(Memo1.size()) * step
                                  + (IsVertical() ? FInnerGapX : FInnerGapY));
        }
    }

    const TksScaledGeometry geometry(*this);
    FSearchMatchLine = SearchMatchLine();
    if (!(HasFlag(ksFlagHideDuplicates) && HasFlag(ksFlagRepeatedValue))) {
        if (!FExportMode) {
            // A match no single line holds highlights the whole memo, as a found view is.
            const bool wholeHit = FSearchHit;
            FSearchHit = wholeHit || (!FSearchMatch.empty() && FSearchMatchLine < 0);
            PaintBackground();
            FSearchHit = wholeHit;
            PaintFrame();
        }
        if (!Memo1.empty())
            ShowLines(canvas);
    }
}

void TksCustomMemoView::ShowLines(TksCanvas &canvas)
{
    // Text goes over the background already painted: a solid brush would fill the clip
    // rectangle behind every line and every justified word, erasing what came before.
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.Font = Font;
    if (canvas.Font.Name.empty())
        canvas.Font.Name = "default";
    // Also on a printer: a font given by its size alone is sized at 96 pixels per inch in the
    // device's own pixels, so a printer page needs the scaled height as much as the preview does
    // (vertical text would shrink and its lines would stand only LineSpacing apart).
    if (FScaleY != 0)
        canvas.Font.Height = -RoundPx(Font.Size * kPixelsPerPoint * FScaleY);
    else if (canvas.Font.Height == 0)
        canvas.Font.Height = TksFont::PixelHeightForSize(Font.Size);
    canvas.CharacterSpacing = RoundPx(FCharacterSpacing * FScaleX);
    const TRect clip {FDrawRect.Left + 1, FDrawRect.Top, FDrawRect.Right - 2, FDrawRect.Bottom - 1};
    FTextHeight = RoundPx(FTextHeight * FScaleY);
    if (!IsVertical())
        ShowHorizontal(canvas, clip);
    else
        ShowVertical(canvas, clip);
}

namespace {

// Where wanted starts in text, or -1; without case sensitivity both compare upper-cased.
qsizetype MatchAt(const QString &text, const QString &wanted, bool caseSensitive)
{
    return text.indexOf(wanted, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

} // namespace

int TksCustomMemoView::SearchMatchLine() const
{
    if (FSearchMatch.empty())
        return -1;
    const QString wanted = QString::fromStdString(FSearchMatch);
    for (std::size_t i = 0; i < Memo1.size(); ++i) {
        const QString text = QString::fromStdString(DecodeWrappedLine(Memo1[i]).Text);
        if (MatchAt(text, wanted, FSearchMatchCaseSensitive) >= 0)
            return int(i);
    }
    return -1;
}

void TksCustomMemoView::HighlightMatch(TksCanvas &canvas, const TRect &clip,
                                       const std::string &line, int x, int y, int height)
{
    const QString text = QString::fromStdString(line);
    const QString wanted = QString::fromStdString(FSearchMatch);
    const qsizetype at = MatchAt(text, wanted, FSearchMatchCaseSensitive);
    if (at < 0)
        return;
    const int from = x + canvas.TextWidth(text.left(at).toStdString());
    const int to = x + canvas.TextWidth(text.left(at + wanted.size()).toStdString());
    const TksBrush brush = canvas.Brush;
    canvas.Brush = {vexlin::clSilver, TksBrushStyle::Solid};
    canvas.FillRect({std::max(from, clip.Left), std::max(y, clip.Top), std::min(to, clip.Right),
                     std::min(y + height, clip.Bottom)});
    canvas.Brush = brush;
}

void TksCustomMemoView::ShowHorizontal(TksCanvas &canvas, const TRect &clip)
{
    std::int64_t top = FPixelTop;
    if (Layout() == tlCenter)
        top += (std::int64_t(FPixelHeight) - FTextHeight) / 2;
    else if (Layout() == tlBottom)
        top += std::int64_t(FPixelHeight) - FTextHeight;
    double y = double(top) + FInnerGapY;
    const double spacing = LineSpacing * FScaleY;
    const double step = RoundPx(LineSpacing + Font.Size * kPixelsPerPoint) * FScaleY;
    canvas.Font.Height = -RoundPx(step - spacing);
    // The indent scales with the text, so lines keep the room they were wrapped for.
    const int paragraphGap = RoundPx(ParagraphGap * FScaleX);
    const int left = Clamped(std::int64_t(FPixelLeft) + FInnerGapX);
    const int right = Clamped(std::int64_t(FPixelLeft) + FPixelWidth - 1 - FInnerGapX);

    FLinesDrawn = 0;
    FFirstLineOfParagraph = true;
    bool rightToLeft = false;
    for (std::size_t index = 0; index < Memo1.size(); ++index) {
        if (FMeasureOnly || RoundPx(y + step - spacing - 1) > clip.Bottom)
            break;
        const TksWrappedLine line = DecodeWrappedLine(Memo1[index]);
        FLastLineOfParagraph = line.LastOfParagraph;
        if (FFirstLineOfParagraph)
            rightToLeft = ParagraphIsRightToLeft(Memo1, index);
        FLineRightToLeft = rightToLeft;
        canvas.TextDirection =
            rightToLeft ? TksTextDirection::RightToLeft : TksTextDirection::LeftToRight;
        const int indent = FFirstLineOfParagraph ? paragraphGap : 0;
        const int yPx = RoundPx(y);
        if (FExportMode) {
            if (ksExportTarget != nullptr)
                ksExportTarget->PassViewText(Clamped(std::int64_t(FPixelLeft) + indent), yPx,
                                             line.Text, *this);
        } else if (Justify() && !FLastLineOfParagraph) {
            // The first line's indent is at the side the paragraph starts from.
            DrawJustified(
                canvas, clip, line.Text, rightToLeft ? left : Clamped(std::int64_t(left) + indent),
                rightToLeft ? Clamped(std::int64_t(right) - indent) : right, yPx, rightToLeft);
        } else {
            const int width = canvas.TextWidth(line.Text);
            std::int64_t x = left;
            const TAlignment alignment = DrawnAlignment(rightToLeft);
            if (alignment == taRightJustify)
                x = std::int64_t(right) - width;
            else if (alignment == taCenter)
                x = left + (std::int64_t(FPixelWidth) - 2 * std::int64_t(FInnerGapX) - width) / 2;
            const int drawnX = Clamped(rightToLeft ? x - indent : x + indent);
            // A right-to-left line is not measured from its left end, so its match is not
            // marked within it.
            if (FLinesDrawn == FSearchMatchLine && !rightToLeft)
                HighlightMatch(canvas, clip, line.Text, drawnX, yPx, RoundPx(step - spacing));
            canvas.TextRect(clip, drawnX, yPx, line.Text);
        }
        ++FLinesDrawn;
        y += step;
        FFirstLineOfParagraph = FLastLineOfParagraph;
    }
    canvas.TextDirection = TksTextDirection::Auto;
}

void TksCustomMemoView::DrawJustified(TksCanvas &canvas, const TRect &clip, const std::string &text,
                                      int left, int right, int y, bool rightToLeft)
{
    // A right-to-left line is justified in the order its words stand, from the left edge: each
    // word then draws on its own, in the paragraph's direction.
    const std::u32string chars = TksUtf8::Decode(rightToLeft ? VisualWordOrder(text) : text);
    const TksCanvasMeasure measure(canvas);
    const auto words = JustifyLine(chars, left, right, measure);
    if (!words) {
        canvas.TextRect(clip, left, y, text);
        return;
    }
    for (const TksJustifiedWord &word : *words)
        canvas.TextRect(
            clip, word.X, y,
            TksUtf8::Encode(std::u32string_view(chars).substr(word.Start, word.Length)));
}

void TksCustomMemoView::ShowVertical(TksCanvas &canvas, const TRect &clip)
{
    canvas.Font.Orientation = ksVerticalOrientation;
    std::int64_t left = FPixelLeft;
    if (Layout() == tlCenter)
        left += (std::int64_t(FPixelWidth) - FTextHeight) / 2;
    else if (Layout() == tlBottom)
        left += std::int64_t(FPixelWidth) - FTextHeight;
    std::int64_t x = left + FInnerGapX;
    const std::int64_t step = std::int64_t(RoundPx(LineSpacing * FScaleY)) - canvas.Font.Height;

    FLinesDrawn = 0;
    for (const std::string &stored : Memo1) {
        const TksWrappedLine line = DecodeWrappedLine(stored);
        const int textWidth = canvas.TextWidth(line.Text);
        const std::int64_t top = std::int64_t(FPixelTop) + FInnerGapY;
        std::int64_t y = std::int64_t(FPixelTop) + FPixelHeight - FInnerGapY;
        if (Alignment() == taRightJustify)
            y = top + 1 + textWidth;
        else if (Alignment() == taCenter)
            y = top + (std::int64_t(FPixelHeight) + textWidth) / 2;
        if (FExportMode) {
            if (ksExportTarget != nullptr)
                ksExportTarget->PassViewText(Clamped(x), Clamped(y), line.Text, *this);
        } else {
            canvas.TextRect(clip, Clamped(x), Clamped(y), line.Text);
        }
        ++FLinesDrawn;
        x += step;
    }
}

bool TksCustomMemoView::ParagraphIsRightToLeft(const std::vector<std::string> &lines,
                                               std::size_t first) const
{
    switch (ParagraphDirection()) {
    case pdLeftToRight:
        return false;
    case pdRightToLeft:
        return true;
    case pdAuto:
        break;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        const TksWrappedLine line = DecodeWrappedLine(lines[i]);
        if (const std::optional<bool> rightToLeft = FirstStrongIsRightToLeft(line.Text))
            return *rightToLeft;
        if (line.LastOfParagraph)
            break;
    }
    return false;
}

TAlignment TksCustomMemoView::DrawnAlignment(bool rightToLeft) const
{
    const TAlignment alignment = Alignment();
    if (!rightToLeft || alignment == taCenter)
        return alignment;
    return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

#pragma once

#include "model/views/TksParagraphDirection.h"
#include "model/views/TksStretcheable.h"
#include "model/views/TksTextExpander.h"
#include "platform/TksFont.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Memo bits of Flags (bit 1 is Stretched, shared by every view).
inline constexpr std::uint16_t ksFlagWordWrap = 2;
inline constexpr std::uint16_t ksFlagWordBreak = 4;
inline constexpr std::uint16_t ksFlagAutoSize = 8;
inline constexpr std::uint16_t ksFlagHideDuplicates = 16;
inline constexpr std::uint16_t ksFlagHideZeroValues = 128;
// Run-time mark: this print repeats the previous value while HideDuplicates is on.
inline constexpr std::uint16_t ksFlagRepeatedValue = 16384;

// FAlignBits: bits 0-1 horizontal alignment (3 = justify), bit 2 vertical text, bits 3-4 layout.
inline constexpr std::int32_t ksAlignHorizontalMask = 3;
inline constexpr std::int32_t ksAlignJustify = 3;
inline constexpr std::int32_t ksAlignVertical = 4;
inline constexpr int ksAlignLayoutShift = 3;

enum TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

enum TTextLayout : std::uint8_t { tlTop = 0, tlCenter = 1, tlBottom = 2 };

// FPrintMode: how the next PrintToStream works.
inline constexpr std::int32_t ksPrintNormal = 0;
inline constexpr std::int32_t ksPrintMeasured = 2; // MeasureHeight already evaluated the text
inline constexpr std::int32_t ksPrintSplitPart = 3; // print the lines that fit, keep the rest

// The style word of highlights and binary streams: 1 italic, 2 bold, 4 underline.
inline constexpr std::uint16_t ksStyleWordItalic = 1;
inline constexpr std::uint16_t ksStyleWordBold = 2;
inline constexpr std::uint16_t ksStyleWordUnderline = 4;
std::uint8_t StyleWordToFontStyle(std::uint16_t styleWord); // TksFontStyleBit values
std::uint16_t FontStyleToStyleWord(std::uint8_t fontStyle); // strike-out is dropped

// The font style, font colour and fill used while the highlight condition holds.
struct TksHighlight
{
    std::uint16_t FontStyle = ksStyleWordBold;
    vexlin::TColor FontColor = vexlin::clBlack;
    vexlin::TColor FillColor = vexlin::clWhite;
    friend bool operator==(const TksHighlight &, const TksHighlight &) = default;
};

// The text object of a report: expands the bracketed expressions of its text, wraps it into its
// rectangle (word breaking and hyphenation optional), aligns, justifies or turns it by 90
// degrees, grows with its text, splits across pages, and reacts to clicks in the preview.
class TksCustomMemoView : public TksStretcheable
{
public:
    explicit TksCustomMemoView(TksPage *owner);
    ~TksCustomMemoView() override;

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;

    void ForgetPreviousValue() override { FLastValue.reset(); }

    void LoadFromBlob(const std::optional<QByteArray> &blob) override;
    void Draw(TksCanvas &canvas) override;
    // "Variable format ...", "Font ...", the view's entries, then "Word wrap", "Word break"
    // (only with word wrap), "Auto size" and "Hide zero values", for every selected memo.
    void FillDesignMenu(TksDesignMenu &menu) override;
    void PrintToStream(vexlin::MemoryStream &stream) override;
    void ExportView() override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;
    std::span<const TksFlagName> FlagNames() const override;

    // Evaluates the text (script, events, expansion, highlight) and wraps it; the height the
    // text needs, 0 for an invisible memo. Leaves FPrintMode at ksPrintMeasured.
    int MeasureHeight() override;

    int MinimalHeight() override { return FLineHeight; }

    int RemainingHeight() override { return static_cast<int>(Memo1.size()) * FLineHeight; }

    // Memo1 := Memo with every bracketed expression replaced by its value text.
    void ExpandText();

    // The output lines of the last wrap (wrapped-line form); the band engine stores them in
    // Memo1 before it splits a memo (ApplyWrappedLines) and prints the parts with
    // ksPrintSplitPart, which closes every part with a mark line when none of its lines
    // carries one (vertical lines without word wrap never do).
    const std::vector<std::string> &WrappedLines() const { return FWrappedLines; }

    void ApplyWrappedLines() { Memo1 = FWrappedLines; }

    // The height of the text last wrapped or shown, in pixels.
    int TextHeight() const { return FTextHeight; }

    // Preview events: event scripts, then (on a click) the detail report.
    void Click();
    void MouseEnter();
    void MouseLeave();

    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);

    TTextLayout Layout() const { return TTextLayout((FAlignBits >> ksAlignLayoutShift) & 3); }

    void SetLayout(TTextLayout value);

    int Angle() const { return (FAlignBits & ksAlignVertical) != 0 ? 90 : 0; }

    void SetAngle(int value);

    bool Justify() const { return (FAlignBits & ksAlignHorizontalMask) == ksAlignJustify; }

    void SetJustify(bool value);

    bool IsVertical() const { return (FAlignBits & ksAlignVertical) != 0; }

    TksParagraphDirection ParagraphDirection() const { return ParagraphDirectionOf(Flags); }

    void SetParagraphDirection(TksParagraphDirection value)
    {
        Flags = WithParagraphDirection(Flags, value);
    }

    // Whether the paragraph that starts at line first of wrapped text runs right to left: by
    // the memo's direction, or, for pdAuto, by the first strong character of its lines.
    bool ParagraphIsRightToLeft(const std::vector<std::string> &lines, std::size_t first) const;
    // The alignment a line is drawn with: a right-to-left paragraph's lines start at the right,
    // so left and right change places (its natural alignment is right).
    TAlignment DrawnAlignment(bool rightToLeft) const;

    // While lines are drawn or exported: whether the line being output runs right to left.
    bool LineIsRightToLeft() const { return FLineRightToLeft; }

    bool HasFlag(std::uint16_t bit) const { return (Flags & bit) != 0; }

    void SetFlag(std::uint16_t bit, bool value);

    std::int32_t FPrintMode = ksPrintNormal;
    std::int16_t Cursor = 0;
    std::string DetailReport;
    TksFont Font;
    std::optional<TksMemoStrings> FLastValue; // the text printed last, for HideDuplicates
    TksScriptStrings OnClick;
    TksScriptStrings OnMouseEnter;
    TksScriptStrings OnMouseLeave;
    std::int32_t ParagraphGap = 0; // first-line indent of each paragraph, pixels
    // The first drawn line (Memo1) that holds the search match, or -1.
    int SearchMatchLine() const;
    // Paints the highlight behind the match in a line drawn at (x, y), height pixels tall.
    void HighlightMatch(TksCanvas &canvas, const TRect &clip, const std::string &line, int x, int y,
                        int height);
    bool FMeasureOnly = false; // while set, showing the lines outputs none
    int FSearchMatchLine = -1; // the drawn line holding FSearchMatch, or -1
    std::int32_t FLineHeight = 0; // line step of the last wrap, pixels
    std::int32_t FLinesDrawn = 0; // lines output by the last show
    bool FExportMode = false; // lines go to the export filter instead of the canvas
    std::int32_t LineSpacing = 2; // extra pixels between lines
    std::int32_t FAlignBits = 0;
    TksHighlight Highlight;
    std::string HighlightStr; // condition; empty = no highlight
    std::int32_t FCharacterSpacing = 0; // extra pixels between characters; not stored
    bool FLastLineOfParagraph = false;
    bool FFirstLineOfParagraph = false;
    bool FLineRightToLeft = false;

private:
    // What the expander compiled of each line of Memo, for the next record.
    TksCompiledLines FCompiledLines;

    struct TksSavedLook
    {
        TksFont Font;
        vexlin::TColor FillColor;
    };

    // Applies the highlight for as long as it lives and puts the memo's own font and fill back
    // when it ends, also when an error leaves the scope: a failed print or measurement must not
    // leave the highlighted look in later passes or in a template saved afterwards.
    class TksHighlightScope
    {
    public:
        explicit TksHighlightScope(TksCustomMemoView &memo);
        ~TksHighlightScope();
        TksHighlightScope(const TksHighlightScope &) = delete;
        TksHighlightScope &operator=(const TksHighlightScope &) = delete;

    private:
        TksCustomMemoView &FMemo;
        TksSavedLook FSaved;
    };

    void EvaluateText();
    int AutoSizeWidth(const TksMemoStrings &text) const;
    void WrapText();
    void ShowLines(TksCanvas &canvas);
    void ShowHorizontal(TksCanvas &canvas, const TRect &clip);
    void ShowVertical(TksCanvas &canvas, const TRect &clip);
    void DrawJustified(TksCanvas &canvas, const TRect &clip, const std::string &text, int left,
                       int right, int y, bool rightToLeft);
    void RunEventScript(const TksScriptStrings &script);
    void OpenDetailReport();

    std::vector<std::string> FWrappedLines; // output of the last wrap
    std::int32_t FTextHeight = 0; // height of the text last wrapped, pixels
};

// The published memo class of templates.
class TksMemoView : public TksCustomMemoView
{
public:
    using TksCustomMemoView::TksCustomMemoView;
    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();
};

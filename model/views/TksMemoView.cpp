/*
 * Memo text moves from the template lines in Memo, through expansion into Memo1, and then into
 * FWrappedLines. Measuring a height and printing to a stream are separate passes that share Memo1,
 * and FPrintMode tells the printing pass which steps have already been done. Highlighting, scaling
 * and canvas changes are held by scope objects, so the template gets its own values back. Export
 * and mouse events are handled here too, with scripts run while this view is the current one.
 */
#include "model/views/TksMemoView.h"

#include "device/TksHyphenator.h"
#include "model/TksExportTarget.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksScriptRunner.h"
#include "model/TksUtils.h"
#include "model/TvxDetailReports.h"
#include "model/internal/ModelGeometry.h"
#include "model/internal/TksMeasureCanvas.h"
#include "model/internal/TksTextWrapper.h"
#include "model/internal/TksUtf8.h"
#include "model/views/TksFontMeasure.h"
#include "model/views/TksTextExpander.h"
#include "model/views/TksViewScopes.h"
#include "model/views/TksWrappedLine.h"
#include "platform/DataField.h"
#include "platform/DataSet.h"
#include "platform/Rounding.h"
#include "platform/ScopeGuard.h"
#include "platform/StreamText.h"

#include <QString>

namespace {

int RoundPx(double value)
{
    return static_cast<int>(vexlin::RoundHalfEven(value));
}

// The break positions the installed hyphenator gives, or nullopt when none is ready (the
// built-in rule then applies). The dictionaries hold lower-case patterns.
std::optional<std::vector<int>> HyphenateWithService(std::u32string_view word)
{
    if (ksHyphenator == nullptr || !ksHyphenator->IsReady())
        return std::nullopt;
    const QString lower =
        QString::fromUcs4(word.data(), static_cast<qsizetype>(word.size())).toLower();
    try {
        return ksHyphenator->HyphenatePositions(lower.toStdString());
    } catch (const EHyphenationException &) {
        // A word the service fails on is treated like a missing service, so wrapping goes on with
        // the built-in rule.
        return std::nullopt;
    }
}

bool IsBlank(const TksScriptStrings &script)
{
    for (const std::string &line : script) {
        if (line.find_first_not_of(" \t\r\n") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

// Only italic, bold and underline are carried over; other bits of the word are dropped, here and
// in the reverse conversion below.
std::uint8_t StyleWordToFontStyle(std::uint16_t styleWord)
{
    std::uint8_t style = 0;
    if (styleWord & ksStyleWordItalic)
        style |= fsItalic;
    if (styleWord & ksStyleWordBold)
        style |= fsBold;
    if (styleWord & ksStyleWordUnderline)
        style |= fsUnderline;
    return style;
}

std::uint16_t FontStyleToStyleWord(std::uint8_t fontStyle)
{
    std::uint16_t word = 0;
    if (fontStyle & fsItalic)
        word |= ksStyleWordItalic;
    if (fontStyle & fsBold)
        word |= ksStyleWordBold;
    if (fontStyle & fsUnderline)
        word |= ksStyleWordUnderline;
    return word;
}

TksCustomMemoView::TksCustomMemoView(TksPage *owner)
    : TksStretcheable(owner)
{
    FBaseName = "Memo";
    Typ = gtMemo;
    Flags = ksFlagStretched | ksFlagWordWrap;
    FSearchHit = false;
    FPrintMode = ksPrintNormal;
}

TksCustomMemoView::~TksCustomMemoView() = default;

void TksCustomMemoView::Assign(const TksObject &source)
{
    TksStretcheable::Assign(source);
    // A source of another kind has already given its common part through the base call and has no
    // memo fields to copy.
    const auto *memo = dynamic_cast<const TksCustomMemoView *>(&source);
    if (memo == nullptr)
        return;
    Font = memo->Font;
    FAlignBits = memo->FAlignBits;
    Highlight = memo->Highlight;
    HighlightStr = memo->HighlightStr;
    LineSpacing = memo->LineSpacing;
    OnClick = memo->OnClick;
    OnMouseEnter = memo->OnMouseEnter;
    OnMouseLeave = memo->OnMouseLeave;
    DetailReport = memo->DetailReport;
    Cursor = memo->Cursor;
    ParagraphGap = memo->ParagraphGap;
}

TAlignment TksCustomMemoView::Alignment() const
{
    // Justify has no TAlignment value of its own, so it is reported as left.
    const int bits = FAlignBits & ksAlignHorizontalMask;
    return bits == ksAlignJustify ? taLeftJustify : TAlignment(bits);
}

void TksCustomMemoView::SetAlignment(TAlignment value)
{
    // The value is masked before it is merged, so it cannot spill into the layout or rotation
    // bits.
    FAlignBits = (FAlignBits & ~ksAlignHorizontalMask) | (int(value) & ksAlignHorizontalMask);
}

void TksCustomMemoView::SetLayout(TTextLayout value)
{
    // Only bits 0-2 and 5-7 of the old word survive.
    FAlignBits = (FAlignBits & 0xE7) | ((int(value) & 3) << ksAlignLayoutShift);
}

void TksCustomMemoView::SetAngle(int value)
{
    // Only whether the angle is zero is kept: 90 and 270 both set the same bit.
    if (value != 0)
        FAlignBits |= ksAlignVertical;
    else
        FAlignBits &= ~ksAlignVertical;
}

void TksCustomMemoView::SetJustify(bool value)
{
    if (value)
        FAlignBits |= ksAlignJustify;
}

void TksCustomMemoView::SetFlag(std::uint16_t bit, bool value)
{
    if (value)
        Flags |= bit;
    else
        Flags &= static_cast<std::uint16_t>(~bit);
}

void TksCustomMemoView::LoadFromBlob(const std::optional<QByteArray> &blob)
{
    // The blob replaces the working text only; Memo keeps the template. A missing blob gives no
    // lines.
    Memo1 = blob ? vexlin::splitLines(std::string_view(blob->constData(), blob->size()))
                 : TksMemoStrings();
}

void TksCustomMemoView::ExpandText()
{
    Memo1.clear();
    for (std::size_t i = 0; i < Memo.size(); ++i) {
        const std::string &line = Memo[i];
        // Lines without a bracket skip the expander but still produce one entry. The index i must
        // stay that of the template line, because it also picks the compiled form in
        // FCompiledLines.
        if (line.empty() || ksTextExpander == nullptr || line.find('[') == std::string::npos) {
            Memo1.push_back(line);
            continue;
        }
        // Value texts are inserted as they are: a bracket inside a value is never expanded.
        // Only the paragraph mark is taken out of them, so that data can never make a text
        // look as if it were already wrapped.
        Memo1.push_back(ksTextExpander->ExpandLine(line, *this, FCompiledLines.Line(i), true));
    }
}

// Font and fill colour are saved whether or not the condition holds, so the destructor can restore
// them without knowing the outcome.
TksCustomMemoView::TksHighlightScope::TksHighlightScope(TksCustomMemoView &memo)
    : FMemo(memo)
    , FSaved {memo.Font, memo.FillColor}
{
    if (!memo.HighlightStr.empty() && ksTextExpander != nullptr
        && ksTextExpander->ConditionHolds(memo.HighlightStr, memo)) {
        // The highlight style replaces the memo's own: a bold memo with an italic highlight is
        // drawn italic only.
        memo.Font.Style = StyleWordToFontStyle(memo.Highlight.FontStyle);
        memo.Font.Color = memo.Highlight.FontColor;
        memo.FillColor = memo.Highlight.FillColor;
    }
}

TksCustomMemoView::TksHighlightScope::~TksHighlightScope()
{
    FMemo.Font = FSaved.Font;
    FMemo.FillColor = FSaved.FillColor;
}

// Memo1 := Memo, the report's enter-rectangle handling, and the expansion unless the handling
// changed the text (an event that sets its own text keeps it as it is).
void TksCustomMemoView::EvaluateText()
{
    Memo1 = Memo;
    const TksMemoStrings before = Memo1;
    if (ksCurrentReport != nullptr)
        ksCurrentReport->EnterRect(Memo1, this);
    if (Memo1 == before)
        ExpandText();
}

int TksCustomMemoView::AutoSizeWidth(const TksMemoStrings &text) const
{
    TksMeasureCanvas canvas;
    canvas.Font = Font;
    canvas.Font.Height = TksFont::PixelHeightForSize(Font.Size);
    canvas.CharacterSpacing = RoundPx(FCharacterSpacing * FScaleX);
    // Lines are joined without a final break, so the last line adds no empty one.
    const std::string joined = vexlin::joinLines(text);
    const TRect measured = canvas.MeasureText(TRect {0, 0, FPixelWidth, FPixelHeight}, joined,
                                              HasFlag(ksFlagWordBreak));
    // Room for the frame on both sides and two spare pixels are added: a measured right edge of
    // 100 with frame width 1 gives 104.
    return model_internal::Clamp(std::int64_t(measured.Right)
                                 + model_internal::Round(FrameWidth * 2) + 2);
}

int TksCustomMemoView::MeasureHeight()
{
    // This mode tells a following PrintToStream that the script has run and Memo1 is already
    // expanded, so neither happens twice for one record.
    FPrintMode = ksPrintMeasured;
    TksMeasureCanvas canvas;
    // The measuring canvas lives on the stack: the view gets the canvas it had back.
    const vexlin::ScopedValue<TksCanvas *> canvasRestore(FCanvas);
    AttachCanvas(canvas);
    // The script runs before the visibility test because it may hide or show the memo.
    RunScript();
    if (!Visible()) {
        return 0;
    }
    EvaluateText();
    const TksHighlightScope highlight(*this);
    // The width is changed before the scaling scope opens, so both the scaling and the wrapping
    // use the new width.
    if (HasFlag(ksFlagAutoSize) && !Memo1.empty() && ksDocumentMode == 1)
        SetPixelWidth(AutoSizeWidth(Memo1));
    // The geometry goes back as soon as the text is wrapped: wrapping needs only the inner gaps,
    // and a scale other than 1 must not stay applied to the template's geometry.
    TksScaledGeometry geometry(*this);
    int height = 0;
    // Empty text gives height 0, without even the inner gap.
    if (!Memo1.empty()) {
        WrapText();
        height = FTextHeight;
    }
    geometry.Restore();
    return height;
}

void TksCustomMemoView::WrapText()
{
    TksFont font = Font;
    font.Height = TksFont::PixelHeightForSize(Font.Size);
    // The local cache is declared at this level because it owns the measure referred to below; a
    // narrower scope would leave that reference dangling.
    std::unique_ptr<TksFontMeasureCache> localCache;
    TksFontMeasureCache *cache = ksFontMeasures;
    if (cache == nullptr) {
        localCache = std::make_unique<TksFontMeasureCache>();
        cache = localCache.get();
    }
    const TksFontMeasure &measure = cache->Measure(font, FCharacterSpacing);

    // The font height is turned positive here. With a height of -13 and line spacing 2 the step is
    // 15, so three lines with an inner gap of 5 come to 50 pixels.
    const int fontPixelHeight = -font.Height;
    const int step = LineSpacing + fontPixelHeight;
    TksWrapOptions options;
    options.WordWrap = HasFlag(ksFlagWordWrap);
    options.WordBreak = HasFlag(ksFlagWordBreak);
    int innerGap = 0;
    // Horizontal text runs along the width: 100 pixels with gaps of 4 leave 92 for a line, and a
    // paragraph gap of 10 leaves 82 for the first. Vertical text runs along the height instead and
    // ignores the paragraph gap.
    if (!IsVertical()) {
        options.LineWidthPx =
            model_internal::Clamp(std::int64_t(FPixelWidth) - 2 * std::int64_t(FInnerGapX));
        options.FirstLineWidthPx = options.LineWidthPx - ParagraphGap;
        options.MarkUnwrappedLines = true;
        innerGap = FInnerGapY;
    } else {
        options.LineWidthPx =
            model_internal::Clamp(std::int64_t(FPixelHeight) - 2 * std::int64_t(FInnerGapY));
        options.FirstLineWidthPx = options.LineWidthPx;
        options.MarkUnwrappedLines = false;
        innerGap = FInnerGapX;
    }
    FWrappedLines.clear();
    TksTextWrapper wrapper(measure, options, &HyphenateWithService);
    wrapper.Wrap(Memo1, FWrappedLines);
    FTextHeight = model_internal::Clamp(std::int64_t(FWrappedLines.size()) * step + innerGap);
    FLineHeight = step;
}

void TksCustomMemoView::PrintToStream(vexlin::MemoryStream &stream)
{
    TksMeasureCanvas canvas;
    const vexlin::ScopedValue<TksCanvas *> canvasRestore(FCanvas);
    AttachCanvas(canvas);
    FMeasureOnly = true;
    // Whatever mode this print ran in, the next one starts normal, also after an error.
    const vexlin::ScopeGuard normalNext([this] { FPrintMode = ksPrintNormal; });
    bool changedByEvent = false;
    // Only a normal print runs the script and the enter-rectangle handling. In measured mode
    // MeasureHeight has done both, and a split part continues with text left by an earlier step.
    if (FPrintMode == ksPrintNormal) {
        RunScript();
        bool boundToBlob = false;
        if (FDataSet != nullptr && !FDataField.empty()) {
            const vexlin::DataField *field = FDataSet->findField(FDataField);
            boundToBlob = field != nullptr && field->isBlob();
        }
        // A memo bound to a blob field goes through EnterRect even when the report has no handler
        // set.
        if (ksCurrentReport != nullptr && (ksCurrentReport->OnEnterRect || boundToBlob)) {
            Memo1 = Memo;
            const TksMemoStrings before = Memo1;
            ksCurrentReport->EnterRect(Memo1, this);
            changedByEvent = Memo1 != before;
        }
    }
    // Text that was measured, split or set by the event stays as it is; expanding it again could
    // replace it with the template's text.
    if (FPrintMode != ksPrintMeasured && FPrintMode != ksPrintSplitPart && !changedByEvent)
        ExpandText();
    // The comparison must come before the new value is stored. Values A, A, B set the repeated
    // flag to off, on, off. A hidden memo still updates the last value, since visibility is tested
    // afterwards.
    if (HasFlag(ksFlagHideDuplicates)) {
        SetFlag(ksFlagRepeatedValue, FLastValue.has_value() && *FLastValue == Memo1);
        FLastValue = Memo1;
    }
    if (!Visible())
        return;
    // The scope lasts to the end of the method so that SaveToStream writes the highlighted font
    // and fill colour.
    const TksHighlightScope highlight(*this);
    const bool split = FPrintMode == ksPrintSplitPart;
    TksMemoStrings rest;
    if (split) {
        TksScaledGeometry geometry(*this);
        FMeasureOnly = false;
        ShowLines(canvas);
        geometry.Restore();
        // The whole text is copied before Memo1 is cut down. With ten lines and six drawn, the
        // stream gets the first six and Memo1 ends up holding the other four for the next part.
        rest = Memo1;
        if (static_cast<size_t>(FLinesDrawn) < Memo1.size())
            Memo1.resize(static_cast<size_t>(FLinesDrawn));
        // The mark keeps the part in wrapped form, so drawing it never wraps it again.
        if (!Memo1.empty() && !IsWrappedText(Memo1))
            Memo1.push_back(std::string(1, static_cast<char>(ksParagraphMark)));
    }
    // The type byte comes first, followed by the class name for add-ins only, then the view's own
    // data. Code that reads the stream depends on this order.
    stream.writeByte(Typ);
    if (Typ == gtAddIn)
        vexlin::writeStreamString(stream, ClassName());
    SaveToStream(stream);
    if (split) {
        // The drawn count is capped at the text size, so the erase below cannot run past the end.
        const size_t drawn = std::min(rest.size(), static_cast<size_t>(FLinesDrawn));
        rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(drawn));
        Memo1 = std::move(rest);
    }
}

void TksCustomMemoView::ExportView()
{
    // A target that does not want text lines gets the base export. With no target at all, the memo
    // is still drawn on the measuring canvas.
    if (ksExportTarget != nullptr && !ksExportTarget->WantsTextLines()) {
        TksView::ExportView();
        return;
    }
    TksMeasureCanvas canvas;
    const vexlin::ScopedValue<TksCanvas *> canvasRestore(FCanvas);
    if (ksExportTarget != nullptr)
        ksExportTarget->PassViewStart(*this);
    FExportMode = true;
    {
        // The inner block ends export mode before PassViewEnd is called, and also when Draw
        // throws.
        const vexlin::ScopeGuard exportDone([this] { FExportMode = false; });
        Draw(canvas);
    }
    if (ksExportTarget != nullptr)
        ksExportTarget->PassViewEnd(*this);
}

void TksCustomMemoView::RunEventScript(const TksScriptStrings &script)
{
    // Page and view are restored on every way out, including an exception from the script, so
    // nested events leave the outer context intact.
    const vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage, FOwnerPage);
    const vexlin::ScopedValue<TksView *> currentView(ksCurrentView, this);
    // Event scripts go through the object's script runner when one is set; otherwise the report
    // interpreter compiles and runs them. Compile errors are collected, never raised: a script
    // that does not compile is not run.
    TksScriptStrings code = script;
    if (FScriptRunner) {
        FScriptRunner(*this, code);
        return;
    }
    if (ksScriptRunner == nullptr)
        return;
    vexlin::StringList errors;
    // The script is the input and code receives the result to execute, so the stored event text is
    // never altered.
    ksScriptRunner->Compile(script, code, errors);
    if (errors.empty())
        ksScriptRunner->Execute(code);
}

void TksCustomMemoView::Click()
{
    if (ksCurrentReport == nullptr)
        return;
    // The click script runs before the detail report opens, and a blank script does not stop the
    // report from opening.
    if (!IsBlank(OnClick))
        RunEventScript(OnClick);
    OpenDetailReport();
}

void TksCustomMemoView::MouseEnter()
{
    if (ksCurrentReport != nullptr && !IsBlank(OnMouseEnter))
        RunEventScript(OnMouseEnter);
}

void TksCustomMemoView::MouseLeave()
{
    if (ksCurrentReport != nullptr && !IsBlank(OnMouseLeave))
        RunEventScript(OnMouseLeave);
}

void TksCustomMemoView::OpenDetailReport()
{
    // There is no null test here: a caller must first make sure a current report exists, as Click
    // does.
    TksReportDocument *current = ksCurrentReport;
    TvxDetailReport *detail = current->DetailReports().Find(DetailReport);
    // An unknown report name or an empty body makes the click open nothing, without an error.
    if (detail == nullptr || detail->ReportBody.empty())
        return;
    current->OpenDetailReport(*detail);
}

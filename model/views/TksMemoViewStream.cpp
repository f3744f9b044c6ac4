// The memo record of binary templates and prepared pages, after the view record.
#include "model/TksGlobals.h"
#include "model/internal/ModelStreamChecks.h"
#include "model/views/TksMemoView.h"
#include "platform/MemoryStream.h"
#include "platform/StreamText.h"

#include <algorithm>

namespace {

// Given to memos from streams older than version 23, whose charset word is read but not used.
constexpr int ksDefaultCharset = 0;
constexpr int ksFirstVersionWithCharset = 23;
// Tested for equality, unlike the ksFirst... constants: version 23 alone has this separate field,
// and from version 24 the alignment comes with the layout.
constexpr int ksAlignBitsVersion = 23;
constexpr int ksFirstVersionWithLayout = 24;
constexpr int ksFirstVersionWithEvents = 27;
constexpr int ksFirstVersionWithLineSpacing = 29;
constexpr int ksVersionImplyingWordWrap = 21;
// Outside data may hold any number here; beyond these a memo could not be drawn anyway, and
// line arithmetic must not overflow.
constexpr int ksMaxFontSizePt = 1638;
constexpr int ksMaxSpacingPx = 32767;

// The limit works both ways: with 32767, a stored -40000 becomes -32767.
int Clamped(std::int32_t value, int limit)
{
    return std::clamp<std::int32_t>(value, -limit, limit);
}

} // namespace

// Fields have no tags, so position is everything: a field present in the stream must be consumed
// even when its value is dropped, or every later read is shifted. The order must match
// SaveToStream for the current version.
void TksCustomMemoView::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksStretcheable::LoadFromStream(stream);
    // A prepared memo draws and is searched through Memo, whichever list the view record
    // filled with the printed text.
    if (StreamMode != 0 && Memo.empty())
        Memo = Memo1;
    const int version = ksVersion;
    Font.Name = vexlin::readStreamString(stream, version);
    Font.Size = Clamped(stream.readInt32(), ksMaxFontSizePt);
    Font.Style = StyleWordToFontStyle(stream.readWord());
    Font.Color = stream.readInt32();
    if (version == ksAlignBitsVersion)
        FAlignBits = stream.readInt32();
    const int charset = stream.readWord() & 0xFF;
    Font.Charset = version < ksFirstVersionWithCharset ? ksDefaultCharset : charset;
    // Only templates carry the highlight; prepared pages go straight on to the alignment.
    // SaveToStream tests the same mode.
    if (StreamMode == 0) {
        Highlight.FontStyle = stream.readWord();
        Highlight.FontColor = stream.readInt32();
        Highlight.FillColor = stream.readInt32();
        HighlightStr = vexlin::readStreamString(stream, version);
    }
    if (version >= ksFirstVersionWithLayout) {
        // Version 25 has two forms, with the alignment in four bytes or in one. The stream does
        // not tell them apart here, so the global switch decides.
        int alignment = 0;
        if (version == 25 && VXE_OLDV25_KSF_READ)
            alignment = stream.readInt32() & 0xFF;
        else
            alignment = stream.readByte();
        // Only the horizontal bits are replaced; the other bits of FAlignBits survive.
        FAlignBits = (FAlignBits & ~ksAlignHorizontalMask) | (alignment & ksAlignHorizontalMask);
        SetLayout(TTextLayout(model_internal::CheckedOrdinal(stream.readInt32(), tlTop, tlBottom)));
        SetAngle(stream.readByte());
    }
    if (version >= ksFirstVersionWithEvents) {
        Cursor = static_cast<std::int16_t>(stream.readWord());
        OnClick = vexlin::readStreamStringList(stream, version);
        OnMouseEnter = vexlin::readStreamStringList(stream, version);
        OnMouseLeave = vexlin::readStreamStringList(stream, version);
        DetailReport = vexlin::readStreamString(stream, version);
        // With the switch on, a version 28 stream is read as having no paragraph gap, and the memo
        // keeps the value it had.
        if (!(version == 28 && VXE_OLDV28_KSF_READ))
            ParagraphGap = Clamped(stream.readInt32(), ksMaxSpacingPx);
    }
    if (version >= ksFirstVersionWithLineSpacing)
        LineSpacing = Clamped(stream.readInt32(), ksMaxSpacingPx);
    // Streams of this version get word wrap turned on whatever their stored flags say.
    if (version == ksVersionImplyingWordWrap)
        SetFlag(ksFlagWordWrap, true);
}

void TksCustomMemoView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksStretcheable::SaveToStream(stream);
    vexlin::writeStreamString(stream, Font.Name);
    // Written once per printed memo: runs of fixed fields go in one write each.
    vexlin::PackedBytes<24> fixed;
    // The buffer must hold the longest run between two writes: 12 bytes of font fields plus 10 of
    // highlight make 22 in a template, and 12 plus 8 make 20 in a prepared page. A field added to
    // a run counts against the 24.
    fixed.addInt32(Font.Size);
    fixed.addWord(FontStyleToStyleWord(Font.Style));
    fixed.addInt32(Font.Color);
    fixed.addWord(static_cast<std::uint16_t>(Font.Charset & 0xFF));
    if (StreamMode == 0) {
        fixed.addWord(Highlight.FontStyle);
        fixed.addInt32(Highlight.FontColor);
        fixed.addInt32(Highlight.FillColor);
        // Flushed here because the highlight text has to follow these fields in the stream; the
        // buffer then starts the next run.
        fixed.writeTo(stream);
        vexlin::writeStreamString(stream, HighlightStr);
    }
    fixed.addByte(static_cast<std::uint8_t>(FAlignBits & ksAlignHorizontalMask));
    fixed.addInt32(Layout());
    fixed.addByte(static_cast<std::uint8_t>(Angle()));
    fixed.addWord(static_cast<std::uint16_t>(Cursor));
    fixed.writeTo(stream);
    vexlin::writeStreamStringList(stream, OnClick);
    vexlin::writeStreamStringList(stream, OnMouseEnter);
    vexlin::writeStreamStringList(stream, OnMouseLeave);
    vexlin::writeStreamString(stream, DetailReport);
    fixed.addInt32(ParagraphGap);
    fixed.addInt32(LineSpacing);
    fixed.writeTo(stream);
}

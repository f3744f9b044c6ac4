// The view record of binary templates and prepared pages: every view class writes its record
// after this one and reads it back in the layout of the stream's version (ksVersion).
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksUtils.h"
#include "model/internal/ModelStreamChecks.h"
#include "model/internal/ModelText.h"
#include "model/pages/TksBandState.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksTextExpander.h"
#include "model/views/TksView.h"
#include "platform/MemoryStream.h"
#include "platform/StreamText.h"
#include "resources/vx_const_model.h"

#include <cmath>

namespace {

constexpr int kVersionCountedStrings = 23;
constexpr int kVersionNewFrames = 24;
constexpr int kVersionParentBand = 25;
constexpr int kVersionTags = 26;
constexpr int kVersionNameTest = 27;
constexpr int kVersionNameAlways = 28;
constexpr int kVersionGaps = 29;
constexpr int kVersionRestrictions = 30;

// The old frame word: 1 right, 2 bottom, 4 left, 8 top.
std::uint8_t FramesFromLegacyWord(std::uint16_t word)
{
    std::uint8_t frames = 0;
    if (word & 1)
        frames |= ksbRight;
    if (word & 2)
        frames |= ksbBottom;
    if (word & 4)
        frames |= ksbLeft;
    if (word & 8)
        frames |= ksbTop;
    return frames;
}

// A frame width that is not a number cannot be drawn or stored again in a template.
double CheckedFrameWidth(double value)
{
    if (!std::isfinite(value))
        throw vexlin::StreamError(vx_const::sstreamreaderror);
    return value;
}

TksFrameStyle CheckedFrameStyle(std::int64_t value)
{
    return TksFrameStyle(model_internal::CheckedOrdinal(value, kssSolid, kssDouble));
}

std::string Expanded(const std::string &text, TksView &view)
{
    if (!ksTextExpander || text.find('[') == std::string::npos)
        return text;
    return ExpandBracketedText(text, [&view](const std::string &expression) {
        return ksTextExpander->BracketValueText(expression, view);
    });
}

} // namespace

void TksView::PrintToStream(vexlin::MemoryStream &stream)
{
    if (FCanvas)
        AttachCanvas(*FCanvas);
    else
        ksCurrentView = this;
    Memo1 = Memo;
    if (ksCurrentReport)
        ksCurrentReport->EnterRect(Memo1, this);
    RunScript();
    if (!Visible())
        return;
    stream.writeByte(Typ);
    if (Typ == gtAddIn)
        vexlin::writeStreamString(stream, ClassName());
    // SaveToStream writes the values of Tag and URLInfo: expanding here as well would evaluate
    // data that happens to hold brackets.
    SaveToStream(stream);
}

void TksView::SaveToStream(vexlin::MemoryStream &stream)
{
    vexlin::writeStreamString(stream, Name());
    // Prepared pages write this record once per printed view: its fixed fields go in one write.
    vexlin::PackedBytes<38> geometry;
    geometry.addInt32(FPixelLeft);
    geometry.addInt32(FPixelTop);
    geometry.addInt32(FPixelWidth);
    geometry.addInt32(FPixelHeight);
    geometry.addWord(Flags);
    geometry.addSingle(float(FrameWidth));
    geometry.addInt32(FrameColor);
    geometry.addInt32(EffectiveFrames());
    geometry.addInt32(FrameStyle);
    geometry.addInt32(FillColor);
    geometry.writeTo(stream);
    if (StreamMode != 0) {
        vexlin::writeStreamStringList(stream, Memo1);
    } else {
        stream.writeInt32(Format);
        vexlin::writeStreamString(stream, FormatStr);
        vexlin::writeStreamStringList(stream, Memo);
        vexlin::writeStreamStringList(stream, Script);
        stream.writeWord(Visible() ? 1 : 0);
    }
    // A view restreamed from a prepared page has no run-time band: keep the kind it was read
    // with rather than losing it.
    stream.writeInt32(FParentBand ? std::int32_t(FParentBand->BandKind) : FParentBandKind);
    vexlin::writeStreamString(stream, StreamMode != 0 ? Expanded(Tag, *this) : Tag);
    vexlin::writeStreamString(stream, StreamMode != 0 ? Expanded(URLInfo, *this) : URLInfo);
    vexlin::PackedBytes<12> gaps;
    gaps.addInt32(GapX);
    gaps.addInt32(GapY);
    gaps.addInt32(Restrictions);
    gaps.writeTo(stream);
}

void TksView::LoadFromStream(vexlin::MemoryStream &stream)
{
    const int version = ksVersion;
    const bool prepared = StreamMode != 0;
    bool hasName = false;
    if (version >= kVersionNameAlways)
        hasName = true;
    else if (version == kVersionNameTest)
        hasName = !prepared || vexlin::nextIsIdentifierString(stream);
    else
        hasName = !prepared && version >= kVersionCountedStrings;
    if (hasName)
        SetName(vexlin::readStreamString(stream, version));

    FPixelLeft = stream.readInt32();
    FPixelTop = stream.readInt32();
    FPixelWidth = stream.readInt32();
    FPixelHeight = stream.readInt32();
    Flags = stream.readWord();
    if (version < kVersionNewFrames) {
        FLegacyFrameWord = stream.readWord();
        Frames = FramesFromLegacyWord(FLegacyFrameWord);
        const std::int32_t width = stream.readInt32();
        // Small values are whole pixels, larger ones thousandths of a pixel.
        FrameWidth = (width <= 10 ? double(width) * 1000 : double(width)) / 1000;
        FrameColor = stream.readInt32();
        FrameStyle = CheckedFrameStyle(stream.readWord());
    } else {
        FrameWidth = CheckedFrameWidth(stream.readSingle());
        FrameColor = stream.readInt32();
        Frames = std::uint8_t(stream.readInt32() & 0x0F);
        FrameStyle = CheckedFrameStyle(stream.readInt32());
    }
    FillColor = stream.readInt32();
    if (!prepared) {
        Format = stream.readInt32();
        FormatStr = vexlin::readStreamString(stream, version);
    }
    (prepared ? Memo1 : Memo) = vexlin::readStreamStringList(stream, version);
    if (version >= kVersionCountedStrings && !prepared) {
        Script = vexlin::readStreamStringList(stream, version);
        SetVisible(stream.readWord() != 0);
    }
    if (version >= kVersionParentBand)
        FParentBandKind = stream.readInt32();
    if (version >= kVersionTags) {
        Tag = vexlin::readStreamString(stream, kVersionCountedStrings);
        URLInfo = vexlin::readStreamString(stream, kVersionCountedStrings);
    }
    if (version >= kVersionGaps) {
        GapX = stream.readInt32();
        GapY = stream.readInt32();
    }
    if (version >= kVersionRestrictions)
        Restrictions = std::uint8_t(stream.readInt32() & 0x0F);
    if (!prepared && Name().empty())
        MakeUniqueName(*this);
}

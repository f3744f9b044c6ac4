#pragma once

#include "model/views/TksObject.h"
#include "platform/Colors.h"
#include "platform/TRect.h"

#include <QByteArray>
#include <QRegion>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class TksBandState;
class TksCanvas;
class TksControlSettings;
class TksDesignMenu;

namespace vexlin {
class DataSet;
class MemoryStream;
} // namespace vexlin

// Object type codes: one byte in streams, a name in templates.
enum TksObjectType : std::uint8_t {
    gtMemo = 0,
    gtPicture = 1,
    gtBand = 2,
    gtSubReport = 3,
    gtLine = 4,
    gtAddIn = 10,
};

// Frame borders, as set bits.
enum TksFrameBorder : std::uint8_t { ksbLeft = 1, ksbTop = 2, ksbRight = 4, ksbBottom = 8 };

enum TksFrameStyle : std::uint8_t {
    kssSolid = 0,
    kssDash = 1,
    kssDot = 2,
    kssDashDot = 3,
    kssDashDotDot = 4,
    kssDouble = 5,
};

// Designer restrictions, as set bits; stored only.
enum TvxRestriction : std::uint8_t {
    vxrDontModify = 1,
    vxrDontSize = 2,
    vxrDontMove = 4,
    vxrDontDelete = 8,
};

// Flags bits every view shares.
inline constexpr std::uint16_t ksFlagStretched = 1;
inline constexpr std::uint16_t ksFlagFirstInBand = 32; // run-time marks set by the band engine
inline constexpr std::uint16_t ksFlagLastInBand = 64;
inline constexpr std::uint16_t ksFlagHookView = 32768; // goes into the page engine's hook list

// An option bit of Flags by the name a template may give instead of its number.
struct TksFlagName
{
    std::string_view Name;
    std::uint16_t Bit;
};

// Everything with a frame, a fill and a position on a page. Geometry is in report pixels; a draw
// call turns it into device pixels with the scale and offset fields (PrepareDrawRect) and puts it
// back afterwards (RestoreGeometry).
class TksView : public TksObject
{
public:
    explicit TksView(TksPage *owner);
    ~TksView() override;

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;

    virtual void PaintBackground();
    virtual void PaintFrame();

    // Fills the view from a binary database field; nullopt is a null field.
    virtual void LoadFromBlob(const std::optional<QByteArray> &blob) { }

    virtual void ViewPrinted(TksView &printedView) { }

    virtual void ForgetPreviousValue() { }

    virtual std::uint8_t EffectiveFrames() { return Frames; }

    // The published double geometry: the pixel integers, written rounded half to even.
    double Left() const { return FPixelLeft; }

    double Top() const { return FPixelTop; }

    virtual double GetWidth() const { return FPixelWidth; }

    virtual double GetHeight() const { return FPixelHeight; }

    virtual void SetLeft(double value);
    virtual void SetTop(double value);
    virtual void SetWidth(double value);
    virtual void SetHeight(double value);

    virtual void AfterBinding() { }

    virtual void PrepareDrawRect();
    virtual void RestoreGeometry();
    virtual void Draw(TksCanvas &canvas) = 0;
    // Writes the view into a prepared page: type code, add-in class name, then SaveToStream.
    virtual void PrintToStream(vexlin::MemoryStream &stream);
    virtual void ExportView();
    // The view record of binary templates and prepared pages, in the layout of ksVersion;
    // StreamMode chooses between the template and the prepared form.
    virtual void LoadFromStream(vexlin::MemoryStream &stream);
    virtual void SaveToStream(vexlin::MemoryStream &stream);
    // The design-time context menu: a separator and "Stretched", which sets bit 1 of Flags on
    // every selected view of the page as it is not on this one.
    virtual void FillDesignMenu(TksDesignMenu &menu);
    virtual QRegion GetClipRegion(bool expanded);
    virtual bool ContainsPoint(int x, int y);
    // The Flags bits of this class a template may name: Stretched and HookView here, the class's
    // own options in the classes that have some. The engine's run-time marks have no name: it sets
    // and clears them itself.
    virtual std::span<const TksFlagName> FlagNames() const;

    // The settings of an add-in view beyond the view's own keys (XML) or record (binary): named
    // values in their text forms. The classes of the engine keep none.
    virtual void LoadSettings(const TksControlSettings &settings) { }

    virtual void SaveSettings(TksControlSettings &settings) const { }

    // True for a view that paints only rectangles, lines and text (no picture), so that an
    // export can keep its drawing as vector shapes instead of an image of it.
    virtual bool DrawsShapesOnly() const { return false; }

    void AttachCanvas(TksCanvas &canvas);

    bool Stretched() const { return (Flags & ksFlagStretched) != 0; }

    void SetStretched(bool value);

    vexlin::TColor FillColor = vexlin::clNone;
    TksCanvas *FCanvas = nullptr; // not owned: target of the current draw or print
    vexlin::TColor FrameColor = vexlin::clBlack;
    std::uint8_t Frames = 0; // TksFrameBorder bits
    TksFrameStyle FrameStyle = kssSolid;
    double FrameWidth = 1.0; // pixels
    std::uint8_t Restrictions = 0; // TvxRestriction bits
    std::int32_t StreamMode = 0; // 0 template object; non-zero inside prepared pages
    std::int32_t Format = DefaultFormat();
    std::string FormatStr;
    std::uint16_t FLegacyFrameWord = 0;
    std::string Tag;
    std::string URLInfo;
    bool FSearchHit = false; // the whole view is highlighted as found
    // The text a search found in the view (preview): a memo highlights it in the first line that
    // holds it, or the whole memo when the match runs across lines; empty for none.
    std::string FSearchMatch;
    bool FSearchMatchCaseSensitive = false;
    std::int32_t GapX = 0;
    std::int32_t GapY = 0;

    struct SavedGeometry
    {
        std::int32_t left = 0, top = 0, width = 0, height = 0;
        double frameWidth = 1.0;
    } FSavedGeometry;

    std::int32_t FInnerGapX = 0;
    std::int32_t FInnerGapY = 0;
    TksMemoStrings Memo1; // evaluated text of the current print
    vexlin::DataSet *FDataSet = nullptr; // not owned
    std::string FDataField;
    TksBandState *FParentBand = nullptr; // not owned: the run-time band printing this view
    std::int32_t FID = 0;
    std::uint8_t Typ = gtMemo;
    bool FSelected = false;
    double FScaleX = 1.0;
    double FScaleY = 1.0;
    std::int32_t FOffsetX = 0;
    std::int32_t FOffsetY = 0;
    bool FToPrinter = false;
    std::uint16_t Flags = ksFlagStretched;
    TRect FDrawRect;
    std::int32_t FParentBandKind = 0;

    // 2 * 256 + the decimal separator's character code: a number with two decimals.
    static std::int32_t DefaultFormat();

protected:
    // Tells a registered designer that the published geometry is about to change.
    void AnnounceGeometryChange();
    // The scaled edges of step 6 of the drawing rectangle, before the frame adjustment.
    TRect ScaledEdges() const;
    // One frame line, in the frame style (double: three lines; dashed: one-pixel lines).
    void FrameLine(int x1, int y1, int x2, int y2, bool vertical);
};

// Sets FCanvas and makes the view ksCurrentView.
void AttachCanvas(TksView &view, TksCanvas &canvas);

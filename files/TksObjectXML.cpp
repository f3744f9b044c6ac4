// The keys every kind of report object writes under the path its container hands it.

#include "files/TVxXMLConfig.h"
#include "files/TksCodecs.h"
#include "files/TksXMLTemplate.h"
#include "files/internal/FileTexts.h"
#include "files/internal/ReadableKeys.h"
#include "files/internal/XMLNames.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksControlSettings.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksViewProperties.h"
#include "platform/Colors.h"
#include "platform/PublishedProperties.h"
#include "platform/UiServices.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"

namespace {

using namespace vexlin::files;
using vexlin::joinLines;

// Copies one report object's state between the live object and text keys in a TVxXMLConfig, in
// both directions. LoadObjectFromConfig and SaveObjectToConfig are the entry points: each handles
// the common keys, then the page or view keys, then those of the concrete class found by
// dynamic_cast, and for views the control's own settings last. Keys are built by plain
// concatenation, so the path handed in must end with a slash. Each load helper has a save helper
// using the same key names, and the two must change together. StreamMode is settled by the view
// step before later steps branch on it. Colour text that cannot be parsed ends the load with an
// exception, while a picture that cannot be decoded leaves an empty picture and lets loading go
// on.
[[noreturn]] void ThrowInvalidColour(const std::string &text)
{
    throw EVexlinException(
        Compose(vx_const::sErrorLoadingReport, FormatText(vx_const::sInvalidColour, {text})));
}

// Unreadable colour text stops the load instead of being replaced by a default. ParseFloat takes
// the other course and falls back to a number.
vexlin::TColor ParseColour(const std::string &text)
{
    const std::optional<vexlin::TColor> colour = vexlin::stringToColor(text);
    if (!colour)
        ThrowInvalidColour(text);
    return *colour;
}

// The default stands in for an absent key and goes through the same parser as stored text, so it
// must itself be a colour name the platform knows, such as "clBlack". It does not rescue a key
// that is present but malformed.
vexlin::TColor ReadColour(TVxXMLConfig &config, const std::string &key, const char *defaultName)
{
    return ParseColour(config.GetValue(key, defaultName));
}

void WriteColour(TVxXMLConfig &config, const std::string &key, vexlin::TColor colour)
{
    config.SetValue(key, vexlin::colorToString(colour));
}

// A property the class publishes is written through the property accessor, in its text form.
void WriteByName(TksObject &object, TVxXMLConfig &config, const std::string &key, const char *name)
{
    // A class that does not publish the property leaves no key behind. On the next load the
    // reader's default then applies: a view without FillColor, for example, is read as if
    // "clWindow" had been stored.
    if (vexlin::hasProperty(object, name))
        config.SetValue(key, vexlin::propertyText(object, name));
}

// A published property is read through the accessor; a class that does not publish it still
// takes the value, through the fallback.
template <class Fallback>
void ReadByName(TksObject &object, const char *name, const std::string &text, Fallback fallback)
{
    // Exactly one of the two routes runs. The fallback has to parse the text and set the field
    // itself, and it must do so at once, because the lambdas passed in capture locals of the
    // caller by reference.
    if (vexlin::hasProperty(object, name))
        vexlin::setPropertyText(object, name, text);
    else
        fallback(text);
}

// Text that is not a number gives the default without an error: "abc" with a default of 1.0 gives
// 1.0, and "2.5" gives 2.5.
double ParseFloat(const std::string &text, double defaultValue)
{
    return vexlin::textToFloat(text).value_or(defaultValue);
}

// A control's own settings as keys Name/Value below its path.
class XMLControlSettings : public TksControlSettings
{
public:
    // The path is taken by value and kept, but the config is only referenced, so this adapter must
    // not outlive the config it was built with. The load and save functions below create it for
    // the length of one call.
    XMLControlSettings(TVxXMLConfig &config, std::string path)
        : FConfig(config)
        , FPath(std::move(path))
    {
    }

    // An absent key gives nothing, while a key stored with empty text gives an empty string. The
    // control can therefore tell "not saved" from "saved as empty", which a plain default could
    // not express.
    std::optional<std::string> Value(const std::string &key) const override
    {
        const std::string path = FPath + key + "/Value";
        if (!FConfig.HasValue(path))
            return std::nullopt;
        return FConfig.GetValue(path, "");
    }

    void SetValue(const std::string &key, const std::string &text) override
    {
        // Settings go straight into the config under the object's own path, with no buffering.
        // They share that path with the built-in keys: a setting called "Tag" would land on the
        // same "Tag/Value" key that SaveView writes, so setting names must differ from those.
        FConfig.SetValue(FPath + key + "/Value", text);
    }

private:
    TVxXMLConfig &FConfig;
    std::string FPath;
};

// ClassName is not read here, because the report loader has already used it to create the object.
// A name left empty is filled in by LoadObjectFromConfig after the remaining keys have been read.
void LoadCommon(TksObject &object, TVxXMLConfig &config, const std::string &p)
{
    object.SetName(config.GetValue(p + "Name/Value", ""));
    object.SetVisible(config.GetBoolValue(p + "Visible/Value", true));
}

void SaveCommon(TksObject &object, TVxXMLConfig &config, const std::string &p)
{
    config.SetValue(p + "Name/Value", object.Name());
    // The report loader reads this key before the object exists and picks the class to create from
    // it.
    config.SetValue(p + "ClassName/Value", object.ClassName());
    config.SetBoolValue(p + "Visible/Value", object.Visible());
}

void LoadPage(TksPage &page, TVxXMLConfig &config, const std::string &p)
{
    page.SetWidth(config.GetIntValue(p + "Width/Value", 0));
    page.SetHeight(config.GetIntValue(p + "Height/Value", 0));
    page.Script = SplitListText(config.GetValue(p + "Script/Value", ""));
    // Report pages and dialog pages share the size and script keys above. The rest depends on the
    // concrete class, so a page of neither class gets only the shared part.
    if (auto *report = dynamic_cast<TksPageReport *>(&page)) {
        report->PgSize = config.GetIntValue(p + "PgSize/Value", 0);
        // This key is spelled "left" in lower case, unlike its three neighbours. SavePage uses the
        // same spelling, and templates already written contain it.
        report->Margins.Left = config.GetIntValue(p + "Margins/left/Value", 0);
        report->Margins.Top = config.GetIntValue(p + "Margins/Top/Value", 0);
        report->Margins.Right = config.GetIntValue(p + "Margins/Right/Value", 0);
        report->Margins.Bottom = config.GetIntValue(p + "Margins/Bottom/Value", 0);
        vexlin::setPropertyText(*report, "Orientation",
                                config.GetValue(p + "Orientation/Value", ""));
        report->UseMargins = config.GetBoolValue(p + "UseMargins/Value", true);
        report->PrintToPrevPage = config.GetBoolValue(p + "PrintToPrevPage/Value", true);
        // An absent key means one column. A stored 0 or -2 is refused with an error that names
        // both the value and the property.
        report->ColCount = config.GetIntValue(p + "ColCount/Value", 1);
        // The page engine divides the printable width by the column count.
        if (report->ColCount < 1)
            throw EVexlinException(
                Compose(vx_const::sErrorLoadingReport,
                        FormatText(vx_const::sinvalidpropertyvalue,
                                   {std::to_string(report->ColCount), "ColCount"})));
        report->ColGap = config.GetIntValue(p + "ColGap/Value", 0);
        vexlin::setPropertyText(*report, "LayoutOrder",
                                config.GetValue(p + "LayoutOrder/Value", "loColumns"));
        // Has to come after the reads above, since it is given the size code, width, height and
        // orientation they have just stored. Called earlier, it would work with the page's
        // previous values.
        report->ApplyPaper(report->PgSize, report->Width(), report->Height(), report->Orientation);
    }
    if (auto *dialog = dynamic_cast<TksPageDialog *>(&page))
        dialog->SetCaption(config.GetValue(p + "Caption/Value", ""));
}

// Writes the keys LoadPage reads, under the same casts. Orientation and LayoutOrder go out as
// property text because the loader hands them back to the property accessor, while PgSize and the
// margins are plain integers on both sides.
void SavePage(TksPage &page, TVxXMLConfig &config, const std::string &p)
{
    config.SetIntValue(p + "Width/Value", page.Width());
    config.SetIntValue(p + "Height/Value", page.Height());
    config.SetValue(p + "Script/Value", joinLines(page.Script));
    if (auto *report = dynamic_cast<TksPageReport *>(&page)) {
        config.SetIntValue(p + "PgSize/Value", report->PgSize);
        config.SetIntValue(p + "Margins/left/Value", report->Margins.Left);
        config.SetIntValue(p + "Margins/Top/Value", report->Margins.Top);
        config.SetIntValue(p + "Margins/Right/Value", report->Margins.Right);
        config.SetIntValue(p + "Margins/Bottom/Value", report->Margins.Bottom);
        config.SetValue(p + "Orientation/Value", vexlin::propertyText(*report, "Orientation"));
        config.SetBoolValue(p + "UseMargins/Value", report->UseMargins);
        config.SetBoolValue(p + "PrintToPrevPage/Value", report->PrintToPrevPage);
        config.SetIntValue(p + "ColCount/Value", report->ColCount);
        config.SetIntValue(p + "ColGap/Value", report->ColGap);
        config.SetValue(p + "LayoutOrder/Value", vexlin::propertyText(*report, "LayoutOrder"));
    }
    if (auto *dialog = dynamic_cast<TksPageDialog *>(&page))
        config.SetValue(p + "Caption/Value", dialog->Caption());
}

void LoadView(TksView &view, TVxXMLConfig &config, const std::string &p)
{
    // Read before everything else in the view: the data block further down and the highlight block
    // in LoadMemo both choose their keys by this value.
    view.StreamMode = config.GetIntValue(p + "StreamMode/Value", 0);
    view.SetPixelLeft(config.GetIntValue(p + "Size/Left/Value", 0));
    view.SetPixelTop(config.GetIntValue(p + "Size/Top/Value", 0));
    // A missing width or height becomes 100 pixels rather than 0, so a view without size keys
    // still has an extent.
    view.SetPixelWidth(config.GetIntValue(p + "Size/Width/Value", 100));
    view.SetPixelHeight(config.GetIntValue(p + "Size/Height/Value", 100));
    // SaveView writes the flags as a plain integer. Reading passes through ReadFlags, which also
    // receives the view, with 0 as the fallback.
    view.Flags = ReadFlags(view, config.GetValue(p + "Flags/Value", ""), 0);

    ReadByName(view, "FrameWidth", config.GetValue(p + "Frames/FrameWidth/Value", "1"),
               [&](const std::string &text) { view.FrameWidth = ParseFloat(text, 1.0); });
    ReadByName(view, "FrameColor", config.GetValue(p + "Frames/FrameColor/Value", "clBlack"),
               [&](const std::string &text) { view.FrameColor = ParseColour(text); });
    ReadByName(view, "Frames", config.GetValue(p + "Frames/FrameBorders/Value", ""),
               [&](const std::string &text) {
                   // The set is narrowed to one byte, so only members with ordinals 0 to 7 can be
                   // kept. A ninth border member would be lost here without an error.
                   view.Frames = std::uint8_t(vexlin::textToSet(FrameBorderEnum(), text));
               });
    // Handed on only when there is text, so a template that has no frame style leaves the view
    // with the style it was created with. Restrictions are treated the same way further down.
    const std::string frameStyle = config.GetValue(p + "Frames/FrameStyle/Value", "");
    if (!frameStyle.empty())
        ReadByName(view, "FrameStyle", frameStyle, [&](const std::string &text) {
            view.FrameStyle = TksFrameStyle(EnumOrdinal(FrameStyleEnum(), text));
        });
    ReadByName(view, "FillColor", config.GetValue(p + "FillColor/Value", "clWindow"),
               [&](const std::string &text) { view.FillColor = ParseColour(text); });

    // Mode 0 uses Format, FormatStr, Memo and Script; any other mode uses Memo1 alone and leaves
    // those four as they were. SaveView makes the same split, so a view must be saved with the
    // mode its data belongs to.
    if (view.StreamMode == 0) {
        // The view's present format is the fallback, as the present FormatStr is on the next line.
        // A missing key therefore keeps what the view was constructed with instead of resetting
        // it.
        view.Format = ReadFormatCode(config.GetValue(p + "Data/Format/Value", ""), view.Format);
        view.FormatStr = config.GetValue(p + "Data/FormatStr/Value", view.FormatStr);
        view.Memo = SplitListText(config.GetValue(p + "Data/Memo/Value", ""));
        view.Script = SplitListText(config.GetValue(p + "Data/Script/Value", ""));
    } else {
        view.Memo1 = SplitListText(config.GetValue(p + "Data/Memo1/Value", ""));
    }
    view.Tag = config.GetValue(p + "Tag/Value", "");
    view.URLInfo = config.GetValue(p + "FURLInfo/Value", "");
    const std::string restrictions = config.GetValue(p + "Frames/Restrictions/Value", "");
    if (!restrictions.empty())
        ReadByName(view, "Restrictions", restrictions, [&](const std::string &text) {
            view.Restrictions = std::uint8_t(vexlin::textToSet(RestrictionEnum(), text));
        });
    view.GapX = config.GetIntValue(p + "Data/GapX/Value", 0);
    view.GapY = config.GetIntValue(p + "Data/GapY/Value", 0);
}

void SaveView(TksView &view, TVxXMLConfig &config, const std::string &p)
{
    // LoadView does not read this key back. The page loader turns the name into a code again, for
    // example "gtMemo" into 0, to decide which view to create.
    config.SetValue(p + "Typ/Value", ObjectTypeName(view.Typ));
    config.SetIntValue(p + "StreamMode/Value", view.StreamMode);
    config.SetIntValue(p + "Size/Left/Value", view.GetPixelLeft());
    config.SetIntValue(p + "Size/Top/Value", view.GetPixelTop());
    config.SetIntValue(p + "Size/Width/Value", view.GetPixelWidth());
    config.SetIntValue(p + "Size/Height/Value", view.GetPixelHeight());
    config.SetIntValue(p + "Flags/Value", view.Flags);
    // The frame and fill keys depend on what the class publishes, unlike the position and flags
    // above, which are written for every view.
    WriteByName(view, config, p + "FillColor/Value", "FillColor");
    WriteByName(view, config, p + "Frames/FrameColor/Value", "FrameColor");
    WriteByName(view, config, p + "Frames/FrameStyle/Value", "FrameStyle");
    WriteByName(view, config, p + "Frames/FrameWidth/Value", "FrameWidth");
    WriteByName(view, config, p + "Frames/FrameBorders/Value", "Frames");
    if (view.StreamMode == 0) {
        // Publication only decides whether the key is written; the value comes from the field
        // itself. Format thus goes out as its integer code, not as property text, and
        // ReadFormatCode must keep accepting that form.
        if (vexlin::hasProperty(view, "Format"))
            config.SetIntValue(p + "Data/Format/Value", view.Format);
        if (vexlin::hasProperty(view, "FormatStr"))
            config.SetValue(p + "Data/FormatStr/Value", view.FormatStr);
        if (vexlin::hasProperty(view, "Memo"))
            config.SetValue(p + "Data/Memo/Value", joinLines(view.Memo));
        if (vexlin::hasProperty(view, "Script"))
            config.SetValue(p + "Data/Script/Value", joinLines(view.Script));
    } else {
        config.SetValue(p + "Data/Memo1/Value", joinLines(view.Memo1));
    }
    config.SetValue(p + "Tag/Value", view.Tag);
    config.SetValue(p + "FURLInfo/Value", view.URLInfo);
    WriteByName(view, config, p + "Frames/Restrictions/Value", "Restrictions");
    config.SetIntValue(p + "Data/GapX/Value", view.GapX);
    config.SetIntValue(p + "Data/GapY/Value", view.GapY);
}

// Runs after LoadView, which has already set StreamMode. Calling it on its own would choose the
// highlight keys by an outdated mode.
void LoadMemo(TksCustomMemoView &memo, TVxXMLConfig &config, const std::string &p)
{
    memo.Font.Name = config.GetValue(p + "Font/Name/Value", "Arial");
    memo.Font.Size = config.GetIntValue(p + "Font/Size/Value", 10);
    memo.Font.Charset = config.GetIntValue(p + "Font/Charset/Value", 0);
    // Style names become a bit set cut to one byte, so the names listed in FontStyleNames must
    // stay within the first eight positions.
    memo.Font.Style = std::uint8_t(
        vexlin::textToSet(FontStyleNames(), config.GetValue(p + "Font/Style/Value", "")));
    memo.Font.Color = ReadColour(config, p + "Font/Color/Value", "clBlack");
    // Highlight keys belong to mode 0 only. In other modes the memo keeps the highlight it already
    // had, and SaveMemo writes none.
    if (memo.StreamMode == 0) {
        memo.Highlight.FontStyle =
            ReadStyleWord(config.GetValue(p + "Highlight/FontStyle/Value", ""), 0);
        memo.Highlight.FontColor = ReadColour(config, p + "Highlight/FontColor/Value", "clBlack");
        memo.Highlight.FillColor = ReadColour(config, p + "Highlight/FillColor/Value", "clWhite");
        memo.HighlightStr = config.GetValue(p + "Highlight/HighlightStr/Value", memo.HighlightStr);
    }
    // Alignment and Layout are set without asking hasProperty first, so every memo class has to
    // publish both. SaveMemo relies on the same rule.
    vexlin::setPropertyText(memo, "Alignment", config.GetValue(p + "Alignment/Value", ""));
    vexlin::setPropertyText(memo, "Layout", config.GetValue(p + "Layout/Value", ""));
    memo.SetAngle(config.GetIntValue(p + "Angle/Value", 0));
    memo.SetJustify(config.GetBoolValue(p + "Justify/Value", false));
    memo.Cursor = ReadCursor(config.GetValue(p + "Cursor/Value", ""), 0);
    memo.OnClick = SplitListText(config.GetValue(p + "Data/OnClick/Value", ""));
    memo.OnMouseEnter = SplitListText(config.GetValue(p + "Data/OnMouseEnter/Value", ""));
    memo.OnMouseLeave = SplitListText(config.GetValue(p + "Data/OnMouseLeave/Value", ""));
    memo.DetailReport = config.GetValue(p + "Data/DetailReport/Value", "");
    memo.ParagraphGap = config.GetIntValue(p + "Data/ParagraphGap/Value", 0);
    // The default is 2 here but 0 for the paragraph gap, so a template without either key still
    // gets line spacing.
    memo.LineSpacing = config.GetIntValue(p + "Data/LineSpacing/Value", 2);
}

void SaveMemo(TksCustomMemoView &memo, TVxXMLConfig &config, const std::string &p)
{
    config.SetValue(p + "Font/Name/Value", memo.Font.Name);
    config.SetIntValue(p + "Font/Size/Value", memo.Font.Size);
    WriteColour(config, p + "Font/Color/Value", memo.Font.Color);
    config.SetIntValue(p + "Font/Charset/Value", memo.Font.Charset);
    // The font style is saved as a list of names, but the highlight style below as a number. The
    // loader matches this by using textToSet for the first and ReadStyleWord for the second, so
    // the two forms cannot be swapped.
    config.SetValue(p + "Font/Style/Value", vexlin::setToText(FontStyleNames(), memo.Font.Style));
    if (memo.StreamMode == 0) {
        config.SetIntValue(p + "Highlight/FontStyle/Value", memo.Highlight.FontStyle);
        WriteColour(config, p + "Highlight/FontColor/Value", memo.Highlight.FontColor);
        WriteColour(config, p + "Highlight/FillColor/Value", memo.Highlight.FillColor);
        config.SetValue(p + "Highlight/HighlightStr/Value", memo.HighlightStr);
    }
    config.SetValue(p + "Alignment/Value", vexlin::propertyText(memo, "Alignment"));
    config.SetValue(p + "Layout/Value", vexlin::propertyText(memo, "Layout"));
    config.SetIntValue(p + "Angle/Value", memo.Angle());
    config.SetBoolValue(p + "Justify/Value", memo.Justify());
    config.SetIntValue(p + "Cursor/Value", memo.Cursor);
    config.SetValue(p + "Data/OnClick/Value", joinLines(memo.OnClick));
    config.SetValue(p + "Data/OnMouseEnter/Value", joinLines(memo.OnMouseEnter));
    config.SetValue(p + "Data/OnMouseLeave/Value", joinLines(memo.OnMouseLeave));
    config.SetValue(p + "Data/DetailReport/Value", memo.DetailReport);
    config.SetIntValue(p + "Data/ParagraphGap/Value", memo.ParagraphGap);
    config.SetIntValue(p + "Data/LineSpacing/Value", memo.LineSpacing);
}

// Band keys sit directly under the object's path, not in a "Data/" group as the memo's scripts do.
void LoadBand(TksBandView &band, TVxXMLConfig &config, const std::string &p)
{
    vexlin::setPropertyText(band, "BandType", config.GetValue(p + "BandType/Value", ""));
    band.GroupCondition = config.GetValue(p + "Condition/Value", "");
    band.DataSet = config.GetValue(p + "DatasetStr/Value", "");
    band.Child = config.GetValue(p + "Child/Value", "");
    band.Outline = config.GetValue(p + "Outline/Value", "");
    // Depends on the global ksVersion, which LoadReportFromConfig sets before any page is read. It
    // also comes last so that the flags from LoadView and the band type above are already in
    // place.
    band.UpgradeLegacyFlags(ksVersion);
}

void SaveBand(TksBandView &band, TVxXMLConfig &config, const std::string &p)
{
    // The name is written through BandTypeName but read back through the "BandType" property, so
    // both must agree on the spelling of each type.
    config.SetValue(p + "BandType/Value", BandTypeName(band.BandType));
    config.SetValue(p + "Condition/Value", band.GroupCondition);
    config.SetValue(p + "DatasetStr/Value", band.DataSet);
    config.SetValue(p + "Child/Value", band.Child);
    // Written only when set, so that templates without outlines keep their bytes.
    if (!band.Outline.empty())
        config.SetValue(p + "Outline/Value", band.Outline);
}

// The picture class a record names: by extension for type 255, by the data's signature for the
// types that do not say (0, 1, 255 without extension), else by the type code itself.
std::optional<vexlin::GraphicKind> PictureKind(int type, const std::string &extension,
                                               const QByteArray &data)
{
    // With an extension present, its answer is final. An extension that is not recognised is not
    // followed by a look at the data.
    if (type == ksPictureTypeByExtension && !extension.empty())
        return vexlin::Graphic::kindForExtension(extension);
    // The caller passes an empty array when the stored data is damaged, so detection then has
    // nothing to work on.
    if (type == ksPictureTypeNone || type == ksPictureTypeBitmap
        || type == ksPictureTypeByExtension)
        return vexlin::Graphic::detectKind(data);
    // Checked before narrowing to a byte, because the cast would wrap: 256 would turn into 0 and
    // -1 into 255, and a meaningless code would pass for a real one.
    if (type < 0 || type > 255)
        return std::nullopt;
    return TksPictureView::KindForTypeCode(std::uint8_t(type));
}

// Tells the user and returns. The picture stays empty and the load of the template continues,
// unlike the colour errors, which throw.
void ShowUnknownImageFormat()
{
    vexlin::uiServices().messageBox(std::string(), vx_const::sUnknownImageFormat,
                                    vexlin::MessageIcon::NoIcon, vexlin::MessageButton::Ok);
}

void LoadPicture(TksPictureView &picture, TVxXMLConfig &config, const std::string &p)
{
    picture.SharedName = config.GetValue(p + "Picture/SharedName/Value", "");
    const int type = config.GetIntValue(p + "Picture/Type/Value", 0);
    const std::string extension = config.GetValue(p + "Picture/Type/Ext", "");
    // Nothing here means the text could not be decoded as hexadecimal. That is treated like a size
    // mismatch below, not as an error of its own.
    const std::optional<QByteArray> data =
        HexToBytes(config.GetValue(p + "Picture/Data/Value", ""));
    const int size = config.GetIntValue(p + "Picture/Size/Value", 0);
    // Cleared before any of the early returns, so a failed load leaves no picture instead of the
    // previous one.
    picture.Picture.clear();
    // The decoded length must equal the stored size. With a Size of 1200 and 1199 decoded bytes
    // the data is not used at all, and a missing Size key reads as 0, which only empty data can
    // match.
    const bool dataIntact = data && data->size() == size;
    const std::optional<vexlin::GraphicKind> kind =
        PictureKind(type, extension, dataIntact ? *data : QByteArray());
    // With no known kind the picture is left empty without a message. A known kind with unusable
    // data does show one: a recognised extension with a Size of 10 but 8 bytes passes this test,
    // gets no graphic below and reaches the message box.
    if (!kind)
        return;
    std::unique_ptr<vexlin::Graphic> graphic =
        dataIntact ? vexlin::Graphic::fromData(*kind, *data) : nullptr;
    if (!graphic) {
        ShowUnknownImageFormat();
        return;
    }
    picture.Picture.setGraphic(std::move(graphic));
}

void SavePicture(TksPictureView &picture, TVxXMLConfig &config, const std::string &p)
{
    config.SetValue(p + "Picture/SharedName/Value", picture.SharedName);
    const vexlin::Graphic *graphic =
        picture.Picture.hasGraphic() ? picture.Picture.graphic() : nullptr;
    // Only two type codes are written, by-extension or none. The other codes PictureKind
    // understands therefore matter for reading alone.
    config.SetIntValue(p + "Picture/Type/Value",
                       graphic ? ksPictureTypeByExtension : ksPictureTypeNone);
    // Without a graphic the extension, size and data keys are left out, so the shared name and
    // type are the whole record.
    if (!graphic)
        return;
    config.SetValue(p + "Picture/Type/Ext", graphic->defaultExtension());
    // This is the length in bytes, not of the hexadecimal text, which has two digits per byte.
    // LoadPicture compares it with the decoded data.
    config.SetIntValue(p + "Picture/Size/Value", int(graphic->data().size()));
    config.SetValue(p + "Picture/Data/Value", BytesToHex(graphic->data()));
}

} // namespace

// The first matching class in the chain below wins, so a class derived from a memo is read as a
// memo and then adds its own keys through LoadSettings. A failure leaves the object partly filled,
// and the exception goes to the caller.
void LoadObjectFromConfig(TksObject &object, TVxXMLConfig &config, const std::string &path)
{
    LoadCommon(object, config, path);
    if (auto *page = dynamic_cast<TksPage *>(&object))
        LoadPage(*page, config, path);
    auto *view = dynamic_cast<TksView *>(&object);
    if (view) {
        LoadView(*view, config, path);
        if (auto *memo = dynamic_cast<TksCustomMemoView *>(view))
            LoadMemo(*memo, config, path);
        else if (auto *band = dynamic_cast<TksBandView *>(view))
            LoadBand(*band, config, path);
        else if (auto *subReport = dynamic_cast<TksSubReportView *>(view))
            subReport->SubPage = config.GetIntValue(path + "SubPage/Value", 0);
        else if (auto *picture = dynamic_cast<TksPictureView *>(view))
            LoadPicture(*picture, config, path);
        else if (auto *line = dynamic_cast<TksLineView *>(view))
            line->EffectiveFrames(); // the direction follows from the size
        // An add-in's own keys follow those of the class it derives from.
        view->LoadSettings(XMLControlSettings(config, path));
    }
    // Done last, when the stored name has had its chance; an object saved without a name still
    // ends up with one.
    if (object.Name().empty())
        MakeUniqueName(object);
}

// Follows the order of LoadObjectFromConfig with one difference in the sub-report: loading stores
// the page index in SubPage, while saving asks CurrentSubPageIndex for it.
void SaveObjectToConfig(TksObject &object, TVxXMLConfig &config, const std::string &path)
{
    SaveCommon(object, config, path);
    if (auto *page = dynamic_cast<TksPage *>(&object))
        SavePage(*page, config, path);
    auto *view = dynamic_cast<TksView *>(&object);
    // Pages end here, since control settings exist only for views.
    if (!view)
        return;
    SaveView(*view, config, path);
    if (auto *memo = dynamic_cast<TksCustomMemoView *>(view))
        SaveMemo(*memo, config, path);
    else if (auto *band = dynamic_cast<TksBandView *>(view))
        SaveBand(*band, config, path);
    else if (auto *subReport = dynamic_cast<TksSubReportView *>(view))
        config.SetIntValue(path + "SubPage/Value", subReport->CurrentSubPageIndex());
    else if (auto *picture = dynamic_cast<TksPictureView *>(view))
        SavePicture(*picture, config, path);
    // Comes after the built-in keys and writes directly into the config, so there is nothing to
    // flush once SaveSettings returns.
    XMLControlSettings settings(config, path);
    view->SaveSettings(settings);
}

#include "barcode/TksBarcodeSymbol.h"

#include "platform/MessageText.h"
#include "resources/vx_const_barcode.h"

#include <cstring>
#include <memory>
#include <zint.h>

namespace {

struct ZintDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

// The encoder's message without its "Error 123: " prefix.
std::string EncoderReason(const char *errtxt)
{
    std::string text(errtxt, strnlen(errtxt, sizeof(zint_symbol::errtxt)));
    if (const std::size_t colon = text.find(": ");
        text.rfind("Error ", 0) == 0 && colon != std::string::npos)
        text.erase(0, colon + 2);
    return text;
}

int InputMode(TksBarcodeSymbology symbology)
{
    // GS1 element strings are written with their AIs in parentheses: square brackets already
    // mean an expression in a template's text.
    return symbology == bcGS1_128 ? GS1_MODE | GS1PARENS_MODE : UNICODE_MODE;
}

TksBarcodeSymbol::Text::Anchor AnchorOf(int halign)
{
    switch (halign) {
    case 1:
        return TksBarcodeSymbol::Text::Anchor::Start;
    case 2:
        return TksBarcodeSymbol::Text::Anchor::End;
    default:
        return TksBarcodeSymbol::Text::Anchor::Centre;
    }
}

TksBarcodeSymbol Collect(const zint_vector &vector)
{
    TksBarcodeSymbol symbol;
    symbol.Width = vector.width;
    symbol.Height = vector.height;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        // Colours other than the foreground are the white of boxes and binding; they stay
        // unpainted, as the ground shows through.
        if (rect->colour == -1 || rect->colour == 7)
            symbol.Bars.push_back({rect->x, rect->y, rect->width, rect->height});
    }
    for (const zint_vector_string *text = vector.strings; text; text = text->next) {
        symbol.Texts.push_back({text->x, text->y, text->fsize, AnchorOf(text->halign),
                                std::string(reinterpret_cast<const char *>(text->text),
                                            std::size_t(std::max(text->length, 0)))});
    }
    return symbol;
}

} // namespace

namespace {

// The symbol set up for options, before its value is encoded.
ZintSymbol MakeSymbol(const TksBarcodeOptions &options)
{
    const TksSymbologyInfo &info = SymbologyInfo(options.Symbology);
    ZintSymbol symbol(ZBarcode_Create());
    if (!symbol)
        throw std::bad_alloc();
    symbol->symbology = info.ZintSymbology;
    symbol->input_mode = InputMode(options.Symbology);
    symbol->show_hrt = options.ShowText ? 1 : 0;
    symbol->output_options |= options.QuietZones ? BARCODE_QUIET_ZONES : BARCODE_NO_QUIET_ZONES;
    if (options.BarHeightModules > 0 && !info.Matrix)
        symbol->height = float(options.BarHeightModules);
    return symbol;
}

// The refusal found before the encoder runs: a value too long, or the symbology's own checks.
std::optional<std::string> EarlyRefusal(const TksBarcodeOptions &options, std::string_view value)
{
    const TksSymbologyInfo &info = SymbologyInfo(options.Symbology);
    if (value.size() > ksMaxBarcodeValueBytes)
        return vexlin::formatMessage(vx_const::sbarcodezint, {info.Title, "Input too long"});
    return PrecheckValue(options.Symbology, value);
}

} // namespace

std::variant<TksBarcodeSymbol, std::string> EncodeBarcode(const TksBarcodeOptions &options,
                                                          std::string_view value)
{
    if (std::optional<std::string> refusal = EarlyRefusal(options, value))
        return *refusal;
    ZintSymbol symbol = MakeSymbol(options);
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(value.data()), int(value.size()), 0);
    if (result >= ZINT_ERROR || !symbol->vector)
        return vexlin::formatMessage(
            vx_const::sbarcodezint,
            {SymbologyInfo(options.Symbology).Title, EncoderReason(symbol->errtxt)});
    TksBarcodeSymbol laidOut = Collect(*symbol->vector);
    laidOut.BarHeight = double(symbol->height) * 2;
    return laidOut;
}

std::optional<std::string> BarcodeRefusal(const TksBarcodeOptions &options, std::string_view value)
{
    if (std::optional<std::string> refusal = EarlyRefusal(options, value))
        return refusal;
    // Encoding alone, without laying the symbol out: what a report checks for every record.
    ZintSymbol symbol = MakeSymbol(options);
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char *>(value.data()), int(value.size()));
    if (result >= ZINT_ERROR)
        return vexlin::formatMessage(
            vx_const::sbarcodezint,
            {SymbologyInfo(options.Symbology).Title, EncoderReason(symbol->errtxt)});
    return std::nullopt;
}

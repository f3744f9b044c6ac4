#pragma once

#include "barcode/TksBarcodeSymbology.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A symbol laid out by the encoder, in its own units (two units to a module), unrotated: the
// dark rectangles and the human-readable texts, within Width by Height.
struct TksBarcodeSymbol
{
    struct Bar
    {
        double X, Y, Width, Height;
    };

    // A text centred on X (or ending at or starting at X), its baseline at Y.
    struct Text
    {
        enum class Anchor : std::uint8_t { Centre, Start, End };
        double X, Y, FontSize;
        Anchor Align;
        std::string Value; // UTF-8
    };

    double Width = 0;
    double Height = 0;
    double BarHeight = 0; // of a linear code's bars (guards may reach further)
    std::vector<Bar> Bars;
    std::vector<Text> Texts;
};

// How the symbol is encoded, apart from its value.
struct TksBarcodeOptions
{
    TksBarcodeSymbology Symbology = bcCode128;
    bool ShowText = true; // human-readable text under a linear code
    bool QuietZones = true; // the blank margins the symbology asks for
    // The height of a linear code's bars in modules; 0 is the encoder's own.
    double BarHeightModules = 0;
};

// The symbol for value, or why the symbology refuses it (a sentence for the report's author).
// An empty value is refused like any other the symbology cannot take.
std::variant<TksBarcodeSymbol, std::string> EncodeBarcode(const TksBarcodeOptions &options,
                                                          std::string_view value);

// Why the symbology refuses value, or nullopt when it takes it: EncodeBarcode's answer without
// the layout, for checking each record's value as it prints.
std::optional<std::string> BarcodeRefusal(const TksBarcodeOptions &options, std::string_view value);

// Values longer than this are refused before encoding: no symbology holds more, and the
// encoder must not be handed a record's whole blob.
inline constexpr std::size_t ksMaxBarcodeValueBytes = 4096;

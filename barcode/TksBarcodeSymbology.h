#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The symbologies a barcode view draws. The ordinals are stored (by name in templates, as a
// number in prepared pages): new ones go at the end.
enum TksBarcodeSymbology : std::uint8_t {
    bcCode128 = 0,
    bcGS1_128 = 1,
    bcEAN13 = 2,
    bcEAN8 = 3,
    bcUPCA = 4,
    bcCode39 = 5,
    bcITF14 = 6,
    bcQRCode = 7,
    bcDataMatrix = 8,
    bcPDF417 = 9,
};

inline constexpr int ksBarcodeSymbologyCount = 10;

// What the view needs to know of a symbology besides its encoder.
struct TksSymbologyInfo
{
    const char *Name; // the stored name: "bcEAN13"
    const char *Title; // the name people know: "EAN-13"
    int ZintSymbology; // the encoder's code
    bool Matrix; // a 2-D code: drawn square, never stretched
};

const TksSymbologyInfo &SymbologyInfo(TksBarcodeSymbology symbology);

// The stored name read back, case-insensitively; nullopt for an unknown one.
std::optional<TksBarcodeSymbology> SymbologyByName(std::string_view name);

// Why the symbology refuses value before it reaches the encoder, in words a report author reads
// ("EAN-13 takes 12 or 13 digits"); nullopt when these checks pass. The numeric symbologies
// check their length, their digits and a given check digit here; the encoder checks the rest.
std::optional<std::string> PrecheckValue(TksBarcodeSymbology symbology, std::string_view value);

// The modulo-10 check digit of EAN, UPC and ITF-14 over the digits before it.
int Mod10CheckDigit(std::string_view digits);

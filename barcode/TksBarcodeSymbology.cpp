/*
 * Describes each symbology in one table and screens numeric values before they are encoded.
 * SymbologyInfo and SymbologyByName go from ordinal to row and from name to ordinal, while
 * PrecheckValue tests length, digits and a given check digit, in that order.
 */
#include "barcode/TksBarcodeSymbology.h"

#include "platform/MessageText.h"
#include "platform/NameCompare.h"
#include "resources/vx_const_barcode.h"

#include <algorithm>
#include <array>
#include <zint.h>

namespace {

// The rows follow the enum's ordinals, since an index is used as a symbology and back. EAN-13 and
// EAN-8 share an encoder code, so PrecheckValue's length test holds a value to the chosen one.
constexpr std::array<TksSymbologyInfo, ksBarcodeSymbologyCount> kSymbologies = {{
    {"bcCode128", "Code 128", BARCODE_CODE128, false},
    {"bcGS1_128", "GS1-128", BARCODE_GS1_128, false},
    {"bcEAN13", "EAN-13", BARCODE_EANX, false},
    {"bcEAN8", "EAN-8", BARCODE_EANX, false},
    {"bcUPCA", "UPC-A", BARCODE_UPCA, false},
    {"bcCode39", "Code 39", BARCODE_CODE39, false},
    {"bcITF14", "ITF-14", BARCODE_ITF14, false},
    {"bcQRCode", "QR Code", BARCODE_QRCODE, true},
    {"bcDataMatrix", "Data Matrix", BARCODE_DATAMATRIX, true},
    {"bcPDF417", "PDF417", BARCODE_PDF417, true},
}};

// The digit counts of the numeric symbologies: without and with their check digit.
struct DigitCount
{
    std::size_t WithoutCheck;
    const char *Words; // "12 or 13"
};

std::optional<DigitCount> DigitsOf(TksBarcodeSymbology symbology)
{
    switch (symbology) {
    case bcEAN13:
        return DigitCount {12, "12 or 13"};
    case bcEAN8:
        return DigitCount {7, "7 or 8"};
    case bcUPCA:
        return DigitCount {11, "11 or 12"};
    case bcITF14:
        return DigitCount {13, "13 or 14"};
    case bcCode128:
    case bcGS1_128:
    case bcCode39:
    case bcQRCode:
    case bcDataMatrix:
    case bcPDF417:
        return std::nullopt;
    }
    // Reached only by a number outside the enum, which gets no digit checks.
    return std::nullopt;
}

bool AllDigits(std::string_view value)
{
    // True for an empty value; PrecheckValue refuses that by its length.
    return std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

const TksSymbologyInfo &SymbologyInfo(TksBarcodeSymbology symbology)
{
    // An ordinal past the table gets the last row instead of an exception from at().
    return kSymbologies.at(std::min<std::size_t>(symbology, kSymbologies.size() - 1));
}

std::optional<TksBarcodeSymbology> SymbologyByName(std::string_view name)
{
    for (std::size_t i = 0; i < kSymbologies.size(); ++i) {
        if (vexlin::sameName(name, kSymbologies[i].Name))
            return TksBarcodeSymbology(i);
    }
    return std::nullopt;
}

// Expects digits only, which PrecheckValue makes sure of. For 590123412345 the weighted sum is 83,
// so the check digit is 7.
int Mod10CheckDigit(std::string_view digits)
{
    // Weights 3 and 1 alternate from the rightmost digit before the check digit.
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        // Swaps 3 and 1.
        weight = 4 - weight;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

std::optional<std::string> PrecheckValue(TksBarcodeSymbology symbology, std::string_view value)
{
    const std::optional<DigitCount> count = DigitsOf(symbology);
    if (!count)
        return std::nullopt;
    const char *title = SymbologyInfo(symbology).Title;
    const std::size_t n = count->WithoutCheck;
    if ((value.size() != n && value.size() != n + 1) || !AllDigits(value))
        return vexlin::formatMessage(vx_const::sbarcodedigits, {title, count->Words});
    // A value without its check digit passes as it is; only a given one is compared.
    if (value.size() == n + 1) {
        const int expected = Mod10CheckDigit(value.substr(0, n));
        if (value[n] - '0' != expected)
            return vexlin::formatMessage(
                vx_const::sbarcodecheckdigit,
                {title, std::string(1, value[n]), std::to_string(expected)});
    }
    return std::nullopt;
}

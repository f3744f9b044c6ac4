#pragma once

// Texts of the barcode view. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// A value the symbology refuses while a report is prepared: view, value, record, reason.
inline constexpr const char sbarcoderefused[] = "The barcode %s cannot show \"%s\" (record %s): %s";
inline constexpr const char sbarcodedigits[] = "%s takes %s digits";
inline constexpr const char sbarcodecheckdigit[] = "%s: the check digit %s should be %s";
inline constexpr const char sbarcodezint[] = "%s: %s";
inline constexpr const char sbarcodedesign[] = "Barcode";

} // namespace vx_const

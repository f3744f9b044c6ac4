#pragma once

// Texts of the PDF writer. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

inline constexpr const char sPdfCannotWrite[] = "Cannot write the PDF document: %s";
inline constexpr const char sPdfDeflateFailed[] = "The PDF stream compressor failed";
inline constexpr const char sPdfNoPages[] = "A PDF document needs at least one page";

} // namespace vx_const

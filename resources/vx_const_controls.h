#pragma once

// Texts of the dialog controls that ask for report parameters. Each is inline constexpr const
// char[]: UTF-8, letter for letter.
namespace vx_const {

inline constexpr const char snosuchitem[] = "\"%s\" is not an item of %s";
inline constexpr const char sbuttonok[] = "OK";
inline constexpr const char sbuttoncancel[] = "Cancel";

} // namespace vx_const

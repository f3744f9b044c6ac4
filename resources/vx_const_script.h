#pragma once

// Texts of the script subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Value conversions and arithmetic.
inline constexpr const char sinvalidfloat[] = "'%s' is not a valid floating point value";
inline constexpr const char sinvalidinteger[] = "'%s' is not a valid integer value";
inline constexpr const char sinvalidboolean[] = "'%s' is not a valid boolean value";
inline constexpr const char sinvaliddate[] = "'%s' is not a valid date";
inline constexpr const char sinvalidtime[] = "'%s' is not a valid time";
inline constexpr const char sinvaliddatetime[] = "'%s' is not a valid date and time";
inline constexpr const char svarianttypecast[] = "Could not convert variant of type (%s) into type (%s)";
inline constexpr const char svariantoverflow[] = "Variant overflow: the value does not fit into type (%s)";
inline constexpr const char sdivbyzero[] = "Division by zero";

} // namespace vx_const

#pragma once

// Texts of the output subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

} // namespace vx_const

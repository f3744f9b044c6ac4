#pragma once

// Texts of the app subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Test application.
inline constexpr const char sformmaincaption[] = "Vexlin Test for MAC";
inline constexpr const char sactionprint[] = "Print";
inline constexpr const char sactionpreview[] = "Preview";
inline constexpr const char stemplatefilename[] = "macreport.vxf";
inline constexpr const char stestfield1prefix[] = "Test1 ";
inline constexpr const char stestfield2prefix[] = "Test2 ";

} // namespace vx_const

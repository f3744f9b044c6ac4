#pragma once

// Texts of the engine subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Report component.
inline constexpr const char suntitled[] = "Untitled";
inline constexpr const char serroroccured[] = "An error occurred during calculation";
inline constexpr const char sdoc[] = "Report:";
inline constexpr const char scurmemo[] = "Memo:";
inline constexpr const char sband[] = "Band:";
inline constexpr const char spage[] = "Page:";
inline constexpr const char spreview[] = "Preview";
inline constexpr const char sreportpreparing[] = "Preparing report";
inline constexpr const char spageprinting[] = "Printing page:";
inline constexpr const char snovalidfilterclass[] = "No valid filterclass was supplied";
inline constexpr const char snovalidexportfilename[] = "No valid export filename was supplied";

// Page engine: a page refused for its geometry, after the page's name ("%s: %s").
inline constexpr const char snoroomonpage[] = "the page's margins leave no room";

// Report datasets.
inline constexpr const char sunabletoopendataset[] = "Unable to open dataset ";

} // namespace vx_const

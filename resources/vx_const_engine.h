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
// Band printing nested without end: "Band1: the band is printed again while it is being printed,
// without end: ShowBand called by Band1 (Band1 > Band1)".
inline constexpr const char sbandreentered[] =
    "%s: the band is printed again while it is being printed, without end: %s (%s)";
inline constexpr const char sbandnestedtoodeep[] =
    "%s: bands are printed inside each other more than %s deep (%s)";
inline constexpr const char sbandentryshowband[] = "ShowBand called by %s";
inline constexpr const char sbandentrynewpage[] = "NewPage in the script of %s";
inline constexpr const char sbandentrynewcolumn[] = "NewColumn in the script of %s";
inline constexpr const char sbandentrychild[] = "the child band of %s";
inline constexpr const char sbandentryforced[] = "the new page %s forces";
inline constexpr const char sbandentrybreak[] = "a page or column break while %s prints";

// Report datasets.
inline constexpr const char sunabletoopendataset[] = "Unable to open dataset ";

} // namespace vx_const

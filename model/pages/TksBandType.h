#pragma once

#include <cstdint>
#include <string>

// The band kinds; the ordinals are stored in files.
enum TksBandType : std::int32_t {
    btReportTitle = 0,
    btReportSummary = 1,
    btPageHeader = 2,
    btPageFooter = 3,
    btMasterHeader = 4,
    btMasterData = 5,
    btMasterFooter = 6,
    btDetailHeader = 7,
    btDetailData = 8,
    btDetailFooter = 9,
    btSubDetailHeader = 10,
    btSubDetailData = 11,
    btSubDetailFooter = 12,
    btOverlay = 13,
    btColumnHeader = 14,
    btColumnFooter = 15,
    btGroupHeader = 16,
    btGroupFooter = 17,
    btCrossHeader = 18,
    btCrossData = 19,
    btCrossFooter = 20,
    btChild = 21,
    btNone = 22,
};

inline constexpr int ksBandTypeCount = 23;

// Cross bands (18 to 20) run vertically.
constexpr bool IsCrossBand(TksBandType type)
{
    return type == btCrossHeader || type == btCrossData || type == btCrossFooter;
}

// The display name of a kind ("Report title" ... "None"); empty outside 0 .. 22.
std::string BandTypeDisplayName(int type);
// The enumeration name ("btReportTitle" ... "btNone"); empty outside 0 .. 22.
std::string BandTypeName(int type);

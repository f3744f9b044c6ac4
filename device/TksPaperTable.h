#pragma once

#include "resources/vx_const_output.h"

#include <array>
#include <cstdint>

// One row of the paper table: a paper code with its name and its size in tenths of a
// millimetre, portrait (width along the short side unless the paper itself is wide).
struct TksPaperInfo
{
    int32_t Code;
    const char *Name; // UTF-8, static
    int32_t Width; // tenths of a millimetre
    int32_t Height;
};

// The standard papers the virtual printer offers, in the order its paper list shows them. The
// codes are the platforms' standard paper numbers (48 and 49 do not occur); the last row is
// the custom size, whose dimensions come from the page.
inline constexpr std::array<TksPaperInfo, 117> ksPaperTable = {{
    {1, vx_const::sPaper1, 2159, 2794},     {2, vx_const::sPaper2, 2159, 2794},
    {3, vx_const::sPaper3, 2794, 4318},     {4, vx_const::sPaper4, 4318, 2794},
    {5, vx_const::sPaper5, 2159, 3556},     {6, vx_const::sPaper6, 1397, 2159},
    {7, vx_const::sPaper7, 1842, 2667},     {8, vx_const::sPaper8, 2970, 4200},
    {9, vx_const::sPaper9, 2100, 2970},     {10, vx_const::sPaper10, 2100, 2970},
    {11, vx_const::sPaper11, 1480, 2100},   {12, vx_const::sPaper12, 2570, 3640},
    {13, vx_const::sPaper13, 1820, 2570},   {14, vx_const::sPaper14, 2159, 3302},
    {15, vx_const::sPaper15, 2150, 2750},   {16, vx_const::sPaper16, 2540, 3556},
    {17, vx_const::sPaper17, 2794, 4318},   {18, vx_const::sPaper18, 2159, 2794},
    {19, vx_const::sPaper19, 984, 2254},    {20, vx_const::sPaper20, 1048, 2413},
    {21, vx_const::sPaper21, 1143, 2635},   {22, vx_const::sPaper22, 1207, 2794},
    {23, vx_const::sPaper23, 1270, 2921},   {24, vx_const::sPaper24, 4318, 5588},
    {25, vx_const::sPaper25, 5588, 8636},   {26, vx_const::sPaper26, 8636, 11176},
    {27, vx_const::sPaper27, 1100, 2200},   {28, vx_const::sPaper28, 1620, 2290},
    {29, vx_const::sPaper29, 3240, 4580},   {30, vx_const::sPaper30, 2290, 3240},
    {31, vx_const::sPaper31, 1140, 1620},   {32, vx_const::sPaper32, 1140, 2290},
    {33, vx_const::sPaper33, 2500, 3530},   {34, vx_const::sPaper34, 1760, 2500},
    {35, vx_const::sPaper35, 1760, 1250},   {36, vx_const::sPaper36, 1100, 2300},
    {37, vx_const::sPaper37, 984, 1905},    {38, vx_const::sPaper38, 920, 1651},
    {39, vx_const::sPaper39, 3778, 2794},   {40, vx_const::sPaper40, 2159, 3048},
    {41, vx_const::sPaper41, 2159, 3302},   {42, vx_const::sPaper42, 2500, 3530},
    {43, vx_const::sPaper43, 1000, 1480},   {44, vx_const::sPaper44, 2286, 2794},
    {45, vx_const::sPaper45, 2540, 2794},   {46, vx_const::sPaper46, 3810, 2794},
    {47, vx_const::sPaper47, 2200, 2200},   {50, vx_const::sPaper50, 2355, 3048},
    {51, vx_const::sPaper51, 2355, 3810},   {52, vx_const::sPaper52, 2969, 4572},
    {53, vx_const::sPaper53, 2354, 3223},   {54, vx_const::sPaper54, 2101, 2794},
    {55, vx_const::sPaper55, 2100, 2970},   {56, vx_const::sPaper56, 2355, 3048},
    {57, vx_const::sPaper57, 2270, 3560},   {58, vx_const::sPaper58, 3050, 4870},
    {59, vx_const::sPaper59, 2159, 3223},   {60, vx_const::sPaper60, 2100, 3300},
    {61, vx_const::sPaper61, 1480, 2100},   {62, vx_const::sPaper62, 1820, 2570},
    {63, vx_const::sPaper63, 3220, 4450},   {64, vx_const::sPaper64, 1740, 2350},
    {65, vx_const::sPaper65, 2010, 2760},   {66, vx_const::sPaper66, 4200, 5940},
    {67, vx_const::sPaper67, 2970, 4200},   {68, vx_const::sPaper68, 3220, 4450},
    {69, vx_const::sPaper69, 2000, 1480},   {70, vx_const::sPaper70, 1050, 1480},
    {71, vx_const::sPaper71, 2400, 1320},   {72, vx_const::sPaper72, 2160, 2770},
    {73, vx_const::sPaper73, 1200, 2350},   {74, vx_const::sPaper74, 900, 2050},
    {75, vx_const::sPaper75, 2794, 2159},   {76, vx_const::sPaper76, 4200, 2970},
    {77, vx_const::sPaper77, 2970, 2100},   {78, vx_const::sPaper78, 2100, 1480},
    {79, vx_const::sPaper79, 3640, 2570},   {80, vx_const::sPaper80, 2570, 1820},
    {81, vx_const::sPaper81, 1480, 1000},   {82, vx_const::sPaper82, 1480, 2000},
    {83, vx_const::sPaper83, 1480, 1050},   {84, vx_const::sPaper84, 3320, 2400},
    {85, vx_const::sPaper85, 2770, 2160},   {86, vx_const::sPaper86, 2350, 1200},
    {87, vx_const::sPaper87, 2050, 900},    {88, vx_const::sPaper88, 1280, 1820},
    {89, vx_const::sPaper89, 1820, 1280},   {90, vx_const::sPaper90, 3048, 2794},
    {91, vx_const::sPaper91, 1050, 2350},   {92, vx_const::sPaper92, 2350, 1050},
    {93, vx_const::sPaper93, 1460, 2150},   {94, vx_const::sPaper94, 970, 1510},
    {95, vx_const::sPaper95, 970, 1510},    {96, vx_const::sPaper96, 1020, 1650},
    {97, vx_const::sPaper97, 1020, 1760},   {98, vx_const::sPaper98, 1250, 1760},
    {99, vx_const::sPaper99, 1100, 2080},   {100, vx_const::sPaper100, 1100, 2200},
    {101, vx_const::sPaper101, 1200, 2300}, {102, vx_const::sPaper102, 1600, 2300},
    {103, vx_const::sPaper103, 1200, 3090}, {104, vx_const::sPaper104, 2290, 3240},
    {105, vx_const::sPaper105, 3240, 4580}, {106, vx_const::sPaper106, 2150, 1460},
    {107, vx_const::sPaper107, 1510, 970},  {108, vx_const::sPaper108, 1510, 970},
    {109, vx_const::sPaper109, 1650, 1020}, {110, vx_const::sPaper110, 1760, 1020},
    {111, vx_const::sPaper111, 1760, 1250}, {112, vx_const::sPaper112, 2080, 1100},
    {113, vx_const::sPaper113, 2200, 1100}, {114, vx_const::sPaper114, 2300, 1200},
    {115, vx_const::sPaper115, 2300, 1600}, {116, vx_const::sPaper116, 3090, 1200},
    {117, vx_const::sPaper117, 3240, 2290}, {118, vx_const::sPaper118, 4580, 3240},
    {256, vx_const::sPaper256, 0, 0},
}};

inline constexpr int32_t kCustomPaperCode = 256;
inline constexpr int32_t kA4PaperCode = 9;
// Codes 1000 + i pick entry i of a real printer's own paper list.
inline constexpr int32_t kPrinterPaperCodeBase = 1000;

// The row for a code, or nullptr when the table has none.
const TksPaperInfo *FindPaperByCode(int32_t code);

// The first row whose size is exactly Width x Height (tenths of a millimetre), or nullptr.
const TksPaperInfo *FindPaperByTableSize(int32_t width, int32_t height);

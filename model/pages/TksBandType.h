#pragma once

#include "resources/vx_const_model.h"

#include <array>
#include <cstddef>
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

// Band view option bits (a band view's Flags). Bit 1 is every view's "Stretched" flag.
inline constexpr std::uint16_t ksBandStretched = 1;
inline constexpr std::uint16_t ksBandForceNewPage = 2;
inline constexpr std::uint16_t ksBandPrintIfDetailEmpty = 4;
inline constexpr std::uint16_t ksBandBreaked = 8;
inline constexpr std::uint16_t ksBandOnFirstPage = 16;
inline constexpr std::uint16_t ksBandOnLastPage = 32;
inline constexpr std::uint16_t ksBandShowOnAllPages = 64;
inline constexpr std::uint16_t ksBandLegacyPrintChild = 128; // files of version 28 and 29
inline constexpr std::uint16_t ksBandPrintChildIfInvisible = 256;
// Keeping together. The bits meant nothing on band views before, in either template form.
inline constexpr std::uint16_t ksBandKeepGroupTogether = 512; // a group header: the whole group
inline constexpr std::uint16_t ksBandKeepWithNext = 1024; // a header: with the band after it
inline constexpr std::uint16_t ksBandKeepChildren = 2048; // a band: with its child bands

// What a kind's band is: its part in the report, and of what.
enum class TksBandRole : std::uint8_t {
    Title,
    Summary,
    Header,
    Data,
    Footer,
    Overlay,
    Child,
    Loose
};

enum class TksBandOf : std::uint8_t { Report, Page, Column, Level, Group, Cross, Nothing };

// What the engine knows of one band kind. Every question about a kind is answered from the one
// table ksBandKinds below, never by a list or a range of kinds where it is asked.
struct TksBandKindTraits
{
    TksBandType Kind;
    const char *Name; // the enumeration name, as templates store it
    const char *DisplayName;
    TksBandRole Role;
    TksBandOf Of;
    int Level; // 1 master, 2 detail, 3 sub-detail for the bands of a data level; else 0
    // Placed at the print position; the page footer (at the page's bottom), the overlay and the
    // loose views (at their page positions) are not.
    bool Positioned;
    // Frames a page or a column rather than filling it: a column that has printed nothing else
    // is still empty.
    bool FramesPage;
    // Footers: where the band comes in the order in which a data row is accumulated into the
    // footers (1 first); 0 for a band that accumulates nothing. Cross footers accumulate only
    // the cross columns of a row.
    int AccumulateOrder;
    // The data band whose dataset names without a dataset part read (btNone: none).
    TksBandType DefaultData;
    bool TakesCrossDataSet; // may be given the dataset of its cross columns by name
    std::uint16_t OfferedOptions; // the option bits the designer offers for the kind
};

inline constexpr int ksBandKindCount = 23;

namespace tks_band_kinds {

constexpr std::uint16_t kFlowOptions =
    ksBandStretched | ksBandBreaked | ksBandPrintChildIfInvisible | ksBandKeepChildren;
// Headers of a data level or a group.
constexpr std::uint16_t kHeaderOptions = ksBandShowOnAllPages | ksBandKeepWithNext;
using R = TksBandRole;
using O = TksBandOf;

} // namespace tks_band_kinds

// One row per kind, in kind order.
inline constexpr std::array<TksBandKindTraits, ksBandKindCount> ksBandKinds = [] {
    using namespace tks_band_kinds;
    using namespace vx_const;
    constexpr std::uint16_t flow = kFlowOptions;
    constexpr std::uint16_t forced = flow | ksBandForceNewPage;
    return std::array<TksBandKindTraits, ksBandKindCount> {{
        // kind, name, display name, role, of, level, positioned, frames page, accumulate
        // order, default data, takes cross dataset, offered options
        {btReportTitle, "btReportTitle", sbandreporttitle, R::Title, O::Report, 0, true, false, 0,
         btNone, false, forced},
        {btReportSummary, "btReportSummary", sbandreportsummary, R::Summary, O::Report, 0, true,
         false, 7, btMasterData, false, forced},
        {btPageHeader, "btPageHeader", sbandpageheader, R::Header, O::Page, 0, true, true, 0,
         btNone, false, ksBandStretched | ksBandOnFirstPage | ksBandPrintChildIfInvisible},
        {btPageFooter, "btPageFooter", sbandpagefooter, R::Footer, O::Page, 0, false, true, 1,
         btNone, false, ksBandOnFirstPage | ksBandOnLastPage},
        {btMasterHeader, "btMasterHeader", sbandmasterheader, R::Header, O::Level, 1, true, false,
         0, btNone, true, flow | kHeaderOptions},
        {btMasterData, "btMasterData", sbandmasterdata, R::Data, O::Level, 1, true, false, 0,
         btMasterData, true, forced | ksBandPrintIfDetailEmpty},
        {btMasterFooter, "btMasterFooter", sbandmasterfooter, R::Footer, O::Level, 1, true, false,
         2, btMasterData, true, forced},
        {btDetailHeader, "btDetailHeader", sbanddetailheader, R::Header, O::Level, 2, true, false,
         0, btNone, true, flow | kHeaderOptions},
        {btDetailData, "btDetailData", sbanddetaildata, R::Data, O::Level, 2, true, false, 0,
         btDetailData, true, forced | ksBandPrintIfDetailEmpty},
        {btDetailFooter, "btDetailFooter", sbanddetailfooter, R::Footer, O::Level, 2, true, false,
         3, btDetailData, true, forced},
        {btSubDetailHeader, "btSubDetailHeader", sbandsubdetailheader, R::Header, O::Level, 3, true,
         false, 0, btNone, true, flow | kHeaderOptions},
        {btSubDetailData, "btSubDetailData", sbandsubdetaildata, R::Data, O::Level, 3, true, false,
         0, btSubDetailData, true, forced},
        {btSubDetailFooter, "btSubDetailFooter", sbandsubdetailfooter, R::Footer, O::Level, 3, true,
         false, 4, btSubDetailData, true, forced},
        {btOverlay, "btOverlay", sbandoverlay, R::Overlay, O::Page, 0, false, true, 0, btNone, true,
         ksBandPrintChildIfInvisible},
        {btColumnHeader, "btColumnHeader", sbandcolumnheader, R::Header, O::Column, 0, true, true,
         0, btNone, true, ksBandPrintChildIfInvisible},
        {btColumnFooter, "btColumnFooter", sbandcolumnfooter, R::Footer, O::Column, 0, true, true,
         0, btNone, true, ksBandPrintChildIfInvisible},
        {btGroupHeader, "btGroupHeader", sbandgroupheader, R::Header, O::Group, 0, true, false, 0,
         btMasterData, true, forced | kHeaderOptions | ksBandKeepGroupTogether},
        {btGroupFooter, "btGroupFooter", sbandgroupfooter, R::Footer, O::Group, 0, true, false, 5,
         btMasterData, true, flow},
        {btCrossHeader, "btCrossHeader", sbandcrossheader, R::Header, O::Cross, 0, true, false, 0,
         btNone, false, ksBandStretched | ksBandShowOnAllPages | ksBandPrintChildIfInvisible},
        {btCrossData, "btCrossData", sbandcrossdata, R::Data, O::Cross, 0, true, false, 0,
         btCrossData, false, ksBandPrintChildIfInvisible},
        {btCrossFooter, "btCrossFooter", sbandcrossfooter, R::Footer, O::Cross, 0, true, false, 6,
         btCrossData, false, ksBandPrintChildIfInvisible},
        {btChild, "btChild", sbandchild, R::Child, O::Nothing, 0, true, false, 0, btNone, false,
         ksBandStretched | ksBandPrintChildIfInvisible | ksBandKeepChildren},
        {btNone, "btNone", sbandnone, R::Loose, O::Nothing, 0, false, true, 0, btNone, false,
         ksBandPrintChildIfInvisible},
    }};
}();

// The traits of a kind; nullptr outside the table (a kind read from a damaged file).
constexpr const TksBandKindTraits *FindBandKind(int kind)
{
    return kind >= 0 && kind < ksBandKindCount ? &ksBandKinds[std::size_t(kind)] : nullptr;
}

constexpr const TksBandKindTraits &BandKind(TksBandType kind)
{
    return ksBandKinds[std::size_t(kind)];
}

// A data band: the rows of a data level (master, detail, sub-detail data).
constexpr bool IsDataKind(TksBandType kind)
{
    return BandKind(kind).Role == TksBandRole::Data && BandKind(kind).Of == TksBandOf::Level;
}

// Printed once per record of a dataset: the data bands and the cross data band.
constexpr bool IsRecordKind(TksBandType kind)
{
    return BandKind(kind).Role == TksBandRole::Data;
}

// Cross bands run vertically: their cells print in the horizontal bands, once per column.
constexpr bool IsCrossBand(TksBandType kind)
{
    return BandKind(kind).Of == TksBandOf::Cross;
}

// Footers that keep aggregates of the rows printed above them.
constexpr bool IsFooterKind(TksBandType kind)
{
    return BandKind(kind).AccumulateOrder > 0;
}

// Every band but the loose views' may have a child band printed after it.
constexpr bool MayHaveChild(TksBandType kind)
{
    return BandKind(kind).Role != TksBandRole::Loose;
}

// Data bands and group headers get a forced new page from the data loop, not from their print.
constexpr bool NewPageFromDataLoop(TksBandType kind)
{
    return IsDataKind(kind)
        || (BandKind(kind).Role == TksBandRole::Header && BandKind(kind).Of == TksBandOf::Group);
}

// The header, data and footer kinds of data level 1, 2 or 3.
struct TksLevelKinds
{
    TksBandType Header, Data, Footer;
};

constexpr TksLevelKinds LevelKinds(int level)
{
    TksLevelKinds kinds {btNone, btNone, btNone};
    for (const TksBandKindTraits &traits : ksBandKinds) {
        if (traits.Of != TksBandOf::Level || traits.Level != level)
            continue;
        if (traits.Role == TksBandRole::Header)
            kinds.Header = traits.Kind;
        else if (traits.Role == TksBandRole::Data)
            kinds.Data = traits.Kind;
        else
            kinds.Footer = traits.Kind;
    }
    return kinds;
}

inline constexpr int ksDataLevelCount = 3;

// The footers a printed row accumulates into, in accumulation order; with cross columns the
// cross footer takes part too.
template <bool WithCrossFooter> constexpr auto AccumulatingKinds()
{
    constexpr int count = [] {
        int n = 0;
        for (const TksBandKindTraits &traits : ksBandKinds)
            n += traits.AccumulateOrder > 0 && (WithCrossFooter || traits.Of != TksBandOf::Cross);
        return n;
    }();
    std::array<TksBandType, count> kinds {};
    int next = 0;
    for (int order = 1; order <= ksBandKindCount; ++order)
        for (const TksBandKindTraits &traits : ksBandKinds)
            if (traits.AccumulateOrder == order
                && (WithCrossFooter || traits.Of != TksBandOf::Cross))
                kinds[std::size_t(next++)] = traits.Kind;
    return kinds;
}

// The display name of a kind ("Report title" ... "None"); empty outside the table.
std::string BandTypeDisplayName(int type);
// The enumeration name ("btReportTitle" ... "btNone"); empty outside the table.
std::string BandTypeName(int type);

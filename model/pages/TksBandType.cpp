#include "model/pages/TksBandType.h"

#include "resources/vx_const_model.h"

namespace {

struct BandTypeNames
{
    const char *name;
    const char *displayName;
};

constexpr BandTypeNames kBandTypeNames[ksBandTypeCount] = {
    {"btReportTitle", vx_const::sbandreporttitle},
    {"btReportSummary", vx_const::sbandreportsummary},
    {"btPageHeader", vx_const::sbandpageheader},
    {"btPageFooter", vx_const::sbandpagefooter},
    {"btMasterHeader", vx_const::sbandmasterheader},
    {"btMasterData", vx_const::sbandmasterdata},
    {"btMasterFooter", vx_const::sbandmasterfooter},
    {"btDetailHeader", vx_const::sbanddetailheader},
    {"btDetailData", vx_const::sbanddetaildata},
    {"btDetailFooter", vx_const::sbanddetailfooter},
    {"btSubDetailHeader", vx_const::sbandsubdetailheader},
    {"btSubDetailData", vx_const::sbandsubdetaildata},
    {"btSubDetailFooter", vx_const::sbandsubdetailfooter},
    {"btOverlay", vx_const::sbandoverlay},
    {"btColumnHeader", vx_const::sbandcolumnheader},
    {"btColumnFooter", vx_const::sbandcolumnfooter},
    {"btGroupHeader", vx_const::sbandgroupheader},
    {"btGroupFooter", vx_const::sbandgroupfooter},
    {"btCrossHeader", vx_const::sbandcrossheader},
    {"btCrossData", vx_const::sbandcrossdata},
    {"btCrossFooter", vx_const::sbandcrossfooter},
    {"btChild", vx_const::sbandchild},
    {"btNone", vx_const::sbandnone},
};

static_assert(btNone == ksBandTypeCount - 1, "the name table covers every band kind");

} // namespace

std::string BandTypeDisplayName(int type)
{
    if (type < 0 || type >= ksBandTypeCount)
        return {};
    return kBandTypeNames[type].displayName;
}

std::string BandTypeName(int type)
{
    if (type < 0 || type >= ksBandTypeCount)
        return {};
    return kBandTypeNames[type].name;
}

/*
 * Supplies the name tables for the published enumeration and set properties. Each function keeps
 * its table in a local static, built on the first call and returned by reference from then on. A
 * name's position stands for its value, so reordering a list would pair names with the wrong
 * values.
 */
#include "model/views/TksViewProperties.h"

#include "model/pages/TksBandType.h"

const vexlin::EnumInfo &FrameStyleEnum()
{
    static const vexlin::EnumInfo info {
        "TksFrameStyle",
        {"kssSolid", "kssDash", "kssDot", "kssDashDot", "kssDashDotDot", "kssDouble"}};
    return info;
}

const vexlin::EnumInfo &FrameBorderEnum()
{
    static const vexlin::EnumInfo info {"TksFrameBorder",
                                        {"ksbLeft", "ksbTop", "ksbRight", "ksbBottom"}};
    return info;
}

const vexlin::EnumInfo &RestrictionEnum()
{
    static const vexlin::EnumInfo info {
        "TvxRestriction", {"vxrDontModify", "vxrDontSize", "vxrDontMove", "vxrDontDelete"}};
    return info;
}

const vexlin::EnumInfo &BandTypeEnum()
{
    static const vexlin::EnumInfo info = [] {
        vexlin::EnumInfo e {"TksBandType", {}};
        // Entry i names band kind i, so the table follows BandTypeName and grows with
        // ksBandKindCount.
        for (int i = 0; i < ksBandKindCount; ++i)
            e.names.push_back(BandTypeName(i));
        return e;
    }();
    return info;
}

const vexlin::EnumInfo &PrinterOrientationEnum()
{
    static const vexlin::EnumInfo info {
        "TPrinterOrientation",
        {"poPortrait", "poLandscape", "poReverseLandscape", "poReversePortrait"}};
    return info;
}

const vexlin::EnumInfo &LayoutOrderEnum()
{
    static const vexlin::EnumInfo info {"TLayoutOrder", {"loColumns", "loRows"}};
    return info;
}

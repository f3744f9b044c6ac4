#pragma once

#include "model/TksSet.h"

#include <cstdint>

// The enumerations behind the report component's published properties. Their numbers are what
// forms and templates store, so they are fixed explicitly.

enum TksPreviewZoom : std::uint8_t {
    pzDefault = 0,
    pzPageWidth = 1,
    pzOnePage = 2,
    pzTwoPages = 3,
};

enum TksReportOption : std::uint8_t {
    roIgnoreFieldNotFound = 0,
    roIgnoreSymbolNotFound = 1,
    roHideDefaultFilter = 2,
    roDontUpgradePreparedReport = 3,
    roSaveAndRestoreBookmarks = 4,
    roPageHeaderBeforeReportTitle = 5,
};

using TksReportOptions = TksSet<TksReportOption>;

enum TksPreviewButton : std::uint8_t {
    pbZoom = 0,
    pbLoad = 1,
    pbSave = 2,
    pbPrint = 3,
    pbFind = 4,
    pbHelp = 5,
    pbExit = 6,
};

using TksPreviewButtons = TksSet<TksPreviewButton>;

// Every button of the preview: what a new report component shows.
inline constexpr TksPreviewButtons kAllPreviewButtons {pbZoom, pbLoad, pbSave, pbPrint,
                                                       pbFind, pbHelp, pbExit};

enum TksReportType : std::uint8_t {
    rtSimple = 0,
    rtMultiple = 1,
};

enum TksDataType : std::uint8_t {
    dtDataSet = 0,
    dtDataSource = 1,
};

/*
 * Swaps the engine's global printer and compressor for the test's own and restores all saved
 * globals when the test ends. Derived fixtures therefore work on FPrinter and FCompressor both
 * directly and through the globals.
 */
#pragma once

#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "output/TksCompressor.h"
#include "platform/HeadlessUiServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

// Gives each test a virtual-only printer wrapper, the plain compressor, headless dialogs and a
// fresh folder, and puts the engine's globals back afterwards.
class PreparedPagesFixture : public testing::Test
{
protected:
    PreparedPagesFixture()
        : FSavedPrinter(std::exchange(ksPrinter, &FPrinter))
        , FSavedCompressor(std::exchange(ksCompressor, &FCompressor))
        , FSavedVersion(ksVersion)
        , FSavedDocumentMode(ksDocumentMode)
        , FSavedReport(ksCurrentReport)
        , FSavedRootReport(ksRootReport)
        , FUi(FServices)
    {
    }

    // The body runs before the members are destroyed, so the globals never point at a dead
    // FPrinter or FCompressor.
    ~PreparedPagesFixture() override
    {
        ksPrinter = FSavedPrinter;
        ksCompressor = FSavedCompressor;
        ksVersion = FSavedVersion;
        ksDocumentMode = FSavedDocumentMode;
        ksCurrentReport = FSavedReport;
        ksRootReport = FSavedRootReport;
    }

    // Members are built in declaration order, so FServices exists before FUi takes it and outlives
    // it.
    TksPrinter FPrinter;
    TksCompressor FCompressor;
    vexlin::HeadlessUiServices FServices;
    QTemporaryDir FDir;

private:
    TksPrinter *FSavedPrinter;
    TksCompressor *FSavedCompressor;
    int FSavedVersion;
    int FSavedDocumentMode;
    TksReportDocument *FSavedReport;
    TksReportDocument *FSavedRootReport;
    vexlin::ScopedUiServices FUi;
};

#pragma once

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "platform/HeadlessUiServices.h"

#include <gtest/gtest.h>

#include <memory>

// Saves and restores the engine state the model reads (current report, document mode, first
// pass, stream version), gives each test a fresh report made current, and answers dialogs
// headlessly.
class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSavedReport = ksCurrentReport;
        FSavedView = ksCurrentView;
        FSavedMode = ksDocumentMode;
        FSavedFirstPass = ksFirstPass;
        FSavedVersion = ksVersion;
        FReport = std::make_unique<TksReport>();
        ksCurrentReport = FReport.get();
        ksDocumentMode = 0;
        ksFirstPass = false;
        ksVersion = 31;
    }

    void TearDown() override
    {
        ksCurrentReport = FSavedReport;
        ksCurrentView = FSavedView;
        ksDocumentMode = FSavedMode;
        ksFirstPass = FSavedFirstPass;
        ksVersion = FSavedVersion;
    }

    TksReport &Report() { return *FReport; }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiScope {FUi};

private:
    std::unique_ptr<TksReport> FReport;
    TksReportDocument *FSavedReport = nullptr;
    TksView *FSavedView = nullptr;
    int FSavedMode = 0;
    bool FSavedFirstPass = false;
    int FSavedVersion = 0;
};

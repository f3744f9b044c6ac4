#pragma once

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "platform/HeadlessUiServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Protects the engine state template loading changes, answers message boxes headlessly and
// gives each test a fresh report and folder.
class XMLTemplateFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        FSavedReport = ksCurrentReport;
        FSavedVersion = ksVersion;
        FReport = std::make_unique<TksReport>(nullptr);
    }

    void TearDown() override
    {
        FReport.reset();
        ksCurrentReport = FSavedReport;
        ksVersion = FSavedVersion;
    }

    TksReport &Report() { return *FReport; }

    std::unique_ptr<TksReport> NewReport() { return std::make_unique<TksReport>(nullptr); }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
    QTemporaryDir FDir;

private:
    std::unique_ptr<TksReport> FReport;
    TksReportDocument *FSavedReport = nullptr;
    int FSavedVersion = 0;
};

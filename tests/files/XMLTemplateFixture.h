#pragma once

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "platform/HeadlessUiServices.h"
#include "tests/RunStateCheck.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Answers message boxes headlessly and gives each test a fresh report and folder; the run state
// template loading changes is given back after each test.
class XMLTemplateFixture : public TksRunStateFixture
{
protected:
    void SetUp() override { FReport = std::make_unique<TksReport>(nullptr); }

    void TearDown() override { FReport.reset(); }

    TksReport &Report() { return *FReport; }

    std::unique_ptr<TksReport> NewReport() { return std::make_unique<TksReport>(nullptr); }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
    QTemporaryDir FDir;

private:
    std::unique_ptr<TksReport> FReport;
};

#pragma once

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "platform/HeadlessUiServices.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <memory>

// Gives each test a fresh report made current, design mode and the current stream version, and
// answers dialogs headlessly; the run state is given back after each test.
class ModelFixture : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<TksReport>();
        ksCurrentReport = FReport.get();
        ksDocumentMode = 0;
        ksFirstPass = false;
        ksVersion = 31;
    }

    TksReport &Report() { return *FReport; }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiScope {FUi};

private:
    std::unique_ptr<TksReport> FReport;
};

#pragma once

#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "output/TksCompressor.h"
#include "platform/HeadlessUiServices.h"
#include "tests/RunStateCheck.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

// Gives each test a virtual-only printer wrapper, the plain compressor, headless dialogs and a
// fresh folder; the printer wrapper and compressor of before come back afterwards, and the run
// state is given back after each test.
class PreparedPagesFixture : public TksRunStateFixture
{
protected:
    PreparedPagesFixture()
        : FSavedPrinter(std::exchange(ksPrinter, &FPrinter))
        , FSavedCompressor(std::exchange(ksCompressor, &FCompressor))
        , FUi(FServices)
    {
    }

    ~PreparedPagesFixture() override
    {
        ksPrinter = FSavedPrinter;
        ksCompressor = FSavedCompressor;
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
    vexlin::ScopedUiServices FUi;
};

#include "engine/TksReportCore.h"
#include "tests/RunStateCheck.h"

#include <QApplication>
#include <gtest/gtest.h>

// Tests never need a display: the offscreen platform stands in unless the caller chose one.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TksReportCore core(TksReportCore::Printers::VirtualOnly);
    ::testing::InitGoogleTest(&argc, argv);
    // Every test leaves the run state as it found it; the check says which did not.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TksRunStateCheck);
    return RUN_ALL_TESTS();
}

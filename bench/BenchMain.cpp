/*
 * Runs the registered benchmarks while a QApplication and a TksReportCore are alive.
 */
#include "engine/TksReportCore.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Benchmarks run without a display, like the tests.
int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TksReportCore core;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of the import benchmarks that need Qt's event loop but no
// widgets: Google Benchmark's flags are taken before the application
// object sees the arguments.
inline int IM_RunCoreBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once
// The main of a benchmark that opens or saves projects: font tables go
// through the font database, which needs a GUI application.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

inline int AS_RunBenchmarksWithGui(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Flags first: the application object sets the process locale, under
    // which "0.5" would not read as a number where the decimal sign is a comma.
    benchmark::Initialize(&argc, argv);
    QGuiApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

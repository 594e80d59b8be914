#pragma once
// The main of a benchmark of windows and panels: they need a widget
// application, offscreen unless a display is asked for.

#include <QApplication>
#include <benchmark/benchmark.h>

inline int UI_RunWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Flags first: the application object sets the process locale.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once
// The one application object the timeline's benchmarks draw under, offscreen
// unless told otherwise; made by whichever benchmark runs first.

#include <QApplication>

inline void TL_NeedBenchApplication()
{
    static int argc = 1;
    static char name[] = "TimelineLibBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

#pragma once
// The main of the benchmarks that draw through the program's OpenGL
// canvases: a widget application on a real display with the shared context.

#include "GLTestDriver.h"
#include "VS_GLContextSetup.h"
#include "XRVCanvasGL.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int XRV_RunGLBenchmarks(int argc, char** argv)
{
    // Flags before the application object, which sets the process locale.
    benchmark::Initialize(&argc, argv);
    if (!gltest::HasDisplay())
        return 1;
    VS_GLContextSetup::PrepareApplication(0);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!gltest::LoadGLDriver() || !XRVCanvasGL::CommonContextGLCreate())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    XRVCanvasGL::CommonContextGLDestroy();
    return 0;
}

#pragma once
// The real program on a person's display with a new project in which one
// brush stroke is drawn across the drawing; stopped at the end of the case.

#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

struct XRV_StrokedProject
{
    ~XRV_StrokedProject()
    {
        if (program.state() != QProcess::NotRunning)
            XRV_StopProgram(program);
    }

    // Starts the program and draws the stroke: the main window's frame, or
    // empty when the program, its window or its palette did not show.
    QRect Start()
    {
        if (!user.IsReady() || !home.isValid())
            return QRect();
        XRV_PreferNewProjectAtStart(home);
        XRV_StartProgram(program, home, QStringList(), user.Name());
        if (!program.waitForStarted())
            return QRect();
        const QRect main = user.WaitForWindow(QStringLiteral("^Celvane 4.0 - Untitled$"), 120000);
        if (main.isEmpty() || user.WaitForWindow(QStringLiteral("^Drawing Tools$")).isEmpty())
            return QRect();
        user.Settled(main);
        // The program takes the key and the drag in their order.
        if (!user.Key(QStringLiteral("b")))
            return QRect();
        if (!user.Drag(main.topLeft() + QPoint(250, 220), main.topLeft() + QPoint(480, 360)))
            return QRect();
        user.Settled(main);
        return main;
    }

    XRV_DesktopUser user;
    QTemporaryDir home;
    QProcess program;
};

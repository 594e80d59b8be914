#pragma once
// Starts the real program under the X server with a home folder of its own
// and no session bus (on another display when one is named), and tells when
// its main window is on the screen (xwininfo).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

inline void XRV_StartProgram(QProcess& program, const QTemporaryDir& home,
                             const QStringList& arguments = QStringList(), const QString& display = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    // The sound system's runtime files stay in the home folder too: without
    // a runtime folder it would make one in /tmp that outlives the case.
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // So do its temporary files and its single-instance socket, which a
    // program the case stops by force cannot remove.
    const QString temporary = home.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus: one named that is not there fails at once. Without an
    // address the bus library forks the program to start one through
    // dbus-launch (a quarter of a sanitized start's processor time, and a
    // leak to check at its end); a desktop's bus would be another program's.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=%1").arg(home.filePath(QStringLiteral("no-session-bus"))));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // CELVANE_PROGRAM in the environment times another build's program (the
    // optimised one users run) with the same benchmark.
    program.start(qEnvironmentVariable("CELVANE_PROGRAM", QStringLiteral(CELVANE_PROGRAM)), arguments);
}

inline bool XRV_MainWindowShown(const QString& title = QStringLiteral("Celvane 4.0"))
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
    return info.waitForFinished(10000) && info.exitCode() == 0 &&
           info.readAllStandardOutput().contains("IsViewable");
}

inline void XRV_StopProgram(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
    }
}

#pragma once
// Runs xclip (another program on the X server's clipboard) while this
// program keeps answering the X server, and answers what it printed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

inline QByteArray PL_RunXclip(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess xclip;
    xclip.start("xclip", arguments);
    if (!xclip.waitForStarted(5000))
        return QByteArray();
    if (!input.isNull()) {
        xclip.write(input);
        xclip.closeWriteChannel();
    }
    QElapsedTimer timer;
    timer.start();
    while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    return xclip.readAllStandardOutput();
}

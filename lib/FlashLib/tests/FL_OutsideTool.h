#pragma once
// Runs an outside program that checks what the export wrote: its output and
// error merged, input fed on its standard input, the exit code (-1 when it
// crashed or never started).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString FL_RunTool(const char* program, QStringList const& arguments, QByteArray const& input,
                          int& exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromLocal8Bit(program), arguments);
    process.waitForStarted(30000);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

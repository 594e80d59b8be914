#pragma once
// One copy of the program per user and display: the first copy listens on a local
// socket; a later launch with a project path hands the path to it and ends.
// A path that arrives is announced with PathReceived.

#include <QLocalServer>
#include <QObject>
#include <QString>

class XRVInstanceChannel : public QObject
{
    Q_OBJECT
public:
    // The socket name of the user's copy on this display; tests give their own.
    static QString DefaultName();

    explicit XRVInstanceChannel(const QString& name);

    // True when a running copy took the path.
    bool HandToRunningCopy(const QString& path) const;
    // Starts listening; a stale socket of a copy that crashed is replaced.
    bool Listen();

Q_SIGNALS:
    void PathReceived(const QString& path);

private:
    void OnNewConnection();

    QString m_name;
    QLocalServer m_server;
};

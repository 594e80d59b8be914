#pragma once
// One copy of the program per user and display: the first copy listens on a
// local socket in a folder only the user can enter; a later launch with a
// project path hands the path to it and ends. Both ends make sure the other
// is the same user (the socket's peer credentials): a socket that is not the
// user's own, or a copy that does not answer, is not handed the path, and
// the later launch opens it itself. A path that arrives is announced with
// PathReceived.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

class QLocalSocket;

class XRVInstanceChannel : public QObject
{
    Q_OBJECT
public:
    // The socket of the user's copy on this display, in the user's runtime
    // folder ($XDG_RUNTIME_DIR) or else a folder of the user's own in the
    // temporary folder; empty when neither is only the user's.
    static QString DefaultName();
    // Whether folder is a real folder (no link) that belongs to user and
    // that no one else may enter.
    static bool IsPrivateFolder(const QString& folder, uid_t user);
    // The user of the process at the other end of a connected socket; -1
    // when the system does not say.
    static long long PeerUser(const QLocalSocket& socket);

    // The path of the socket (tests give their own), in a folder of this
    // process's user; peerUser is the user the other end must be (the same
    // one, but in tests).
    explicit XRVInstanceChannel(const QString& name, uid_t peerUser = getuid());

    // True when a running copy of the user's took the path.
    bool HandToRunningCopy(const QString& path) const;
    // Starts listening; a stale socket of a copy that crashed is replaced.
    bool Listen();

Q_SIGNALS:
    void PathReceived(const QString& path);

private:
    void OnNewConnection();
    // Whether the name is in a folder of this process's user's own.
    bool InOwnFolder() const;
    // Whether the name is a socket of this process's user there.
    bool IsOwnSocket() const;

    QString m_name;
    uid_t m_peerUser;
    QLocalServer m_server;
};

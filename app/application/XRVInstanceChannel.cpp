#include "XRVInstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {
constexpr int kInstanceTimeoutMs = 2000;
// Longest path read from a socket.
constexpr qint64 kMaxPathBytes = 64 * 1024;

// The folder of the user's sockets: the session's runtime folder when it is
// the user's alone, else one of the user's own in the temporary folder, made
// when missing; empty when neither is.
QString InstanceFolder(uid_t user)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        XRVInstanceChannel::IsPrivateFolder(runtime, user))
        return runtime;
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("celvane-%1").arg(user));
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return XRVInstanceChannel::IsPrivateFolder(own, user) ? own : QString();
}
} // namespace

QString XRVInstanceChannel::DefaultName()
{
    const QString folder = InstanceFolder(getuid());
    if (folder.isEmpty())
        return QString();
    // A copy showing on another display belongs to another session of the
    // user (another seat, a virtual server): paths go to the copy on this one.
    QString display = qEnvironmentVariable("DISPLAY");
    for (QChar& c : display) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    }
    const QString name = QDir(folder).filePath(QStringLiteral("celvane"));
    const QString path = display.isEmpty() ? name : name + QLatin1Char('-') + display;
    // Longer than a socket's address can hold, it could name no socket.
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)) ? path : QString();
}

bool XRVInstanceChannel::IsPrivateFolder(const QString& folder, uid_t user)
{
    struct stat info;
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == user && (info.st_mode & 077) == 0;
}

long long XRVInstanceChannel::PeerUser(const QLocalSocket& socket)
{
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0 ||
        ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return -1;
    return credentials.uid;
}

XRVInstanceChannel::XRVInstanceChannel(const QString& name, uid_t peerUser)
    : m_name(name), m_peerUser(peerUser)
{
    connect(&m_server, &QLocalServer::newConnection, this, &XRVInstanceChannel::OnNewConnection);
}

bool XRVInstanceChannel::InOwnFolder() const
{
    return QDir::isAbsolutePath(m_name) && IsPrivateFolder(QFileInfo(m_name).path(), getuid());
}

bool XRVInstanceChannel::IsOwnSocket() const
{
    struct stat info;
    return InOwnFolder() && ::lstat(QFile::encodeName(m_name).constData(), &info) == 0 &&
           S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

bool XRVInstanceChannel::HandToRunningCopy(const QString& path) const
{
    if (!IsOwnSocket())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kInstanceTimeoutMs))
        return false;
    // Paths go to a copy of the same user only.
    if (PeerUser(socket) != m_peerUser) {
        socket.abort();
        return false;
    }
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kInstanceTimeoutMs))
        return false;
    // The running copy answers once it has the whole path.
    return socket.waitForReadyRead(kInstanceTimeoutMs) && socket.read(1) == "1";
}

bool XRVInstanceChannel::Listen()
{
    // Only in a folder no one else can enter: nobody else can take the name,
    // and what is at it may be replaced. The folder guards the socket, so it
    // takes no access options of its own (with them the toolkit would put it
    // in place over any socket of the name, a running copy's included).
    if (!InOwnFolder())
        return false;
    struct stat info;
    if (::lstat(QFile::encodeName(m_name).constData(), &info) == 0) {
        // The socket of a copy of the user's that still runs is left to it.
        QLocalSocket running;
        running.connectToServer(m_name);
        if (running.waitForConnected(kInstanceTimeoutMs) && PeerUser(running) == m_peerUser)
            return false;
        running.abort();
        QLocalServer::removeServer(m_name);
    }
    return m_server.listen(m_name);
}

void XRVInstanceChannel::OnNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Another user's process is not heard.
        if (PeerUser(*socket) != m_peerUser) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxPathBytes)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kMaxPathBytes).trimmed());
            socket->write("1");
            socket->flush();
            Q_EMIT PathReceived(path);
        });
    }
}

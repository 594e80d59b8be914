#include "XRVInstanceChannel.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {
constexpr int kInstanceTimeoutMs = 2000;
// Longest path read from a socket.
constexpr qint64 kMaxPathBytes = 64 * 1024;
} // namespace

QString XRVInstanceChannel::DefaultName()
{
    // A copy showing on another display belongs to another session of the
    // user (another seat, a virtual server): paths go to the copy on this one.
    QString display = qEnvironmentVariable("DISPLAY");
    for (QChar& c : display) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    }
    const QString name = QStringLiteral("celvane-%1").arg(getuid());
    return display.isEmpty() ? name : name + QLatin1Char('-') + display;
}

XRVInstanceChannel::XRVInstanceChannel(const QString& name) : m_name(name)
{
    connect(&m_server, &QLocalServer::newConnection, this, &XRVInstanceChannel::OnNewConnection);
}

bool XRVInstanceChannel::HandToRunningCopy(const QString& path) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kInstanceTimeoutMs))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kInstanceTimeoutMs))
        return false;
    // The running copy answers once it has the whole path.
    return socket.waitForReadyRead(kInstanceTimeoutMs) && socket.read(1) == "1";
}

bool XRVInstanceChannel::Listen()
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_name))
        return true;
    // The socket of a copy that still runs is left to it.
    QLocalSocket running;
    running.connectToServer(m_name);
    if (running.waitForConnected(kInstanceTimeoutMs))
        return false;
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void XRVInstanceChannel::OnNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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

#pragma once
// A local socket that takes connections and never reads or answers them, as
// a copy of the program that hangs holds its single-instance socket.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

class XRV_SilentListener
{
public:
    explicit XRV_SilentListener(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        if (native.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
        listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(m_fd, 8) == 0;
    }
    ~XRV_SilentListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    XRV_SilentListener(const XRV_SilentListener&) = delete;
    XRV_SilentListener& operator=(const XRV_SilentListener&) = delete;

    bool listening = false;

private:
    int m_fd = -1;
};

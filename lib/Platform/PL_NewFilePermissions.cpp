#include "PL_NewFilePermissions.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// The mask as the kernel reports it ("Umask:\t0022"), which reading leaves
// as it is; -1 when it does not say.
int ReportedMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("Umask:")) {
            bool read = false;
            const int mask = line.mid(6).trimmed().toInt(&read, 8);
            return read ? mask : -1;
        }
    }
    return -1;
}

} // namespace

QFileDevice::Permissions PL_NewFilePermissions()
{
    int mask = ReportedMask();
    if (mask < 0) {
        // Asked the old way: set and put back at once.
        const mode_t previous = ::umask(0);
        ::umask(previous);
        mask = int(previous);
    }
    const int mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    if (mode & 0400)
        permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200)
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0040)
        permissions |= QFileDevice::ReadGroup;
    if (mode & 0020)
        permissions |= QFileDevice::WriteGroup;
    if (mode & 0004)
        permissions |= QFileDevice::ReadOther;
    if (mode & 0002)
        permissions |= QFileDevice::WriteOther;
    return permissions;
}

#include "XRV_DesktopUser.h"

#include <QSysInfo>

#include <cstddef>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

XRV_DesktopUser::XRV_DesktopUser()
{
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000))
        return;
    // The server writes the number it chose once it listens.
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 20000 && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    const QByteArray name = m_name.toLatin1();
    m_x = XOpenDisplay(name.constData());
}

XRV_DesktopUser::~XRV_DesktopUser()
{
    if (m_x)
        XCloseDisplay(static_cast<Display*>(m_x));
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(5000);
}

QImage XRV_DesktopUser::Look(QRect area) const
{
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return QImage();
    const int screen = DefaultScreen(x);
    if (area.isEmpty())
        area = QRect(0, 0, DisplayWidth(x, screen), DisplayHeight(x, screen));
    XImage* shot = XGetImage(x, DefaultRootWindow(x), area.x(), area.y(), unsigned(area.width()),
                             unsigned(area.height()), AllPlanes, ZPixmap);
    if (!shot)
        return QImage();
    QImage image(area.size(), QImage::Format_RGB32);
    // The cases look many times a second while they wait for a repaint: a
    // 24-bit screen's rows are copied whole rather than a pixel at a time.
    const bool asRgb32 =
        shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000 && shot->green_mask == 0xff00 &&
        shot->blue_mask == 0xff &&
        shot->byte_order == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
    for (int row = 0; row < area.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        if (asRgb32) {
            std::memcpy(line, shot->data + std::ptrdiff_t(row) * shot->bytes_per_line,
                        std::size_t(area.width()) * sizeof(QRgb));
            for (int column = 0; column < area.width(); ++column)
                line[column] |= 0xff000000u;
        } else {
            for (int column = 0; column < area.width(); ++column)
                line[column] = QRgb(XGetPixel(shot, column, row)) | 0xff000000u;
        }
    }
    XDestroyImage(shot);
    return image;
}

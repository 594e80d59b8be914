// The screenshots the cases keep: PNG files that an outside reader
// (ImageMagick) reads back as the very pixels shown.
#include "XRV_DesktopUser.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file's pixels as 8-bit RGB, as ImageMagick reads them; empty when it
// cannot.
QByteArray OutsideReading(const QString& file)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {file, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
    if (!convert.waitForFinished(30000) || convert.exitCode() != 0)
        return QByteArray();
    return convert.readAllStandardOutput();
}

QByteArray RgbBytes(const QImage& image)
{
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
        }
    }
    return bytes;
}

TEST(ScreenshotFile, an_opaque_picture_is_read_back_by_an_outside_reader_pixel_for_pixel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Every channel differs from its neighbours: a swapped or dropped byte
    // shows. Both the screen's format and one converted from.
    QImage screen(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (x * 3 + y * 11) & 0xff, (x * y + 5) & 0xff));
    }
    const QImage images[] = {screen, screen.convertToFormat(QImage::Format_RGB888)};
    for (const QImage& image : images) {
        const QString file = folder.filePath(QStringLiteral("shots/format-%1.png").arg(int(image.format())));
        ASSERT_TRUE(XRV_SaveShot(image, file)) << file.toStdString();
        const QByteArray read = OutsideReading(file);
        EXPECT_EQ(read.size(), screen.width() * screen.height() * 3) << int(image.format());
        EXPECT_TRUE(read == RgbBytes(screen)) << int(image.format());
    }
}

} // namespace

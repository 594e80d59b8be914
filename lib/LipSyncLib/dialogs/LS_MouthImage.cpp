/*
 * Turns a mouth code into a pixmap: the code picks a letter, the letter and size name an icon, and
 * a null load leads to painting one of 24 or 96 pixels.
 */
#include "LS_MouthImage.h"

#include "RM_Image.h"
#include "UT_String.h"

#include <QPainter>

#include <algorithm>

namespace {

const char kMouthImageLetters[] = "ABCDEFGX";

} // namespace

QPixmap LS_MouthImage(int code, bool big)
{
    // Codes out of range are clamped, so 0 gives A and 9 gives X, and the index stays inside the
    // array.
    const char letter = kMouthImageLetters[std::clamp(code, 1, 8) - 1];
    const QString name = QStringLiteral("icons/LipSyncLib/Mouth%1_%2.png")
                             .arg(QChar(letter), big ? QStringLiteral("big") : QStringLiteral("small"));
    QPixmap image = RM_LoadPixmap(UT_String(name));
    if (!image.isNull())
        return image;
    // The picture is not there: a plain mouth with its letter.
    const int side = big ? 96 : 24;
    image = QPixmap(side, side);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, big ? 3 : 1));
    painter.setBrush(QColor(150, 40, 40));
    // The opening is a share of the side, centred on the middle: 0.2 of 96 runs from 38.4 to 57.6.
    const double open = letter == 'X' || letter == 'B' ? 0.08 : (letter == 'E' || letter == 'D') ? 0.35 : 0.2;
    const QRectF mouth(side * 0.15, side * (0.5 - open / 2), side * 0.7, side * open);
    painter.drawEllipse(mouth);
    if (big) {
        QFont font = painter.font();
        font.setPixelSize(side / 5);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, side, side / 4), Qt::AlignCenter, QString(QChar(letter)));
    }
    return image;
}

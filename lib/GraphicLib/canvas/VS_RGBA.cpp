/*
 * Converts between Qt colours and integers holding red in the low byte, then green, then blue; the
 * source's alpha is ignored throughout.
 */
#include "VS_RGBA.h"

VS_RGBA VS_RGBA::QColorToVS_RGBA(QColor const& colour)
{
    return VS_RGBA(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue()), 255);
}

// Red 255, green 128, blue 0 give 0x0080FF.
unsigned long VS_RGBA::QColorToCOLORREF(QColor const& colour)
{
    return static_cast<unsigned long>(colour.red()) | static_cast<unsigned long>(colour.green()) << 8 |
           static_cast<unsigned long>(colour.blue()) << 16;
}

unsigned long VS_RGBA::QRgbToCOLORREF(QRgb rgb)
{
    return static_cast<unsigned long>(qRed(rgb)) | static_cast<unsigned long>(qGreen(rgb)) << 8 |
           static_cast<unsigned long>(qBlue(rgb)) << 16;
}

// Bits above the third byte are dropped, and the result is opaque.
QColor VS_RGBA::COLORREFToQColor(unsigned long packed)
{
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

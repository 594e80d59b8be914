#pragma once
// A colour of four bytes, red, green, blue, alpha (255 opaque). Also exchanged
// packed as 0x00BBGGRR (COLORREF), red in the low byte, without alpha.

#include <QColor>
#include <QRgb>

#include <cstdint>

struct VS_RGBA
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    VS_RGBA() = default;
    VS_RGBA(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    // From 0x00BBGGRR; opaque.
    explicit VS_RGBA(unsigned long packed)
        : r(static_cast<std::uint8_t>(packed & 0xFF)), g(static_cast<std::uint8_t>((packed >> 8) & 0xFF)),
          b(static_cast<std::uint8_t>((packed >> 16) & 0xFF)), a(255)
    {
    }

    // The QColor's alpha is dropped: the result is opaque.
    static VS_RGBA QColorToVS_RGBA(QColor const& colour);
    static unsigned long QColorToCOLORREF(QColor const& colour);
    // 0xAARRGGBB to 0x00BBGGRR.
    static unsigned long QRgbToCOLORREF(QRgb rgb);
    static QColor COLORREFToQColor(unsigned long packed);

    friend bool operator==(VS_RGBA const&, VS_RGBA const&) = default;
};
static_assert(sizeof(VS_RGBA) == 4);

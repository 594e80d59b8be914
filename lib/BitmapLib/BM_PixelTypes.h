#pragma once
// The pixel types of the bitmap library. Multi-byte types are stored byte by
// byte in the order of their name; the 16-bit types keep their bit-fields at
// fixed positions of a native 16-bit word (see the accessors) so that every
// conversion, the colour setter and the image writer agree. Sub-byte pixels
// are packed most significant bits first.
//
// kBits is the pixel size in bits, kFormat the format value (format code x 256
// + bits) that a pixel map of the type reports.

#include <cstdint>

struct BM_Pixel1
{
    static constexpr unsigned kBits = 1;
    static constexpr unsigned kFormat = 0x101;
    unsigned char value;
};

struct BM_Pixel2
{
    static constexpr unsigned kBits = 2;
    static constexpr unsigned kFormat = 0x202;
    unsigned char value;
};

struct BM_Pixel4
{
    static constexpr unsigned kBits = 4;
    static constexpr unsigned kFormat = 0x404;
    unsigned char value;
};

// One byte read as a packed colour or as a grey level, depending on the other side
// of a conversion.
struct BM_Pixel8
{
    static constexpr unsigned kBits = 8;
    static constexpr unsigned kFormat = 0x808;
    unsigned char value;
};

struct BM_PixelGray8
{
    static constexpr unsigned kBits = 8;
    static constexpr unsigned kFormat = 0x8;
    unsigned char value; // 0 black .. 255 white
};

// Alpha 1, red 5, green 5, blue 5, from the most significant bit down.
struct BM_PixelArgb16
{
    static constexpr unsigned kBits = 16;
    static constexpr unsigned kFormat = 0x1310;
    std::uint16_t bits;

    unsigned alpha() const { return (bits >> 15) & 1u; }
    unsigned red() const { return (bits >> 10) & 31u; }
    unsigned green() const { return (bits >> 5) & 31u; }
    unsigned blue() const { return bits & 31u; }
    void set(unsigned r, unsigned g, unsigned b, unsigned a)
    {
        bits =
            static_cast<std::uint16_t>(((a & 1u) << 15) | ((r & 31u) << 10) | ((g & 31u) << 5) | (b & 31u));
    }
};

// Red 5, green 5, blue 5, alpha 1, from the most significant bit down.
struct BM_PixelBgra16
{
    static constexpr unsigned kBits = 16;
    static constexpr unsigned kFormat = 0x1410;
    std::uint16_t bits;

    unsigned red() const { return (bits >> 11) & 31u; }
    unsigned green() const { return (bits >> 6) & 31u; }
    unsigned blue() const { return (bits >> 1) & 31u; }
    unsigned alpha() const { return bits & 1u; }
    void set(unsigned r, unsigned g, unsigned b, unsigned a)
    {
        bits = static_cast<std::uint16_t>(((r & 31u) << 11) | ((g & 31u) << 6) | ((b & 31u) << 1) | (a & 1u));
    }
};

struct BM_PixelRgb24
{
    static constexpr unsigned kBits = 24;
    static constexpr unsigned kFormat = 0x1818;
    unsigned char red, green, blue;
};

struct BM_PixelBgr24
{
    static constexpr unsigned kBits = 24;
    static constexpr unsigned kFormat = 0x1918;
    unsigned char blue, green, red;
};

struct BM_PixelHsv24
{
    static constexpr unsigned kBits = 24;
    static constexpr unsigned kFormat = 0x1A18;
    unsigned char hue, saturation, value;
};

struct BM_PixelArgb32
{
    static constexpr unsigned kBits = 32;
    static constexpr unsigned kFormat = 0x2020;
    unsigned char alpha, red, green, blue;
};

struct BM_PixelBgra32
{
    static constexpr unsigned kBits = 32;
    static constexpr unsigned kFormat = 0x2120;
    unsigned char blue, green, red, alpha;
};

struct BM_PixelGbar32
{
    static constexpr unsigned kBits = 32;
    static constexpr unsigned kFormat = 0x2220;
    unsigned char green, blue, alpha, red;
};

struct BM_PixelRgba32
{
    static constexpr unsigned kBits = 32;
    static constexpr unsigned kFormat = 0x2320;
    unsigned char red, green, blue, alpha;
};

struct BM_PixelHsva32
{
    static constexpr unsigned kBits = 32;
    static constexpr unsigned kFormat = 0x2420;
    unsigned char hue, saturation, value, alpha;
};

struct BM_PixelRgba64
{
    static constexpr unsigned kBits = 64;
    static constexpr unsigned kFormat = 0x4040;
    std::uint16_t red, green, blue, alpha;
};

static_assert(sizeof(BM_PixelArgb16) == 2 && sizeof(BM_PixelRgb24) == 3 && sizeof(BM_PixelRgba32) == 4 &&
              sizeof(BM_PixelRgba64) == 8);

template <class T> inline constexpr bool BM_IsSubbytePixel = T::kBits < 8;

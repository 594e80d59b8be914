#pragma once
// One colour of a SWF style: red, green, blue and alpha bytes.

struct flaRGBA
{
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 255;

    friend bool operator==(flaRGBA const& x, flaRGBA const& y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend bool operator!=(flaRGBA const& x, flaRGBA const& y) { return !(x == y); }
};

#pragma once
// A SWF matrix: a point (x, y) maps to (x·sx + y·r1 + tx, x·r0 + y·sy + ty);
// the translation is in movie units (1.0 = the frame width).

class flaDump;
class flaRead;

class flaMatrix
{
public:
    flaMatrix() = default;
    flaMatrix(float sx, float r0, float r1, float sy, float tx, float ty)
        : sx(sx), r0(r0), r1(r1), sy(sy), tx(tx), ty(ty)
    {
    }

    // This becomes a followed by b.
    void Multiply(flaMatrix const& a, flaMatrix const& b);

    // Bitwise comparison of the six floats.
    bool operator==(flaMatrix const& other) const;
    bool operator!=(flaMatrix const& other) const { return !(*this == other); }

    void DumpInFile(flaDump& writer) const;
    void ReadFromFile(flaRead& reader);

    float sx = 1.0f;
    float r0 = 0.0f;
    float r1 = 0.0f;
    float sy = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
};

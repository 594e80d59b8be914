#include "flaMatrix.h"

#include "flaDump.h"
#include "flaRead.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

void flaMatrix::Multiply(flaMatrix const& a, flaMatrix const& b)
{
    flaMatrix m;
    m.sx = a.sx * b.sx + a.r0 * b.r1;
    m.r0 = a.sx * b.r0 + a.r0 * b.sy;
    m.r1 = a.r1 * b.sx + a.sy * b.r1;
    m.sy = a.r1 * b.r0 + a.sy * b.sy;
    m.tx = a.tx * b.sx + a.ty * b.r1 + b.tx;
    m.ty = a.tx * b.r0 + a.ty * b.sy + b.ty;
    *this = m;
}

bool flaMatrix::operator==(flaMatrix const& other) const
{
    return std::memcmp(&sx, &other.sx, sizeof(float) * 6) == 0;
}

namespace {

// Truncated toward zero and kept within 31 signed bits, so that the field
// width stays within the 5 bits that announce it.
long FixedMatrixTerm(double value)
{
    constexpr double kLimit = 1073741823.0;
    if (!(value == value))
        return 0;
    if (value > kLimit)
        return static_cast<long>(kLimit);
    if (value < -kLimit)
        return -static_cast<long>(kLimit);
    return static_cast<long>(value);
}

// Width of a signed pair: bit length of the larger magnitude plus the sign;
// 2 when both are zero.
int SignedPairBits(double a, double b)
{
    const long largest = FixedMatrixTerm(std::fmax(std::fabs(a), std::fabs(b)));
    if (largest == 0)
        return 2;
    return flaDump::GetBitNumber(static_cast<int>(largest)) + 1;
}

void WriteSignedPair(flaDump& writer, double a, double b)
{
    const int bits = SignedPairBits(a, b);
    writer.UBits(static_cast<unsigned long>(bits), 5);
    writer.SBits(FixedMatrixTerm(a), bits);
    writer.SBits(FixedMatrixTerm(b), bits);
}

// A pair that the format leaves out, behind a 0 bit, when it holds its default.
void WriteOptionalPair(flaDump& writer, double a, double b, long fallback)
{
    if (FixedMatrixTerm(a) == fallback && FixedMatrixTerm(b) == fallback) {
        writer.Bit(false);
        return;
    }
    writer.Bit(true);
    WriteSignedPair(writer, a, b);
}

} // namespace

void flaMatrix::DumpInFile(flaDump& writer) const
{
    WriteOptionalPair(writer, double(sx) * 65536.0, double(sy) * 65536.0, 65536);
    WriteOptionalPair(writer, double(r0) * 65536.0, double(r1) * 65536.0, 0);
    const double twips = 20.0 * writer.GetScale();
    WriteSignedPair(writer, double(tx) * twips, double(ty) * twips);
    writer.WriteZeroToAlignBlock();
}

void flaMatrix::ReadFromFile(flaRead& reader)
{
    MATRIX m;
    reader.GetMatrix(&m);
    constexpr float kFixed = 1.0f / 65536.0f;
    sx = static_cast<float>(m.scaleX) * kFixed;
    r0 = static_cast<float>(m.rotateSkew0) * kFixed;
    r1 = static_cast<float>(m.rotateSkew1) * kFixed;
    sy = static_cast<float>(m.scaleY) * kFixed;
    tx = static_cast<float>(m.translateX) * reader.GetUnitFactor();
    ty = static_cast<float>(m.translateY) * reader.GetUnitFactor();
}

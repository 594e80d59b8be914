/*
 * Builds, transforms, compares and writes one shape style, where the type decides which of the
 * fields count. Both comparisons ignore matrix and width, but they are not interchangeable.
 * IsCompatible wants the same type, colour id and content, while LessIgnoreMatrix lets a nonzero
 * colour id decide alone and sorts lines among the solid colours.
 */
#include "flaColor.h"

#include "flaDump.h"
#include "flaPalette.h"

#include <algorithm>
#include <cmath>

flaColor::flaColor(int characterId, int index, long long colorId, ColorType type, flaRGBA const& color)
    : key(flaPalette::CreateFlashKey(characterId, index, false)), colorId(colorId), type(type), color(color)
{
}

flaColor::flaColor(int characterId, int index, long long colorId, ColorType type, flaRGBA const& color,
                   float width)
    : key(flaPalette::CreateFlashKey(characterId, index, true)), colorId(colorId), type(type), color(color),
      width(width)
{
}

flaColor::flaColor(int characterId, int index, long long colorId, ColorType type,
                   flaGradientSteps const& steps, flaMatrix const& matrix)
    : key(flaPalette::CreateFlashKey(characterId, index, false)), colorId(colorId), type(type),
      matrix(matrix), steps(steps)
{
}

flaColor::flaColor(int characterId, int index, long long colorId, ColorType type, bool tiled, int bitmapId,
                   flaMatrix const& matrix)
    : key(flaPalette::CreateFlashKey(characterId, index, false)), colorId(colorId), type(type),
      matrix(matrix), bitmapId(bitmapId), tiled(tiled)
{
}

void flaColor::Transform(flaMatrix const& m)
{
    switch (type) {
    case eLinearGradient:
    case eRadialGradient:
    case eBitmap: {
        // The product goes into a separate matrix because the old one is still an operand.
        flaMatrix result;
        result.Multiply(matrix, m);
        matrix = result;
        break;
    }
    case eLine:
        // The root of the determinant is the mean scale: stretching by 2 and 8 widens a line by 4,
        // so 3 becomes 12. The absolute value lets mirrored matrices work, and a hairline stays at
        // 0.
        width = width * std::sqrt(std::fabs(m.sx * m.sy - m.r0 * m.r1));
        break;
    case eSolid:
        break;
    }
}

bool flaColor::IsCompatible(flaColor const& other) const
{
    // Types past the last enumerator never match.
    if (type != other.type || type > eBitmap || colorId != other.colorId)
        return false;
    switch (type) {
    case eSolid:
    case eLine:
        return color == other.color;
    case eLinearGradient:
    case eRadialGradient:
        return steps == other.steps;
    case eBitmap:
        return bitmapId == other.bitmapId;
    }
    return false;
}

namespace {

int CompareBytes(flaRGBA const& a, flaRGBA const& b)
{
    // Red decides first, then green, blue and alpha, so (10, 200, 0, 255) sorts before (11, 0, 0,
    // 0).
    const unsigned char x[4] = {a.r, a.g, a.b, a.a};
    const unsigned char y[4] = {b.r, b.g, b.b, b.a};
    for (int i = 0; i < 4; ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

} // namespace

bool flaColor::LessIgnoreMatrix::operator()(flaColor const& a, flaColor const& b) const
{
    if (a.colorId != b.colorId)
        return a.colorId < b.colorId;
    // Both ids are equal here. A shared nonzero id makes the two equivalent whatever their
    // content, so a map keeps one entry for them.
    if (a.colorId != 0)
        return false;
    // Lines count as solid colours.
    const int typeA = a.type == eLine ? eSolid : a.type;
    const int typeB = b.type == eLine ? eSolid : b.type;
    if (typeA != typeB)
        return typeA < typeB;
    if (typeA == eBitmap)
        return a.bitmapId < b.bitmapId;
    if (typeA == eLinearGradient || typeA == eRadialGradient) {
        if (a.steps.count != b.steps.count)
            return a.steps.count < b.steps.count;
        // The second bound keeps a count above kMaxSteps from reading past the arrays. At each
        // step the ratio is compared before the colour.
        for (unsigned int i = 0; i < a.steps.count && i < flaGradientSteps::kMaxSteps; ++i) {
            if (a.steps.ratios[i] != b.steps.ratios[i])
                return a.steps.ratios[i] < b.steps.ratios[i];
            if (const int order = CompareBytes(a.steps.colors[i], b.steps.colors[i]))
                return order < 0;
        }
        return false;
    }
    return CompareBytes(a.color, b.color) < 0;
}

namespace {

void WriteRGBA(flaDump& writer, flaRGBA const& c)
{
    writer.DataU8(c.r);
    writer.DataU8(c.g);
    writer.DataU8(c.b);
    writer.DataU8(c.a);
}

} // namespace

void flaColor::DumpColorInFile(flaDump& writer) const
{
    switch (type) {
    // Fills start with a type byte, while a line starts directly with its width.
    case eSolid:
        writer.DataU8(0x00);
        WriteRGBA(writer, color);
        break;
    case eLine: {
        // Only the low 16 bits of the width are kept; a hairline is written one twip wide.
        const double twips = std::clamp(double(width) * 20.0 * writer.GetScale(), -1e15, 1e15);
        // The clamped value fits the cast to long long. At scale 1 a width of 2.5 is written as
        // 50.
        const unsigned short value =
            width == 0.0f ? 1 : static_cast<unsigned short>(static_cast<long long>(twips) & 0xFFFF);
        writer.DataU16(value);
        WriteRGBA(writer, color);
        break;
    }
    case eLinearGradient:
    case eRadialGradient: {
        writer.DataU8(type == eLinearGradient ? 0x10 : 0x12);
        matrix.DumpInFile(writer);
        // The limited count is both written and used for the loop, so the number announced matches
        // the steps that follow.
        const unsigned int count =
            steps.count < flaGradientSteps::kMaxSteps ? steps.count : flaGradientSteps::kMaxSteps;
        writer.DataU8(static_cast<unsigned char>(count));
        for (unsigned int i = 0; i < count; ++i) {
            writer.DataU8(steps.ratios[i]);
            WriteRGBA(writer, steps.colors[i]);
        }
        break;
    }
    case eBitmap:
        // 0x40 is the repeating bitmap fill and 0x41 the clipped one.
        writer.DataU8(tiled ? 0x40 : 0x41);
        writer.DataU16(static_cast<unsigned short>(bitmapId));
        matrix.DumpInFile(writer);
        break;
    }
}

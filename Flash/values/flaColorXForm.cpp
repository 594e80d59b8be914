/*
 * Combines, compares, reads and writes a colour transform made of multiply and add terms, where a
 * multiply term of 256 means 1.0. The flags hasMultiply and hasAdd tell which group counts, and
 * the terms of a group that is off may hold old values, so code must test the flag before using
 * them. Compose folds an inner transform into this one, and DumpInFile writes just the groups that
 * are on.
 */
#include "flaColorXForm.h"

#include "flaDump.h"
#include "flaRead.h"

#include <algorithm>
#include <cstdlib>

flaColorXForm::flaColorXForm(short mr, short mg, short mb, short ma, short ar, short ag, short ab, short aa)
    : hasMultiply(mr != 256 || mg != 256 || mb != 256 || ma != 256),
      hasAdd(ar != 0 || ag != 0 || ab != 0 || aa != 0), multiplyRed(mr), multiplyGreen(mg), multiplyBlue(mb),
      multiplyAlpha(ma), addRed(ar), addGreen(ag), addBlue(ab), addAlpha(aa)
{
}

void flaColorXForm::Reset()
{
    // Clearing the flags is enough to make this the identity; the terms themselves stay as they
    // were.
    hasMultiply = false;
    hasAdd = false;
}

bool flaColorXForm::Equal(flaColorXForm const& other) const
{
    if (hasMultiply != other.hasMultiply || hasAdd != other.hasAdd)
        return false;
    if (hasMultiply && (multiplyRed != other.multiplyRed || multiplyGreen != other.multiplyGreen ||
                        multiplyBlue != other.multiplyBlue || multiplyAlpha != other.multiplyAlpha))
        return false;
    if (hasAdd && (addRed != other.addRed || addGreen != other.addGreen || addBlue != other.addBlue ||
                   addAlpha != other.addAlpha))
        return false;
    return true;
}

namespace {

// Composed terms can leave 16 bits; they saturate rather than wrap.
short SaturatedTerm(long value)
{
    return static_cast<short>(std::clamp<long>(value, -32768, 32767));
}

// 8.8 fixed-point product, the remainder dropped toward zero.
long FixedProduct(short a, short b)
{
    // Multiplying 1.5 by 0.5 is 384 * 128 / 256 = 192, or 0.75. The product is formed in long
    // because it can exceed a short.
    return (long(a) * long(b)) / 256;
}

} // namespace

void flaColorXForm::Compose(flaColorXForm const& inner)
{
    // The inner transform acts first, so its add terms pass through this multiply: multiply 128
    // and add 10 over an inner add of 40 give 10 + 20 = 30. This has to come before the multiply
    // terms are combined, since it needs their old values.
    if (inner.hasAdd) {
        if (hasMultiply) {
            addRed = SaturatedTerm((hasAdd ? addRed : 0) + FixedProduct(multiplyRed, inner.addRed));
            addGreen = SaturatedTerm((hasAdd ? addGreen : 0) + FixedProduct(multiplyGreen, inner.addGreen));
            addBlue = SaturatedTerm((hasAdd ? addBlue : 0) + FixedProduct(multiplyBlue, inner.addBlue));
            addAlpha = SaturatedTerm((hasAdd ? addAlpha : 0) + FixedProduct(multiplyAlpha, inner.addAlpha));
        } else {
            addRed = SaturatedTerm((hasAdd ? addRed : 0) + long(inner.addRed));
            addGreen = SaturatedTerm((hasAdd ? addGreen : 0) + long(inner.addGreen));
            addBlue = SaturatedTerm((hasAdd ? addBlue : 0) + long(inner.addBlue));
            addAlpha = SaturatedTerm((hasAdd ? addAlpha : 0) + long(inner.addAlpha));
        }
        // Set only after all four terms, because each of them tests the flag to avoid adding an
        // old value.
        hasAdd = true;
    }
    if (inner.hasMultiply) {
        if (hasMultiply) {
            multiplyRed = SaturatedTerm(FixedProduct(multiplyRed, inner.multiplyRed));
            multiplyGreen = SaturatedTerm(FixedProduct(multiplyGreen, inner.multiplyGreen));
            multiplyBlue = SaturatedTerm(FixedProduct(multiplyBlue, inner.multiplyBlue));
            multiplyAlpha = SaturatedTerm(FixedProduct(multiplyAlpha, inner.multiplyAlpha));
        } else {
            // Without a multiply of its own this transform counts as 1.0, so the inner terms are
            // taken over unchanged.
            multiplyRed = inner.multiplyRed;
            multiplyGreen = inner.multiplyGreen;
            multiplyBlue = inner.multiplyBlue;
            multiplyAlpha = inner.multiplyAlpha;
            hasMultiply = true;
        }
    }
}

namespace {

// The 4-bit width field holds at most 15 bits, so terms are kept within them.
long WritableTerm(short value)
{
    return std::clamp<long>(value, -16384, 16383);
}

} // namespace

void flaColorXForm::DumpInFile(flaDump& writer) const
{
    // The add flag comes first, yet the multiply terms are written before the add terms.
    writer.Bit(hasAdd);
    writer.Bit(hasMultiply);
    long largest = 0;
    const short multiply[4] = {multiplyRed, multiplyGreen, multiplyBlue, multiplyAlpha};
    const short add[4] = {addRed, addGreen, addBlue, addAlpha};
    // All terms share one width, so the largest magnitude among the groups that are on decides it.
    for (int i = 0; i < 4; ++i) {
        if (hasMultiply)
            largest = std::max(largest, std::labs(WritableTerm(multiply[i])));
        if (hasAdd)
            largest = std::max(largest, std::labs(WritableTerm(add[i])));
    }
    // One bit is added for the sign: 256 needs 9 bits and is written with 10. When no term is on,
    // or all are 0, the width is 2.
    const int bits = largest == 0 ? 2 : flaDump::GetBitNumber(static_cast<int>(largest)) + 1;
    writer.UBits(static_cast<unsigned long>(bits), 4);
    if (hasMultiply)
        for (short term : multiply)
            writer.SBits(WritableTerm(term), bits);
    if (hasAdd)
        for (short term : add)
            writer.SBits(WritableTerm(term), bits);
}

void flaColorXForm::ReadFromFile(flaRead& reader, bool alpha)
{
    CXFORM c;
    reader.GetCxform(&c, alpha, hasMultiply, hasAdd);
    // All eight terms are copied whichever groups are on; the flags decide whether they count.
    multiplyRed = c.rMul;
    multiplyGreen = c.gMul;
    multiplyBlue = c.bMul;
    multiplyAlpha = c.aMul;
    addRed = c.rAdd;
    addGreen = c.gAdd;
    addBlue = c.bAdd;
    addAlpha = c.aAdd;
}

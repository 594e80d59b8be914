#pragma once
// A colour source of the software renderer: the premultiplied colour at a
// pixel-space point. Scan lines shade whole runs of pixels through ShadeSpan,
// one virtual call per run.

#include "GR_Point2d.h"
#include "SR_Colour.h"

#include <cstdint>

class SR_Shader
{
public:
    SR_Shader() = default;
    SR_Shader(SR_Shader const&) = delete;
    SR_Shader& operator=(SR_Shader const&) = delete;
    virtual ~SR_Shader();

    virtual void Shade(GR_Point2d const& p, SR_Colour& out) const = 0;
    // The colours at (x + i, y) for i from 0 to count - 1.
    virtual void ShadeSpan(double x, double y, int count, SR_Colour* out) const;
    // The same colours and, for each, the word composition writes when it
    // replaces its target (kSR_NotOpaqueWord for alpha below 1); false,
    // writing nothing, for shaders that do not keep such words.
    virtual bool ShadeSpanWords(double x, double y, int count, SR_Colour* out, std::uint32_t* words) const
    {
        return false;
    }
    // Bracket the shading of one row.
    virtual void Lock() {}
    virtual void Unlock() {}
    // The same colour everywhere.
    virtual bool IsConstant() const { return false; }
    virtual void SetAdditiveColourTransform(float red, float green, float blue, float alpha) {}
    virtual void SetMultiplicativeColourTransform(float red, float green, float blue, float alpha) {}

    // Some colour may have alpha below 1.
    bool MayBeTransparent() const { return m_mayBeTransparent; }

protected:
    bool m_mayBeTransparent = false;
};

/*
 * Blends between two stops along the gradient position and holds the nearer end colour outside
 * them. The constructor orders the stops, which the lookups rely on.
 */
#include "SR_GradientShaderDual.h"

SR_GradientShaderDual::SR_GradientShaderDual(bool radial, std::vector<ColourPos> const& stops,
                                             GR_Matrix2x3 const& modelToTexture,
                                             SR_Matrix const& screenToModel)
    : SR_GradientShader(radial, stops, modelToTexture, screenToModel)
{
    // A single stop is used twice, and with none both are default values, so the lookups need no
    // count check.
    ColourPos const a = stops.size() > 0 ? stops[0] : ColourPos{};
    ColourPos const b = stops.size() > 1 ? stops[1] : a;
    bool const inOrder = a.position < b.position;
    m_first = inOrder ? a : b;
    m_second = inOrder ? b : a;
    m_distance = m_second.position - m_first.position;
}

void SR_GradientShaderDual::Lookup(double s, SR_Colour& out) const
{
    if (!HasColourTransform()) {
        LookupPlain(s, out);
        return;
    }
    SR_ColourNonPreMul mixed;
    // With equal positions the distance is 0, but any s other than NaN meets one of these two
    // tests before the division.
    if (s <= m_first.position)
        mixed = m_first.colour;
    else if (s >= m_second.position)
        mixed = m_second.colour;
    else
        Mix(m_first.colour, m_second.colour, float((s - m_first.position) / m_distance), mixed);
    Transform(mixed, out);
}

void SR_GradientShaderDual::ShadeSpan(double x, double y, int count, SR_Colour* out) const
{
    // The transform is decided once a span, the plain lookup inline.
    if (HasColourTransform())
        ForEachPosition(x, y, count, [&](double s, int i) { Lookup(s, out[i]); });
    else
        ForEachPosition(x, y, count, [&](double s, int i) { LookupPlain(s, out[i]); });
}

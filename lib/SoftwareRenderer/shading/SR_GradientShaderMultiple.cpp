/*
 * Looks up gradient colours among any number of stops by binary search. ShadeSpan gets each
 * pixel's position from the base class, Lookup has the tree search for the colour, and the result
 * is transformed or converted for output. The stops are not sorted here, so they must arrive in
 * ascending order.
 */
#include "SR_GradientShaderMultiple.h"

#include <algorithm>

void SR_GradientShaderMultiple::ColourTree::MixColour(double s, ColourPos const& a, ColourPos const& b,
                                                      SR_ColourNonPreMul& out)
{
    double const span = double(b.position) - a.position;
    // Stops at one place: no blend (and no division by zero).
    float const t = span > 0.0 ? float((s - a.position) / span) : 0.0f;
    Mix(a.colour, b.colour, t, out);
}

void SR_GradientShaderMultiple::ColourTree::Search(double s, SR_ColourNonPreMul& out) const
{
    int lo = 0, hi = static_cast<int>(m_stops.size()) - 1;
    while (lo <= hi) {
        // Rounds up, so stops 0 to 3 start at 2. With stops at 0, 0.5 and 1, s = 0.7 starts at
        // 0.5, finds the next stop beyond s and blends with t = 0.4.
        int const mid = lo + (hi - lo + 1) / 2;
        ColourPos const& node = m_stops[mid];
        if (s < node.position) {
            // In ascending stops this happens only at the first one: the search moves right only
            // when the next stop lies below s. Positions before the gradient thus take the first
            // colour.
            if (mid - 1 < lo) {
                out = node.colour;
                return;
            }
            if (m_stops[mid - 1].position <= s) {
                MixColour(s, m_stops[mid - 1], node, out);
                return;
            }
            hi = mid - 1;
        } else {
            // Likewise only the last stop gets here, so its colour continues past the end.
            if (mid + 1 > hi) {
                out = node.colour;
                return;
            }
            if (m_stops[mid + 1].position >= s) {
                MixColour(s, node, m_stops[mid + 1], out);
                return;
            }
            lo = mid + 1;
        }
    }
    // NaN positions compare false everywhere: the last node examined.
    out = m_stops.empty() ? SR_ColourNonPreMul(0, 0, 0, 1)
                          : m_stops[std::min<std::size_t>(lo, m_stops.size() - 1)].colour;
}

SR_GradientShaderMultiple::SR_GradientShaderMultiple(bool radial, std::vector<ColourPos> const& stops,
                                                     GR_Matrix2x3 const& modelToTexture,
                                                     SR_Matrix const& screenToModel)
    : SR_GradientShader(radial, stops, modelToTexture, screenToModel), m_tree(stops)
{
}

void SR_GradientShaderMultiple::Lookup(double s, SR_Colour& out) const
{
    if (m_tree.IsEmpty()) {
        Transform(SR_ColourNonPreMul(0.0f, 0.0f, 0.0f, 1.0f), out);
        return;
    }
    SR_ColourNonPreMul c;
    m_tree.Search(s, c);
    // If the flag is clear, every stop has alpha 1 and premultiplying would change nothing, so the
    // components are passed on directly.
    if (HasColourTransform())
        Transform(c, out);
    else if (m_mayBeTransparent)
        out = SR_Colour(c);
    else
        out = SR_Colour(c.blue, c.green, c.red, c.alpha);
}

void SR_GradientShaderMultiple::ShadeSpan(double x, double y, int count, SR_Colour* out) const
{
    ForEachPosition(x, y, count, [&](double s, int i) { Lookup(s, out[i]); });
}

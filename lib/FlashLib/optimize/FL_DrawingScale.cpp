#include "FL_DrawingScale.h"

#include "GR_Box2d.h"
#include "GR_Matrix2x3.h"

#include <algorithm>

namespace {

constexpr double kMaxTwipsExtent = 32000.0;
// Scene units of a frame width over twips of a pixel.
constexpr double kUnitsPerTwipFactor = 5000.0 / 20.0;

} // namespace

double FL_DrawingExtentInTwips(int frameWidth, GR_Box2d const& box)
{
    if (box.IsEmpty())
        return 0.0;
    GR_Box2d withOrigin = box;
    withOrigin.AddClosed(GR_Point2d(0.0, 0.0));
    // Real division: a frame under 250 pixels still has a size.
    return frameWidth / kUnitsPerTwipFactor * std::max(withOrigin.GetWidth(), withOrigin.GetHeight());
}

double FL_OversizeScale(int frameWidth, GR_Box2d const& box)
{
    double const extent = FL_DrawingExtentInTwips(frameWidth, box);
    return extent > kMaxTwipsExtent ? kMaxTwipsExtent / extent : 1.0;
}

void FL_ScaleSimplifiedStrokes(FL_DrawingOptimizer::SimplifiedMap& strokes, double scale)
{
    GR_Matrix2x3 m;
    m.m00 = scale;
    m.m11 = scale;
    for (auto& [stroke, data] : strokes) {
        data.m_path *= m;
        if (data.m_lineStyle.GetLineType() == GR_LineStyle::ThickLine)
            data.m_lineStyle.SetThickness(static_cast<float>(data.m_lineStyle.GetThickness() * scale));
    }
}

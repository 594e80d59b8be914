/*
 * Turns a palette gradient into triangles with one colour per vertex and leaves the blending
 * between marks to smooth shading. Draw switches that shading on, picks the linear or circular
 * path, and switches it off again. Both paths resolve the style through the drawing context, pass
 * the mark colours through the optional transform and send vertices to the context's builder.
 * Beyond the first and last mark the end colours continue flat. The marks are taken in the order
 * the colour lists them, which must be ascending for the shapes not to overlap.
 */
#include "VS_GradientShader.h"

#include "CGraphicOps.h"
#include "CM_Color.h"
#include "VS_Canvas.h"
#include "VS_ColorTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Marker
{
    float position;
    VS_RGBA colour;
};

// The transform works on the mark colours, not on the blended result; null means unchanged
// colours.
VS_RGBA ToCanvasColour(CM_Rgba const& c, VS_ColorTransform* transform)
{
    VS_RGBA const colour(c.r, c.g, c.b, c.a);
    return transform ? transform->ApplyColorTransform(colour) : colour;
}

// Largest distance from the origin to a corner of the region.
float Reach(VS_Vector const& min, VS_Vector const& max)
{
    float reach = 0.0f;
    // Four corners cover the region in x and y. A region from (-3, -4) to (1, 1) at z 0 has reach
    // 5, from its min corner.
    for (VS_Vector const& corner : {max, min, VS_Vector(max.x, min.y, min.z), VS_Vector(min.x, max.y, min.z)})
        reach = std::max(reach, corner.Magnitude());
    return reach;
}

// Sines and cosines of i * pi / 128 for a quarter turn.
struct QuarterTables
{
    QuarterTables()
    {
        // Stops one step short of the quarter turn, at 63 * pi / 128.
        for (int i = 0; i < 64; ++i) {
            sine[i] = static_cast<float>(std::sin(i * std::numbers::pi / 128.0));
            cosine[i] = static_cast<float>(std::cos(i * std::numbers::pi / 128.0));
        }
    }
    float sine[64];
    float cosine[64];
};

// The 256 unit points, quadrant by quadrant.
std::vector<VS_Vector> const& UnitCircle()
{
    static std::vector<VS_Vector> const s_points = [] {
        QuarterTables const t;
        std::vector<VS_Vector> points;
        points.reserve(256);
        for (int i = 0; i < 64; ++i)
            points.emplace_back(t.cosine[i], t.sine[i], 0.0f);
        // Every second quadrant runs its table backwards so that the angle keeps growing round the
        // circle. The last quadrant ends at i = 0, which is (1, 0) again, so the list closes on
        // its own first point.
        for (int i = 63; i >= 0; --i)
            points.emplace_back(-t.cosine[i], t.sine[i], 0.0f);
        for (int i = 0; i < 64; ++i)
            points.emplace_back(-t.cosine[i], -t.sine[i], 0.0f);
        for (int i = 63; i >= 0; --i)
            points.emplace_back(t.cosine[i], -t.sine[i], 0.0f);
        return points;
    }();
    return s_points;
}

} // namespace

VS_GradientShader::VS_GradientShader(CM_Color* colour) : m_colour(colour) {}

// Without a colour this is false, so GetStencilRegion then answers as for a radial gradient.
bool VS_GradientShader::IsLinear() const
{
    return m_colour && m_colour->GetColorType() == CM_Color::kLinearGradient;
}

// Dereferences the colour, so callers test it for null first. The first style may be missing as
// well when the colour holds none, which is why they test HasStyle again on the result.
CM_StyleId VS_GradientShader::StyleFor(CGraphicOps const& ops) const
{
    CM_StyleId const style = ops.GetColor(m_colour->m_id).m_style;
    // A style the colour does not hold reads its first one.
    return m_colour->HasStyle(style) ? style : m_colour->GetFirstStyle();
}

void VS_GradientShader::Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool, VS_Vector const& min,
                             VS_Vector const& max, unsigned char)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas || !m_colour)
        return;
    // Must be on before the primitives are built: the colours between two marks come from shading
    // alone.
    canvas->SetSmoothShading(true);
    if (IsLinear())
        DrawLinearGradient(ops, transform, min, max);
    else
        DrawCircularGradient(ops, transform, min, max);
    canvas->SetSmoothShading(false);
}

void VS_GradientShader::DrawLinearGradient(CGraphicOps& ops, VS_ColorTransform* transform,
                                           VS_Vector const& min, VS_Vector const& max)
{
    VS_CanvasObjBuilder* b = ops.GetVisualBuilder();
    if (!b || !m_colour)
        return;
    CM_StyleId const style = StyleFor(ops);
    if (!m_colour->HasStyle(style))
        return;
    // The colour goes in before its vertex, and each pair adds one vertical edge of the strip.
    auto pair = [b](VS_Vector const& low, VS_Vector const& high, VS_RGBA colour) {
        b->AddColor(colour);
        b->AddVertice(low);
        b->AddColor(colour);
        b->AddVertice(high);
    };
    b->BeginTriangleStrip();
    VS_RGBA last = ToCanvasColour(m_colour->GetColor(style, 0.0), transform);
    // The part left of 0 is flat, in the colour at position 0. A region from x = -1 to 2 with
    // marks at 0 and 1 gets edges at -1, 0, 1 and 2, and blends between 0 and 1.
    if (min.x < 0.0f)
        pair(min, VS_Vector(min.x, max.y, 0.0f), last);
    float lastPosition = min.x;
    CM_Color const& colour = *m_colour;
    // Marks are drawn even outside the region, so a region from 0.3 to 0.6 still gets the whole
    // ramp; GetStencilRegion widens x to match.
    for (auto it = colour.Begin(style); it != colour.End(style); ++it) {
        float const t = static_cast<float>((*it).m_position);
        last = ToCanvasColour((*it).m_color, transform);
        pair(VS_Vector(t, min.y, 0.0f), VS_Vector(t, max.y, 0.0f), last);
        lastPosition = t;
    }
    // Continues the last colour flat to the right edge when the region passes the last mark.
    if (max.x > lastPosition)
        pair(VS_Vector(max.x, min.y, 0.0f), VS_Vector(max.x, max.y, max.z), last);
    b->EndObject();
}

void VS_GradientShader::DrawCircularGradient(CGraphicOps& ops, VS_ColorTransform* transform,
                                             VS_Vector const& min, VS_Vector const& max)
{
    VS_CanvasObjBuilder* b = ops.GetVisualBuilder();
    if (!b || !m_colour)
        return;
    CM_StyleId const style = StyleFor(ops);
    if (!m_colour->HasStyle(style))
        return;
    std::vector<Marker> markers;
    CM_Color const& colour = *m_colour;
    for (auto it = colour.Begin(style); it != colour.End(style); ++it)
        markers.push_back({static_cast<float>((*it).m_position), ToCanvasColour((*it).m_color, transform)});
    if (markers.empty())
        return;
    float const reach = Reach(min, max);
    Marker previous = markers.front();
    // Inside the first mark the disc has one flat colour. With marks at 0.25 and 1 and a reach of
    // 2, this draws a flat disc to 0.25, the loop a blended ring to 1, and the last step a flat
    // ring to 2.
    if (previous.position > 0.0f) {
        if (reach <= previous.position) {
            DrawCircle(*b, 0.0f, reach, previous.colour, previous.colour);
            return;
        }
        DrawCircle(*b, 0.0f, previous.position, previous.colour, previous.colour);
    }
    // A first mark at 0 skips the flat disc, and its first blend becomes a fan from the centre.
    // Two marks at the same position give a ring of no width, hence a hard change of colour.
    for (std::size_t i = 1; i < markers.size(); ++i) {
        Marker const& next = markers[i];
        if (reach <= next.position) {
            DrawCircle(*b, previous.position, reach, previous.colour, next.colour);
            return;
        }
        DrawCircle(*b, previous.position, next.position, previous.colour, next.colour);
        previous = next;
    }
    if (reach > previous.position)
        DrawCircle(*b, previous.position, reach, previous.colour, previous.colour);
}

void VS_GradientShader::DrawCircle(VS_CanvasObjBuilder& b, float innerRadius, float outerRadius,
                                   VS_RGBA inner, VS_RGBA outer)
{
    std::vector<VS_Vector> const& unit = UnitCircle();
    // With no inner radius the inner edge of a strip would shrink to one point, so a fan round the
    // origin is used. It needs no closing vertex because the unit points end where they begin.
    if (innerRadius == 0.0f) {
        b.BeginTriangleFan();
        b.AddColor(inner);
        b.AddVertice(VS_Vector());
        for (VS_Vector const& p : unit) {
            b.AddColor(outer);
            b.AddVertice(p * outerRadius);
        }
        b.EndObject();
        return;
    }
    b.BeginTriangleStrip();
    for (VS_Vector const& p : unit) {
        b.AddColor(inner);
        b.AddVertice(p * innerRadius);
        b.AddColor(outer);
        b.AddVertice(p * outerRadius);
    }
    // Repeats the starting pair at angle 0 to close the ring.
    b.AddColor(inner);
    b.AddVertice(VS_Vector(innerRadius, 0.0f, 0.0f));
    b.AddColor(outer);
    b.AddVertice(VS_Vector(outerRadius, 0.0f, 0.0f));
    b.EndObject();
}

bool VS_GradientShader::GetStencilRegion(VS_Vector const& min, VS_Vector const& max, VS_Vector& outMin,
                                         VS_Vector& outMax) const
{
    if (IsLinear()) {
        // Stretches x to take in 0 to 1, since the linear strip can reach past the region there; y
        // and z stay as given.
        outMin = min;
        outMax = max;
        outMin.x = std::min(outMin.x, 0.0f);
        outMax.x = std::max(outMax.x, 1.0f);
        return true;
    }
    // The circles are centred on the origin and end at the reach or earlier, so this square holds
    // them wherever the region lies.
    float const reach = Reach(min, max);
    outMin = VS_Vector(-reach, -reach, 0.0f);
    outMax = VS_Vector(reach, reach, 0.0f);
    return true;
}

/*
 * Turns tables of glyph commands into builder primitives. The constructor indexes a table by
 * character code and gathers advances and extent; ScaleForFixedSizeText then derives the scale
 * that measuring and drawing both use. Until a scale is set it is 0, and texts measure as zero and
 * collapse to a point. As GetFont hands out shared objects, set the scale right before each use.
 */
#include "VS_Font.h"

#include "VS_CanvasObjBuilder.h"
#include "VS_FontGlyphs.h"
#include "VU_Utils.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kStrokeUnit = 14.25f;
constexpr float kOutlineUnit = 0.19166666f;
// Lies just outside the byte range, so no character code can end the table walk.
constexpr std::int32_t kEndOfTable = 256;

enum Command : std::int32_t { EndGlyph = 0, StartFigure = 1, ContinueFigure = 2, EndFigure = 3, Advance = 4 };

VS_GlyphRecord const* TableOf(VS_Font::FontType type)
{
    switch (type) {
    case VS_Font::Outline:
        return g_outlineFont;
    case VS_Font::Filled:
        return g_filledFont;
    default:
        return g_strokeFont;
    }
}

// The remainder keeps the sign of the angle: -450 degrees becomes -90, then -pi/2.
float Radians(float degrees)
{
    return static_cast<float>(std::fmod(degrees, 360.0f) * std::numbers::pi / 180.0);
}

} // namespace

VS_Font& VS_Font::GetFont(FontType type)
{
    struct Fonts
    {
        VS_Font outline{Outline};
        VS_Font stroke{Stroke};
        VS_Font filled{Filled};
    };
    static Fonts s_fonts;
    switch (type) {
    case Filled:
        return s_fonts.filled;
    case Outline:
        return s_fonts.outline;
    default:
        return s_fonts.stroke;
    }
}

// An unknown type is stored as Stroke, so the table, unit factor and drawing mode agree.
VS_Font::VS_Font(FontType type) : m_type(type == Outline || type == Filled ? type : Stroke)
{
    float const unit = GetUnitFactor();
    // If a code occurs twice, the later record is the one drawn.
    for (VS_GlyphRecord const* glyph = TableOf(m_type); glyph->code != kEndOfTable; ++glyph) {
        if (glyph->code < 0 || glyph->code > 255)
            continue;
        m_glyphs[glyph->code] = glyph;
        for (auto const& command : glyph->commands) {
            // The advance ends the scan and stays out of the vertical extent. Top and bottom both
            // start at 0, so top is never negative, bottom is never positive, and the baseline
            // always lies within the height.
            if (command[0] == Advance) {
                m_advances[glyph->code] = command[1] * unit;
                m_widestAdvance = std::max(m_widestAdvance, m_advances[glyph->code]);
                break;
            }
            m_top = std::max(m_top, command[2] * unit);
            m_bottom = std::min(m_bottom, command[2] * unit);
            if (command[0] == EndGlyph)
                break;
        }
    }
}

float VS_Font::GetUnitFactor() const
{
    return m_type == Stroke ? kStrokeUnit : kOutlineUnit;
}

VS_Vector VS_Font::ScaleForFixedSizeText(CGraphicOps& ops, VS_Vector& position, float pixelSize,
                                         float angleDegrees)
{
    float const a = Radians(angleDegrees);
    // Truncates to whole pixels: size 10 at 45 degrees gives 7 and 7, a length of about 9.9
    // instead of 10.
    int const dx = static_cast<int>(pixelSize * std::sin(a));
    int const dy = static_cast<int>(pixelSize * std::cos(a));
    VS_Vector world;
    VU_Utils::ScreenSizeToWorld(ops, position, dx, dy, world);
    float const height = m_top - m_bottom;
    // With top 10, bottom -2 and a world length of 6, the scale is 0.5. A font without height gets
    // scale 0 instead of a division by zero.
    m_scale = height != 0.0f ? std::fabs(std::hypot(world.x, world.y) / height) : 0.0f;
    return world;
}

void VS_Font::GetStringWidth(char const* text, VS_Vector& size) const
{
    size = VS_Vector();
    if (!text || !*text)
        return;
    float advance = 0.0f;
    // The cast matters where char is signed: byte 0xE9 must index 233, not -23. Advances 5 and 7
    // at scale 2 give a width of 24.
    for (char const* c = text; *c; ++c)
        advance += m_advances[static_cast<unsigned char>(*c)];
    size = VS_Vector(advance * m_scale, m_scale * m_top, 0.0f);
}

void VS_Font::DrawText(VS_CanvasObjBuilder* builder, VS_Vector const& position, char const* text,
                       float angleDegrees)
{
    if (!builder || !text)
        return;
    VS_Matrix placement;
    placement.RotateZ(-Radians(angleDegrees));
    placement.Scale(m_scale, m_scale, 1.0f);
    placement.Translate(position);
    // The glyphs move the model matrix as they advance, so this push and the pop below confine
    // both the placement and the summed advances to this text.
    builder->PushMatrix();
    builder->AddModelMatrix(placement);
    for (char const* c = text; *c; ++c)
        if (VS_GlyphRecord const* glyph = m_glyphs[static_cast<unsigned char>(*c)])
            DrawGlyph(*builder, *glyph);
    builder->PopMatrix();
}

// Replays one glyph's commands at the current matrix. It returns at the advance, which shifts the
// matrix for the next character; a glyph that ends without one leaves the matrix where it was,
// matching its measured advance of 0.
void VS_Font::DrawGlyph(VS_CanvasObjBuilder& builder, VS_GlyphRecord const& glyph) const
{
    float const unit = GetUnitFactor();
    // Kept per figure, because an outline glyph can hold several closed contours.
    VS_Vector first;
    for (auto const& command : glyph.commands) {
        VS_Vector const point(command[1] * unit, command[2] * unit, 0.0f);
        switch (command[0]) {
        case StartFigure:
            if (m_type == Filled)
                builder.BeginTriangleStrip();
            else
                builder.BeginPolyline();
            builder.AddVertice(point);
            first = point;
            break;
        case ContinueFigure:
            builder.AddVertice(point);
            break;
        case EndFigure:
            builder.AddVertice(point);
            // An outline closes on its first point.
            if (m_type == Outline)
                builder.AddVertice(first);
            builder.EndObject();
            break;
        case Advance:
            builder.AddModelMatrix(VS_Matrix::CreateTranslate(point));
            return;
        default:
            return;
        }
    }
}

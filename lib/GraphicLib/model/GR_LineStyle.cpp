#include "GR_LineStyle.h"

#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "GR_DrawingSpace.h"

#include <cmath>

namespace {
// Files before this version store the thickness as a whole-unit byte.
constexpr int kFloatThicknessVersion = 23;
// No line is wider than the drawing space; wider ones are damage that would
// overflow widths taken as whole units.
constexpr double kMaxLineThickness = 2.0 * kGR_MaxCoordinate;
} // namespace

GR_LineStyle::GR_LineStyle(LineType type, CM_ColorId_t const& color, float thickness)
    : m_type(type), m_thickness(thickness > 0.0f ? thickness : 0.0f), m_color(color)
{
    Normalize();
}

bool GR_LineStyle::operator==(GR_LineStyle const& other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == ZeroWidthLine)
        return m_color == other.m_color;
    if (m_type == ThickLine)
        return m_color == other.m_color && m_thickness == other.m_thickness;
    return true;
}

CPersistentStore& operator<<(CPersistentStore& store, GR_LineStyle const& style)
{
    store << static_cast<unsigned char>(style.m_type);
    if (store.GetFileVersion() >= kFloatThicknessVersion)
        store << style.m_thickness;
    else
        store << static_cast<unsigned char>(style.m_thickness);
    store << style.m_color;
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, GR_LineStyle& style)
{
    unsigned char type = 0;
    store >> type;
    float thickness = 0.0f;
    if (store.GetFileVersion() >= kFloatThicknessVersion) {
        store >> thickness;
    } else {
        unsigned char whole = 0;
        store >> whole;
        thickness = whole;
    }
    CM_ColorId_t color(0);
    store >> color;
    if (type > GR_LineStyle::ThickLine || !std::isfinite(thickness) || thickness > kMaxLineThickness)
        store.ThrowUnexpectedData();
    style.m_type = static_cast<GR_LineStyle::LineType>(type);
    // A line with colour 0 was written before lines had colours: it has none.
    if (color == CM_ColorId_t(0) && style.m_type != GR_LineStyle::NoLine)
        color = CM_ColorId_t(-1);
    style.m_color = color;
    style.SetThickness(thickness);
    return store;
}

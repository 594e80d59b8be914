#pragma once
// How a stroke itself is drawn: not at all (it only bounds fills), as a
// cutter, or as a line of zero width, one device pixel or a model thickness.

#include "CM_ColorId_t.h"

#include <cstdint>

class CPersistentStore;

class GR_LineStyle
{
public:
    enum LineType : std::uint8_t {
        NoLine = 0,
        Cutter = 1,
        ZeroWidthLine = 2,
        DeviceWidthLine = 3,
        ThickLine = 4,
    };

    // Line type 0, colour id 0, thickness 1.0.
    GR_LineStyle() = default;
    // A negative thickness is taken as 0; then normalised.
    GR_LineStyle(LineType type, CM_ColorId_t const& color, float thickness);

    LineType GetLineType() const { return m_type; }
    void SetLineType(LineType type) { m_type = type; }
    CM_ColorId_t const& GetColorID() const { return m_color; }
    void SetColorID(CM_ColorId_t color) { m_color = color; }
    // The stored thickness only matters for thick lines.
    float GetThickness() const { return m_type == ThickLine ? m_thickness : 0.0f; }
    void SetThickness(float thickness)
    {
        m_thickness = thickness > 0.0f ? thickness : 0.0f;
        Normalize();
    }
    bool IsLine() const
    {
        return m_type == ZeroWidthLine || m_type == DeviceWidthLine || m_type == ThickLine;
    }

    bool operator==(GR_LineStyle const& other) const;
    bool operator!=(GR_LineStyle const& other) const { return !(*this == other); }

    friend CPersistentStore& operator<<(CPersistentStore& store, GR_LineStyle const& style);
    friend CPersistentStore& operator>>(CPersistentStore& store, GR_LineStyle& style);

private:
    // Thin lines below one unit cannot be drawn at their width: above half a
    // unit they widen to one, the rest become zero-width lines.
    void Normalize()
    {
        if (m_thickness > 0.0f && m_thickness < 1.0f) {
            if (m_thickness > 0.5f) {
                m_thickness = 1.0f;
            } else {
                m_thickness = 0.0f;
                m_type = ZeroWidthLine;
            }
        }
    }

    LineType m_type = NoLine;
    float m_thickness = 1.0f;
    CM_ColorId_t m_color = CM_ColorId_t(0);
};

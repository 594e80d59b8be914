#pragma once
// A named brush setting: the smallest and largest stroke size, the smoothing,
// the tip shape and the colour a pen paints with.

#include "CM_ColorId_t.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "UT_String.h"

#include <cstdint>

class GR_BrushShape;
class GR_LineStyle;

class CPenStyle : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCPenStyle;
    static constexpr std::uint32_t SMOOTH_MAX = 10;
    static constexpr std::uint32_t PRESSURE_MAX = 1000;

    // Keys of the tip shape list (GR_ShapeBuilderList): the default disc,
    // ovals and flat nibs at 0, 90, 45 and 135 degrees, a square.
    enum PenStyleEnum : std::int32_t {
        kDefaultDisc = 0,
        kOval0 = 1,
        kOval90 = 2,
        kOval45 = 3,
        kOval135 = 4,
        kSquare = 5,
        kLine0 = 6,
        kLine90 = 7,
        kLine45 = 8,
        kLine135 = 9,
    };
    // The builders the tip shapes share.
    enum PenStyleTypeEnum : std::int32_t {
        kDefaultBuilder = 0,
        kLineBuilder = 1,
        kSquareBuilder = 2,
        kOvalBuilder = 3
    };

    CPenStyle();
    CPenStyle(const CPenStyle&) = default;
    CPenStyle& operator=(const CPenStyle&) = default;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    std::uint32_t GetMinimumSize() const { return m_minimum; }
    void SetMinimumSize(std::uint32_t size) { m_minimum = size; }
    std::uint32_t GetMaximumSize() const { return m_maximum; }
    void SetMaximumSize(std::uint32_t size) { m_maximum = size; }
    const UT_String& GetName() const { return m_name; }
    void SetName(const UT_String& name) { m_name = name; }
    PenStyleEnum GetShape() const { return m_shape; }
    void SetShape(PenStyleEnum shape) { m_shape = shape; }
    const CM_ColorId_t& GetColor() const { return m_color; }
    void SetColor(const CM_ColorId_t& color) { m_color = color; }
    std::uint32_t GetSmoothing() const { return m_smoothing; }
    void SetSmoothing(std::uint32_t smoothing) { m_smoothing = smoothing; }

    // Strokes drawn with the pen: thick lines of the maximum size, or
    // zero-width lines for a pen of size 0; in the pen's colour.
    GR_LineStyle GetLineStyle() const;
    // The tip shape; none for a number outside the list.
    GR_BrushShape* GetBrushShape() const;

    // Same settings, the colour left out.
    bool IsSameSettings(const CPenStyle& other) const;

private:
    std::uint32_t m_minimum = 3;
    std::uint32_t m_maximum = 12;
    UT_String m_name;
    PenStyleEnum m_shape = kDefaultDisc;
    CM_ColorId_t m_color = CM_ColorId_t(-1);
    std::uint32_t m_smoothing = 2;
};

#pragma once
// A point marker of a fixed screen size at a drawing position: a square or
// a disc, white with a blue outline (style 0), all blue (style 1) or all red
// (style 2). It is one pixel larger while the view renders for picking.

#include "CCanvasObj.h"
#include "GR_Point2d.h"

#include <cstdint>

namespace DT_Util {

class DT_DrawPoint : public CCanvasObj
{
public:
    enum Style : std::int32_t { kPlain = 0, kHandle = 1, kSelected = 2 };

    DT_DrawPoint(GR_Point2d const& position, Style style, bool circle);

    void Draw(CGraphicOps& ops) override;
    Style GetStyle() const { return m_style; }
    bool IsCircle() const { return m_circle; }
    GR_Point2d const& GetPosition() const { return m_position; }

private:
    Style m_style;
    bool m_circle;
    GR_Point2d m_position;
};

} // namespace DT_Util

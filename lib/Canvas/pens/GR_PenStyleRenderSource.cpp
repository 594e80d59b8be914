/*
 * Answers the preview from the pen itself: its sizes are fitted into int, and the painting is
 * handed to its tip shape.
 */
#include "GR_PenStyleRenderSource.h"

#include "CPenStyle.h"
#include "GR_BrushShape.h"
#include "PL_DeviceContext.h"

#include <algorithm>
#include <climits>

namespace {

// Holds sizes above INT_MAX at that limit, as a plain cast would turn them negative: 3000000000
// gives 2147483647, and 12 stays 12.
int AsInt(std::uint32_t size)
{
    return static_cast<int>(std::min<std::uint32_t>(size, INT_MAX));
}

} // namespace

int GR_PenStyleRenderSource::GetMinimumSize() const
{
    return AsInt(m_pen.GetMinimumSize());
}

int GR_PenStyleRenderSource::GetMaximumSize() const
{
    return AsInt(m_pen.GetMaximumSize());
}

void GR_PenStyleRenderSource::DrawBrushPreview(PL_DeviceContext const& dc, UT_Rect& rect,
                                               unsigned long foreground, unsigned long background, float from,
                                               float to) const
{
    GR_BrushShape const* shape = m_pen.GetBrushShape();
    QPainter* painter = dc.GetPainter();
    if (!shape || !painter)
        return;
    // The smaller size leaves the larger inset: it is the inner shape.
    shape->drawPreview(*painter, rect, foreground, background, from, to);
}

#pragma once
// A pen style as the pen lists' preview sees it (GUT_PenStyleRender): its two
// sizes and its tip shape's preview, painted on the context's painter.

#include "GUT_PenStyleRender.h"

class CPenStyle;

class GR_PenStyleRenderSource : public GUT_PenStyleRender::Source
{
public:
    // The pen is not owned and must outlive the source.
    explicit GR_PenStyleRenderSource(CPenStyle const& pen) : m_pen(pen) {}

    int GetMinimumSize() const override;
    int GetMaximumSize() const override;
    // Nothing without a painter or for a tip shape outside the list.
    void DrawBrushPreview(PL_DeviceContext const& dc, UT_Rect& rect, unsigned long foreground,
                          unsigned long background, float from, float to) const override;

private:
    CPenStyle const& m_pen;
};

/*
 * Maps a square of the drawing plane straight to the view, with only the centre, the world size
 * and the grabber matrix taking part.
 */
#include "VL_DrawingView.h"

#include "PR_Preferences.h"
#include "UT_Coordinate.h"

VL_DrawingView::VL_DrawingView() : m_worldSize(static_cast<int>(UT_COORDINATE_WORLD_SIZE))
{
    ViewPoint& vp = CurrentViewPoint();
    vp.baseZoomFactor = 0.94;
    vp.minZoomStep = -7;
    vp.maxZoomStep = 17;
}

unsigned long VL_DrawingView::GetBackgroundColor() const
{
    return PR_Preferences::GetInstance().m_drawingViewBGColor;
}

void VL_DrawingView::SetCenter(double x, double y)
{
    m_centerX = x;
    m_centerY = y;
}

VS_Matrix VL_DrawingView::GetProjectionMatrix(double) const
{
    // The visible range runs from -1 to 1, hence the 2: with a size of 5000, a point 2500 from the
    // centre lands on the edge.
    float const s = 2.0f / static_cast<float>(m_worldSize);
    VS_Matrix m;
    m.TranslateMatrix(static_cast<float>(-m_centerX), static_cast<float>(-m_centerY), 0.0f);
    m.Scale(s, s, s);
    return m * GetGrabberMatrix();
}

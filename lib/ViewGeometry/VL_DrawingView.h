#pragma once
// One drawing, flat: the square of the world size around the centre fills
// the view at zoom 1.

#include "VL_View.h"

class VL_DrawingView : public VL_View
{
public:
    // Zooms from a base of 0.94 between steps -7 and 17; the other view
    // point keeps the common defaults. The world size starts at the world
    // size constant.
    VL_DrawingView();

    int GetViewType() const override { return VL_ViewType::DrawingView; }
    unsigned long GetBackgroundColor() const override;
    VS_Matrix GetProjectionMatrix(double frame) const override;
    VS_Matrix GetViewMatrix(double frame) const override { return VS_Matrix(); }
    VS_Matrix GetGrabberMatrix() const override { return RotatingGrabberMatrix(); }

    int GetWorldSize() const { return m_worldSize; }
    // Whoever creates a drawing geometry gives it the world size constant.
    void SetWorldSize(int size) { m_worldSize = size; }
    GR_Point2d GetCenter() const { return GR_Point2d(m_centerX, m_centerY); }
    void SetCenter(double x, double y);

private:
    int m_worldSize;
    double m_centerX = 0.0;
    double m_centerY = 0.0;
};

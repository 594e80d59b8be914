// The top and side views: the same orthographic projection turned a
// different way; the eye stays 1000 units beyond the scene box.

#include "VL_SideView.h"
#include "VL_TopView.h"

#include "UT_Coordinate.h"

#include <algorithm>

namespace {

// Light yellow, 0x00BBGGRR.
constexpr unsigned long kSceneViewBackground = 0xE0FFFFul;
constexpr float kEyeDistance = 1000.0f;

// Identity without a camera; otherwise from beyond the box's maximum along
// the axis, looking back down it.
VS_Matrix LookBack(VL_View const& view, VS_Vector const& axis, VS_Vector const& up)
{
    VS_Matrix m;
    if (!view.GetCamera())
        return m;
    VS_Vector hi;
    view.GetSceneBox().GetMaxCorner(hi);
    float const beyond = VS_Vector::DotProduct(hi, axis) + kEyeDistance;
    m.ViewMatrix(axis * beyond, axis * (beyond - 1.0f), up, 0.0f);
    return m;
}

// The far plane lies at twice the box's depth along the axis plus the eye's
// distance, so that the far side of the box stays visible.
VS_Matrix Orthographic(VL_View const& view, VS_Vector const& axis, float halfWidth, float halfHeight)
{
    VS_Vector lo, hi;
    view.GetSceneBox().GetMinCorner(lo);
    view.GetSceneBox().GetMaxCorner(hi);
    float const depth = VS_Vector::DotProduct(hi - lo, axis);
    VS_Matrix o;
    o.OrthoMatrix(-halfWidth, halfWidth, halfHeight, -halfHeight, 1.0f,
                  2.0f * std::max(depth + kEyeDistance + 1.0f, kEyeDistance + 1.0f));
    return o * view.GetGrabberMatrix();
}

VS_Vector const kYAxis(0.0f, 1.0f, 0.0f);
VS_Vector const kXAxis(1.0f, 0.0f, 0.0f);

} // namespace

unsigned long VL_TopView::GetBackgroundColor() const
{
    return kSceneViewBackground;
}

VS_Matrix VL_TopView::GetViewMatrix(double) const
{
    return LookBack(*this, kYAxis, VS_Vector(0.0f, 0.0f, -1.0f));
}

VS_Matrix VL_TopView::GetProjectionMatrix(double) const
{
    float const w = UT_COORDINATE_WORLD_SIZE;
    return Orthographic(*this, kYAxis, w, w / static_cast<float>(GetAspectRatio()));
}

unsigned long VL_SideView::GetBackgroundColor() const
{
    return kSceneViewBackground;
}

VS_Matrix VL_SideView::GetViewMatrix(double) const
{
    return LookBack(*this, kXAxis, kYAxis);
}

VS_Matrix VL_SideView::GetProjectionMatrix(double) const
{
    float const w = UT_COORDINATE_WORLD_SIZE;
    return Orthographic(*this, kXAxis, w * static_cast<float>(GetAspectRatio()), w);
}

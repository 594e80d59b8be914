/*
 * Turns the camera's position, pegs and opening angle at a frame into view and projection
 * matrices. The projection recomputes the view matrix, because its near and far planes come from
 * the scene box corners seen through it. Camera data is fetched through the linked access on each
 * call, and the view falls back to identity and the default angle when there is no camera or
 * access.
 */
#include "VL_CameraView.h"

#include "PR_Preferences.h"
#include "VL_CameraAccess.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VL_CameraView::VL_CameraView(FixedViewPoint, float baseZoomFactor)
{
    CurrentViewPoint().baseZoomFactor = baseZoomFactor;
    OtherViewPoint().baseZoomFactor = baseZoomFactor;
}

unsigned long VL_CameraView::GetBackgroundColor() const
{
    return PR_Preferences::GetInstance().m_drawingViewBGColor;
}

VS_Matrix VL_CameraView::GetViewMatrix(double frame) const
{
    VL_CameraAccess const* access = UT_Link<VL_CameraAccess>::Get();
    if (!GetCamera() || !access)
        return VS_Matrix();
    double x = 0.0, y = 0.0, z = 0.0;
    access->GetPosition(*GetCamera(), x, y, z);
    VS_Vector const eye(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    VS_Matrix lookAt;
    // The unrotated camera looks down negative z with y up; turning it is left to the pegs'
    // matrix.
    lookAt.ViewMatrix(eye, eye - VS_Vector(0.0f, 0.0f, 1.0f), VS_Vector(0.0f, 1.0f, 0.0f), 0.0f);
    VS_Matrix parents;
    if (GetCompositionOrder() &&
        access->GetParentMatrix(*GetCompositionOrder(), static_cast<int>(frame), *GetCamera(), parents))
        return parents * lookAt;
    return lookAt;
}

double VL_CameraView::GetFieldOfView(double frame) const
{
    VL_CameraAccess const* access = UT_Link<VL_CameraAccess>::Get();
    double const fov =
        GetCamera() && access ? access->GetFOVValueAt(*GetCamera(), frame) : kDefaultFieldOfView;
    ViewPoint const& vp = GetCurrentViewPoint();
    return std::clamp(fov, vp.minFieldOfView, vp.maxFieldOfView);
}

void VL_CameraView::GetDepthRange(double frame, double& nearPlane, double& farPlane) const
{
    VS_Matrix const view = GetViewMatrix(frame);
    VS_Vector lo, hi;
    GetSceneBox().GetMinCorner(lo);
    GetSceneBox().GetMaxCorner(hi);
    double const zMax = view.TransformVector(hi).z;
    double const zMin = view.TransformVector(lo).z;
    // Points in front of the eye have negative z, hence the sign change. Corner depths of -2000
    // and -10000 give planes at 1750 and 11250, an eighth of slack on either side. The limits keep
    // near within 1 to 3500 and far at 4500 or more, so near stays below far even for an empty or
    // badly placed box.
    nearPlane = std::max(1.0, std::min(-0.875 * zMax, 3500.0));
    farPlane = std::max(-1.125 * zMin, 4500.0);
}

VS_Matrix VL_CameraView::GetProjectionMatrix(double frame) const
{
    double nearPlane = 0.0, farPlane = 0.0;
    GetDepthRange(frame, nearPlane, farPlane);
    // Dividing by 360 halves the full angle while converting it to radians: 60 degrees at near
    // 1000 gives about 577.
    double const h = nearPlane * std::tan(GetFieldOfView(frame) * std::numbers::pi / 360.0);
    float const fh = static_cast<float>(h);
    VS_Matrix frustum;
    frustum.FrustumMatrix(-fh, fh, fh, -fh, static_cast<float>(nearPlane), static_cast<float>(farPlane));
    return frustum * GetGrabberMatrix();
}

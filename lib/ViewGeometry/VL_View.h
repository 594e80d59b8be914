#pragma once
// The geometry of one view: from a frame and the user's pan, zoom and
// rotation it makes the projection and view matrices that carry world space
// to the view's normalized device space. Matrices act on row vectors (p * M;
// A * B applies A first). The grabber matrix is the user's part of the
// projection (pan, zoom, rotation, aspect), applied last.

#include "GR_Point2d.h"
#include "GR_ViewGeometry.h"
#include "SP_Cube.h"
#include "UT_Point.h"
#include "UT_Rect.h"
#include "VL_ViewType.h"
#include "VS_Matrix.h"

class AS_CameraLevelObj;
class AS_CompositionOrder;
class CGraphicOps;

class VL_View : public GR_ViewGeometry
{
public:
    // One set of pan, zoom and rotation; a view keeps two and can swap them.
    struct ViewPoint
    {
        // Pan in normalized device units of the projection (1 is half the
        // view), applied before the zoom.
        double viewOffsetX = 0.0;
        double viewOffsetY = 0.0;
        // Degrees; clamp of the camera's field of view.
        double minFieldOfView = 1.0;
        double maxFieldOfView = 150.0;
        int minZoomStep = -14;
        int maxZoomStep = 14;
        // Zoom-in steps when positive, zoom-out steps when negative.
        int zoomStep = 0;
        double baseZoomFactor = 0.99;
        double rotation = 0.0; // degrees
    };

    // Each zoom step multiplies the factor by this, or by its inverse.
    static constexpr double kZoomStepFactor = 4.0 / 3.0;

    VL_View() = default;
    VL_View(VL_View const&) = default;
    VL_View& operator=(VL_View const&) = default;
    ~VL_View() override = default;

    // A VL_ViewType::ViewType.
    int GetViewType() const override = 0;
    // Packed 0x00BBGGRR.
    virtual unsigned long GetBackgroundColor() const = 0;
    virtual VS_Matrix GetProjectionMatrix(double frame) const = 0;
    virtual VS_Matrix GetViewMatrix(double frame) const = 0;
    VS_Matrix GetGrabberMatrix() const override = 0;
    // One step; the step is clamped when the factor is next computed.
    virtual void ZoomOut();
    virtual void ZoomIn();

    GR_Point2d GetViewOffset() const;
    void SetViewOffset(GR_Point2d const& offset) { SetViewOffset(offset.x, offset.y); }
    void SetViewOffset(double x, double y);
    void ResetViewPosition() { SetViewOffset(0.0, 0.0); }
    void MoveViewPosition(double dx, double dy);

    void SetAspectRatio(double ratio) { m_aspectRatio = ratio; }
    double GetAspectRatio() const { return m_aspectRatio; }
    // Width over height of the frame that must stay whole in the window.
    void SetTargetAspectRatio(double ratio) { m_targetAspectRatio = ratio; }
    double GetTargetAspectRatio() const { return m_targetAspectRatio; }
    AS_CameraLevelObj* GetCamera() const { return m_camera; }
    void SetCamera(AS_CameraLevelObj* camera) { m_camera = camera; }
    AS_CompositionOrder* GetCompositionOrder() const { return m_compositionOrder; }
    void SetCompositionOrder(AS_CompositionOrder* order) { m_compositionOrder = order; }
    // World box of the scene content at the frame being drawn.
    SP_Cube const& GetSceneBox() const { return m_sceneBox; }
    void SetSceneBox(SP_Cube const& box) { m_sceneBox = box; }
    double GetRotation() const { return m_current.rotation; }
    void SetRotation(double degrees) { m_current.rotation = degrees; }

    ViewPoint const& GetCurrentViewPoint() const { return m_current; }
    ViewPoint const& GetOtherViewPoint() const { return m_other; }
    int GetZoomStep() const { return m_current.zoomStep; }

    void ResetZoom();
    // Brings the cached factor up to date, clamping the step into its range.
    void CalcZoomFactor() const;
    double GetCurrentZoomFactor() const;
    // Whole steps of 4/3 towards the factor; 1 returns to the base zoom.
    void ZoomByFactor(double factor);
    // The rectangle's centre to the view's centre, then zoomed to fit it.
    void ZoomToRect(CGraphicOps* ops, UT_Rect const& deviceRect);
    // One step, keeping what lies under the device point under it.
    void ZoomInWithFixedPoint(CGraphicOps* ops, UT_Point const& devicePoint, int frame);
    void ZoomOutWithFixedPoint(CGraphicOps* ops, UT_Point const& devicePoint, int frame);
    void ZoomWithFixedPoint(CGraphicOps* ops, UT_Point const& devicePoint, bool zoomIn, int frame);

    void SwitchViews();

    // Loads this geometry's matrices at the frame into the context and makes
    // it the context's current view.
    void SetupGraphicOps(CGraphicOps& ops, int frame);

protected:
    // Pan and zoom, then the rotation and the aspect correction of the
    // camera and drawing views.
    VS_Matrix RotatingGrabberMatrix() const;
    // Pan and zoom only: the top and side views.
    VS_Matrix PanZoomGrabberMatrix() const;

    ViewPoint& CurrentViewPoint() { return m_current; }
    ViewPoint& OtherViewPoint() { return m_other; }

private:
    // Through the context's current view; a context no view has set up yet
    // takes this one.
    GR_Point2d DeviceToUnzoomedNormalizedDevice(CGraphicOps& ops, UT_Point const& p);

    SP_Cube m_sceneBox;
    AS_CameraLevelObj* m_camera = nullptr;             // not owned
    AS_CompositionOrder* m_compositionOrder = nullptr; // not owned
    double m_aspectRatio = 1.0;
    double m_targetAspectRatio = 1.0;
    // The factor is a cache of the current view point; computing it clamps
    // the step, so both may change under a const call.
    mutable bool m_zoomStale = true;
    mutable double m_zoomFactor = 1.0;
    mutable ViewPoint m_current;
    ViewPoint m_other;
};

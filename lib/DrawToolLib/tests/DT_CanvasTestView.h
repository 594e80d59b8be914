#pragma once
// A canvas view with the real drawing-view geometry and drawing context, as
// the tools meet it in the program: the test view's mouse handling, a paint
// that sets the context up from the geometry at the current frame and draws
// the canvas, and the temporary overlay gone at the next button release unless the
// text tool holds it. Its canvas draws onto a recording
// back end, and a probe first in the list, before the manager's feedback, notes the pan, zoom and rotation of
// the view each frame was drawn with.

#include "AS_CellIteratorObservable.h"
#include "CCanvas.h"
#include "CCanvasObj.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "DT_DrawingToolManager.h"
#include "DT_OverlayWindow.h"
#include "DT_TestTools.h"
#include "PL_Window.h"
#include "VL_DrawingView.h"
#include "VS_Canvas.h"

#include <QMouseEvent>

#include <memory>
#include <stdexcept>
#include <vector>

// What a frame was drawn with.
struct DT_ViewState
{
    GR_Point2d offset;
    double rotation = 0.0;
    int zoomStep = 0;
};

// Takes every frame and keeps the colours and projections it drew with.
class DT_RecordingCanvas : public VS_Canvas
{
public:
    bool BeginDraw(bool, bool, bool) override { return true; }
    void EndDraw(bool) override {}
    bool IsBackEqFront() override { return false; }
    void SetWindowPos(int, int, unsigned, unsigned) override {}
    double GetZProjected() override { return 0.0; }
    void RenderVertices(unsigned, unsigned, unsigned, VS_TextureCoord const*,
                        VS_CanvasTextureObj const*) override
    {
        ++primitives;
    }
    void SetArray(VS_Vector const*, unsigned long, VS_RGBA colour) override { colours.push_back(colour); }
    void SetProjectionMatrixImpl(VS_Matrix const& m) override { projections.push_back(m); }
    void SetModelMatrixImpl(VS_Matrix const&) override {}

    int primitives = 0;
    std::vector<VS_RGBA> colours;
    std::vector<VS_Matrix> projections;
};

// Notes the view state of each frame; fails a frame when asked.
class DT_ViewProbe : public CCanvasObj
{
public:
    DT_ViewProbe(std::vector<DT_ViewState>& frames, bool& fail) : m_frames(frames), m_fail(fail) {}
    void Draw(CGraphicOps& ops) override
    {
        if (auto* view = dynamic_cast<VL_View*>(ops.GetCurrentView()))
            m_frames.push_back({view->GetViewOffset(), view->GetRotation(), view->GetZoomStep()});
        if (m_fail)
            throw std::runtime_error("probe failed");
    }

private:
    std::vector<DT_ViewState>& m_frames;
    bool& m_fail;
};

class DT_CanvasTestView : public DT_TestView
{
public:
    explicit DT_CanvasTestView(DT_DrawingToolManager& manager)
        : DT_TestView(manager), m_ops(CGraphicOps::DefaultRenderer())
    {
        m_canvas.SetWindow(PL_Window(this), &m_backEnd);
        m_canvas.AddCanvasObj(new DT_ViewProbe(frames, failDrawing));
        m_canvas.AddCanvasObj(new CCanvasObjAdapter<DT_DrawingToolManager>(&manager));
        SetUp();
    }

    CCanvas* GetCanvas() override { return &m_canvas; }
    CGraphicOps* GetGrOps() override { return &m_ops; }
    VL_View* GetViewParameters() override { return &geometry; }
    void InvalidateCanvas() override { update(); }
    DT_OverlayWindow* GetOverlayWindow() override { return m_overlay.get(); }
    DT_OverlayWindow* CreateOverlayWindow() override
    {
        m_overlayHeld = true;
        return Overlay();
    }
    DT_OverlayWindow* CreateTemporaryOverlayWindow() override
    {
        ++temporaryOverlays;
        return Overlay();
    }
    void ReleaseOverlayWindow() override
    {
        m_overlayHeld = false;
        m_overlay.reset();
    }

    DT_ViewState State() const
    {
        return {geometry.GetViewOffset(), geometry.GetRotation(), geometry.GetZoomStep()};
    }
    // The context as the view draws with it now.
    CGraphicOps& SetUp()
    {
        m_ops.SetWindowCoord(0, 0, width(), height());
        // As the views keep it: square pixels.
        geometry.SetAspectRatio(static_cast<double>(width()) / height());
        geometry.SetupGraphicOps(m_ops, AS_GlobalCellIteratorObservable.GetCurrentFrame());
        return m_ops;
    }
    DT_RecordingCanvas& BackEnd() { return m_backEnd; }

    VL_DrawingView geometry;
    std::vector<DT_ViewState> frames;
    bool failDrawing = false;
    int paints = 0;
    int temporaryOverlays = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        m_canvas.Draw(SetUp());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        DT_TestView::mouseReleaseEvent(event);
        if (!m_overlayHeld)
            m_overlay.reset();
    }

private:
    DT_OverlayWindow* Overlay()
    {
        if (!m_overlay)
            m_overlay = std::make_unique<DT_OverlayWindow>(this);
        return m_overlay.get();
    }

    DT_RecordingCanvas m_backEnd;
    CCanvas m_canvas;
    CGraphicOps m_ops;
    std::unique_ptr<DT_OverlayWindow> m_overlay;
    bool m_overlayHeld = false; // the text tool's request
};

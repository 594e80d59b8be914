/*
 * Stands in for the tools, their maker and the scene view, turning calls into text, counts and
 * stored values that a test compares afterwards. The test owns one SP_ToolLog; the maker holds it
 * by reference and passes it to the tools it makes, so makes and calls of several tools fall into
 * one sequence whose order can be checked. That log must outlive the maker and the tools. The
 * scene view does not write to it: its picks, invalidations and context flags gather in its own
 * public members. Points are written by the same helper in both places, so a position reads alike
 * in a tool's log and in the view's picks.
 */
#pragma once
// What the manager, tool and adapter tests drive: tools that record every
// call made on them (each of the kind of the program's tool for its id, so
// that the manager and the pick targets tell them apart as they do the real
// ones), a maker of them, and a scene view over a recording canvas whose
// picking answers a chosen target.

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "DT_ApplicationLink.h"
#include "DT_CanvasView.h"
#include "GR_PickingColorTransform.h"
#include "PL_Window.h"
#include "SP_CanvasSelectTool.h"
#include "SP_CanvasTransformTool.h"
#include "SP_CanvasZoomTool.h"
#include "SP_PickableHandle.h"
#include "SP_PickableObject.h"
#include "SP_PlainCanvasTool.h"
#include "SP_SceneView.h"
#include "SP_ToolMaker.h"
#include "UT_Link.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using SP_ToolLog = std::vector<std::string>;

// The application's answer to which canvas view has the focus, installed for
// the life of the object.
class SP_TestFocusLink : public DT_ApplicationLink
{
public:
    SP_TestFocusLink() : m_link(this) {}
    DT_CanvasView* GetCanvasViewWithFocus() const override { return focused; }
    bool DrawingViewInFocus() const override { return false; }
    bool XSheetInFocus() const override { return false; }
    void RefreshAllEditors(DT_CanvasView*) override {}

    // Not owned. It is read afresh at each query, so a test may change the focus midway; null
    // means that no view has it.
    DT_CanvasView* focused = nullptr;

private:
    // Declared after focused, so focused is already null when the link goes in and still exists
    // when the scope is destroyed.
    UT_Link<DT_ApplicationLink>::Scope m_link;
};

inline std::string SP_PointText(UT_Point const& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Six decimals with a point, in any locale of the process.
inline std::string SP_PressureText(float pressure)
{
    // std::to_string would take the decimal separator from the C locale, while QString::number
    // does not: 0.5 always gives "0.500000".
    return QString::number(double(pressure), 'f', 6).toStdString();
}

// Logs "<id>:<call> <arguments>". While interactiveDrags is set a press
// starts a drag that the release ends.
template <class Base> class SP_RecordingTool : public Base
{
public:
    // The id and the log stay here and the remaining arguments go to Base, which lets one template
    // wrap bases with different constructors.
    template <class... Args>
    SP_RecordingTool(int id, SP_ToolLog& log, Args&&... args)
        : Base(std::forward<Args>(args)...), m_id(id), m_log(log)
    {
    }

    // None of the overrides calls Base, so the real tool's own work for these calls does not run;
    // Base supplies the type and whatever is not overridden.
    void OnEnterTool() override { Log("enter"); }
    void OnExitTool() override { Log("exit"); }
    void OnEnterOverride() override { Log("enter override"); }
    void OnExitOverride() override { Log("exit override"); }
    void Refresh(SP_ToolContext&, bool overridden) override
    {
        Log(overridden ? "refresh overridden" : "refresh");
    }
    // The two cursor queries answer from different offsets so that a test can tell which one was
    // asked, and of which tool: id 3 gives 43 here and 23 from GetCursor. Ids 20 apart would
    // clash.
    SP_CanvasTool::Cursor GetInteractiveCursor(SP_ToolContext&, UT_Point const& point) override
    {
        Log("interactive cursor " + SP_PointText(point));
        return 40 + m_id;
    }
    SP_CanvasTool::Cursor GetCursor(SP_ToolContext&, SP_PickableObject* picked) override
    {
        Log(picked ? "cursor picked" : "cursor none");
        return 20 + m_id;
    }
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override
    {
        Log("down " + SP_PointText(point) + " " + SP_PressureText(pressure));
        // Kept for comparing addresses; the pointer does not keep the context alive.
        contexts.push_back(&context);
        m_dragging = interactiveDrags;
    }
    void OnLButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const& point) override
    {
        Log("up " + SP_PointText(point));
        m_dragging = false;
    }
    // Logs the last point but the first pressure, with the count between them: three points give
    // the third point, "x3" and pressures[0]. The count must be at least 1, as the index count - 1
    // is unsigned.
    void OnMouseMove(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const* points, float const* pressures,
                     unsigned int count) override
    {
        Log("move " + SP_PointText(points[count - 1]) + " x" + std::to_string(count) + " " +
            SP_PressureText(pressures[0]));
    }
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const& point) override
    {
        Log("double " + SP_PointText(point));
    }
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const& point) override
    {
        Log("right " + SP_PointText(point));
    }
    // The key is logged whichever answer usesKeys makes it return, so a refused key still shows in
    // the log.
    bool OnKeyDown(SP_ToolContext&, PL_Keyboard::Key key, bool) override
    {
        Log("key down " + std::to_string(key.code()));
        return usesKeys;
    }
    bool OnKeyUp(SP_ToolContext&, PL_Keyboard::Key key) override
    {
        Log("key up " + std::to_string(key.code()));
        return usesKeys;
    }
    void Draw(CGraphicOps& ops) override
    {
        Log("draw");
        // Overwritten by each draw, so it holds the model matrix in force at the last one.
        drawnWithModel = ops.GetModelMatrix();
    }
    // Answers without logging, so polling for a drag leaves the expected log unchanged.
    bool InInteractiveMode() override { return m_dragging; }
    void ResetTool(SP_ToolContext&) override
    {
        Log("reset");
        // Ends a drag without a release, so no "up" entry is needed before the tool counts as idle
        // again.
        m_dragging = false;
    }
    bool GetDrawMotionPoints() override { return drawsMotionPoints; }

    // The selection setters log the kind and, where there is one, the number; a null object is
    // logged as "none". Which level or element was passed is not recorded.
    void SetSelectedHandle(int handle) override { Log("handle " + std::to_string(handle)); }
    void SetSelectedCamera(AS_CameraLevelObj* camera) override { Log(camera ? "camera" : "camera none"); }
    void SetSelectedPeg(AS_DopeSheetLevelObj* level) override { Log(level ? "peg" : "peg none"); }
    void SetSelectedBaseLevelElement(AS_BaseLevelElement* element) override
    {
        Log(element ? "element" : "element none");
    }
    void SetSelectedEffectLevel(AS_EffectLevel* effect) override { Log(effect ? "effect" : "effect none"); }
    void SetSelectedFramePoint(AS_DopeSheetLevelObj*, int frame) override
    {
        Log("frame point " + std::to_string(frame));
    }
    void SetSelectedSplinePoint(AS_DopeSheetLevelObj*, int index) override
    {
        Log("spline point " + std::to_string(index));
    }
    void SetSelectedGhostSpline(AS_DopeSheetLevelObj*, AS_BaseLevelElement*) override { Log("ghost"); }
    void SetEmptySelection() override { Log("empty selection"); }
    void NotifyForNewSelection() override { Log("notify"); }
    // Hover cursors are not logged; the value itself tells what was hovered: handle 5 gives 105,
    // frame 7 gives 607, spline point 7 gives 707. The ranges stay apart while the numbers are
    // below 100.
    SP_CanvasTool::Cursor GetHandleHoverCursor(int handle) override { return 100 + handle; }
    SP_CanvasTool::Cursor GetCameraHoverCursor() override { return 201; }
    SP_CanvasTool::Cursor GetPegHoverCursor(bool onPivotPath) override { return onPivotPath ? 302 : 301; }
    SP_CanvasTool::Cursor GetDrawingHoverCursor(AS_BaseLevelElement*) override { return 401; }
    SP_CanvasTool::Cursor GetEffectHoverCursor() override { return 501; }
    SP_CanvasTool::Cursor GetFramePointHoverCursor(int frame) override { return 600 + frame; }
    SP_CanvasTool::Cursor GetSplinePointHoverCursor(int index) override { return 700 + index; }

    int Id() const { return m_id; }

    // Read at the press, so changing it during a drag takes effect with the next press.
    bool interactiveDrags = false;
    bool usesKeys = false;
    bool drawsMotionPoints = false;
    std::vector<SP_ToolContext*> contexts;
    VS_Matrix drawnWithModel;

private:
    // Puts the id in front, so tool 4 entering logs "4:enter" and tools sharing the log stay
    // distinguishable.
    void Log(std::string const& what) { m_log.push_back(std::to_string(m_id) + ":" + what); }

    int m_id;
    SP_ToolLog& m_log;
    bool m_dragging = false;
};

// The recording tools by id, logging "make <id>"; ids in missing make none.
class SP_RecordingMaker : public SP_ToolMaker
{
public:
    explicit SP_RecordingMaker(SP_ToolLog& log) : m_log(log) {}

    std::unique_ptr<SP_CanvasTool> MakeTool(SP_Tool::Id id) const override
    {
        // Logged before the check of missing, so a make that yields nothing is still seen. The
        // method is const, yet it may append because m_log is a reference.
        m_log.push_back("make " + std::to_string(int(id)));
        if (missing.count(int(id)))
            return nullptr;
        // The base is chosen by id because code that casts to a concrete tool class must find the
        // right one. Both transform ids share a class and differ by the flag, true for the static
        // one.
        switch (id) {
        case SP_Tool::kSelect:
            return std::make_unique<SP_RecordingTool<SP_CanvasSelectTool>>(id, m_log);
        case SP_Tool::kTransform:
        case SP_Tool::kStaticTransform:
            return std::make_unique<SP_RecordingTool<SP_CanvasTransformTool>>(
                id, m_log, id == SP_Tool::kStaticTransform);
        case SP_Tool::kZoom:
            return std::make_unique<SP_RecordingTool<SP_CanvasZoomTool>>(id, m_log);
        default:
            return std::make_unique<SP_RecordingTool<SP_PlainCanvasTool>>(id, m_log);
        }
    }

    // Consulted at each make; adding an id does not affect a tool already made.
    std::set<int> missing;

private:
    SP_ToolLog& m_log;
};

// A scene view of the given geometry drawing onto a recording canvas; its
// picking answers the target set last and notes each request.
class SP_TestSceneView : public QWidget, public DT_CanvasView, public SP_SceneView
{
public:
    explicit SP_TestSceneView(VL_View* geometry) : m_geometry(geometry)
    {
        // The same 200 by 150 as the window coordinates set on ops below; change them together.
        resize(200, 150);
        // The canvas and ops are both given backEnd, so drawing through either ends up in one
        // recording.
        m_canvas.SetWindow(PL_Window(this), &backEnd);
        ops.SetWindowCoord(0, 0, 200, 150);
        ops.SetVisualCanvas(&backEnd);
    }

    CCanvas* GetCanvas() override { return &m_canvas; }
    CGraphicOps* GetGrOps() override { return &ops; }
    GR_PickingCanvas* GetVisualPickingCanvas() override { return nullptr; }
    PL_Window GetWindow() override { return PL_Window(this); }
    VL_View* GetViewParameters() override { return m_geometry; }
    void InvalidateCanvas() override { ++invalidations; }
    DT_OverlayWindow* GetOverlayWindow() override { return nullptr; }
    DT_OverlayWindow* CreateOverlayWindow() override { return nullptr; }
    DT_OverlayWindow* CreateTemporaryOverlayWindow() override { return nullptr; }
    void ReleaseOverlayWindow() override {}

    DT_CanvasView* GetCanvasView() override { return this; }
    bool BuildPickingCanvas() override { return true; }
    // The point does not affect the answer. The object stays owned by the view, so the returned
    // pointer is good until the test replaces picked.
    SP_PickableObject* PerformPicking(UT_Point const& point, bool extended) override
    {
        picks.push_back(SP_PointText(point) + (extended ? " extended" : ""));
        return picked.get();
    }
    void ValidatePosition() override {}
    void SetValidDrawingContext(bool valid) override { validDrawingContexts.push_back(valid); }

    // Declared before ops and m_canvas, which are given its address, so it is destroyed after
    // them.
    canvastest::RecordingCanvas backEnd;
    CGraphicOps ops{CGraphicOps::DefaultRenderer()};
    int invalidations = 0;
    std::vector<std::string> picks;
    std::unique_ptr<SP_PickableObject> picked;
    std::vector<bool> validDrawingContexts;

private:
    // Not owned; it has to outlive the view.
    VL_View* m_geometry;
    CCanvas m_canvas;
};

// The handle ids a picking pass of a tool's widgets registers.
inline std::multiset<int> SP_PickedHandles(GR_PickingColorTransform& picking)
{
    std::multiset<int> ids;
    for (unsigned long k = 1;; ++k) {
        auto* handle = dynamic_cast<SP_PickableHandle*>(picking.At(GR_PickingColorTransform::CodeOf(k)));
        if (!handle)
            break;
        ids.insert(handle->GetHandle());
    }
    return ids;
}

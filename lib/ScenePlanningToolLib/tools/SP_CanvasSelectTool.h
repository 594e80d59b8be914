#pragma once
// The select tool of the scene views: picks pegs, elements, cameras,
// motion-path points, the current frame's point of a path and a camera's
// field-of-view handle, and drags what it picked along the axes the view
// shows (in depth with Option in the camera view, on 15-degree steps with
// Shift); each drag is one undo step. Arrow keys nudge the selection, one
// undoable command each. In the motion tool's mode a selected element or
// camera drags its parent peg's motion-path point.

#include "C3DPoint.h"
#include "SP_CanvasTool.h"

#include <memory>

class DC_InteractiveSelectCommand;

class SP_CanvasSelectTool : public SP_CanvasTool
{
public:
    static constexpr Cursor kDragCursor = 3;
    static constexpr Cursor kHorizontalResizeCursor = 7;
    static constexpr Cursor kVerticalResizeCursor = 9;

    SP_CanvasSelectTool();
    ~SP_CanvasSelectTool() override;

    Cursor GetInteractiveCursor(SP_ToolContext& context, UT_Point const& point) override;
    Cursor GetCursor(SP_ToolContext& context, SP_PickableObject* picked) override;
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override;
    void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                     float const* pressures, unsigned int count) override;
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    bool OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;

    void SetSelectedHandle(int handle) override;
    void SetSelectedCamera(AS_CameraLevelObj* camera) override;
    void SetSelectedPeg(AS_DopeSheetLevelObj* level) override;
    void SetSelectedBaseLevelElement(AS_BaseLevelElement* element) override;
    void SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame) override;
    void SetSelectedSplinePoint(AS_DopeSheetLevelObj* level, int index) override;
    void SetSelectedGhostSpline(AS_DopeSheetLevelObj* level, AS_BaseLevelElement* element) override;
    Cursor GetHandleHoverCursor(int handle) override;
    Cursor GetCameraHoverCursor() override { return GetStandardHoverCursor(); }
    Cursor GetPegHoverCursor(bool) override { return GetStandardHoverCursor(); }
    Cursor GetDrawingHoverCursor(AS_BaseLevelElement* element) override;
    Cursor GetLinkHoverCursor() override { return GetStandardHoverCursor(); }
    Cursor GetFramePointHoverCursor(int) override { return GetStandardHoverCursor(); }
    Cursor GetSplinePointHoverCursor(int) override { return GetStandardHoverCursor(); }
    bool InInteractiveMode() override;
    void SetEmptySelection() override;
    void ResetTool(SP_ToolContext& context) override;
    virtual Cursor GetStandardHoverCursor();

    // Nudges of the current selection, one undoable command each; true.
    bool ChangePegOffset(SP_ToolContext& context, double ns, double ew, double fb);
    bool ChangeElementOffset(SP_ToolContext& context, double ns, double ew, double fb);
    bool ChangeCameraOffset(SP_ToolContext& context, double ns, double ew, double fb);
    bool ChangeSplinePointOffset(SP_ToolContext& context, double ns, double ew, double fb);
    // The nudge of an arrow key in a view (1 camera, 2 side, 3 top).
    static void CalculateOffset(int viewType, PL_Keyboard::Key key, bool option, double amount, double& ns,
                                double& ew, double& fb);
    // The drag for the current selection, or none.
    std::unique_ptr<DC_InteractiveSelectCommand> CreateSelectCommand(SP_ToolContext& context, bool option);

    DC_InteractiveSelectCommand* GetCommand() const { return m_command.get(); }
    int GetSelectedHandleNumber() const { return m_selectedHandle; }
    AS_BaseLevelElement* GetGhostElement() const { return m_ghostElement; }
    VS_Vector const& GetLineStart() const { return m_lineStart; }
    VS_Vector const& GetLineEnd() const { return m_lineEnd; }
    bool IsMoving() const { return m_moving; }

private:
    // The world position the plane drag from the press to the point gives.
    C3DPoint PlaneDragPosition(SP_ToolContext& context, UT_Point const& point, PL_Keyboard::Flags flags);
    C3DPoint DepthDragPosition(UT_Point const& point);
    void DragFieldOfView(SP_ToolContext& context, UT_Point const& point);
    void Redraw(SP_ToolContext& context);

    int m_viewType = 1;
    std::unique_ptr<DC_InteractiveSelectCommand> m_command;
    int m_selectedHandle = -1;
    AS_BaseLevelElement* m_ghostElement = nullptr; // not owned
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    UT_Point m_pressPoint;
    VS_Vector m_lineStart;
    VS_Vector m_lineEnd;
    Cursor m_cursor = kArrowCursor;
    bool m_moving = false;
};

#pragma once
// The rotate tool of the camera view: shows the rotation cues of the current
// peg or element and turns it about its pivot (the arm square), moves the
// pivot (a pivot mark), or with Option drags a child of a turned peg, the
// pivot moving so that the child follows the mouse. The rotate command does
// the model work; the tool routes the mouse to it and picks the cursors. The
// top and side views show nothing of it.

#include "SP_CanvasTool.h"

#include <memory>

class AS_PegLevelBase;
class DC_InteractiveRotateCommand;

class SP_CanvasRotateTool : public SP_CanvasTool
{
public:
    static constexpr Cursor kSelectCursor = 2;
    static constexpr Cursor kDragCursor = 3;
    static constexpr Cursor kRotateCursor = 5;

    SP_CanvasRotateTool();
    ~SP_CanvasRotateTool() override;

    Cursor GetInteractiveCursor(SP_ToolContext& context, UT_Point const& point) override;
    Cursor GetCursor(SP_ToolContext& context, SP_PickableObject* picked) override;
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override;
    void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                     float const* pressures, unsigned int count) override;
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    bool OnKeyDown(SP_ToolContext&, PL_Keyboard::Key, bool) override { return false; }
    void Draw(CGraphicOps& ops) override;
    void SetSelectedHandle(int handle) override;
    void SetSelectedPeg(AS_DopeSheetLevelObj* level) override;
    void SetSelectedBaseLevelElement(AS_BaseLevelElement* element) override;
    void SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame) override { SetSelectedPeg(level); }
    Cursor GetDrawingHoverCursor(AS_BaseLevelElement*) override { return kDragCursor; }
    Cursor GetLinkHoverCursor() override { return kDragCursor; }
    bool InInteractiveMode() override;
    void ResetTool(SP_ToolContext& context) override;

    // The command for the current level (the do-nothing one for a level
    // without peg functions), or null without a one-level selection.
    DC_InteractiveRotateCommand* RotateCommand();
    DC_InteractiveRotateCommand* CreateRotateCommand();
    // Turned by at least 10 degrees either way, modulo a full turn.
    bool CheckForDraggingAngle(AS_PegLevelBase* peg) const;
    // The world point under the view point at the depth of the pivot.
    VS_Vector ConvertPoint(SP_ToolContext& context, UT_Point const& point);
    AS_PegLevelBase* GetDraggedElement() const { return m_draggedElement; }

private:
    // An Option-pick of a child of the current level starts an element drag.
    bool TryElementDrag(AS_DopeSheetLevelObj* picked, AS_PegLevelBase* element, bool mayBeCurrent);
    void Redraw(SP_ToolContext& context);

    std::unique_ptr<DC_InteractiveRotateCommand> m_command;
    AS_PegLevelBase* m_draggedElement = nullptr; // not owned
    UT_Point m_buttonDown;
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    int m_viewType = 0;
    bool m_handlePicked = false;
};

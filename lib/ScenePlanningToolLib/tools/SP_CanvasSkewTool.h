#pragma once
// The skew tool of the camera view: skews the one selected peg or element
// along x by keys at the current frame, about the pivot the rotate command
// draws and moves. A 500-unit frame in the level's space carries a handle
// at the middle of its top and bottom edges; only the skew function gets a
// key, and each drag is one undo step. The other views show nothing of it.

#include "SP_CanvasTool.h"
#include "VS_Matrix.h"

#include <memory>

class AS_PegLevelBase;
class CDRect;
class DC_InteractiveDynamicTransformCommand;
class DC_InteractiveRotateCommand;

class SP_CanvasSkewTool : public SP_CanvasTool
{
public:
    static constexpr int kPivotHandle = 1;
    static constexpr int kSkewHandle = 7;
    static constexpr Cursor kSelectCursor = 2;
    static constexpr Cursor kDragCursor = 3;
    static constexpr Cursor kResize0Cursor = 51;
    static constexpr Cursor kResize90Cursor = 57;

    SP_CanvasSkewTool();
    ~SP_CanvasSkewTool() override;

    void OnEnterTool() override;
    void OnExitTool() override { m_override = false; }
    void OnEnterOverride() override { m_override = true; }
    void OnExitOverride() override { m_override = true; }
    void Refresh(SP_ToolContext& context, bool overridden) override;
    Cursor GetInteractiveCursor(SP_ToolContext& context, UT_Point const& point) override;
    Cursor GetCursor(SP_ToolContext& context, SP_PickableObject* picked) override;
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override;
    void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                     float const* pressures, unsigned int count) override;
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    bool OnKeyDown(SP_ToolContext&, PL_Keyboard::Key, bool) override { return true; }
    bool OnKeyUp(SP_ToolContext&, PL_Keyboard::Key) override { return true; }
    void Draw(CGraphicOps& ops) override;
    void SetSelectedHandle(int handle) override;
    Cursor GetPegHoverCursor(bool) override { return kDragCursor; }
    Cursor GetDrawingHoverCursor(AS_BaseLevelElement*) override { return kDragCursor; }
    Cursor GetLinkHoverCursor() override { return kDragCursor; }
    Cursor GetFramePointHoverCursor(int) override { return kDragCursor; }
    Cursor GetSplinePointHoverCursor(int) override { return kDragCursor; }
    bool InInteractiveMode() override;
    void ResetTool(SP_ToolContext& context) override;

    DC_InteractiveRotateCommand* RotateCommand();
    DC_InteractiveRotateCommand* CreateRotateCommand();
    AS_PegLevelBase* GetReferenceLevel();
    VS_Vector GetWorldBasePivot();
    VS_Vector GetWorldPivot();
    VS_Vector GetDevicePivot(SP_ToolContext& context);
    void CalculateCurrentTransform(VS_Matrix& matrix, VS_Vector& point, bool& flipX, bool& flipY,
                                   SP_ToolContext& context);
    void SkewingHandle(VS_Matrix& matrix, VS_Vector& point, SP_ToolContext& context);
    // The 500 by 500 frame centred on the level's rotation pivot.
    void SetExtendedBBox(CDRect& rect, AS_PegLevelBase* level);
    bool ValidateExistingSelection();
    int GetSelectedHandle() const { return m_handle; }
    DC_InteractiveDynamicTransformCommand* GetTransformCommand() const { return m_transformCommand.get(); }

private:
    bool IsValid(AS_DopeSheetLevelObj* level);
    void DrawWidgets(CGraphicOps& ops);
    void DrawHandle(CGraphicOps& ops, VS_Vector const& at, int id);
    VS_Vector WorldAtPivotDepth(SP_ToolContext& context, UT_Point const& point);
    void Redraw(SP_ToolContext& context);

    std::unique_ptr<DC_InteractiveDynamicTransformCommand> m_transformCommand;
    std::unique_ptr<DC_InteractiveRotateCommand> m_rotate;
    int m_handle = -1;
    VS_Vector m_pivotBase{0.f, 0.f, 0.f};
    VS_Vector m_pivotOffset{0.f, 0.f, 0.f};
    VS_Vector m_cachedPivot{0.f, 0.f, 0.f};
    VS_Matrix m_transform;
    bool m_override = false;
    AS_DopeSheetLevelObj* m_rememberedLevel = nullptr; // not owned
    int m_rememberedFrame = -1;
    UT_Point m_pressPoint;
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    VS_Vector m_worldPress{0.f, 0.f, 0.f};
    bool m_hit = false;
    bool m_shiftAtPress = false;
    bool m_picking = false;
    bool m_widgetsShown = true;
};

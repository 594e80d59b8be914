#pragma once
// The scale tool of the camera view: a 500-unit box about the scaling pivot
// of the current peg or element, with handles on its far corner and on the
// middles of its two far sides and a mark on the pivot. A side handle
// scales along one axis, the corner along both (uniformly with Shift or
// when the level scales proportionally), the mark moves the scaling pivot;
// each drag is one undo step. The arrow keys scale the selection by steps
// of 1.3. The top and side views show none of it.

#include "PL_Keyboard.h"
#include "SP_CanvasTool.h"
#include "UT_Point.h"
#include "VS_Matrix.h"
#include "VS_Vector.h"

#include <memory>

class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class C3DFunction;
class CDRect;
class CFunctionBase;
class DC_InteractiveScaleCommand;

class SP_CanvasScaleTool : public SP_CanvasTool
{
public:
    static constexpr int kNorthSouthHandle = 0;
    static constexpr int kEastWestHandle = 1;
    static constexpr int kCornerHandle = 2;
    static constexpr int kPivotHandle = 3;
    static constexpr Cursor kSelectCursor = 2;
    static constexpr Cursor kDragCursor = 3;
    static constexpr double kStep = 1.3;
    static constexpr double kBoxSide = 500.0;
    static constexpr double kSmallest = 0.001;

    SP_CanvasScaleTool();
    ~SP_CanvasScaleTool() override;

    Cursor GetInteractiveCursor(SP_ToolContext&, UT_Point const&) override { return m_cursor; }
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
    bool InInteractiveMode() override;
    void ResetTool(SP_ToolContext& context) override;

    // The resize cursor (51 to 62) for a screen angle in degrees.
    static Cursor GetCursorFromAngle(double angle);
    // The screen angle of a device vector: -atan(dy / dx), 90 when dx is 0.
    static double ScreenAngle(VS_Vector const& from, VS_Vector const& to);

    DC_InteractiveScaleCommand* CreateScaleCommand(SP_ToolContext& context);
    // The mouse in the level's frame: its translation frame, or its full one.
    void DeviceToModelCoordinate(CGraphicOps* ops, bool translationOnly, UT_Point const& point,
                                 VS_Vector& result);
    void SetExtendedBBox(CDRect& box, AS_DopeSheetLevelObj* level);
    void SetHdlElementCoordinate(CDRect& box, VS_Vector& pivot, VS_Vector& northSouth, VS_Vector& eastWest,
                                 VS_Vector& corner);
    // New scales for a mouse point in the level's full frame.
    void SetScaleFactor(double& scaleNS, double& scaleEW, VS_Vector& point);
    void SetScaleMode(CGraphicOps& ops);
    void DrawScaleFurnitures(CGraphicOps& ops);
    void DrawScaleFurnitures(CGraphicOps& ops, VS_Matrix& matrix, VS_Vector& pivot, bool movable,
                             CDRect& box);
    bool ScaleElement(SP_ToolContext& context, PL_Keyboard::Key key);
    bool ScalePeg(SP_ToolContext& context, PL_Keyboard::Key key);
    // A copy of the function keyed with the value at the frame; the caller owns it.
    static CFunctionBase* ScalePeg(CFunctionBase* function, int frame, double value);

    DC_InteractiveScaleCommand* GetCommand() const { return m_command.get(); }
    int GetSelectedHandle() const { return m_handle; }

private:
    struct Placement
    {
        VS_Vector pivot{0.f, 0.f, 0.f};
        VS_Matrix matrix; // level to world
        bool movable = false;
    };
    // Pivot, level-to-world matrix and whether the pivot may move.
    bool PlacementOf(AS_DopeSheetLevelObj* level, Placement& placement);
    AS_PegLevelBase* Peg() const;
    bool Uniform() const;
    void DestroyCommand();
    void Redraw(SP_ToolContext& context);

    VS_Matrix m_parentMatrix;
    AS_DopeSheetLevelObj* m_level = nullptr; // not owned
    std::unique_ptr<DC_InteractiveScaleCommand> m_command;
    int m_handle = -1;
    double m_scaleEW = 1.0;
    double m_scaleNS = 1.0;
    VS_Vector m_referencePivot{0.f, 0.f, 0.f};
    std::unique_ptr<C3DFunction> m_pressPivotPath;
    float m_pressElementPivot[2] = {0.f, 0.f};
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    Cursor m_cursor = kArrowCursor;
};

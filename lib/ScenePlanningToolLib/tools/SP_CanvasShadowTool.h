#pragma once
// The shadow tool of the camera view: shows the placement of a drop shadow
// effect as a 500 x 500 frame of the shadow with four handles, and drags the
// origin (the handle, the outline or the effect itself), the y axis, the x
// axis or the corner (both axes along their own lines); Shift keeps an origin
// drag on 15-degree steps, an axis on the line of one axis and the corner on
// the line of their sum. Each drag is one undo step.

#include "CDRect.h"
#include "GR_Point2d.h"
#include "GR_Vector2d.h"
#include "SP_CanvasTool.h"
#include "VS_Matrix.h"

#include <memory>

class DC_InteractiveShadowCommand;
class FX_DropShadow;

class SP_CanvasShadowTool : public SP_CanvasTool
{
public:
    static constexpr int kYAxisHandle = 0;
    static constexpr int kXAxisHandle = 1;
    static constexpr int kOriginHandle = 2;
    static constexpr int kCornerHandle = 3;
    static constexpr Cursor kDragCursor = 3;
    // The frame's side in the shadow's own units.
    static constexpr double kFrameSide = 500.0;

    SP_CanvasShadowTool();
    ~SP_CanvasShadowTool() override;

    Cursor GetInteractiveCursor(SP_ToolContext&, UT_Point const&) override { return m_cursor; }
    Cursor GetCursor(SP_ToolContext& context, SP_PickableObject* picked) override;
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override;
    void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                     float const* pressures, unsigned int count) override;
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    // Every key is swallowed.
    bool OnKeyDown(SP_ToolContext&, PL_Keyboard::Key, bool) override { return true; }
    void Draw(CGraphicOps& ops) override;
    void SetSelectedHandle(int handle) override;
    void SetSelectedEffectLevel(AS_EffectLevel* effect) override;
    bool InInteractiveMode() override;
    void ResetTool(SP_ToolContext& context) override;

    std::unique_ptr<DC_InteractiveShadowCommand> CreateShadowCommand(SP_ToolContext& context);
    // The shadow frame (0, 500, 500, 0) for an effect level.
    void SetExtendedBBox(CDRect& box, AS_DopeSheetLevelObj* level) const;
    // The y-axis, x-axis, origin and corner handle points of the box, on the
    // sides away from q.
    static void SetHdlElementCoordinate(CDRect const& box, VS_Vector const& q, VS_Vector& h0, VS_Vector& h1,
                                        VS_Vector& h2, VS_Vector& h3);
    // The view point in the effect level's parent frame.
    void DeviceToModelCoordinate(CGraphicOps* ops, bool unused, UT_Point const& point, VS_Vector& result);
    void ModelToWorldCoordinate(CGraphicOps* ops, VS_Vector const& point, VS_Vector& result);
    // The axes and origin that put the dragged handle under p (parent frame).
    // A corner drag with the two axes on one line keeps them.
    void SetTransformFactor(GR_Vector2d& xAxis, GR_Vector2d& yAxis, GR_Point2d& origin, VS_Vector const& p);
    void SetTransformMode(CGraphicOps& ops);
    void ConstraintPosition(VS_Vector& p) const;
    void DrawShadowFurnitures(CGraphicOps& ops);
    void DrawShadowFurnitures(CGraphicOps& ops, VS_Matrix& matrix, VS_Vector& centre, bool closePick,
                              CDRect& frame);

    DC_InteractiveShadowCommand* GetCommand() const { return m_command.get(); }
    int GetSelectedHandleNumber() const { return m_handle; }
    VS_Vector const& GetPressPoint() const { return m_pressPoint; }

private:
    FX_DropShadow* Shadow() const;
    // The shadow's map followed by the parent matrix.
    VS_Matrix ShadowMatrix();
    double FrameAngle(CGraphicOps& ops, int mode);
    void Redraw(SP_ToolContext& context);

    VS_Matrix m_parentMatrix;
    AS_DopeSheetLevelObj* m_level = nullptr; // not owned
    std::unique_ptr<DC_InteractiveShadowCommand> m_command;
    int m_handle = -1;
    VS_Vector m_pressPoint;
    double m_xAxisX = 0.0, m_xAxisY = 0.0, m_yAxisX = 0.0, m_yAxisY = 0.0;
    VS_Vector m_worldCurrent;
    VS_Vector m_worldPress;
    VS_Vector m_pressOffset;
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    Cursor m_cursor = kArrowCursor;
    bool m_picked = false;
};

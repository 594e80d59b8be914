#pragma once
// The transform tool of the scene views, and in static mode the static
// transform tool: selects elements, pegs and (static only) cameras by click,
// Shift-click and rubber band, then moves the selection, turns, scales and
// skews it about its pivot with the handles around its box, moves the pivot,
// nudges with the arrow keys and flips. The animated tool keys the current
// frame; the static one changes offsets, static values and cameras. Every
// drag, every run of nudges up to a key release and every flip is one undo
// step; a pivot move is none. The box, handles and pivot show in the camera
// view only; the same drawing makes the handles' pick targets.

#include "GR_Box2d.h"
#include "SP_CanvasTool.h"
#include "VS_Matrix.h"
#include "VS_Vector.h"

#include <memory>

class AS_BaseLevelElement;
class AS_PegLevelBase;
class CDRect;
class DC_InteractiveSelectCameraCommand;
class DC_InteractiveTransformCommand;

class SP_CanvasTransformTool : public SP_CanvasTool
{
public:
    // Handle ids of the widgets (and of a camera's field-of-view handle, 0).
    enum Handle : int {
        kNoHandle = -1,
        kFieldOfViewHandle = 0,
        kPivotHandle = 1,
        kRotationHandle = 2,
        kScaleNSHandle = 3,
        kScaleEWHandle = 4,
        kCornerHandle = 5,
        kOtherCornerHandle = 6,
        kSkewXHandle = 7,
        kSkewYHandle = 8
    };
    // Cursor ids of the program's cursor table.
    static constexpr Cursor kSelectCursor = 2;
    static constexpr Cursor kDragCursor = 3;
    static constexpr Cursor kHorizontalResizeCursor = 7;
    static constexpr Cursor kRotateCursor = 45;
    // "resize0.png" .. "resize90.png", then "resizem15.png" .. "resizem75.png".
    static constexpr Cursor kResize0Cursor = 51;
    static constexpr Cursor kResize45Cursor = 54;
    static constexpr Cursor kResize90Cursor = 57;
    static constexpr Cursor kResizeMinus45Cursor = 60;
    // Widget colours, red in the low byte.
    static constexpr unsigned long kPivotColour = 0xFF2400ul;

    explicit SP_CanvasTransformTool(bool staticMode);
    ~SP_CanvasTransformTool() override;

    void OnEnterTool() override;
    void OnExitTool() override;
    void OnEnterOverride() override;
    void OnExitOverride() override;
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
    bool OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool repeat) override;
    bool OnKeyUp(SP_ToolContext& context, PL_Keyboard::Key key) override;
    void Draw(CGraphicOps& ops) override;

    void SetSelectedHandle(int handle) override;
    void SetSelectedCamera(AS_CameraLevelObj* camera) override;
    void SetSelectedPeg(AS_DopeSheetLevelObj* level) override;
    void SetSelectedBaseLevelElement(AS_BaseLevelElement* element) override;
    void SetSelectedEffectLevel(AS_EffectLevel* effect) override;
    void SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame) override;
    Cursor GetHandleHoverCursor(int handle) override;
    Cursor GetCameraHoverCursor() override { return kDragCursor; }
    Cursor GetPegHoverCursor(bool) override { return kDragCursor; }
    Cursor GetDrawingHoverCursor(AS_BaseLevelElement*) override { return kDragCursor; }
    Cursor GetLinkHoverCursor() override { return kDragCursor; }
    Cursor GetFramePointHoverCursor(int) override { return kDragCursor; }
    Cursor GetSplinePointHoverCursor(int) override { return kDragCursor; }
    Cursor GetEffectHoverCursor() override { return kArrowCursor; }
    bool InInteractiveMode() override;
    void SetEmptySelection() override;
    void ResetTool(SP_ToolContext& context) override;

    // Mirrors the selection about the pivot: one undo step.
    void FlipSelection(SP_ToolContext& context, bool horizontal, bool vertical);

    // The rules of selection.
    bool IsValidForSelection(AS_DopeSheetLevelObj* level, bool forAdding);
    bool ValidateForPeg(AS_DopeSheetLevelObj* peg);
    bool ValidateExistingSelection();
    // False for handles 2 to 8 while the current peg turns along its path.
    bool CanPerformThisTransformation(int handle);
    AS_DopeSheetLevelObj* GetReferenceLevel();

    // The pivot.
    void InitPivotPoint(bool resetOffset);
    VS_Vector GetWorldBasePivot();
    VS_Vector GetWorldPivot();
    void SetWorldPivot(VS_Vector const& point);
    VS_Vector GetDevicePivot(SP_ToolContext& context);

    // The selection's box in world space.
    void CalcBoundingBox();
    void AddToBoundingBox(AS_PegLevelBase& element, bool first);

    // The transform from the press to the world point.
    void CalculateCurrentTransform(VS_Matrix& matrix, VS_Vector const& point, bool& flipX, bool& flipY);
    // The world press point and pivot a drag starts from, for callers that
    // compute transforms without a press in a view.
    void SetDragStart(VS_Vector const& worldPress, VS_Vector const& worldPivot)
    {
        m_worldPress = worldPress;
        m_worldPivot = worldPivot;
    }
    // The nudge of an arrow key in a view (1 camera, 2 side, 3 top).
    static VS_Vector CalculateOffset(int viewType, PL_Keyboard::Key key, bool option, double step);
    // Adds what the band (device pixels) touches; never removes.
    void RubberBandSelection(SP_ToolContext& context, UT_Point const& p0, UT_Point const& p1);
    // The cursor of a handle's drag.
    Cursor HandleCursor(int handle) const;

    bool IsStaticMode() const { return m_static; }
    int GetSelectedHandleNumber() const { return m_handle; }
    GR_Box2d const& GetBoundingBox() const { return m_box; }
    double GetBoxDepth() const { return m_boxDepth; }
    VS_Matrix const& GetCurrentTransform() const { return m_transform; }
    double GetCurrentAngle() const { return m_angle; }
    bool IsRubberBandArmed() const { return m_bandArmed; }
    bool IsRubberBandDragging() const { return m_bandDragging; }
    bool IsNudging() const { return m_nudging; }
    bool IsTranslating() const { return m_translating; }
    DC_InteractiveTransformCommand* GetCommand() const { return m_command.get(); }

private:
    void SetSelectedLevel(AS_DopeSheetLevelObj* level);
    void Translation(VS_Matrix& matrix, VS_Vector const& point);
    void RotationHandle(VS_Matrix& matrix, VS_Vector const& point);
    void ScalingHandle(VS_Matrix& matrix, VS_Vector const& point, bool& flipX, bool& flipY);
    void SkewingHandle(VS_Matrix& matrix, VS_Vector const& point);
    void EndTransform();
    void Redraw(SP_ToolContext& context);
    void ApplyPicking(SP_ToolContext& context, VS_Matrix& matrix, bool flipX, bool flipY, bool depth);

    // Widgets.
    void DrawWidgets(CGraphicOps& ops, bool skewMode);
    void DrawScaleHandles(CGraphicOps& ops, CDRect& box);
    void DrawSkewHandles(CGraphicOps& ops, CDRect& box, bool skewMode);
    void DrawSideSkewHandle(CGraphicOps& ops, CDRect& band, int id);
    void DrawRotationHandle(CGraphicOps& ops, CDRect& box);
    void DrawHandle(CGraphicOps& ops, VS_Vector const& position, int id, double angle, double size);
    void DrawPivotPoint(CGraphicOps& ops, VS_Vector& position);
    void DrawRubberBand(CGraphicOps& ops);

    std::unique_ptr<DC_InteractiveTransformCommand> m_command;
    std::unique_ptr<DC_InteractiveSelectCameraCommand> m_cameraCommand;
    int m_handle = kNoHandle;
    VS_Vector m_pivotBase;
    VS_Vector m_pivotOffset;
    VS_Vector m_worldPivot;
    GR_Box2d m_box;
    double m_boxDepth = 0.0;
    VS_Matrix m_transform;
    double m_angle = 0.0;
    bool m_override = false;
    AS_DopeSheetLevelObj* m_rememberedLevel = nullptr; // not owned
    int m_rememberedPosition = -1;
    int m_rememberedFrame = -1;
    UT_Point m_pressPoint;
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    VS_Vector m_worldPress;
    VS_Vector m_devicePress;
    VS_Vector m_worldCurrent;
    int m_viewType = 1;
    bool m_selectionChanged = false;
    bool m_hit = false;
    bool m_shiftAtPress = false;
    // The pointer left the press point while dragging the selection.
    bool m_movedSincePress = false;
    bool m_picking = false;
    bool m_emptyPress = false;
    bool m_bandArmed = false;
    bool m_bandDragging = false;
    bool m_widgetsShown = true;
    bool m_optionAtPress = false;
    bool m_nudging = false;
    bool m_static;
    bool m_translating = false;
};

#pragma once
// The base of the tools of the camera, top and side views: the life-cycle,
// mouse and key calls the tool manager makes, the cursor queries, the
// selection setters and hover-cursor queries that picked objects call, the
// motion-point paste hooks, and the constraints of drags along 15-degree
// steps or axes. Cursors are numbers of the program's cursor table (1 the
// plain arrow).

#include "C3DPoint.h"
#include "PL_Keyboard.h"
#include "SP_SplinePointClipboard.h"
#include "UT_Point.h"
#include "VS_Vector.h"

class AS_BaseLevelElement;
class AS_CameraLevelObj;
class AS_DopeSheetLevelObj;
class AS_EffectLevel;
class CGraphicOps;
class VS_Matrix;
class SPO_SettingsMgr;
class SP_PickableObject;
class SP_ToolContext;

class SP_CanvasTool
{
public:
    using Cursor = int;
    static constexpr Cursor kArrowCursor = 1;

    SP_CanvasTool() = default;
    virtual ~SP_CanvasTool() = default;
    SP_CanvasTool(SP_CanvasTool const&) = delete;
    SP_CanvasTool& operator=(SP_CanvasTool const&) = delete;

    // The tool became the selected one, or another was selected.
    virtual void OnEnterTool() {}
    virtual void OnExitTool() {}
    // An override key made another tool current while this one is selected.
    virtual void OnEnterOverride() {}
    virtual void OnExitOverride() {}
    // After selection and motion changes; overridden is true while another
    // tool stands in for this one.
    virtual void Refresh(SP_ToolContext& context, bool overridden) {}
    virtual Cursor GetInteractiveCursor(SP_ToolContext& context, UT_Point const& point);
    // The interactive cursor at the pointer's place in the current view.
    virtual Cursor GetCursor(SP_ToolContext& context, SP_PickableObject* picked);

    // Points in view pixels.
    virtual void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                               float pressure) = 0;
    virtual void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) = 0;
    // Every point gathered since the last move.
    virtual void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                             float const* pressures, unsigned int count) = 0;
    virtual void OnLButtonDblClk(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                 UT_Point const& point) = 0;
    virtual void OnRButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) = 0;
    // True when the key was used.
    virtual bool OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool repeat) = 0;
    virtual bool OnKeyUp(SP_ToolContext& context, PL_Keyboard::Key key) { return false; }
    // The tool's widgets over the scene.
    virtual void Draw(CGraphicOps& ops) {}
    virtual void SetSettingsMgr(SPO_SettingsMgr* settings) { m_settings = settings; }

    // What picked objects select.
    virtual void SetSelectedHandle(int handle) {}
    virtual void SetSelectedCamera(AS_CameraLevelObj* camera) {}
    virtual void SetSelectedPeg(AS_DopeSheetLevelObj* level);
    virtual void SetSelectedBaseLevelElement(AS_BaseLevelElement* element);
    virtual void SetSelectedEffectLevel(AS_EffectLevel* effect) {}
    virtual void SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame) { SetSelectedPeg(level); }
    virtual void SetSelectedSplinePoint(AS_DopeSheetLevelObj* level, int index) { SetSelectedPeg(level); }
    virtual void SetSelectedGhostSpline(AS_DopeSheetLevelObj* level, AS_BaseLevelElement* element) {}
    // What picked objects show under the pointer.
    virtual Cursor GetHandleHoverCursor(int handle) { return kArrowCursor; }
    virtual Cursor GetCameraHoverCursor() { return kArrowCursor; }
    // onPivotPath: the pivot path rather than the motion path.
    virtual Cursor GetPegHoverCursor(bool onPivotPath) { return kArrowCursor; }
    virtual Cursor GetDrawingHoverCursor(AS_BaseLevelElement* element) { return kArrowCursor; }
    virtual Cursor GetLinkHoverCursor() { return kArrowCursor; }
    virtual Cursor GetFramePointHoverCursor(int frame) { return kArrowCursor; }
    virtual Cursor GetSplinePointHoverCursor(int index) { return kArrowCursor; }
    virtual Cursor GetEffectHoverCursor() { return kArrowCursor; }
    // True to have the frame points of motion paths drawn.
    virtual bool GetDrawMotionPoints() { return false; }
    // Tells every observer of the global position, the manager included.
    virtual void NotifyForNewSelection();
    // True while a drag of the tool is under way.
    virtual bool InInteractiveMode() = 0;
    virtual void SetEmptySelection();
    // Abandons any drag in progress.
    virtual void ResetTool(SP_ToolContext& context) = 0;
    virtual void GetPasteSpecs(SP_SplinePointPasteSpec& spec) { spec.Clear(); }
    virtual bool CanPerformPastePoint() { return false; }
    // False when nothing was pasted.
    virtual bool PerformPastePoint(SP_ToolContext& context, SP_SplinePointClipboardInfo info, bool special,
                                   SP_SplinePointPasteSpec& spec)
    {
        return false;
    }

    SPO_SettingsMgr* GetSettingsMgr() const { return m_settings; }
    // The front-back position of the view's camera, stored before each draw.
    float GetEyeDepth() const { return m_eyeDepth; }
    void SetEyeDepth(float depth) { m_eyeDepth = depth; }

    // A line between two world points with a circle at each end.
    void DrawTranslationLine(CGraphicOps& ops, VS_Vector& from, VS_Vector& to) const;
    // The point moved so that its direction from the origin, in the x-y
    // plane, is a multiple of 15 degrees; length and the origin's z kept.
    VS_Vector ConstraintLineAt15degrees(VS_Vector const& origin, VS_Vector const& point) const;
    // The point moved onto whichever of the two axes (either way) lies
    // nearer its direction; the second on a tie.
    VS_Vector ConstraintLineOnAxes(VS_Vector const& axis1, VS_Vector const& axis2, VS_Vector const& origin,
                                   VS_Vector const& point) const;
    // A plane drag from the press to the point (view pixels) on the device
    // depth of the reference world point: both are brought to world space
    // (the point on 15-degree steps from the press with shift), stored in
    // worldPress and worldPoint, and their difference through inverse is
    // added to start on the axes the view shows (1 camera: x and y, 2 side:
    // y and z, 3 top: x and z).
    C3DPoint DragOnViewAxes(CGraphicOps& ops, VS_Matrix const& inverse, VS_Vector const& reference,
                            UT_Point const& press, UT_Point const& point, bool shift, int viewType,
                            C3DPoint const& start, VS_Vector& worldPress, VS_Vector& worldPoint) const;
    // The point moved onto the axis or its opposite, the opposite on a tie.
    VS_Vector ConstraintLineOnAxis(VS_Vector const& axis, VS_Vector const& origin,
                                   VS_Vector const& point) const;

private:
    SPO_SettingsMgr* m_settings = nullptr; // not owned
    float m_eyeDepth = 0.0f;
};

#pragma once
// The motion tool of the scene views: adds points to a motion path where the
// user clicks on it (Option at whole frames, Shift at the exact place),
// deletes and cuts all but the first and last point, pastes copied motion
// points, and drags the path point of the peg above a picked element or
// camera. Picking and dragging path points, frame points and levels is done
// by a select tool it owns, in the motion-point mode.

#include "C3DPoint.h"
#include "SP_CanvasTool.h"
#include "VS_Matrix.h"

#include <memory>
#include <vector>

class AS_PegLevelBase;
class CDiscretized3DCurve;
class DC_InteractiveSelectSplinePointByChildCommand;
class SP_CanvasSelectTool;
class VL_View;

class SP_CanvasControlPointTool : public SP_CanvasTool
{
public:
    static constexpr Cursor kDragCursor = 3;
    static constexpr Cursor kVerticalResizeCursor = 9;
    static constexpr Cursor kAddKeyPointCursor = 49;
    static constexpr Cursor kAddControlPointCursor = 50;
    // Half the side of the box a click hits the path in, in view pixels.
    static constexpr int kHitPixels = 4;

    // A candidate point on the path: in the path's own space, and its
    // parameter in frames relative to the peg's start frame.
    struct stSelection_t
    {
        C3DPoint point;
        double parameter = 0.0;
    };

    SP_CanvasControlPointTool();
    ~SP_CanvasControlPointTool() override;

    void OnExitTool() override;
    void OnEnterOverride() override;
    void OnExitOverride() override;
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
    void SetSettingsMgr(SPO_SettingsMgr* settings) override;

    void SetSelectedHandle(int handle) override;
    void SetSelectedCamera(AS_CameraLevelObj* camera) override;
    void SetSelectedPeg(AS_DopeSheetLevelObj* level) override;
    void SetSelectedBaseLevelElement(AS_BaseLevelElement* element) override;
    void SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame) override;
    void SetSelectedSplinePoint(AS_DopeSheetLevelObj* level, int index) override;
    Cursor GetHandleHoverCursor(int handle) override { return kArrowCursor; }
    Cursor GetCameraHoverCursor() override;
    Cursor GetPegHoverCursor(bool onPivotPath) override;
    Cursor GetDrawingHoverCursor(AS_BaseLevelElement* element) override;
    Cursor GetFramePointHoverCursor(int frame) override;
    Cursor GetSplinePointHoverCursor(int index) override;
    bool GetDrawMotionPoints() override { return true; }
    bool InInteractiveMode() override;
    void SetEmptySelection() override;
    void ResetTool(SP_ToolContext& context) override;
    void GetPasteSpecs(SP_SplinePointPasteSpec& spec) override;
    bool CanPerformPastePoint() override;
    bool PerformPastePoint(SP_ToolContext& context, SP_SplinePointClipboardInfo info, bool special,
                           SP_SplinePointPasteSpec& spec) override;

    // Adds a point to the edited level's path at the scene frame as one undo
    // step, selects it and answers its number (-1 when none was added).
    short AddControlPoint(SP_ToolContext& context, C3DPoint& point, double frame, bool lockedInTime);
    // Deletes the selected point of the edited peg's path unless it is the
    // first or the last; cut labels the step as a cut.
    void DeleteControlPoint(SP_ToolContext& context, bool cut);
    // The candidates where the path crosses the hit box around the point.
    std::vector<stSelection_t> FindPoints(UT_Point const& point) const;
    // The candidate nearest the eye among those in front of it.
    bool ChoosePoint(std::vector<stSelection_t> const& candidates, stSelection_t& chosen) const;
    // True when the click is on the edited level's drawn path.
    bool FindInDiscretizedCurve(UT_Point const& point, C3DPoint& pathPoint, double& parameter);
    void CameraParameters(VS_Vector& eye, VS_Vector& direction) const;
    // The path and path-to-device matrices of the edited level.
    void SetMatrices(SP_ToolContext& context);

    AS_DopeSheetLevelObj* GetEditedLevel() const { return m_level; }
    AS_DopeSheetLevelObj* GetChild() const { return m_child; }
    SP_CanvasSelectTool& GetSelectTool() const { return *m_selectTool; }
    int GetSelectedHandleNumber() const { return m_handle; }

private:
    AS_PegLevelBase* EditedPeg() const;
    // The z beyond which path segments are behind the camera view's eye, or
    // false outside the camera view.
    bool DepthLimit(float& limit) const;
    // Hands the event to the select tool in the motion-point mode.
    template <class Call> void Delegate(SP_ToolContext& context, Call call);
    // Where the child drag puts the path point for the pointer at point.
    C3DPoint ChildDragPosition(SP_ToolContext& context, UT_Point const& point, PL_Keyboard::Flags flags);

    VL_View* m_view = nullptr; // not owned
    int m_viewType = 1;
    AS_DopeSheetLevelObj* m_level = nullptr; // not owned
    VS_Matrix m_pathMatrix;
    VS_Matrix m_pathToDevice;
    std::unique_ptr<SP_CanvasSelectTool> m_selectTool;
    AS_DopeSheetLevelObj* m_child = nullptr; // not owned
    bool m_emptyPress = false;
    int m_handle = -1;
    Cursor m_cursor = kAddControlPointCursor;
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
    // The drag of the edited peg's path point through the child.
    std::unique_ptr<DC_InteractiveSelectSplinePointByChildCommand> m_childCommand;
    UT_Point m_pressPoint;
    VS_Vector m_worldPress;
    VS_Vector m_worldCurrent;
    bool m_moved = false;
    bool m_overrideActive = false;
    int m_overrideLevel = -1;
    int m_overridePoint = -1;
    int m_cursorViewType = 1;
};

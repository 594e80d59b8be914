#pragma once
// The contour editor: edits the Bezier geometry of the current drawing point
// by point. The user selects components (click, rectangle, lasso; Shift
// keeps what is selected), sees every anchor of them, selects anchors to see
// their handles, then drags anchors (translated, turned or scaled about the
// pivot), handles and whole segments, translates whole components, inserts,
// deletes and smooths anchors. Every edit is one undo step "Contour Editing";
// the selection is kept by position across edits, undo and redo.
//
// Anchors are joint positions matched exactly: drawings keep their points on
// the 1/1024 grid and every position computed here is rounded to it before
// it is compared or stored. Distances from the pointer are view pixels.

#include "CCanvasObj.h"
#include "CDrawTool.h"
#include "GR_Bezier2d.h"
#include "GR_BezierAccess.h"
#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"
#include "GR_StrokeData.h"
#include "GR_StrokeSet.h"
#include "GR_Vector2d.h"
#include "GR_VectorStroke.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class DT_BezierPathRecorder;
class GR_BezierPath2d;
class GR_Component;
class GR_Contour;
class GR_Layer;
class GR_PickableObj;
class GR_VectorDrawingObj;

class DT_ContourEditingTool : public CDrawTool
{
public:
    enum DragState : std::int32_t {
        kIdle = 0,
        kLassoSelection = 1,
        kRectangleSelection = 2,
        kDragging = 3,
        kPullingHandles = 4
    };
    enum TransformationMode : std::int32_t { kTranslate = 0, kRotate = 1, kScale = 2 };

    using PointSet = std::set<GR_Point2d, GR_Point2d::PointLessXY>;

    // One anchor: the segment ends whose joint it is, with where their
    // handles are (or are to go during an edit) and whether they show.
    class AnchorPointsCanvasObj : public CCanvasObj
    {
    public:
        using EndMap = std::map<GR_BezierAccess, std::pair<bool, GR_Point2d>>;
        using EndList = std::vector<EndMap::iterator>;
        // Orders (direction, position) keys by the angle of the direction.
        struct ControlPointOrdering
        {
            bool operator()(std::pair<GR_Vector2d, GR_Point2d> const& a,
                            std::pair<GR_Vector2d, GR_Point2d> const& b) const;
        };
        using DirectionGroups = std::map<std::pair<GR_Vector2d, GR_Point2d>, EndList, ControlPointOrdering>;
        using PositionGroups = std::map<GR_Point2d, EndList, GR_Point2d::PointLessXY>;
        // Per segment end, the anchor it was rebuilt for and the rebuilt segment.
        using ChangedMap = std::map<GR_BezierAccess, std::pair<GR_Point2d, GR_Bezier2d>>;

        AnchorPointsCanvasObj() = default;
        // The stored point of a copy starts at the origin.
        AnchorPointsCanvasObj(AnchorPointsCanvasObj const& other);
        AnchorPointsCanvasObj& operator=(AnchorPointsCanvasObj const& other);

        void Draw(CGraphicOps& ops) override;
        void DrawControlPoints(CGraphicOps& ops);

        // The live joint position; the origin without segment ends.
        GR_Point2d GetPoint() const;
        // The handle next to the joint, or the far joint of a straight segment.
        static GR_Point2d GetControlPoint(GR_BezierAccess const& end);
        std::pair<GR_Vector2d, GR_Point2d> GetOrderedControlPoint(GR_BezierAccess const& end) const;
        // The segment ends grouped by handle direction, or by live handle position.
        void GetControlPoints(DirectionGroups& groups);
        void GetControlPoints(PositionGroups& groups);
        // (index in map order, handle) of every visible segment end.
        void BuildListOfControlPointToDraw(std::vector<std::pair<int, GR_Point2d>>& list) const;
        bool operator<(AnchorPointsCanvasObj const& other) const;

        EndMap& GetEnds() { return m_ends; }
        EndMap const& GetEnds() const { return m_ends; }
        bool IsSelected() const { return m_selected; }
        void SetSelected(bool selected) { m_selected = selected; }
        GR_Point2d const& GetStoredPoint() const { return m_stored; }
        void SetStoredPoint(GR_Point2d const& p) { m_stored = p; }

    private:
        EndMap m_ends;
        bool m_selected = false;
        GR_Point2d m_stored;
    };
    using AnchorTable = std::map<GR_Point2d, AnchorPointsCanvasObj, GR_Point2d::PointLessXY>;

    // One selected component; draws its strokes as hairlines.
    class SelectedComponentCanvasObj : public CCanvasObj
    {
    public:
        SelectedComponentCanvasObj(GR_Layer* layer, GR_Component* component)
            : m_layer(layer), m_component(component)
        {
        }
        SelectedComponentCanvasObj(SelectedComponentCanvasObj const& other)
            : CCanvasObj(), m_layer(other.m_layer), m_component(other.m_component)
        {
        }
        void Draw(CGraphicOps& ops) override;
        GR_Layer* GetLayer() const { return m_layer; }
        GR_Component* GetComponent() const { return m_component; }
        // By layer, then by the first stroke of the component's walk, so
        // that the order never follows heap addresses.
        bool operator<(SelectedComponentCanvasObj const& other) const;

    private:
        GR_Layer* m_layer;
        GR_Component* m_component;
    };

    // One anchor of a stored selection; sets are ordered by position alone.
    struct SelectionItem
    {
        GR_Point2d position;
        bool selected = false;
        bool operator<(SelectionItem const& other) const
        {
            return GR_Point2d::PointLessXY()(position, other.position);
        }
    };
    using SelectionItems = std::set<SelectionItem>;

    using StrokesToErase = std::set<std::pair<GR_Layer*, GR_VectorStroke*>>;
    using NewStrokes = std::vector<std::pair<GR_Layer*, std::unique_ptr<GR_StrokeData>>>;
    using RemovedSegments = std::set<GR_BezierAccess, GR_BezierAccess::BezierLess>;

    explicit DT_ContourEditingTool(DT_ToolContext& context);
    ~DT_ContourEditingTool() override;

    // Pointer interaction.
    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    bool SelectionExist() const override { return !m_anchors.empty(); }
    void SetEmptySelection() override;
    bool SelectAll() override;
    void DeleteSelection(UT_String const& label) override;
    void SmoothSelection() override;
    bool IsSupportingFeature(Feature feature) const override;
    bool StoreSelection(CPersistentStore& store) override;
    bool RestoreSelection(CPersistentStore& store) override;
    virtual void StoreSelection(SelectionItems& items);
    virtual void RestoreSelection(SelectionItems const& items);

    // Selection.
    void DeselectAll();
    bool ComponentIsSelected(GR_Layer* layer, GR_Component* component) const;
    void FlushSelection(bool components, bool anchors, bool handleRecord, bool anchorRecord);
    void ClearSelection();
    void BuildListOfSelectedAnchors(PointSet& positions) const;
    void AddSelectedComponent(GR_Layer* layer, GR_Component* component, bool exclusive);
    void RemoveSelectedComponent(GR_Layer* layer, GR_Component* component);
    void SelectAllComponentsContainingThisPoint(GR_Point2d const& p);
    void SelectComponentFromStrokes(GR_StrokeSet const& strokes, GR_BezierPath2d const& path);
    void SetSelectionStatusOfAnchor(AnchorPointsCanvasObj& anchor, bool selected);
    static void BuildListOfAnchorPointsForComponent(AnchorTable& table, GR_Component const& component);

    // Pointer helpers.
    GR_Point2d Snap(UT_Point const& point) const;
    // A new pick result owned by the caller, or none.
    GR_PickableObj* PickGeometricalyAt(UT_Point const& point) const;
    void DrawToolControls(CGraphicOps& ops);
    void UpdateCurrentTransformation(bool rotate, bool scale);
    GR_Vector2d ComputeTranslation(CGraphicOps& ops, GR_Point2d const& point) const;
    void MovePickedControlPointsTo(GR_Point2d const& target);
    void AddAnchorsBoundToControlHandleToSelection(PointSet& positions) const;
    static void BuildChangedBezier(AnchorTable& table, PointSet const& positions,
                                   AnchorPointsCanvasObj::ChangedMap& changed, bool pull);

    // Edits, each one undo step.
    void SynchronizeMovedControlPoints();
    void TranslateAllSelectedComponent(GR_Vector2d const& v);
    void UpdateEachLayer(StrokesToErase const& erase, NewStrokes& inserts);
    void AddAnAnchorPoint(GR_VectorStroke* stroke, double parameter);
    void EraseSelectedPointInContour(GR_Contour const& contour, PointSet const& selected, NewStrokes& inserts,
                                     RemovedSegments& removed) const;
    static std::unique_ptr<GR_StrokeData> MakeNewStroke(GR_BezierAccess const& a, GR_BezierAccess const& b);
    static std::unique_ptr<GR_StrokeData> MakeNewStrokeForErasedOne(GR_BezierAccess const& a,
                                                                    GR_BezierAccess const& b, bool outline,
                                                                    bool junction);
    // The stroke to be erased and a copy of it on the given path inserted in
    // its layer; nothing for a stroke without a layer.
    static void ReplaceStroke(GR_VectorStroke* stroke, GR_BezierPath2d const& path, StrokesToErase& erase,
                              NewStrokes& inserts);
    // The same for the stroke and every stroke sharing its path, in creation order.
    static void ReplaceSharingStrokes(GR_VectorStroke* stroke, GR_BezierPath2d const& path,
                                      StrokesToErase& erase, NewStrokes& inserts);
    static void UpdateListOfStrokes(StrokesToErase& erase, NewStrokes& inserts,
                                    RemovedSegments const& removed);
    static void AddNewStrokeThatStayAfterRemoval(NewStrokes& inserts, GR_VectorStroke* stroke,
                                                 std::vector<int> const& indices);

    // State, for the tests and the benchmarks.
    AnchorTable const& GetAnchors() const { return m_anchors; }
    PointSet const& GetSelectedAnchorPositions() const { return m_selectedPositions; }
    std::set<SelectedComponentCanvasObj> const& GetSelectedComponents() const { return m_components; }
    DragState GetDragState() const { return m_dragState; }
    TransformationMode GetTransformationMode() const { return m_mode; }
    GR_Matrix2x3 const& GetCurrentTransformation() const { return m_transformation; }
    GR_Point2d const& GetPivot() const { return m_pivot; }
    void SetPivot(GR_Point2d const& pivot) { m_pivot = pivot; }
    unsigned GetSnapTolerance() const { return m_snapTolerance; }
    void SetSnapTolerance(unsigned pixels) { m_snapTolerance = pixels; }
    bool IsSegmentDrag() const { return m_segmentDrag; }
    GR_Bezier2d const& GetReshapedSegment() const { return m_reshaped; }

private:
    GR_Point2d ToModel(UT_Point const& point) const;
    double PixelsToModel(double pixels) const;
    void RedrawCanvas();
    // When the drawing changed behind the editor's back (another drawing,
    // an undo step of another tool), drops the table without reading the
    // strokes it points at, giving its positions to items; true then.
    bool DropIfStale(SelectionItems* items);
    // The same, selecting again what still lies on the changed drawing.
    void FollowDrawing();
    void RedrawOverlay();
    // Moves the stored points and handles of the selected anchors by the
    // current transformation (the preview the commit uses).
    void TransformSelectedAnchors();
    PointSet EditTargets() const;
    void OnPressOnComponent(PL_Keyboard::Flags flags, GR_Layer* layer, GR_Component* component);
    void OnPressOnAnchor(PL_Keyboard::Flags flags, GR_Point2d const& position);
    void OnReleaseWithRecorder(PL_Keyboard::Flags flags, UT_Point const& point);
    void OnReleaseOfSegmentDrag();
    void ReshapeSegment(UT_Point const& last);
    // Stores the selection, commits, restores it.
    void Commit(StrokesToErase const& erase, NewStrokes& inserts);

    UT_Point m_start;
    bool m_moved = false;
    UT_Point m_current;
    GR_Point2d m_snappedCurrent;
    std::unique_ptr<DT_BezierPathRecorder> m_recorder;
    GR_VectorStroke* m_grabbedStroke = nullptr;
    double m_grabParameter = 0.0;
    bool m_segmentDrag = false;
    GR_Bezier2d m_reshaped{3, GR_Constants::Closed, GR_Constants::Closed};
    std::set<SelectedComponentCanvasObj> m_components;
    AnchorTable m_anchors;
    PointSet m_selectedPositions;
    std::unique_ptr<std::pair<GR_Point2d, GR_Point2d>> m_handleRecord;
    bool m_handlePull = false;
    std::unique_ptr<GR_Point2d> m_anchorRecord;
    bool m_componentDrag = false;
    unsigned m_snapTolerance = 10;
    DragState m_dragState = kIdle;
    GR_Matrix2x3 m_modeStart;
    GR_Matrix2x3 m_transformation;
    GR_Point2d m_pivot;
    TransformationMode m_mode = kTranslate;
    GR_VectorDrawingObj* m_followed = nullptr;
    std::uint64_t m_followedStamp = 0;
};

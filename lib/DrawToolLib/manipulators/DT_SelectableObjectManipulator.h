#pragma once
// The frame around a drawing selection: what a press on or near it means
// (move, scale along one or both axes, rotate, move the pivot), the affine
// matrix of the motion that follows, the preview through that matrix and
// the frame's drawing. It never edits the drawing: the owning tool commits
// the matrix on release, labelled by GetUndoString.
//
// One gesture: GeometricPicking (may set a mode), the tool may set mode 8 or
// cancel, OnButtonDown, OnMouseMove per motion, the tool commits (turning a
// move into a copy when asked), OnButtonUp with the new box.

#include "CCanvasObj.h"
#include "DT_SelectionManipulator.h"
#include "GR_Matrix2x3.h"
#include "GR_Vector2d.h"
#include "UT_String.h"

#include <cstdint>

class CCanvas;
class UT_Rect;

class DT_SelectableObjectManipulator : public DT_SelectionManipulator
{
public:
    enum Mode : std::int32_t {
        kIdle = 0,
        kMove = 1,
        kMoveCopy = 2,
        kScaleHorizontal = 3,
        kScaleVertical = 4,
        kScaleBoth = 5,
        kRotate = 6,
        kMovePivot = 7,
        kRubberBand = 8 // a selection rectangle or lasso, no manipulation
    };
    // Where a device point lies on the frame; top is the smaller device y.
    enum Zone : std::int32_t {
        kNothing = 0,
        kTopLeft = 1,
        kLeft = 2,
        kBottomLeft = 3,
        kTop = 4,
        kBottom = 5,
        kTopRight = 6,
        kRight = 7,
        kBottomRight = 8,
        kRotation = 9,
        kPivot = 10
    };

    // The frame of one draw call: rectangle, handles, rotation knob, pivot.
    class ContourCanvasObj : public CCanvasObj
    {
    public:
        ContourCanvasObj(GR_Box2d const& box, GR_Vector2d const& pivotOffset, bool pivotOnly);
        // The selection box, widened to its minimum on screen, in whole device pixels.
        void ComputeBox(UT_Rect& rect, CGraphicOps const& ops) const;
        void Draw(CGraphicOps& ops) override;

    private:
        GR_Box2d m_box;
        GR_Vector2d m_pivotOffset;
        bool m_pivotOnly;
    };

    DT_SelectableObjectManipulator();

    GR_Point2d TransformPoint(GR_Point2d const& point) const override;
    // The frame with its handles, only while idle and in an ordinary pass.
    virtual void Draw(CGraphicOps& ops, GR_Box2d const& box) const;

    // Analyses a press: true, with the mode set, over a handle, a rotation
    // area or the pivot.
    bool GeometricPicking(UT_Point const& devicePoint, CGraphicOps& ops, GR_Box2d const& box);
    // Starts a move when nothing else was started; cancel ends the gesture.
    void OnButtonDown(UT_Point const& devicePoint, CCanvas& canvas, CGraphicOps const& ops, bool cancel);
    // The matrix of the motion so far, also given to the preview context.
    void OnMouseMove(UT_Point const& devicePoint, CCanvas& canvas, CGraphicOps const& ops,
                     GR_Box2d const& box, CGraphicOps& preview);
    // Given the selection's box after the commit; the pivot keeps its place
    // in the drawing after a scale or rotation.
    void OnButtonUp(GR_Box2d const& newBox);
    void ResetManipulator();
    // The localised label of the current mode's commit; empty for none.
    UT_String GetUndoString() const;

    void DrawPivotPoint(CGraphicOps& ops, GR_Box2d const& box) const;
    void DrawRotatePath(CGraphicOps& ops, GR_Box2d const& box) const {}

    static Zone AnalyzePoint(UT_Point const& devicePoint, CGraphicOps& ops, GR_Box2d const& box,
                             GR_Point2d const& pivot);
    static void GetSelectionRect(GR_Box2d const& box, CGraphicOps& ops, UT_Rect& rect);

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    Zone GetZone() const { return m_zone; }
    GR_Matrix2x3 const& GetMatrix() const { return m_matrix; }
    GR_Vector2d const& GetPivotOffset() const { return m_pivotOffset; }
    void SetPivotOffset(GR_Vector2d const& offset) { m_pivotOffset = offset; }
    GR_Point2d const& GetAnchor() const { return m_anchor; }
    void SetSnapRotation(bool snap) { m_snapRotation = snap; }

private:
    // The fixed point of the scale or rotation in progress.
    void CalculatePivot(CGraphicOps const& ops, GR_Box2d const& box);
    void ComputeTranslation(GR_Point2d const& pointer);
    void ComputeScaling(UT_Point const& devicePoint, CGraphicOps const& ops);
    void ComputeRotation(GR_Point2d const& pointer);
    void DragPivotPoint(GR_Point2d const& pointer);

    Mode m_mode = kIdle;
    Zone m_zone = kNothing;
    GR_Point2d m_pressPoint;
    GR_Point2d m_boxCentre;
    GR_Vector2d m_pivotOffset;
    GR_Point2d m_anchor;
    GR_Matrix2x3 m_matrix;
    bool m_snapRotation = false;
};

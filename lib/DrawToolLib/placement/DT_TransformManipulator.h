#pragma once
// The on-canvas handles of a texture's or gradient's placement: the
// placement matrix M maps the fill's own space to drawing coordinates, and
// each handle is a point of that space mapped by M (the rotation knob lies
// 15 pixels beyond the x-axis handle on the screen). A kind of fill draws
// its frame and handles, says which handle lies under a view point, and
// computes the placement a handle drag gives, leaving M itself alone.
//
// The tool keeps its manipulators through this base and deletes them
// through it.

#include "GR_ManipulableObj.h"
#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"

#include <cstdint>
#include <initializer_list>

class CGraphicOps;
class UT_Point;

class DT_TransformManipulator
{
public:
    using Id = std::uint32_t;
    enum : Id {
        kNoHandle = 0,
        kMove = 1,
        kRotate = 2,
        kXAxis = 3,
        kYAxis = 4,
        kCorner = 5,
        kTopMiddle = 6,
        kRightMiddle = 7
    };

    // A handle as a picking pass names it.
    class Pickable : public GR_ManipulableObj
    {
    public:
        explicit Pickable(Id id = kNoHandle) : m_id(id) {}
        Pickable(Pickable const& other) : GR_ManipulableObj(other), m_id(other.m_id) {}
        Pickable& operator=(Pickable const& other)
        {
            m_id = other.m_id;
            return *this;
        }

        Id GetId() const { return m_id; }

    private:
        Id m_id;
    };

    // Screen distance of the knob beyond the x-axis handle.
    static constexpr double kKnobPixels = 15.0;
    // A view point within this many pixels of a handle on both axes hits it.
    static constexpr int kHitPixels = 3;

    explicit DT_TransformManipulator(GR_Matrix2x3 const& matrix) : m_matrix(matrix) {}
    virtual ~DT_TransformManipulator();

    DT_TransformManipulator(DT_TransformManipulator const&) = delete;
    DT_TransformManipulator& operator=(DT_TransformManipulator const&) = delete;

    // The frame (not while picking) and the handles; while picking each
    // handle registers as a Pickable of its id.
    virtual void Draw(CGraphicOps& ops) = 0;
    // The placement after dragging the handle between two drawing points;
    // M unchanged when the result would be singular.
    virtual GR_Matrix2x3 MoveManipulator(Pickable const& handle, GR_Point2d const& from,
                                         GR_Point2d const& to) const = 0;
    // The handle under a view point, kNoHandle for none.
    virtual Id IsOverManipulator(UT_Point const& viewPoint, CGraphicOps const& ops) const = 0;

    // A handle of 6 pixels (7 and in the picking colour while picking).
    static void DrawControlPoint(CGraphicOps& ops, bool square, GR_Point2d const& at, Id id);
    // The screen direction of the x axis, the y axis or the diagonal (ids 3,
    // 4, 5) in degrees, counter-clockwise on the screen; 0 for other ids.
    double GetAngleInDegreeForManipulator(Id id, CGraphicOps const& ops) const;

    GR_Matrix2x3 const& GetMatrix() const { return m_matrix; }
    void SetMatrix(GR_Matrix2x3 const& matrix) { m_matrix = matrix; }

    // A point of the fill's own space in drawing coordinates.
    GR_Point2d Map(double x, double y) const { return m_matrix.Transform(GR_Point2d(x, y)); }
    // The knob: kKnobPixels beyond the x-axis handle on the screen line from
    // the start point, in drawing coordinates (at the handle when both meet).
    GR_Point2d KnobPosition(GR_Point2d const& start, CGraphicOps const& ops) const;

protected:
    struct Handle
    {
        Id id;
        GR_Point2d at;
    };

    // The first handle in the list within kHitPixels of the view point.
    static Id HitTest(std::initializer_list<Handle> handles, UT_Point const& viewPoint,
                      CGraphicOps const& ops);
    // M turned about the centre by the angle swept from `from` to `to`,
    // in 15-degree steps while Shift is held.
    GR_Matrix2x3 RotatedAbout(GR_Point2d const& centre, GR_Point2d const& from, GR_Point2d const& to) const;
    // The axis scaled by the projection of `to` - origin on it (0 for a zero axis).
    static GR_Vector2d ProjectedAxis(GR_Vector2d const& axis, GR_Point2d const& origin, GR_Point2d const& to);
    // The result, or M when the result is singular.
    GR_Matrix2x3 Checked(GR_Matrix2x3 const& result) const;
    // The blue frame: each pair of drawing points is one line.
    static void DrawFrame(CGraphicOps& ops, std::initializer_list<GR_Point2d> ends);
    static bool Picking(CGraphicOps const& ops);
    static bool ShiftHeld();

private:
    GR_Matrix2x3 m_matrix;
};

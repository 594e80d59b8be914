/*
 * Changes one point of a peg's motion path, or one curve parameter of all its points, and returns
 * a command of the same kind holding the earlier values. Execute makes its checks first, then
 * saves the present state, changes the path and announces it. The list functions carry a parameter
 * between the path and a list in which place i belongs to point i, so a list fits only the path
 * order it was copied from.
 */
#include "DC_UpdateSplinePointCommand.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "CCatmullCurve.h"
#include "CCatmullPoint.h"
#include "DC_SceneCommandTarget.h"

#include <memory>

namespace {

using SplinePointCommand = DC_UpdateSplinePointCommand;

bool IsTCBKind(int kind)
{
    return kind == SplinePointCommand::eSplinePointBias || kind == SplinePointCommand::eSplinePointTension ||
           kind == SplinePointCommand::eSplinePointContinuity;
}

float PointParam(const CCatmullPoint& p, int kind)
{
    switch (kind) {
    case SplinePointCommand::eSplinePointTension:
        return p.GetTension();
    case SplinePointCommand::eSplinePointContinuity:
        return p.GetContinuity();
    default:
        return p.GetBias();
    }
}

// Has to pick the same parameter as PointParam for a kind, or a value read for the reverse would
// go back into a different one.
void SetPointParam(CCatmullPoint& p, int kind, float value)
{
    switch (kind) {
    case SplinePointCommand::eSplinePointTension:
        p.SetTension(value);
        break;
    case SplinePointCommand::eSplinePointContinuity:
        p.SetContinuity(value);
        break;
    default:
        p.SetBias(value);
        break;
    }
}

// Serves also as the test for kinds in use, as Execute stops on null. The number 5 has no case
// here and so changes nothing.
const char* SplinePointLabelId(int kind)
{
    switch (kind) {
    case SplinePointCommand::eSplinePointPosition:
        return "IDS_SC_MOVE_POINT";
    case SplinePointCommand::eSplinePointBias:
        return "IDS_SC_CHANGE_BIAS";
    case SplinePointCommand::eSplinePointTension:
        return "IDS_SC_CHANGE_TENSION";
    case SplinePointCommand::eSplinePointContinuity:
        return "IDS_SC_CHANGE_CONTINUITY";
    case SplinePointCommand::eSplinePointLockInTime:
        return "IDS_SC_LOCK_IN_TIME";
    case SplinePointCommand::eSplinePointConstantInterval:
        return "IDS_SC_CONSTANT_INTERVAL";
    default:
        return nullptr;
    }
}

} // namespace

DC_UpdateSplinePointCommand::DC_UpdateSplinePointCommand(CAnimationSetObj* project, DopeSheetLevelId level,
                                                         enSplinePointDataType kind, bool allPoints,
                                                         const splinePointData_t& data,
                                                         const AS_DopeSheetId& scene)
    : m_kind(kind), m_allPoints(allPoints), m_data(data), m_project(project), m_level(level), m_context(scene)
{
}

UT_String DC_UpdateSplinePointCommand::GetLabel() const
{
    return DC_SceneCommandTarget::Label(SplinePointLabelId(m_kind));
}

void DC_UpdateSplinePointCommand::CopyAllPointParams(const C3DFunction::PointList& points,
                                                     std::vector<singleSplinePointData_t>& list, int kind)
{
    list.clear();
    // A point that is not a CCatmullPoint still gets an entry, with value 0, so that places in the
    // list keep matching the points.
    for (const C3DFunctionPoint* point : points) {
        const auto* p = dynamic_cast<const CCatmullPoint*>(point);
        list.push_back({point->GetPointNumber(), p ? PointParam(*p, kind) : 0.f});
    }
}

void DC_UpdateSplinePointCommand::ApplyAllPointParams(const C3DFunction::PointList& points,
                                                      const std::vector<singleSplinePointData_t>& list,
                                                      int kind)
{
    // Entries are matched by place; pointNumber is not looked at. With five points and three
    // entries the first three points are served, and a point without these parameters is passed
    // over along with its entry.
    for (std::size_t i = 0; i < points.size() && i < list.size(); ++i)
        if (auto* p = dynamic_cast<CCatmullPoint*>(points[i]))
            SetPointParam(*p, kind, list[i].value);
}

void DC_UpdateSplinePointCommand::RestoreAndSetAllPointParams(const C3DFunction::PointList& points,
                                                              std::vector<singleSplinePointData_t>& list,
                                                              int kind, float value)
{
    // The path first gets the list's old values back, then the list is rebuilt from the path and
    // its values overwritten. The path does not have the new value yet; a later
    // ApplyAllPointParams with this list sets it.
    ApplyAllPointParams(points, list, kind);
    CopyAllPointParams(points, list, kind);
    for (singleSplinePointData_t& entry : list)
        entry.value = value;
}

UT_Command* DC_UpdateSplinePointCommand::Execute()
{
    AS_DopeSheetLevelObj* level = nullptr;
    AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(m_project, m_level, &level);
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!path || !SplinePointLabelId(m_kind))
        return nullptr;
    // The all-points flag counts just for tension, continuity and bias. In that case the point
    // index is not checked and point stays null, so the branches for it must work from the whole
    // list.
    const bool everyPoint = m_allPoints && IsTCBKind(m_kind);
    C3DFunctionPoint* point = nullptr;
    if (!everyPoint) {
        const int count = int(path->GetPointList().size());
        if (m_data.pointIndex < 0 || m_data.pointIndex >= count)
            return nullptr;
        point = path->GetPointList()[std::size_t(m_data.pointIndex)];
    }
    auto* catmull = dynamic_cast<CCatmullPoint*>(point);
    auto* curve = dynamic_cast<CCatmullCurve*>(path);
    if ((IsTCBKind(m_kind) && !everyPoint && !catmull) || (m_kind == eSplinePointConstantInterval && !curve))
        return nullptr;

    const int start = peg->GetStartFrame();
    splinePointData_t r = m_data;
    r.points.clear();
    switch (m_kind) {
    case eSplinePointPosition: {
        r.position = point->GetPosition();
        // Moving the last point does not snap: with five points, index 3 may and index 4 may not.
        // The peg is asked before the move, while the path is still as it was.
        const bool snap = m_data.pointIndex + 1 < int(path->GetPointList().size()) &&
                          peg->ShouldSnapLastFrame(SP_MOTION_PATH);
        double frame = 0.0;
        path->MovePoint(short(m_data.pointIndex), m_data.position, frame);
        if (snap)
            peg->SnapLastFrame(SP_MOTION_PATH);
        break;
    }
    case eSplinePointBias:
    case eSplinePointTension:
    case eSplinePointContinuity:
        if (everyPoint) {
            CopyAllPointParams(path->GetPointList(), r.points, m_kind);
            ApplyAllPointParams(path->GetPointList(), m_data.points, m_kind);
        } else {
            r.value = PointParam(*catmull, m_kind);
            SetPointParam(*catmull, m_kind, m_data.value);
        }
        // The parameters were set on the points themselves, not through the path, so the path is
        // told here.
        path->MakeDirty();
        break;
    case eSplinePointLockInTime:
        // The undo gives back the lock and the frame the point had.
        r.lock = point->GetLockedInTime();
        // Points count from the peg's start but the data holds scene frames: a point at 4 on a peg
        // starting at 10 is stored as 14, and the reverse takes the 10 off again.
        r.frame = point->GetFrame() + start;
        path->SetLockedInTime(short(m_data.pointIndex), m_data.frame - start, m_data.lock);
        path->DiscretizeCurve(true);
        break;
    case eSplinePointConstantInterval:
        r.constantInterval = point->GetConstantInterval();
        curve->SetConstantInterval(short(m_data.pointIndex), m_data.frame - start, m_data.constantInterval);
        path->DiscretizeCurve(true);
        break;
    }
    DC_SceneCommandTarget::Announce(m_project, level, AS_DopeSheetUpdateData::eMotionPointChanged);
    return new DC_UpdateSplinePointCommand(m_project, m_level, m_kind, m_allPoints, r,
                                           m_context.GetSceneId());
}

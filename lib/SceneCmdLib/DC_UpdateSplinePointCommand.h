#pragma once
// Changes one point of the motion path of a peg or placed element: moves
// it, or sets its tension, continuity or bias (for one point, or for every
// point at once), its lock in time or its constant interval. The reverse is
// a command of the same kind with the values the point had. A level that is
// gone or has no peg motion, a point number the path does not have (or one
// without tension, continuity and bias for those kinds), or a kind that is
// not used changes nothing, announces nothing and gives no reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "C3DFunction.h"
#include "C3DPoint.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

#include <vector>

class CAnimationSetObj;

class DC_UpdateSplinePointCommand : public UT_Command
{
public:
    enum enSplinePointDataType : int {
        eSplinePointPosition = 0,
        eSplinePointBias = 1,
        eSplinePointTension = 2,
        eSplinePointContinuity = 3,
        eSplinePointLockInTime = 4,
        eSplinePointConstantInterval = 6
    };

    struct singleSplinePointData_t
    {
        short pointNumber = 0;
        float value = 0.f;
    };

    struct splinePointData_t
    {
        int pointIndex = 0;
        C3DPoint position;
        float value = 0.f;
        double frame = 0.0; // a scene frame
        bool lock = false;
        bool constantInterval = false;
        std::vector<singleSplinePointData_t> points;
    };

    DC_UpdateSplinePointCommand(CAnimationSetObj* project, DopeSheetLevelId level, enSplinePointDataType kind,
                                bool allPoints, const splinePointData_t& data, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

    enSplinePointDataType GetKind() const { return m_kind; }
    const splinePointData_t& GetData() const { return m_data; }

    // The parameter of a kind (2 tension, 3 continuity, any other bias) of
    // motion-path points. Copy: one entry per point, in path order. Apply:
    // the i-th point's from the i-th entry, for the entries that have a
    // point. RestoreAndSet: applies the list, then refills it with each
    // point's number and the value.
    static void CopyAllPointParams(const C3DFunction::PointList& points,
                                   std::vector<singleSplinePointData_t>& list, int kind);
    static void ApplyAllPointParams(const C3DFunction::PointList& points,
                                    const std::vector<singleSplinePointData_t>& list, int kind);
    static void RestoreAndSetAllPointParams(const C3DFunction::PointList& points,
                                            std::vector<singleSplinePointData_t>& list, int kind,
                                            float value);

private:
    enSplinePointDataType m_kind;
    bool m_allPoints;
    splinePointData_t m_data;
    CAnimationSetObj* m_project;
    DopeSheetLevelId m_level;
    GUT_CommandContext m_context;
};

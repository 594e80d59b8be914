#pragma once
// The 3D path that runs in straight lines between its keys, linear in the
// frame (a peg's pivot path). Persistent type "3DInterpolation" (302).

#include <cstddef>

#include "C3DFunction.h"
#include "DB_PersistentTypeIds.h"

class C3DInterpolation : public C3DFunction
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kC3DInterpolation;

    C3DInterpolation();
    explicit C3DInterpolation(const C3DPoint& defaultValue);
    C3DInterpolation(const C3DPoint& defaultValue, short frame, const C3DPoint& position);
    C3DInterpolation(const C3DPoint& defaultValue, short frame1, const C3DPoint& position1, short frame2,
                     const C3DPoint& position2, bool depthLocked);

    C3DFunction* Duplicate(bool withPoints) override;
    void MakeCopy(C3DFunction* source) override;
    // Computed from the keys directly; the flag and the two points are not used.
    C3DPoint ValueAt(double frame, bool flag = false, C3DPoint* before = nullptr,
                     C3DPoint* after = nullptr) override;
    // Rebuilds the sampled path on every call.
    void DiscretizeCurve(bool force) override;
    // lockInTime is ignored: every key is locked in time.
    void AddPoint(bool constantInterval, const C3DPoint& p, double frame, short& number, bool lockInTime,
                  bool skipIfOnPath, double tolerance) override;
    void MovePoint(short number, const C3DPoint& p, double& frame) override;
    C3DFunctionPoint* MakeNewPointObject() const override;

    // Whether a key may go at the frame, and the list index where it goes.
    bool IsOKToAddPoint(const C3DPoint& p, double frame, std::size_t& where) const;
    void AddNewCurvePoint(double x, double y, double z, double time, bool constantFollows);
    // Rescales the key frames to a new length; returns the duration after.
    virtual int ChangeDuration(int newDuration);
    using C3DFunction::ChangeDuration;

private:
    void AddKey(short frame, const C3DPoint& position);
};

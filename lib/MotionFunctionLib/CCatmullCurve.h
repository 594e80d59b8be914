#pragma once
// The motion path of a peg: a tension-continuity-bias spline through its
// keys, with chord-length weights. Only keys locked in time keep their
// frames; the others, and every sample of the path, are timed along the
// arc length by the peg's velocity function (progress along the path).
// Persistent type "CatmullCurve" (301).

#include <cstddef>
#include <vector>

#include "C3DFunction.h"
#include "DB_PersistentTypeIds.h"

class CFunctionBase;
class CFunctionBox;

class CCatmullCurve : public C3DFunction
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCCatmullCurve;
    // Samples per key segment of the velocity function for its inverse lookups.
    static constexpr double kVelocitySamples = 35.0;

    CCatmullCurve();
    CCatmullCurve(const C3DPoint& defaultValue, CFunctionBox* velocity);
    // One key, locked in space and in time, with the preference tension,
    // continuity and bias.
    CCatmullCurve(const C3DPoint& defaultValue, short frame, const C3DPoint& position,
                  CFunctionBox* velocity);
    CCatmullCurve(const C3DPoint& defaultValue, short frame1, const C3DPoint& position1, short frame2,
                  const C3DPoint& position2, CFunctionBox* velocity, bool depthLocked);

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // Takes the velocity box (with points), the resolution and constant Z.
    C3DFunction* Duplicate(bool withPoints) override;
    // Keys of any 3D path become motion-path keys; the result is stale.
    void MakeCopy(C3DFunction* source) override;
    // before and after are written only outside the keys' frames. The flag
    // is not used.
    C3DPoint ValueAt(double frame, bool flag = false, C3DPoint* before = nullptr,
                     C3DPoint* after = nullptr) override;
    void DiscretizeCurve(bool force) override;
    void AddPoint(bool constantInterval, const C3DPoint& p, double frame, short& number, bool lockInTime,
                  bool skipIfOnPath, double tolerance) override;
    // A number no key has reports frame -1 and changes nothing.
    void MovePoint(short number, const C3DPoint& p, double& frame) override;
    // count keys, one per frame from firstFrame, through the positions (a
    // Catmull-Rom spline); count is limited to the positions given.
    void MakeCopyFromPoints(const std::vector<C3DPoint>& positions, int firstFrame, int count,
                            CFunctionBox* velocity) override;
    C3DFunctionPoint* MakeNewPointObject() const override;

    // The timing pass of a rebuild: times the curve points, fills the frame
    // table and re-times the keys not locked in time. keyCurveIndex gives the
    // curve point of each key, after the lead-in sample when there is one.
    void ApplyVelocity(const std::vector<unsigned int>& keyCurveIndex);

    // False for a frame that already has a key; otherwise where is the list
    // index the key goes to.
    bool IsOKToAddPoint(const C3DPoint& p, double frame, std::size_t& where) const;
    void SetConstantInterval(short number, double unused, bool constant);
    // Appends a curve point at time 0 to the sampled path.
    void AddNewCurvePoint(double x, double y, double z, bool constantFollows);

    void SetVelocity(CFunctionBox* velocity) { m_velocity = velocity; }
    // The function the velocity box holds now, or null.
    CFunctionBase* GetVelocity() const;
    CFunctionBox* GetVelocityBox() const { return m_velocity; }
    void SetConstantZ(bool constant);
    bool IsConstantZ() const { return m_constantZ; }

private:
    void AddKey(short frame, const C3DPoint& position);
    // The next key after list index i that is locked in time, or the last key:
    // the end of the run of free keys that i opens.
    std::size_t EndKeyAfter(std::size_t i) const;
    // Keeps the free keys strictly between first and end in rising frame
    // order inside that span, so that the keys stay storable and searchable.
    void KeepFreeKeysRising(std::size_t first, std::size_t end);
    void AppendCurvePoint(const C3DPoint& position, double time, bool constantFollows);
    // Spreads the free keys after first, up to the end key, by chord length.
    void RetimeByChordLength(std::size_t first, std::size_t end);
    // The samples of the segment between keys i and i + 1, ending with i + 1.
    void SampleSegment(std::size_t i);
    // The position between frame points when frame is not whole.
    C3DPoint PositionBetweenFrames(double frame) const;

    CFunctionBox* m_velocity = nullptr;
    bool m_constantZ = false;
};

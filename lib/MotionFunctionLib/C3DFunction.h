#pragma once
// A keyframed function from the frame to a position in scene space. It owns
// its key points in strictly rising frame order (number = list index) and
// caches a sampled path that the concrete kind rebuilds when stale.

#include <cstddef>
#include <vector>

#include "C3DFunctionPoint.h"
#include "C3DPoint.h"
#include "CDiscretized3DCurve.h"
#include "CPersistentObjBase.h"

class CFunctionBox;

// Orders keys by number and by frame for the binary searches over the list.
inline bool CompareKeyPointNumberPred(const C3DFunctionPoint* a, const C3DFunctionPoint* b)
{
    return a->GetPointNumber() < b->GetPointNumber();
}
inline bool CompareFrameNumberPred(const C3DFunctionPoint* a, const C3DFunctionPoint* b)
{
    return a->GetFrame() < b->GetFrame();
}

class C3DFunction : public CPersistentObjBase
{
public:
    using PointList = std::vector<C3DFunctionPoint*>;
    // The frames a path can hold: its frame table is looked up with 16-bit
    // frames, and one entry per frame is kept.
    static constexpr int kMaxPathFrame = 32767;

    C3DFunction(bool depthLocked, const C3DPoint& defaultValue);
    C3DFunction(const C3DFunction&) = delete;
    C3DFunction& operator=(const C3DFunction&) = delete;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    ~C3DFunction() override;

    virtual int GetSize() const;
    virtual bool IsKeyPoint(double frame) const;
    // A hook for re-timing keys; nothing here.
    virtual void ReInterpolateFrames(std::vector<C3DFunctionPoint*>& points);
    virtual void SetLockedInTime(short number, double frame, bool lock);
    virtual void SetLockedInSpace(short number, double frame, bool lock);
    virtual C3DFunction* Duplicate(bool withPoints) = 0;
    virtual void MakeCopy(C3DFunction* source) = 0;
    virtual C3DPoint ValueAt(double frame, bool flag = false, C3DPoint* before = nullptr,
                             C3DPoint* after = nullptr) = 0;
    virtual void DiscretizeCurve(bool force) = 0;
    virtual void SetFunctionResolution(short resolution) { m_resolution = resolution; }
    virtual short GetFunctionResolution() const { return m_resolution; }
    // Refuses a frame that already has a key; otherwise inserts a key in frame
    // order, reports its number and renumbers the keys after it.
    virtual void AddPoint(bool constantInterval, const C3DPoint& p, double frame, short& number,
                          bool lockInTime, bool skipIfOnPath, double tolerance) = 0;
    // Number of the key exactly at the frame, else -1.
    virtual short GetKeyPointNumber(double frame) const;
    virtual void MovePoint(short number, const C3DPoint& p, double& frame) = 0;
    virtual void ChangeDuration(short duration, bool stretch, bool atStart);
    virtual short MakeKeyPoint(const C3DPoint& p, double frame, short& number, bool lockInTime,
                               bool skipIfOnPath, double tolerance);
    virtual void MakeCopyFromPoints(const std::vector<C3DPoint>& points, int firstFrame, int count,
                                    CFunctionBox* velocity);
    virtual void LoadPointList(CPersistentStore& store);
    virtual C3DFunctionPoint* MakeNewPointObject() const = 0;

    PointList& GetPointList() { return m_points; }
    const PointList& GetPointList() const { return m_points; }
    C3DFunctionPoint* GetFunctionPoint(short number) const;
    // The last key locked in time at or before the frame (a key exactly at the
    // frame at once); null for a negative frame or when there is none.
    C3DFunctionPoint* GetSegmentKeyPoint(int frame) const;
    short GetPreviousPoint(double frame) const;
    short GetNextPoint(double frame) const;
    int GetDuration() const;
    const C3DPoint& getDefaultValue() const { return m_defaultValue; }
    void setDefaultValue(const C3DPoint& value) { m_defaultValue = value; }
    bool IsDepthLocked() const { return m_depthLocked; }
    void MakeDirty() { m_stale = true; }
    bool IsDirty() const { return m_stale; }
    CDiscretized3DCurve& GetDiscretizedCurve() { return m_curve; }
    const CDiscretized3DCurve& GetDiscretizedCurve() const { return m_curve; }
    void ClearDiscretization();
    void GetBracketedFramePoint(int frame, C3DPoint& point, C3DPoint& before, C3DPoint& after);

    // The number of the key at to, or -1.
    short DuplicatePoint(int from, int to, bool keyAtSource);
    void RemovePoint(short number);
    bool ClearKeyPoint(double frame);
    int ClearPoints(int start, int count);
    void clearAllPoints();
    void OffsetFunction(const C3DPoint& offset);
    void shiftAllKeyFrames(int shift);
    void Resequence();

    void OffsetPoints(int start, int delta);
    void ExtendDuration(short duration, bool atStart);
    void StretchDuration(short duration);
    void StretchDuration(double factor, int origin);
    void FixFunctionEnds(int duration);
    bool fixMotionPathLooseKeys(int& lastFrame, int unused);
    void InsertFunctionRange(C3DFunction* source, int sourceStart, int count, int destinationStart,
                             bool boundaryKeys, bool insert, float dx, float dy, float dz);

protected:
    void ClearDirty() { m_stale = false; }
    void SetDepthLocked(bool locked) { m_depthLocked = locked; }
    // Index of the first key whose frame is not below frame.
    std::size_t LowerBoundFrame(double frame) const;
    std::size_t LowerBoundNumber(short number) const;
    void ErasePoints(std::size_t first, std::size_t last);
    // True when the path passes strictly within tolerance of p at the frame,
    // in every coordinate.
    bool PassesWithin(const C3DPoint& p, double frame, double tolerance);
    // Inserts an owned key before list index where, numbered in sequence,
    // and renumbers the keys after it; returns the key's number.
    short InsertKey(std::size_t where, C3DFunctionPoint* key);
    // Replaces the keys, sampled path and settings with copies of another's.
    void CopyFrom(const C3DFunction& source);

private:
    // A key of this function's own kind carrying another key's fields.
    C3DFunctionPoint* AdoptPoint(C3DFunctionPoint* point) const;
    // Restores strictly rising frames after keys were re-timed.
    void SortAndDropCollisions();

    PointList m_points;
    CDiscretized3DCurve m_curve;
    short m_resolution = 40;
    bool m_stale = true;
    bool m_depthLocked = false;
    C3DPoint m_defaultValue;
};

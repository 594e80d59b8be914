#pragma once
// A keyframed function from the frame (frame 0 is the first) to one value.
// It owns its key points in strictly rising frame order; the point at list
// index i carries number i. The kinds (linear, Bezier, velocity-based)
// supply interpolation, insertion and removal.

#include <cstddef>
#include <vector>

#include "C2DPoint.h"
#include "CDiscretizedCurve.h"
#include "CFunctionPoint.h"
#include "CPersistentObjBase.h"
#include "CUIControlPoint.h"

class CFunctionBase : public CPersistentObjBase
{
public:
    using PointList = std::vector<CFunctionPoint*>;

    // Continuity kept by a handle move (0 alone, 1 aligned, 2 mirrored).
    enum enPointMode : short { kPointModeG0 = 0, kPointModeG1 = 1, kPointModeC1 = 2 };

    explicit CFunctionBase(float defaultValue = 0.f);
    CFunctionBase(const CFunctionBase&) = delete;
    CFunctionBase& operator=(const CFunctionBase&) = delete;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    ~CFunctionBase() override;

    // Memory estimate for the undo history.
    virtual int GetSize() const;
    // 0 without keys, else the last key's frame truncated, plus 1.
    virtual int GetDuration() const;
    virtual void ChangeDuration(short duration, bool scale, bool stretch, bool atStart);

    virtual bool AllowReshape() const = 0;
    virtual void Reshape(short kind) = 0;
    virtual void ReshapeOneSegment(short segment, short kind) = 0;
    virtual void ReshapeConstant(double value) = 0;
    virtual void ReshapeConstantOneSegment(short segment, double value) = 0;
    virtual CUIControlPoint* GetControlPoint(short id) = 0;
    // The key with that number (binary search), else null.
    virtual CFunctionPoint* GetKeyPoint(short number) const;
    virtual C2DPoint MoveControlPoint(short id, enPointMode mode, double frame, double value) = 0;
    virtual short GetControlPointID(double frame, double value) = 0;
    virtual void AddPoint(bool useLinearSpline, bool constant, double frame, double value,
                          bool keepShape) = 0;
    virtual void RemovePoint(short number) = 0;
    virtual CFunctionPoint* GetFunctionPoint(short number) const;
    virtual CFunctionBase* Duplicate(bool withPoints) const = 0;
    virtual void MakeCopy(const CFunctionBase* source, bool withPoints) = 0;
    virtual double ValueAt(double frame) const;
    // The frame at which the function reaches value, searching forward from
    // startFrame; -1.0 when it does not. Fills curve when it is empty.
    virtual double FrameFromValue(CDiscretizedCurve& curve, double value, double startFrame) const;
    virtual void DiscretizeCurve(CDiscretizedCurve& curve, double resolution) const = 0;
    virtual void AddNewCurvePoint(CDiscretizedCurve& curve, double frame, double value, bool constant) const;
    // The value inside the segment between the keys lo and hi = lo + 1.
    virtual double CurveValue(int lo, int hi, double frame) const = 0;
    virtual void MovePoint(short number, double& value, double& frameOut) = 0;
    virtual void SetConstantKeyFrame(short number, bool constant) = 0;
    // The key that opens the segment holding the frame, or null.
    virtual CFunctionPoint* GetSegmentKeyPoint(double frame) const;
    // The index of the key exactly at the frame, else -1.
    virtual short GetKeyPointNumber(double frame) const;
    virtual bool IsKeyPoint(double frame) const;
    virtual PointList& GetPointList() { return m_points; }
    virtual const PointList& GetPointList() const { return m_points; }
    virtual void LoadPointList(CPersistentStore& store);
    virtual CFunctionPoint* MakeNewPointObject() const = 0;
    virtual void OffsetFunction(double delta);
    virtual int DuplicatePoint(int fromFrame, int toFrame, bool keySource);
    virtual int MakeKeyPoint(int frame, double value, bool checkTolerance, double tolerance, bool keepShape);
    virtual void MakeCopyFromValues(std::vector<double>& values, int startFrame, int count, bool flat);
    virtual C2DPoint GetTangentAtFrame(int lo, int hi, double frame) const;

    C2DPoint GetTangentAtFrame(double frame) const;
    bool ClearKeyPoint(double frame);
    void Resequence();
    void clearAllPoints();

    void SetNeverCreateConstantKeyFrame(bool never) { m_neverCreateConstant = never; }
    bool CanCreateConstantKeyFrame() const { return !m_neverCreateConstant; }
    float getDefaultValue() const { return m_defaultValue; }
    void setDefaultValue(float value) { m_defaultValue = value; }

    // Duration and range edits. None renumbers unless said; callers that
    // need the numbering call Resequence.
    void StretchDuration(short duration);
    void StretchDuration(double factor, int origin);
    bool ExtendDuration(short duration, bool atStart);
    bool ExtendDurationAndScale(short duration, bool atStart);
    void OffsetPoints(int fromFrame, int shift);
    int ClearPoints(int startFrame, int count);
    void InsertFunctionRange(const CFunctionBase* source, int sourceStart, int count, int destinationStart,
                             bool addBoundaryKeys, bool insert, float valueOffset, float valueScale);
    void shiftAllKeyFrames(int shift);
    void mapImage(double low, double high);
    void FixFunctionEnds(int duration, bool fix);
    void FixVelocityScale();

protected:
    // Inserts an owned point before index (clamped to the end).
    void InsertPointAt(std::size_t index, CFunctionPoint* point);
    // Deletes the points in [first, last) of the list.
    void ErasePoints(std::size_t first, std::size_t last);
    // Index of the first key whose frame is not below frame.
    std::size_t LowerBoundFrame(double frame) const;
    // The checks every kind's CurveValue makes first: false, with the value
    // to answer, unless (lo, hi) is a segment of neighbouring keys that
    // starts at or before the frame.
    bool IsInnerSegment(int lo, int hi, double frame, double& answer) const;
    // Clears this function for a copy of source; true when the keys are to
    // be copied too (flags and default value are taken then).
    bool StartCopy(const CFunctionBase* source, bool withPoints);
    // Deletes the key with that number (none when the number lies outside the
    // keys' numbers); returns the index it had, or -1.
    int EraseKeyByNumber(short number);
    // Index of the key with that number found by walking the list, or -1.
    int FindByWalk(short number) const;
    // The key with that number found by walking the list, or null.
    CFunctionPoint* PointByWalk(short number) const;
    // Deletes the key with that number and renumbers the later keys.
    void RemoveAndRenumber(short number);
    // Replaces the keys with keys of this kind carrying the source keys'
    // frame, value, mode, number and constant flag (handles dropped).
    void ConvertKeysFrom(const CFunctionBase& source);

private:
    enum class ShiftPlan { Done, Refused, Shift };
    // The steps both extensions share: nothing to shift (a lone key is moved),
    // a refusal, or a shift of delta frames from the cut frame on.
    ShiftPlan PlanShift(short duration, bool atStart, int& delta, int& cut);
    void ExtendHoldingEndValue(int delta, bool atStart);

    PointList m_points;
    bool m_neverCreateConstant = false;
    float m_defaultValue = 0.f;
};

// Orders keys by number and by frame for the binary searches over the list.
inline bool CompareKeyPointPred(const CFunctionPoint* a, const CFunctionPoint* b)
{
    return a->GetPointNumber() < b->GetPointNumber();
}
inline bool ComparePred(const CFunctionPoint* a, const CFunctionPoint* b)
{
    return a->GetFrame() < b->GetFrame();
}

// Keeps the handles between two neighbouring keys within their frames.
void FixAdjacentControlPoint(CFunctionPoint* left, CFunctionPoint* right);

// value = pivot + (value - pivot) * factor.
template <class Point> void ScalePoint(Point* point, double pivot, double factor)
{
    if (point)
        point->SetNS(pivot + (point->GetNS() - pivot) * factor);
}

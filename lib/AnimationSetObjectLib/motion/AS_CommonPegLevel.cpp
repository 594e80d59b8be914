/*
 * Builds, copies, edits and streams a peg's motion while keeping its functions tied together. The
 * velocity box is the shared hub: a CCatmullCurve path and CVelocityBased scales point at it, so
 * code that puts new functions into the boxes ends with InitFunctionConnections. CreateFrames and
 * DeleteFrames change keys but not the stored duration; DeleteFrames returns the new one for the
 * caller to record. PropertyStore and PropertyLoad share one field order with version tests, and a
 * drop is read into a second set of attributes, so the current motion stays as it was.
 */
#include "AS_CommonPegLevel.h"

#include "C3DInterpolation.h"
#include "CCatmullCurve.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "CSpline.h"
#include "CVelocityBased.h"
#include "DB_DynamicContainers.h"
#include "DD_DropMode.h"
#include "PR_Preferences.h"
#include "SP_3DFunctionAccessor.h"
#include "SP_FunctionAccessor.h"
#include "VS_Matrix.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
CPersistentType<AS_CommonPegLevel> s_commonPegLevelType("AS_CommonPegLevel");

const C3DPoint kOrigin(0.f, 0.f, 0.f);

// A flat or rising default function of a duration; with two keys or one,
// every key but the velocity's holds its value when the preference asks.
std::unique_ptr<CFunctionBase> MakeDefaultFunction(int duration, float start, float end, bool constantKeys)
{
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    std::unique_ptr<CFunctionBase> f;
    // Without frames the spline is built from the start value alone; end and constantKeys play no
    // part.
    if (duration <= 0)
        return std::make_unique<CSpline>(start);
    // Keys go on relative frames 0 and duration - 1. A duration of 10 gives keys on 0 and 9, but a
    // duration of 1 would put both on frame 0, so it gets a single key and ignores end.
    if (duration == 1)
        f = std::make_unique<CSpline>(start, short(0), double(start));
    else
        f = std::make_unique<CSpline>(start, short(0), double(start), short(duration - 1), double(end),
                                      prefs.m_useLinearSpline);
    if (constantKeys)
        for (CFunctionPoint* key : f->GetPointList())
            f->SetConstantKeyFrame(key->GetPointNumber(), prefs.m_createConstantKeyFrame);
    return f;
}

template <class Box, class Function> void Replace(Box& box, std::unique_ptr<Function> f)
{
    // SetFunction hands back the box's previous function. Here that result is discarded, which
    // deletes the old function, whereas the SetPeg setters release it to their caller.
    box.SetFunction(std::move(f));
}

// A slot holding anything but a function of the box's kind keeps the box's.
template <class Function> void LoadInto(CPersistentStore& store, SPO_FunctionHolder<Function>& box)
{
    if (std::unique_ptr<Function> f = DB_LoadDynamicAs<Function>(store))
        box.SetFunction(std::move(f));
}

// Widens a running span by one frame. A negative smallest means no frame has been seen, so the
// first one replaces it instead of losing to std::min: starting from -1 and -1, frames 5 and then
// 3 give 3 and 5.
void Truncated(int frame, int& smallest, int& largest)
{
    smallest = smallest < 0 ? frame : std::min(smallest, frame);
    largest = std::max(largest, frame);
}

// Calls visit(first key frame, last key frame) for every function consulted
// by the key searches that has keys.
template <class Visit>
void ForEachKeySpan(const AS_CommonPegLevel::Attributes& a, bool withVelocity, Visit visit)
{
    // The visitor gets the whole key list, and only when it is not empty, so front() and back()
    // need no check. It must accept the point lists of both 1D and 3D functions, hence the generic
    // lambdas of the callers.
    std::vector<const CFunctionBase*> functions = {a.rotation.GetFunction(), a.scaleEW.GetFunction(),
                                                   a.scaleNS.GetFunction(), a.skew.GetFunction()};
    if (withVelocity)
        functions.push_back(a.velocity.GetFunction());
    for (const CFunctionBase* f : functions)
        if (f && !f->GetPointList().empty())
            visit(f->GetPointList());
    for (const C3DFunction* f : {a.pivotPath.GetFunction(), a.motionPath.GetFunction()})
        if (f && !f->GetPointList().empty())
            visit(f->GetPointList());
}
} // namespace

AS_CommonPegLevel::Attributes::~Attributes() = default;

void AS_CommonPegLevel::Attributes::InitFunctionConnections()
{
    // The path receives the address of the box, not of the function inside it, and that address
    // survives a change of velocity function. The casts give null for an empty box or another kind
    // of function, which is then left alone.
    if (auto* path = dynamic_cast<CCatmullCurve*>(motionPath.GetFunction()))
        path->SetVelocity(&velocity);
    for (CFunctionBox* scale : {&scaleNS, &scaleEW})
        if (auto* f = dynamic_cast<CVelocityBased*>(scale->GetFunction()))
            f->SetReferenceFunction(&velocity);
}

AS_CommonPegLevel::AS_CommonPegLevel()
{
    // Even with no frames this fills all seven boxes, so a Load that finds no usable function in a
    // slot leaves a default there. Although the method is virtual, a call from a constructor runs
    // this class's version.
    InitializePegCommon(0, true);
}

AS_CommonPegLevel::AS_CommonPegLevel(const UT_String& name, AS_CommonLevelId id, int duration)
    : AS_CommonLevel(name, id)
{
    InitializePegCommon(duration, true);
}

AS_CommonPegLevel::AS_CommonPegLevel(const UT_String& name, AS_CommonLevelId id, AS_CommonPegLevel* other)
    : AS_CommonLevel(name, id)
{
    // Resets the static values but leaves the boxes empty, as the duplicates below fill them. A
    // function that is null in the source stays null here. The source pointer is used unchecked
    // and must not be null.
    InitializePegCommon(other->GetPegDuration(), false);
    const Attributes& o = other->m_attributes;
    Attributes& a = m_attributes;
    auto copy1D = [](CFunctionBox& to, const CFunctionBox& from) {
        if (from.GetFunction())
            to.SetFunction(std::unique_ptr<CFunctionBase>(from.GetFunction()->Duplicate(true)));
    };
    auto copy3D = [](C3DFunctionBox& to, const C3DFunctionBox& from) {
        if (from.GetFunction())
            to.SetFunction(std::unique_ptr<C3DFunction>(from.GetFunction()->Duplicate(true)));
    };
    copy1D(a.rotation, o.rotation);
    copy1D(a.scaleNS, o.scaleNS);
    copy1D(a.scaleEW, o.scaleEW);
    copy1D(a.skew, o.skew);
    copy1D(a.velocity, o.velocity);
    copy3D(a.motionPath, o.motionPath);
    copy3D(a.pivotPath, o.pivotPath);
    a.velocityScalingLinked = o.velocityScalingLinked;
    a.staticRotation = o.staticRotation;
    a.staticScale = o.staticScale;
    a.staticSkew = o.staticSkew;
    a.pivotAppliesToScaling = o.pivotAppliesToScaling;
    a.rotationOrientedToPath = o.rotationOrientedToPath;
    // Points the duplicated path and scales at this level's own velocity box, so the copy does not
    // depend on the source level.
    a.InitFunctionConnections();
}

AS_CommonPegLevel::~AS_CommonPegLevel() = default;

void AS_CommonPegLevel::InitializePegCommon(int duration, bool createFunctions)
{
    Attributes& a = m_attributes;
    // A negative duration is flagged empty and stored as 0, so the functions below are built from
    // a length that is never negative.
    a.empty = duration < 1 ? 1 : 0;
    a.duration = std::max(duration, 0);
    if (createFunctions) {
        const int d = a.duration;
        Replace(a.rotation, MakeDefaultFunction(d, 0.f, 0.f, true));
        Replace(a.skew, MakeDefaultFunction(d, 0.f, 0.f, true));
        Replace(a.scaleNS, MakeDefaultFunction(d, 1.f, 1.f, true));
        Replace(a.scaleEW, MakeDefaultFunction(d, 1.f, 1.f, true));
        // Velocity rises from 0 on frame 0 to 100 on frame d - 1, the same range adjustVelocity
        // maps to. Its keys are exempt from the constant-key preference, since a held first key
        // would keep the value at 0 until the last frame. With d equal to 1 there is just the 0
        // key.
        Replace(a.velocity, MakeDefaultFunction(d, 0.f, 100.f, false));
        std::unique_ptr<C3DFunction> motion;
        std::unique_ptr<C3DFunction> pivot;
        // The same three cases as in MakeDefaultFunction: no key, one key on frame 0, or keys on 0
        // and d - 1, all at the origin.
        if (d == 0) {
            motion = std::make_unique<CCatmullCurve>(kOrigin, &a.velocity);
            pivot = std::make_unique<C3DInterpolation>(kOrigin);
        } else if (d == 1) {
            motion = std::make_unique<CCatmullCurve>(kOrigin, short(0), kOrigin, &a.velocity);
            pivot = std::make_unique<C3DInterpolation>(kOrigin, short(0), kOrigin);
        } else {
            motion = std::make_unique<CCatmullCurve>(kOrigin, short(0), kOrigin, short(d - 1), kOrigin,
                                                     &a.velocity, false);
            pivot =
                std::make_unique<C3DInterpolation>(kOrigin, short(0), kOrigin, short(d - 1), kOrigin, false);
        }
        const bool constant = PR_Preferences::GetInstance().m_createConstantKeyFrame;
        for (C3DFunction* path : {motion.get(), pivot.get()})
            for (C3DFunctionPoint* key : path->GetPointList())
                key->SetConstantInterval(constant);
        Replace(a.motionPath, std::move(motion));
        Replace(a.pivotPath, std::move(pivot));
    }
    // The static part is neutral: scale 1, no rotation, no skew. This runs even when no functions
    // are made, so the copying constructor must assign its source's values after this call, not
    // before.
    a.velocityScalingLinked = false;
    a.staticRotation = 0.0;
    a.staticScale = C2DPoint(1.0, 1.0);
    a.staticSkew = 0.0;
    a.proportionalScaling = false;
    a.pivotAppliesToScaling = false;
    a.rotationOrientedToPath = false;
    m_cubeValid = false;
    a.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegDuration(int duration)
{
    // The duration is kept exactly as given, without the clamp to 0 used by InitializePegCommon
    // and ResequenceFunctions; only the empty flag is derived from it.
    m_attributes.duration = duration;
    m_attributes.empty = duration < 1 ? 1 : 0;
}

// The box takes the new function; the old one goes back to the caller, who
// keeps it (an undoable command holds it for its undo).
void AS_CommonPegLevel::SetPegRotationAngle(CFunctionBase* f)
{
    (void)m_attributes.rotation.SetFunction(std::unique_ptr<CFunctionBase>(f)).release();
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegScaleNS(CFunctionBase* f)
{
    (void)m_attributes.scaleNS.SetFunction(std::unique_ptr<CFunctionBase>(f)).release();
    // A velocity-based scale that was just installed is tied to this level's velocity only by this
    // call.
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegScaleEW(CFunctionBase* f)
{
    (void)m_attributes.scaleEW.SetFunction(std::unique_ptr<CFunctionBase>(f)).release();
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegSkewingAngle(CFunctionBase* f)
{
    (void)m_attributes.skew.SetFunction(std::unique_ptr<CFunctionBase>(f)).release();
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegVelocity(CFunctionBase* f)
{
    (void)m_attributes.velocity.SetFunction(std::unique_ptr<CFunctionBase>(f)).release();
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegPivotPoint(C3DFunction* f)
{
    (void)m_attributes.pivotPath.SetFunction(std::unique_ptr<C3DFunction>(f)).release();
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetPegMotionPath(C3DFunction* f)
{
    (void)m_attributes.motionPath.SetFunction(std::unique_ptr<C3DFunction>(f)).release();
    // A new CCatmullCurve may come from elsewhere, so it is pointed at this level's velocity box
    // here.
    m_attributes.InitFunctionConnections();
}

void AS_CommonPegLevel::SetConstantPivot(const C3DPoint& p)
{
    C3DFunction* pivot = GetPegPivotPoint();
    if (!pivot)
        return;
    // The keys keep their frames and all take the same position, so the pivot no longer moves
    // between them.
    for (C3DFunctionPoint* key : pivot->GetPointList())
        key->SetPoint(p);
    // The curve's samples derive from its keys, so they are refreshed once all the keys have
    // moved.
    pivot->DiscretizeCurve(false);
}

void AS_CommonPegLevel::CreateFrames(int frame, int shift)
{
    if (shift == 0)
        return;
    // All seven functions get the same frame and shift, which keeps their keys aligned with one
    // another. The duration is left for the caller to update.
    const Attributes& a = m_attributes;
    for (CFunctionBase* f : {a.rotation.GetFunction(), a.scaleNS.GetFunction(), a.scaleEW.GetFunction(),
                             a.skew.GetFunction(), a.velocity.GetFunction()})
        if (f)
            SP_FunctionAccessor(f).OffsetPoints(frame, shift);
    for (C3DFunction* f : {a.pivotPath.GetFunction(), a.motionPath.GetFunction()})
        if (f)
            SP_3DFunctionAccessor(f).OffsetPoints(frame, shift);
}

int AS_CommonPegLevel::DeleteFrames(int first, int count, const DD_DropMode& mode)
{
    const int duration = m_attributes.duration;
    // A range that starts at or past the end touches no key.
    if (first >= duration)
        return duration;
    int k = 0;
    // Closing the gap shifts the later keys of all functions left, whichever functions the mode
    // selects. A clear of all functions from frame 0 is handled the same way.
    if (mode.m_removeMode == DD_DropMode::kRemoveAndClose || (first == 0 && mode.IsAllPegFunctions())) {
        CreateFrames(first, -count);
        fixMotionPathLooseKeys(k, -1);
        // Duration 20 with 4 frames removed at 5 gives 16. With duration 10, 5 frames at 8 would
        // give 5, but frames 0 to 7 remain, so the result is held at 8.
        return std::max(duration - count, first);
    }
    const Attributes& a = m_attributes;
    int r = 0;
    // The result is the largest length any function still needs. A function that was not chosen
    // keeps its keys, so it holds the result at the full duration; a chosen one that is null adds
    // nothing.
    auto clear1D = [&](bool chosen, CFunctionBase* f) {
        if (chosen && f)
            r = std::max(r, f->ClearPoints(first, count));
        else if (!chosen)
            r = std::max(r, duration);
    };
    auto clear3D = [&](bool chosen, C3DFunction* f) {
        if (chosen && f)
            r = std::max(r, f->ClearPoints(first, count));
        else if (!chosen)
            r = std::max(r, duration);
    };
    // When motion, rotation and scaling are all chosen, velocity and pivot are cleared with them,
    // even if their own flags are off.
    const bool motionRotationScaling = mode.m_motion && mode.m_rotation && mode.m_scaling;
    clear1D(mode.m_rotation, a.rotation.GetFunction());
    clear1D(mode.m_scaling, a.scaleNS.GetFunction());
    clear1D(mode.m_scaling, a.scaleEW.GetFunction());
    clear1D(mode.m_skew, a.skew.GetFunction());
    clear3D(mode.m_motion, a.motionPath.GetFunction());
    // Must follow the clearing of the path, whose remaining keys it examines. k comes back as a
    // frame, and a length is one more: last frame 11 needs a duration of 12.
    if (mode.m_motion && fixMotionPathLooseKeys(k, -1))
        r = std::max(r, k + 1);
    clear1D(mode.m_velocity || motionRotationScaling, a.velocity.GetFunction());
    clear3D(mode.m_pivotPath || motionRotationScaling, a.pivotPath.GetFunction());
    return r;
}

void AS_CommonPegLevel::ResequenceFunctions(int duration, bool velocityFlag)
{
    Attributes& a = m_attributes;
    a.empty = duration < 1 ? 1 : 0;
    a.duration = std::max(duration, 0);
    for (CFunctionBox* box : {&a.rotation, &a.scaleNS, &a.scaleEW, &a.skew})
        if (CFunctionBase* f = box->GetFunction())
            f->FixFunctionEnds(a.duration, false);
    // Only the velocity takes the caller's flag; the other 1D functions are fitted with false.
    if (CFunctionBase* f = a.velocity.GetFunction())
        f->FixFunctionEnds(a.duration, velocityFlag);
    for (C3DFunctionBox* box : {&a.pivotPath, &a.motionPath})
        if (C3DFunction* f = box->GetFunction())
            f->FixFunctionEnds(a.duration);
    // Renumbering is a separate pass after the ends are fitted, so that the numbers match the
    // final key lists.
    for (CFunctionBox* box : {&a.rotation, &a.scaleNS, &a.scaleEW, &a.skew, &a.velocity})
        if (CFunctionBase* f = box->GetFunction())
            SP_FunctionAccessor(f).Resequence();
    for (C3DFunctionBox* box : {&a.pivotPath, &a.motionPath})
        if (C3DFunction* f = box->GetFunction())
            SP_3DFunctionAccessor(f).Resequence();
}

void AS_CommonPegLevel::shiftAllKeyFrames(int n)
{
    if (n == 0)
        return;
    // Every key moves by n, whatever its frame; the duration and the empty flag are not changed.
    Attributes& a = m_attributes;
    for (CFunctionBox* box : {&a.rotation, &a.scaleNS, &a.scaleEW, &a.skew, &a.velocity})
        if (CFunctionBase* f = box->GetFunction())
            f->shiftAllKeyFrames(n);
    for (C3DFunctionBox* box : {&a.pivotPath, &a.motionPath})
        if (C3DFunction* f = box->GetFunction())
            f->shiftAllKeyFrames(n);
}

int AS_CommonPegLevel::getNextKey(int frame, bool withVelocity) const
{
    int next = -1;
    // Relies on each list being in frame order: the first key that qualifies ends the search in
    // that function, and the smallest over all functions wins. From frame 5, rotation keys on 0
    // and 8 and path keys on 0 and 6 give 6.
    ForEachKeySpan(m_attributes, withVelocity, [&](const auto& keys) {
        for (const auto* key : keys) {
            const int f = int(key->GetFrame());
            if (f >= frame) {
                next = next < 0 ? f : std::min(next, f);
                break;
            }
        }
    });
    return next;
}

int AS_CommonPegLevel::getRelativeFirstFrameWithKeyFrame(bool withVelocity) const
{
    int smallest = -1;
    int largest = -1;
    // With keys in frame order, the first key of each function is enough. The result stays -1 when
    // no function has keys.
    ForEachKeySpan(m_attributes, withVelocity,
                   [&](const auto& keys) { Truncated(int(keys.front()->GetFrame()), smallest, largest); });
    return smallest;
}

int AS_CommonPegLevel::getRelativeLastFrameWithKeyFrame(bool withVelocity) const
{
    int smallest = -1;
    int largest = -1;
    ForEachKeySpan(m_attributes, withVelocity,
                   [&](const auto& keys) { Truncated(int(keys.back()->GetFrame()), smallest, largest); });
    return largest;
}

bool AS_CommonPegLevel::fixMotionPathLooseKeys(int& lastFrame, int n)
{
    C3DFunction* path = GetPegMotionPath();
    // Without a path this returns false and leaves lastFrame untouched, so callers may read it
    // only after a true result.
    return path && path->fixMotionPathLooseKeys(lastFrame, n);
}

bool AS_CommonPegLevel::adjustVelocity(bool extrapolate)
{
    // Refits the velocity keys to the frames where something depends on them. It finds that span,
    // removes the keys outside it, extends the ends to reach it, maps the values back to 0 to 100
    // and marks the path for new sampling. A velocity that is not a CSpline is left alone.
    Attributes& a = m_attributes;
    auto* velocity = dynamic_cast<CSpline*>(a.velocity.GetFunction());
    if (!velocity)
        return false;
    bool any = false;
    int lo = 0;
    int hi = 0;
    // The any flag keeps the initial zeros out of the union: a scale keyed on 3 to 10 and a path
    // on 5 to 20 give 3 to 20, not 0 to 20.
    auto span = [&](int first, int last) {
        lo = any ? std::min(lo, first) : first;
        hi = any ? std::max(hi, last) : last;
        any = true;
    };
    for (CFunctionBox* box : {&a.scaleNS, &a.scaleEW}) {
        // A scale counts only when it is velocity-based, as others do not follow the velocity.
        auto* f = dynamic_cast<CVelocityBased*>(box->GetFunction());
        if (f && !f->GetPointList().empty())
            span(int(f->GetPointList().front()->GetFrame()), int(f->GetPointList().back()->GetFrame()));
    }
    if (C3DFunction* path = a.motionPath.GetFunction(); path && !path->GetPointList().empty())
        span(int(path->GetPointList().front()->GetFrame()), int(path->GetPointList().back()->GetFrame()));
    if (!any)
        return false;

    bool changed = false;
    std::vector<double> added;
    CFunctionBase::PointList& keys = velocity->GetPointList();
    // Runs from the end so that a removal does not shift the keys still to be visited. Since keys
    // is a reference to the spline's own list, the tests below see what is left.
    for (int i = int(keys.size()) - 1; i >= 0; --i)
        if (keys[i]->GetFrame() < lo || keys[i]->GetFrame() > hi) {
            velocity->RemovePoint(keys[i]->GetPointNumber());
            changed = true;
        }
    auto add = [&](double frame, double value) {
        velocity->AddPoint(true, false, frame, value, true);
        added.push_back(frame);
        changed = true;
    };
    // With no key left, the velocity restarts as a ramp from 0 to 100 across the span; a span of
    // one frame gets just the 0 key.
    if (keys.empty()) {
        add(lo, 0.0);
        if (hi != lo)
            add(hi, 100.0);
    } else if (!extrapolate && keys.size() >= 2) {
        // The outer keys slide to the ends of the span instead of new ones being added: keys on 4
        // and 12 with a span of 0 to 20 move to 0 and 20. Inner keys stay where they are.
        if (keys.front()->GetFrame() > lo) {
            keys.front()->Offset(lo - keys.front()->GetFrame(), 0.0, 1.0);
            changed = true;
        }
        if (keys.back()->GetFrame() < hi) {
            keys.back()->Offset(hi - keys.back()->GetFrame(), 0.0, 1.0);
            changed = true;
        }
    } else {
        // Reached when extrapolating, and also with a single key, which cannot slide to both ends.
        // Two keys on the same frame count as flat, which avoids a division by zero.
        auto slope = [](const CFunctionPoint* p, const CFunctionPoint* q) {
            const double df = q->GetFrame() - p->GetFrame();
            return df == 0.0 ? 0.0 : (q->GetValue() - p->GetValue()) / df;
        };
        const std::size_t n = keys.size();
        const double s0 = n >= 2 ? slope(keys[0], keys[1]) : 0.0;
        const double s1 = n >= 2 ? slope(keys[n - 2], keys[n - 1]) : 0.0;
        // Read before any add, because adding a key at lo changes what front() returns.
        const double firstFrame = keys.front()->GetFrame();
        const double firstValue = keys.front()->GetValue();
        const double lastFrame = keys.back()->GetFrame();
        const double lastValue = keys.back()->GetValue();
        // Extends the end segments in a straight line. Keys (10, 20) and (20, 40) have slope 2, so
        // lo = 5 gets 20 - 2 * 5 = 10 and hi = 30 gets 40 + 2 * 10 = 60. A flat end has no
        // direction to follow and falls back to 0 or 100.
        if (firstFrame > lo)
            add(lo, s0 == 0.0 ? 0.0 : firstValue - s0 * (firstFrame - lo));
        if (lastFrame < hi)
            add(hi, s1 == 0.0 ? 100.0 : lastValue + s1 * (hi - lastFrame));
    }
    if (!changed)
        return false;
    // Extrapolated values can fall outside 0 to 100 and removed keys can leave less than that
    // range, so the values are mapped onto it again.
    velocity->mapImage(0.0, 100.0);
    // Only segments next to added keys are reshaped, after the mapping so that the final values
    // are used. The segment starts at the key before the added one, or at key 0 for the first; a
    // frame with no key gives a negative number and is skipped.
    if (!PR_Preferences::GetInstance().m_useLinearSpline)
        for (double frame : added) {
            const short n = velocity->GetKeyPointNumber(frame);
            if (n >= 0)
                velocity->ReshapeOneSegment(short(std::max(n - 1, 0)), 1);
        }
    // Positions along the path depend on the velocity, so its old samples no longer hold.
    if (C3DFunction* path = a.motionPath.GetFunction())
        path->MakeDirty();
    return true;
}

void AS_CommonPegLevel::RecalcBoundingCube(const VS_Matrix& m)
{
    // The cube starts from scratch and stays in its reset state when there is no path or no
    // sample.
    m_cube.Reset();
    if (C3DFunction* path = GetPegMotionPath()) {
        path->DiscretizeCurve(false); // samples a changed path again
        const CDiscretized3DCurve& curve = path->GetDiscretizedCurve();
        C3DCurvePoint point;
        for (int i = 0; i < curve.GetCurvePointCount(); ++i)
            if (curve.GetCurvePoint(i, point)) {
                const C3DPoint& p = point.position;
                // Each sample is transformed before it is added, so the cube fits the path in the
                // target space; transforming a finished box would generally give a looser fit.
                m_cube.ExtendToInclude(m.TransformVector(VS_Vector(p.GetX(), p.GetY(), p.GetZ())));
            }
    }
    m_cubeValid = true;
}

void AS_CommonPegLevel::GetBoundingCube(SP_Cube& cube, const VS_Matrix& m)
{
    // Recomputed on each call, since the result depends on the matrix as well as on the path.
    RecalcBoundingCube(m);
    cube = m_cube;
}

void AS_CommonPegLevel::Store(CPersistentStore& store) const
{
    // The base part comes first; Load must read in the same order.
    AS_CommonLevel::Store(store);
    PropertyStore(store);
}

void AS_CommonPegLevel::Load(CPersistentStore& store)
{
    AS_CommonLevel::Load(store);
    PropertyLoad(store, false);
}

void AS_CommonPegLevel::PropertyStore(CPersistentStore& store) const
{
    // The order of these writes is the record's format, and PropertyLoad reads by the same version
    // tests. The skew function and static skew need version 52 or later, the path orientation flag
    // 57.
    const int v = store.GetFileVersion();
    const Attributes& a = m_attributes;
    store << a.duration;
    store.StoreObject(a.rotation.GetFunction());
    store.StoreObject(a.scaleNS.GetFunction());
    store.StoreObject(a.scaleEW.GetFunction());
    if (v > 51)
        store.StoreObject(a.skew.GetFunction());
    store.StoreObject(a.velocity.GetFunction());
    store.StoreObject(a.motionPath.GetFunction());
    store.StoreObject(a.pivotPath.GetFunction());
    store << a.velocityScalingLinked;
    a.staticScale.Store(store);
    store << a.staticRotation;
    if (v > 51)
        store << a.staticSkew;
    store << a.proportionalScaling;
    store << a.pivotAppliesToScaling;
    if (v >= 57)
        store << a.rotationOrientedToPath;
}

void AS_CommonPegLevel::PropertyLoad(CPersistentStore& store, bool intoDropped)
{
    const int v = store.GetFileVersion();
    // Everything below works on the chosen set alone, including the ties to its own velocity box.
    Attributes& a = intoDropped ? m_dropped : m_attributes;
    int duration = 0;
    store >> duration;
    a.duration = duration;
    a.empty = duration < 1 ? 1 : 0;
    LoadInto(store, a.rotation);
    LoadInto(store, a.scaleNS);
    LoadInto(store, a.scaleEW);
    if (v > 51)
        LoadInto(store, a.skew);
    LoadInto(store, a.velocity);
    LoadInto(store, a.motionPath);
    LoadInto(store, a.pivotPath);
    store >> a.velocityScalingLinked;
    a.staticScale.Load(store);
    store >> a.staticRotation;
    // Reset first, because an older record has no value to overwrite what this object already
    // holds.
    a.staticSkew = 0.0;
    if (v > 51)
        store >> a.staticSkew;
    store >> a.proportionalScaling;
    // Records before version 32 carry one more integer here; it is read and dropped so that the
    // following fields line up.
    if (v < 32) {
        int unusedLevelId = 0;
        store >> unusedLevelId;
    }
    store >> a.pivotAppliesToScaling;
    a.rotationOrientedToPath = false;
    if (v >= 57)
        store >> a.rotationOrientedToPath;
    // Older files had no skew, or one that did not follow the duration: a
    // flat 0 over the duration.
    const CFunctionBase* skew = a.skew.GetFunction();
    // In versions 52 and 53 a stored skew is kept only if it lasts as long as the motion: one of
    // 10 frames in a motion of 24 is replaced. From version 54 on it is kept as read.
    if (v < 52 || ((v == 52 || v == 53) && (!skew || skew->GetDuration() != duration)))
        Replace(a.skew, MakeDefaultFunction(std::max(duration, 0), 0.f, 0.f, true));
    // Comes after the last change of functions, so the loaded path and scales are tied to the
    // velocity box of the same set.
    a.InitFunctionConnections();
    a.loaded = true;
}

void AS_CommonPegLevel::CreateLevelProperties(CPersistentStore& store) const
{
    StoreLevelProperties(store);
    PropertyStore(store);
}

void AS_CommonPegLevel::DropLevelProperties(CPersistentStore& store, bool)
{
    // The base properties are read straight into this level, while the motion waits in the dropped
    // attributes. The order matches CreateLevelProperties.
    AS_CommonLevel::LoadLevelProperties(store);
    PropertyLoad(store, true);
}

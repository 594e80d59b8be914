/*
 * Builds a motion path as a smooth curve through keyed 3D positions. Calls that add, move or copy
 * keys change the key list and mark the curve dirty; DiscretizeCurve later turns a dirty curve
 * into samples. It walks the keys in order, emits a held position or a run of spline samples per
 * segment, and records which sample belongs to which key. ApplyVelocity needs that record to time
 * the samples, so it runs last. Insertion searches the key list by bisection, so the list must
 * stay in rising frame order.
 */
#include "CCatmullCurve.h"

#include "CPersistentType.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "CCatmullPoint.h"
#include "CFunctionBox.h"
#include "CPersistentStore.h"

static CPersistentType<CCatmullCurve> s_catmullCurveType("CatmullCurve");

namespace {
// A position in double precision for the spline arithmetic.
struct Vec
{
    double x = 0.0, y = 0.0, z = 0.0;
    explicit Vec(const C3DPoint& p) : x(p.GetX()), y(p.GetY()), z(p.GetZ()) {}
    Vec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double k) const { return {x * k, y * k, z * k}; }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    C3DPoint ToPoint() const { return C3DPoint(float(x), float(y), float(z)); }
};

const CCatmullPoint* AsCatmull(const C3DFunctionPoint* p)
{
    return dynamic_cast<const CCatmullPoint*>(p);
}

struct TCB
{
    double t = 0.0, c = 0.0, b = 0.0;
};

TCB TCBOf(const C3DFunctionPoint* p)
{
    if (const CCatmullPoint* c = AsCatmull(p))
        return {c->GetTension(), c->GetContinuity(), c->GetBias()};
    return {};
}

// One coordinate of a cubic Hermite segment: ((a s + b) s + r1) s + p1.
double Hermite(double p1, double p2, double r1, double r2, double s)
{
    const double a = 2.0 * p1 - 2.0 * p2 + r1 + r2;
    const double b = -3.0 * p1 + 3.0 * p2 - 2.0 * r1 - r2;
    return ((a * s + b) * s + r1) * s + p1;
}
} // namespace

CCatmullCurve::CCatmullCurve() : C3DFunction(false, C3DPoint()) {}

CCatmullCurve::CCatmullCurve(const C3DPoint& defaultValue, CFunctionBox* velocity)
    : C3DFunction(false, defaultValue), m_velocity(velocity)
{
}

CCatmullCurve::CCatmullCurve(const C3DPoint& defaultValue, short frame, const C3DPoint& position,
                             CFunctionBox* velocity)
    : C3DFunction(false, defaultValue), m_velocity(velocity)
{
    AddKey(frame, position);
}

CCatmullCurve::CCatmullCurve(const C3DPoint& defaultValue, short frame1, const C3DPoint& position1,
                             short frame2, const C3DPoint& position2, CFunctionBox* velocity,
                             bool depthLocked)
    : C3DFunction(depthLocked, defaultValue), m_velocity(velocity)
{
    AddKey(frame1, position1);
    AddKey(frame2, position2);
}

// Appends without sorting or checking for a taken frame, so callers must add keys in rising frame
// order.
void CCatmullCurve::AddKey(short frame, const C3DPoint& position)
{
    auto* p = new CCatmullPoint(true, true);
    p->SetPosition(position);
    p->SetFrame(frame);
    p->SetPointNumber(short(GetPointList().size()));
    GetPointList().push_back(p);
}

C3DFunctionPoint* CCatmullCurve::MakeNewPointObject() const
{
    return new CCatmullPoint;
}

CFunctionBase* CCatmullCurve::GetVelocity() const
{
    return m_velocity ? m_velocity->GetFunction() : nullptr;
}

void CCatmullCurve::SetConstantZ(bool constant)
{
    m_constantZ = constant;
    MakeDirty();
}

void CCatmullCurve::Store(CPersistentStore& store) const
{
    C3DFunction::Store(store);
    store << m_constantZ;
}

void CCatmullCurve::Load(CPersistentStore& store)
{
    C3DFunction::Load(store);
    // Reads follow the order of Store. Files up to version 31 hold an extra double, which must be
    // consumed to keep the stream aligned. Version 40, for example, has neither that double nor
    // the flag, which then stays false.
    if (store.GetFileVersion() <= 31) {
        double dropped = 0.0;
        store >> dropped;
    }
    m_constantZ = false;
    if (store.GetFileVersion() >= 52)
        store >> m_constantZ;
    MakeDirty();
}

C3DFunction* CCatmullCurve::Duplicate(bool withPoints)
{
    auto* copy = new CCatmullCurve;
    if (withPoints) {
        copy->SetVelocity(m_velocity);
        copy->MakeCopy(this);
    }
    copy->SetFunctionResolution(GetFunctionResolution());
    copy->m_constantZ = m_constantZ;
    copy->MakeDirty();
    return copy;
}

void CCatmullCurve::MakeCopy(C3DFunction* source)
{
    if (!source || source == this)
        return;
    // Keys of another kind become motion-path keys with the preference
    // tension, continuity and bias.
    CopyFrom(*source);
    MakeDirty();
}

void CCatmullCurve::MakeCopyFromPoints(const std::vector<C3DPoint>& positions, int firstFrame, int count,
                                       CFunctionBox* velocity)
{
    clearAllPoints();
    count = std::clamp(count, 0, int(positions.size()));
    PointList& points = GetPointList();
    for (int i = 0; i < count; ++i) {
        auto* p = new CCatmullPoint(true, true, 0.f, 0.f, 0.f);
        p->SetPosition(positions[size_t(i)]);
        p->SetFrame(double(firstFrame) + i);
        points.push_back(p);
    }
    if (!points.empty()) {
        // The casts hold because the list was emptied and refilled with this key type alone. Inner
        // keys keep zero values; a single key is both front and back.
        static_cast<CCatmullPoint*>(points.front())->SetPreferenceTCB();
        static_cast<CCatmullPoint*>(points.back())->SetPreferenceTCB();
    }
    m_velocity = velocity;
    MakeDirty();
    Resequence();
}

// Writes where only on success. NaN would break the ordered search, so non-finite frames are
// refused first. With keys at 1, 5 and 9, frame 6 gives index 2 and frame 12 gives 3.
bool CCatmullCurve::IsOKToAddPoint(const C3DPoint&, double frame, std::size_t& where) const
{
    if (!std::isfinite(frame) || GetKeyPointNumber(frame) >= 0)
        return false;
    const PointList& points = GetPointList();
    where = size_t(std::upper_bound(points.begin(), points.end(), frame,
                                    [](double f, const C3DFunctionPoint* p) { return f < p->GetFrame(); }) -
                   points.begin());
    return true;
}

// Leaves number untouched when no key is added, so callers should set it beforehand.
void CCatmullCurve::AddPoint(bool constantInterval, const C3DPoint& p, double frame, short& number,
                             bool lockInTime, bool skipIfOnPath, double tolerance)
{
    size_t where = 0;
    if (!IsOKToAddPoint(p, frame, where))
        return;
    if (skipIfOnPath && PassesWithin(p, frame, tolerance))
        return;
    auto key = std::make_unique<CCatmullPoint>();
    key->SetPosition(p);
    key->SetLockInTime(lockInTime);
    key->SetFrame(frame);
    key->SetConstantInterval(constantInterval);
    number = InsertKey(where, key.release());
    MakeDirty();
}

void CCatmullCurve::MovePoint(short number, const C3DPoint& p, double& frame)
{
    C3DFunctionPoint* key = GetFunctionPoint(number);
    if (!key) {
        frame = -1.0;
        return;
    }
    key->SetPosition(p);
    frame = key->GetFrame();
    MakeDirty();
}

void CCatmullCurve::SetConstantInterval(short number, double, bool constant)
{
    if (C3DFunctionPoint* key = GetFunctionPoint(number)) {
        key->SetConstantInterval(constant);
        MakeDirty();
    }
}

void CCatmullCurve::AddNewCurvePoint(double x, double y, double z, bool constantFollows)
{
    AppendCurvePoint(C3DPoint(float(x), float(y), float(z)), 0.0, constantFollows);
}

// Spline samples enter with time 0 as a placeholder until ApplyVelocity sets their times.
void CCatmullCurve::AppendCurvePoint(const C3DPoint& position, double time, bool constantFollows)
{
    GetDiscretizedCurve().AppendCurvePoint(C3DCurvePoint{position, time, constantFollows});
}

// With keys 1 and 2 free and key 3 locked, i = 0 gives 3. Key i must not be the last, or the
// result lies past the list.
size_t CCatmullCurve::EndKeyAfter(size_t i) const
{
    const PointList& points = GetPointList();
    size_t end = i + 1;
    while (end + 1 < points.size() && !points[end]->GetLockedInTime())
        ++end;
    return end;
}

// The forward pass lifts each free key above its predecessor by at least the smallest step a
// double allows; the backward pass then pulls it below its successor. Free keys all on the first
// key's frame 10 become the next doubles above 10, in list order.
void CCatmullCurve::KeepFreeKeysRising(size_t first, size_t end)
{
    PointList& points = GetPointList();
    if (end >= points.size() || end <= first + 1)
        return;
    constexpr double kUp = std::numeric_limits<double>::infinity();
    for (size_t i = first + 1; i < end; ++i) {
        const double floor = std::nextafter(points[i - 1]->GetFrame(), kUp);
        points[i]->SetFrame(std::max(points[i]->GetFrame(), floor));
    }
    for (size_t i = end - 1; i > first; --i) {
        const double ceiling = std::nextafter(points[i + 1]->GetFrame(), -kUp);
        points[i]->SetFrame(std::min(points[i]->GetFrame(), ceiling));
    }
}

// Between frames 10 and 20, chords of 3 and 7 put the free key at 13. If the keys all coincide,
// the total is zero, so the free keys get the start frame instead of a division by zero, and
// KeepFreeKeysRising separates them.
void CCatmullCurve::RetimeByChordLength(size_t first, size_t end)
{
    PointList& points = GetPointList();
    double total = 0.0;
    for (size_t k = first + 1; k <= end; ++k)
        total += points[k]->Distance(points[k - 1]);
    const double start = points[first]->GetFrame();
    const double span = points[end]->GetFrame() - start;
    double length = 0.0;
    for (size_t k = first + 1; k < end; ++k) {
        length += points[k]->Distance(points[k - 1]);
        points[k]->SetFrame(total > 0.0 ? start + length / total * span : start);
    }
    KeepFreeKeysRising(first, end);
}

void CCatmullCurve::SampleSegment(size_t i)
{
    const PointList& points = GetPointList();
    // A missing neighbour is replaced by the end key itself. In the first segment that makes d01
    // zero and beta 1, so both terms of r1 vanish and the path leaves with zero slope; the last
    // segment ends likewise through alpha = 0.
    const C3DFunctionPoint* k0 = points[i > 0 ? i - 1 : i];
    const C3DFunctionPoint* k1 = points[i];
    const C3DFunctionPoint* k2 = points[i + 1];
    const C3DFunctionPoint* k3 = points[i + 2 < points.size() ? i + 2 : i + 1];
    const Vec p0(*k0), p1(*k1), p2(*k2), p3(*k3);
    const double d01 = (p1 - p0).Length();
    const double d12 = (p2 - p1).Length();
    const double d23 = (p3 - p2).Length();
    // Each chord is weighted by the other chord's share of their summed length.
    const double alpha = d12 + d23 == 0.0 ? 0.0 : d23 / (d12 + d23);
    // For chords of 30 before and 10 after k1, beta is 0.25, so the short chord counts three times
    // as much. Coincident keys give 0 instead of 0 / 0.
    const double beta = d01 + d12 == 0.0 ? 0.0 : d12 / (d01 + d12);
    const TCB a = TCBOf(k1);
    const TCB b = TCBOf(k2);
    // r1 leaves k1 and r2 arrives at k2. Continuity enters them with opposite signs, so a nonzero
    // value can make a corner at a key, while zero gives equal slopes on both sides. Tension 1
    // makes the slope zero.
    const Vec r1 = (p1 - p0) * (beta * (1 - a.t) * (1 + a.c) * (1 + a.b)) +
                   (p2 - p1) * ((1 - beta) * (1 - a.t) * (1 - a.c) * (1 - a.b));
    const Vec r2 = (p2 - p1) * (alpha * (1 - b.t) * (1 - b.c) * (1 + b.b)) +
                   (p3 - p2) * ((1 - alpha) * (1 - b.t) * (1 + b.c) * (1 - b.b));
    // Two steps per frame, capped by the resolution: frames 1 to 4.5 span 3.5, rounded up to 4, so
    // 8 steps give 7 samples before the end key. With equal frames only the end key is appended.
    const int steps =
        int(std::min(2.0 * std::ceil(k2->GetFrame() - k1->GetFrame()), double(GetFunctionResolution())));
    for (int j = 1; j < steps; ++j) {
        const double s = double(j) / steps;
        const Vec at(Hermite(p1.x, p2.x, r1.x, r2.x, s), Hermite(p1.y, p2.y, r1.y, r2.y, s),
                     Hermite(p1.z, p2.z, r1.z, r2.z, s));
        AppendCurvePoint(at.ToPoint(), 0.0, false);
    }
    AppendCurvePoint(k2->GetPosition(), 0.0, k2->GetConstantInterval());
}

void CCatmullCurve::DiscretizeCurve(bool force)
{
    if (!IsDirty() && !force)
        return;
    CDiscretized3DCurve& curve = GetDiscretizedCurve();
    PointList& points = GetPointList();
    const int duration = std::clamp(GetDuration(), 0, kMaxPathFrame + 1);
    curve.ClearAll();
    curve.Prepare(3 * (int(points.size()) + duration), duration);
    std::vector<unsigned int> keyIndex;
    keyIndex.reserve(points.size() + 1);
    auto lastIndex = [&curve] { return unsigned(curve.GetCurvePointCount() - 1); };
    if (points.empty()) {
        AppendCurvePoint(getDefaultValue(), 0.0, true);
        keyIndex.push_back(0);
    } else {
        const C3DFunctionPoint* first = points.front();
        // A first key after frame 0 gets a lead-in sample that holds its position from frame 0.
        // This puts key i at entry i + 1 of keyIndex; ApplyVelocity repeats the same test to allow
        // for the shift.
        if (first->GetFrame() > 0.0) {
            AppendCurvePoint(first->GetPosition(), 0.0, true);
            keyIndex.push_back(0);
        }
        AppendCurvePoint(first->GetPosition(), first->GetFrame(), first->GetConstantInterval());
        keyIndex.push_back(lastIndex());
    }
    bool constantRun = false;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const C3DFunctionPoint* p1 = points[i];
        const C3DFunctionPoint* p2 = points[i + 1];
        const bool locked = p1->GetLockedInTime();
        // A free key's own constant flag is ignored here; it follows the run it lies in.
        if ((locked && p1->GetConstantInterval()) || (!locked && constantRun)) {
            // The path holds still up to the end key of the run; the last key
            // ends a run that no locked key closes.
            if (p2->GetLockedInTime() || i + 2 == points.size())
                AppendCurvePoint(p2->GetPosition(), 0.0, p2->GetConstantInterval());
            constantRun = true;
            // Held keys get an entry too, which keeps the index in step with the key list; free
            // keys inside the run share the held sample.
            keyIndex.push_back(lastIndex());
            continue;
        }
        // Sample counts come from key frames, so free keys need provisional frames before their
        // run is sampled; ApplyVelocity times them again afterwards.
        if (locked && !p2->GetLockedInTime())
            RetimeByChordLength(i, EndKeyAfter(i));
        constantRun = false;
        SampleSegment(i);
        keyIndex.push_back(lastIndex());
    }
    ApplyVelocity(keyIndex);
    ClearDirty();
}

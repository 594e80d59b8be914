/*
 * Keeps the key list of a path: loading and storing, finding, inserting, removing and locking
 * keys. The concrete kind supplies ValueAt, AddPoint, MovePoint, DiscretizeCurve and the making of
 * keys, and the methods here call back into it. Lookups are binary searches by frame or by number,
 * so the list must be in order by both. Edits such as RemovePoint or OffsetFunction only mark the
 * sampled path stale; it is rebuilt when DiscretizeCurve is next called.
 */
#include "C3DFunction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "CPersistentStore.h"
#include "PR_Preferences.h"
#include "SPO_KeyListReader.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

C3DFunction::C3DFunction(bool depthLocked, const C3DPoint& defaultValue)
    : m_depthLocked(depthLocked), m_defaultValue(defaultValue)
{
}

// The list holds owning raw pointers, so the keys have to be deleted explicitly.
C3DFunction::~C3DFunction()
{
    clearAllPoints();
    m_curve.ClearAll();
}

// The order is the one Load reads: count, keys, depth flag, resolution, default value. Any change
// to it needs a version test there.
void C3DFunction::Store(CPersistentStore& store) const
{
    store << static_cast<unsigned int>(m_points.size());
    for (const C3DFunctionPoint* p : m_points)
        p->Store(store);
    store << m_depthLocked << m_resolution;
    m_defaultValue.Store(store);
}

void C3DFunction::Load(CPersistentStore& store)
{
    LoadPointList(store);
    store >> m_depthLocked;
    if (store.GetFileVersion() >= 32) {
        store >> m_resolution;
    } else {
        // Files below version 32 hold two integers here instead of the resolution. They must be
        // read to reach the data behind them; the resolution stays as it was.
        unsigned int dropped = 0;
        store >> dropped >> dropped;
    }
    if (store.GetFileVersion() >= 54)
        m_defaultValue.Load(store);
    MakeDirty();
}

void C3DFunction::LoadPointList(CPersistentStore& store)
{
    auto keys =
        SPO_ReadKeyList<C3DFunctionPoint>(store, C3DFunctionPoint::MinStoredSize(store.GetFileVersion()),
                                          [this] { return MakeNewPointObject(); });
    // Written as a negated comparison so that NaN is refused too: 32767 passes, 32768 does not.
    // The check runs before the old keys are cleared, so bad data leaves this function's keys in
    // place.
    for (const auto& key : keys)
        if (!(std::fabs(key->GetFrame()) <= kMaxPathFrame))
            store.ThrowUnexpectedData();
    clearAllPoints();
    for (auto& key : keys)
        m_points.push_back(key.release());
    Resequence();
}

int C3DFunction::GetSize() const
{
    return int(sizeof(C3DFunction) + m_points.size() * sizeof(C3DFunctionPoint)) + m_curve.GetSize();
}

// Gives the list size when every key is earlier, so callers test the index before using it. With
// keys at 0, 10 and 20, frame 10 gives 1, 11 gives 2 and 25 gives 3.
size_t C3DFunction::LowerBoundFrame(double frame) const
{
    auto it = std::lower_bound(m_points.begin(), m_points.end(), frame,
                               [](const C3DFunctionPoint* p, double f) { return p->GetFrame() < f; });
    return size_t(it - m_points.begin());
}

size_t C3DFunction::LowerBoundNumber(short number) const
{
    auto it = std::lower_bound(m_points.begin(), m_points.end(), number,
                               [](const C3DFunctionPoint* p, short n) { return p->GetPointNumber() < n; });
    return size_t(it - m_points.begin());
}

// Removes the half-open range first..last. The keys are deleted before their pointers leave the
// list; renumbering and marking the path stale are not done here.
void C3DFunction::ErasePoints(size_t first, size_t last)
{
    for (size_t i = first; i < last; ++i)
        delete m_points[i];
    m_points.erase(m_points.begin() + std::ptrdiff_t(first), m_points.begin() + std::ptrdiff_t(last));
}

void C3DFunction::clearAllPoints()
{
    ErasePoints(0, m_points.size());
}

void C3DFunction::CopyFrom(const C3DFunction& source)
{
    // Without this test a copy onto itself would delete the keys it is about to read.
    if (&source == this)
        return;
    clearAllPoints();
    for (const C3DFunctionPoint* p : source.m_points)
        m_points.push_back(AdoptPoint(p->Clone()));
    m_depthLocked = source.m_depthLocked;
    m_resolution = source.m_resolution;
    m_curve.MakeCopy(&source.m_curve);
    m_defaultValue = source.m_defaultValue;
}

// Takes ownership of the key. A fresh key of this function's kind is made to compare the types: if
// they match, the given key itself is returned, otherwise its fields are copied into the fresh
// one. The key that is not returned is freed.
C3DFunctionPoint* C3DFunction::AdoptPoint(C3DFunctionPoint* point) const
{
    std::unique_ptr<C3DFunctionPoint> taken(point);
    std::unique_ptr<C3DFunctionPoint> own(MakeNewPointObject());
    // Through references: typeid of a dereferenced call warns in clang.
    C3DFunctionPoint const& takenPoint = *taken;
    C3DFunctionPoint const& ownPoint = *own;
    if (typeid(takenPoint) == typeid(ownPoint))
        return taken.release();
    // A kind whose keys start out locked in time keeps them locked, even when the copied fields
    // say otherwise.
    const bool lockedByKind = own->GetLockedInTime();
    own->CopyKeyFields(*taken);
    if (lockedByKind)
        own->SetLockInTime(true);
    return own.release();
}

// Tests a box, not a distance: with tolerance 1, a point off by 0.9 in all three coordinates
// passes. With tolerance 0 nothing passes, not even a point exactly on the path.
bool C3DFunction::PassesWithin(const C3DPoint& p, double frame, double tolerance)
{
    const C3DPoint v = ValueAt(frame);
    return std::fabs(v.GetX() - p.GetX()) < tolerance && std::fabs(v.GetY() - p.GetY()) < tolerance &&
           std::fabs(v.GetZ() - p.GetZ()) < tolerance;
}

// The frame is not checked, so where must already fit the frame order, as an index from
// LowerBoundFrame does. Inserting at 1 among keys 0, 1, 2 gives the new key number 1, and the old
// 1 and 2 become 2 and 3.
short C3DFunction::InsertKey(size_t where, C3DFunctionPoint* key)
{
    where = std::min(where, m_points.size());
    short n = 0;
    if (where == m_points.size())
        n = m_points.empty() ? short(0) : short(m_points.back()->GetPointNumber() + 1);
    else
        n = m_points[where]->GetPointNumber();
    key->SetPointNumber(n);
    m_points.insert(m_points.begin() + std::ptrdiff_t(where), key);
    for (size_t i = where + 1; i < m_points.size(); ++i)
        m_points[i]->SetPointNumber(short(m_points[i]->GetPointNumber() + 1));
    return n;
}

bool C3DFunction::IsKeyPoint(double frame) const
{
    return GetKeyPointNumber(frame) >= 0;
}

void C3DFunction::ReInterpolateFrames(std::vector<C3DFunctionPoint*>&) {}

short C3DFunction::GetKeyPointNumber(double frame) const
{
    const size_t i = LowerBoundFrame(frame);
    // Frames are compared exactly: a key at 10.5 is not found at 10.
    if (i < m_points.size() && m_points[i]->GetFrame() == frame)
        return m_points[i]->GetPointNumber();
    return -1;
}

C3DFunctionPoint* C3DFunction::GetFunctionPoint(short number) const
{
    // The number is used as the list index. The -1 of a failed lookup gives null, so the result of
    // a lookup can be passed straight in.
    if (number < 0 || size_t(number) >= m_points.size())
        return nullptr;
    return m_points[size_t(number)];
}

C3DFunctionPoint* C3DFunction::GetSegmentKeyPoint(int frame) const
{
    if (frame < 0)
        return nullptr;
    C3DFunctionPoint* found = nullptr;
    for (C3DFunctionPoint* p : m_points) {
        // A key exactly at the frame counts even when it is not locked. With locked keys at 0 and
        // 20 and an unlocked one at 10, frame 10 gives the key at 10 but frame 15 gives the key at
        // 0.
        if (p->GetFrame() == frame)
            return p;
        if (p->GetFrame() > frame)
            break;
        if (p->GetLockedInTime())
            found = p;
    }
    return found;
}

short C3DFunction::GetNextPoint(double frame) const
{
    // Looks strictly after the frame, so a key at the frame itself is passed over.
    const auto it = std::upper_bound(m_points.begin(), m_points.end(), frame,
                                     [](double f, const C3DFunctionPoint* p) { return f < p->GetFrame(); });
    return it == m_points.end() ? short(-1) : (*it)->GetPointNumber();
}

short C3DFunction::GetPreviousPoint(double frame) const
{
    const short next = GetNextPoint(frame);
    return next < 0 ? short(-1) : short(next - 1);
}

int C3DFunction::GetDuration() const
{
    // Counts frames from 0 and includes the last key's own: a last key at 23 or at 23.5 gives 24.
    return m_points.empty() ? 0 : int(m_points.back()->GetFrame()) + 1;
}

void C3DFunction::ClearDiscretization()
{
    m_curve.ClearAll();
    MakeDirty();
}

void C3DFunction::GetBracketedFramePoint(int frame, C3DPoint& point, C3DPoint& before, C3DPoint& after)
{
    // Brings the sampled path up to date first, because the two lookups below read only that. They
    // take 16-bit frames, which is why frames are limited to kMaxPathFrame.
    DiscretizeCurve(false);
    m_curve.GetFramePoint(short(frame), point);
    m_curve.GetFramePointBrackets(short(frame), before, after);
}

// Locking also moves the key to a whole frame, 12.7 to 12; unlocking leaves its frame alone. The
// list is not sorted again, so the frame must lie between those of the neighbouring keys.
void C3DFunction::SetLockedInTime(short number, double frame, bool lock)
{
    const size_t i = LowerBoundNumber(number);
    if (i < m_points.size() && m_points[i]->GetPointNumber() == number) {
        m_points[i]->SetLockInTime(lock);
        if (lock)
            m_points[i]->SetFrame(std::floor(frame));
    }
    MakeDirty();
}

// Works as SetLockedInTime does, but the frame is taken as given and may stay fractional.
void C3DFunction::SetLockedInSpace(short number, double frame, bool lock)
{
    const size_t i = LowerBoundNumber(number);
    if (i < m_points.size() && m_points[i]->GetPointNumber() == number) {
        m_points[i]->SetLockInSpace(lock);
        if (lock)
            m_points[i]->SetFrame(frame);
    }
    MakeDirty();
}

short C3DFunction::MakeKeyPoint(const C3DPoint& p, double frame, short& number, bool lockInTime,
                                bool skipIfOnPath, double tolerance)
{
    AddPoint(PR_Preferences::GetInstance().m_createConstantKeyFrame, p, frame, number, lockInTime,
             skipIfOnPath, tolerance);
    // AddPoint refuses a frame that already has a key, so the number is looked up again to cover
    // new and existing keys alike. It is -1 if no key was added, for instance because the path
    // already passes there.
    number = GetKeyPointNumber(frame);
    if (number != -1) {
        double scratch = 0.0;
        MovePoint(number, p, scratch);
    }
    return number;
}

void C3DFunction::MakeCopyFromPoints(const std::vector<C3DPoint>&, int, int, CFunctionBox*) {}

short C3DFunction::DuplicatePoint(int from, int to, bool keyAtSource)
{
    // Read before any key is added, since new keys may change the path.
    const C3DPoint v = ValueAt(from);
    const bool constant = PR_Preferences::GetInstance().m_createConstantKeyFrame;
    short n = -1;
    // A key that exists is locked in time; a missing one is made locked.
    auto keyAt = [&](int frame, const C3DPoint& position) {
        const short existing = GetKeyPointNumber(frame);
        if (existing >= 0) {
            if (!m_points[LowerBoundFrame(frame)]->GetLockedInTime())
                SetLockedInTime(existing, frame, true);
        } else {
            AddPoint(constant, position, frame, n, true, false, 0.0);
        }
    };
    if (keyAtSource)
        keyAt(from, v);
    // A missing key is first made on the path as it runs, and only then moved to the source's
    // position below.
    keyAt(to, ValueAt(to));
    // Looked up afresh, because n is set only where a key had to be added.
    n = GetKeyPointNumber(to);
    if (n >= 0) {
        double scratch = 0.0;
        MovePoint(n, v, scratch);
    }
    MakeDirty();
    return n;
}

void C3DFunction::RemovePoint(short number)
{
    // The empty test must come first, as front() and back() need at least one key.
    if (m_points.empty() || number < m_points.front()->GetPointNumber() ||
        number > m_points.back()->GetPointNumber())
        return;
    const size_t i = LowerBoundNumber(number);
    if (i >= m_points.size() || m_points[i]->GetPointNumber() != number)
        return;
    ErasePoints(i, i + 1);
    // Closes the gap in the numbers: removing 1 from 0, 1, 2, 3 leaves 0, 1, 2.
    for (size_t j = i; j < m_points.size(); ++j)
        m_points[j]->SetPointNumber(short(m_points[j]->GetPointNumber() - 1));
    MakeDirty();
}

bool C3DFunction::ClearKeyPoint(double frame)
{
    const short n = GetKeyPointNumber(frame);
    if (n < 0)
        return false;
    RemovePoint(n);
    return true;
}

int C3DFunction::ClearPoints(int start, int count)
{
    if (count >= 1) {
        // The range is start up to but not including start + count, added as doubles so that the
        // sum cannot overflow. With keys at 5, 10 and 12, start 5 and count 5 remove only the key
        // at 5. Later keys keep their frames, and the duration returned is 13.
        const double end = double(start) + count;
        const size_t first = LowerBoundFrame(start);
        size_t last = first;
        while (last < m_points.size() && m_points[last]->GetFrame() < end)
            ++last;
        ErasePoints(first, last);
        MakeDirty();
    }
    return GetDuration();
}

void C3DFunction::OffsetFunction(const C3DPoint& offset)
{
    for (C3DFunctionPoint* p : m_points)
        p->Offset(offset);
    MakeDirty();
}

void C3DFunction::shiftAllKeyFrames(int shift)
{
    if (shift == 0)
        return;
    // Every key moves by the same amount, so the frame order holds without sorting.
    for (C3DFunctionPoint* p : m_points)
        p->SetFrame(p->GetFrame() + shift);
}

// Makes number and list index equal again, as GetFunctionPoint needs; the list must already be in
// frame order.
void C3DFunction::Resequence()
{
    for (size_t i = 0; i < m_points.size(); ++i)
        m_points[i]->SetPointNumber(short(i));
}

/*
 * Owns a list of heap-allocated keys and implements storage, lookup, evaluation and editing of a
 * 1D function on it. Lookups by frame bisect, so the list must stay sorted by frame, and
 * GetKeyPoint needs rising point numbers as well. The shape between keys comes from the virtual
 * CurveValue. MakeKeyPoint and DuplicatePoint combine the virtual AddPoint and MovePoint with
 * these lookups, searching again after an insertion because positions shift. FrameFromValue works
 * in the other direction, from a value to a frame, over a sampled copy of the curve.
 */
#include "CFunctionBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CPersistentStore.h"
#include "PR_Preferences.h"
#include "SPO_KeyListReader.h"

namespace {
// Fewest bytes one key takes in a stream of that version (frame, value,
// mode, number, and the constant flag from version 53).
unsigned long long MinPointBytes(int version)
{
    return version >= 53 ? 13 : 12;
}

// FrameFromValue also divides by this to turn a sample index into a key segment, so both uses must
// keep the same number.
constexpr double kFrameFromValueResolution = 35.0;
} // namespace

CFunctionBase::CFunctionBase(float defaultValue) : m_defaultValue(defaultValue) {}

CFunctionBase::~CFunctionBase()
{
    clearAllPoints();
}

void CFunctionBase::clearAllPoints()
{
    for (CFunctionPoint* p : m_points)
        delete p;
    m_points.clear();
}

void CFunctionBase::Store(CPersistentStore& store) const
{
    store << static_cast<unsigned int>(m_points.size());
    for (const CFunctionPoint* p : m_points)
        p->Store(store);
    store << m_defaultValue;
}

void CFunctionBase::Load(CPersistentStore& store)
{
    clearAllPoints();
    LoadPointList(store);
    // Older streams carry no default value, so the one set before the load stays.
    if (store.GetFileVersion() >= 54)
        store >> m_defaultValue;
}

void CFunctionBase::LoadPointList(CPersistentStore& store)
{
    // Keys remain in owning pointers until the whole read is done, so a read that throws leaves no
    // half-filled list. After that release() hands them to m_points, which clearAllPoints frees.
    auto keys = SPO_ReadKeyList<CFunctionPoint>(store, MinPointBytes(store.GetFileVersion()),
                                                [this] { return MakeNewPointObject(); });
    clearAllPoints();
    for (auto& key : keys)
        m_points.push_back(key.release());
    // Numbers from the stream are replaced by list positions, since later lookups rely on rising
    // numbers.
    Resequence();
}

int CFunctionBase::GetSize() const
{
    int size = 24;
    for (const CFunctionPoint* p : m_points)
        size += p->GetSize();
    return size;
}

int CFunctionBase::GetDuration() const
{
    if (m_points.empty())
        return 0;
    // Frames count from 0, so a last key at frame 59 gives a duration of 60. A fractional frame is
    // cut off first.
    return int(m_points.back()->GetFrame()) + 1;
}

void CFunctionBase::ChangeDuration(short duration, bool scale, bool stretch, bool atStart)
{
    // Stretch wins when scale is set too, and atStart plays no part in it.
    if (stretch)
        StretchDuration(duration);
    else if (scale)
        ExtendDurationAndScale(duration, atStart);
    else
        ExtendDuration(duration, atStart);
}

size_t CFunctionBase::LowerBoundFrame(double frame) const
{
    // Finds the first key at or after the frame. With keys at 0, 10 and 20, frame 10 gives 1,
    // frame 12 gives 2, and frame 25 gives 3, the list size.
    auto it = std::lower_bound(m_points.begin(), m_points.end(), frame,
                               [](const CFunctionPoint* p, double f) { return p->GetFrame() < f; });
    return size_t(it - m_points.begin());
}

// Tells whether lo and hi bound a segment that needs evaluating; if not, answer holds the value to
// use instead. With three keys, (0, 1) and (1, 2) can pass, (2, 3) answers with the last key's
// value, and (0, 2) answers 0 because the keys are not neighbours. On true, answer is not written.
bool CFunctionBase::IsInnerSegment(int lo, int hi, double frame, double& answer) const
{
    if (hi != lo + 1) {
        answer = 0.0;
        return false;
    }
    if (m_points.empty() || lo < 0 || m_points.front()->GetFrame() > frame) {
        answer = m_defaultValue;
        return false;
    }
    if (lo >= int(m_points.size()) - 1) {
        answer = m_points.back()->GetValue();
        return false;
    }
    return true;
}

// True tells the caller to go on and copy the keys. The self test comes before the clearing, which
// would otherwise destroy the source. A null source or withPoints false still empties this
// function, but leaves its default value alone.
bool CFunctionBase::StartCopy(const CFunctionBase* source, bool withPoints)
{
    if (source == this)
        return false;
    clearAllPoints();
    if (!withPoints || !source)
        return false;
    SetNeverCreateConstantKeyFrame(!source->CanCreateConstantKeyFrame());
    setDefaultValue(source->getDefaultValue());
    return true;
}

int CFunctionBase::EraseKeyByNumber(short number)
{
    // This quick test trusts the first and last key to carry the lowest and highest numbers.
    if (m_points.empty() || number < m_points.front()->GetPointNumber() ||
        number > m_points.back()->GetPointNumber())
        return -1;
    const int i = FindByWalk(number);
    if (i >= 0)
        ErasePoints(size_t(i), size_t(i) + 1);
    return i;
}

// Scans from the front instead of bisecting, so it finds a number even where the numbers are not
// in order.
int CFunctionBase::FindByWalk(short number) const
{
    for (size_t i = 0; i < m_points.size(); ++i)
        if (m_points[i]->GetPointNumber() == number)
            return int(i);
    return -1;
}

CFunctionPoint* CFunctionBase::PointByWalk(short number) const
{
    const int i = FindByWalk(number);
    return i < 0 ? nullptr : m_points[size_t(i)];
}

void CFunctionBase::RemoveAndRenumber(short number)
{
    const int i = EraseKeyByNumber(number);
    if (i < 0)
        return;
    // After the erase, index i is the key that followed the removed one. Removing 1 from 0, 1, 2,
    // 3 leaves 0, 2, 3, which becomes 0, 1, 2.
    for (size_t j = size_t(i); j < m_points.size(); ++j)
        m_points[j]->SetPointNumber(short(m_points[j]->GetPointNumber() - 1));
}

void CFunctionBase::ConvertKeysFrom(const CFunctionBase& source)
{
    // Clearing below would destroy the source if it were this same function.
    if (&source == this)
        return;
    clearAllPoints();
    for (const CFunctionPoint* s : source.GetPointList()) {
        // The new key is used unchecked, so this needs a function whose MakeNewPointObject returns
        // one, which CFunctionAdapter's does not.
        CFunctionPoint* p = MakeNewPointObject();
        p->Convert(*s);
        m_points.push_back(p);
    }
}

void CFunctionBase::InsertPointAt(size_t index, CFunctionPoint* point)
{
    // An index past the end appends. The list takes ownership of the point, while choosing an
    // index that keeps the frames sorted, and numbering the key, are left to the caller.
    m_points.insert(m_points.begin() + std::ptrdiff_t(std::min(index, m_points.size())), point);
}

void CFunctionBase::ErasePoints(size_t first, size_t last)
{
    // The range is half open and unchecked: first must not exceed last, nor last the list size.
    // Pointers to the erased keys are dead afterwards.
    for (size_t i = first; i < last; ++i)
        delete m_points[i];
    m_points.erase(m_points.begin() + std::ptrdiff_t(first), m_points.begin() + std::ptrdiff_t(last));
}

CFunctionPoint* CFunctionBase::GetKeyPoint(short number) const
{
    auto it = std::lower_bound(m_points.begin(), m_points.end(), number,
                               [](const CFunctionPoint* p, short n) { return p->GetPointNumber() < n; });
    if (it != m_points.end() && (*it)->GetPointNumber() == number)
        return *it;
    return nullptr;
}

CFunctionPoint* CFunctionBase::GetFunctionPoint(short) const
{
    return nullptr;
}

short CFunctionBase::GetKeyPointNumber(double frame) const
{
    // The result is a list position, which equals the point number only while keys are numbered
    // from 0 in order. Frames are compared exactly, so 10.5 does not match a key at 10.
    const size_t i = LowerBoundFrame(frame);
    if (i < m_points.size() && m_points[i]->GetFrame() == frame)
        return short(i);
    return -1;
}

bool CFunctionBase::IsKeyPoint(double frame) const
{
    return GetKeyPointNumber(frame) >= 0;
}

CFunctionPoint* CFunctionBase::GetSegmentKeyPoint(double frame) const
{
    if (frame < 0.0)
        return nullptr;
    // With keys at 5, 10 and 20, frame 12 gives the key at 10 and frame 10 gives that same key,
    // while frames 3 and 25 give null because no segment contains them.
    const size_t i = LowerBoundFrame(frame);
    if (i == m_points.size())
        return nullptr;
    if (m_points[i]->GetFrame() == frame)
        return m_points[i];
    if (i == 0)
        return nullptr;
    return m_points[i - 1];
}

double CFunctionBase::ValueAt(double frame) const
{
    const size_t n = m_points.size();
    if (n == 0)
        return m_defaultValue;
    // The function is flat outside its keys. Settling both ends here also means the search below
    // has at least two keys.
    if (frame <= m_points.front()->GetFrame())
        return m_points.front()->GetValue();
    if (frame >= m_points.back()->GetFrame())
        return m_points.back()->GetValue();
    size_t lo = 0;
    size_t hi = n - 1;
    // Keeps the frame after key lo and not after key hi until the two are neighbours. With keys at
    // 0, 10, 20 and 30, frame 15 narrows (0, 3) to (1, 3) and then (1, 2).
    while (lo + 1 < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (frame > m_points[mid]->GetFrame())
            lo = mid;
        else
            hi = mid;
    }
    // This must come before the hold test, or a held left key would still give its value at the
    // frame where the next key takes over.
    if (frame == m_points[hi]->GetFrame())
        return m_points[hi]->GetValue();
    if (m_points[lo]->IsConstantKeyFrame())
        return m_points[lo]->GetValue();
    return CurveValue(int(lo), int(hi), frame);
}

void CFunctionBase::AddNewCurvePoint(CDiscretizedCurve& curve, double frame, double value,
                                     bool constant) const
{
    curve.AppendCurvePoint(CCurvePoint{frame, value, constant});
}

// Finds the first pair of neighbouring samples whose values enclose the one sought, narrows it
// with CurveValue and interpolates the rest; -1 means no pair does. A curve that already has
// samples is used as it is, so the caller must clear it once the function changes.
double CFunctionBase::FrameFromValue(CDiscretizedCurve& curve, double value, double startFrame) const
{
    if (curve.GetCurveLength() == 0)
        DiscretizeCurve(curve, kFrameFromValueResolution);
    const int n = curve.GetCurveLength();
    CCurvePoint a;
    CCurvePoint b;
    if (n == 0)
        return -1.0;
    if (n == 1) {
        curve.GetCurvePoint(0, a);
        return a.value == value ? a.frame : -1.0;
    }
    int i = 0;
    // A start of 0 scans from the first sample. Otherwise bisection finds the pair around
    // startFrame and the scan begins at its left sample, so the answer can lie slightly before
    // startFrame.
    if (startFrame != 0.0) {
        int lo = 0;
        int hi = n - 1;
        while (lo < hi - 1) {
            const int mid = (lo + hi) / 2;
            CCurvePoint m;
            curve.GetCurvePoint(mid, m);
            if (startFrame > m.frame)
                lo = mid;
            else
                hi = mid;
        }
        i = lo;
    }
    for (; i < n - 1; ++i) {
        curve.GetCurvePoint(i, a);
        curve.GetCurvePoint(i + 1, b);
        if (value < std::min(a.value, b.value) || value > std::max(a.value, b.value))
            continue;
        // Sample 34 belongs to segment 0 and sample 70 to segment 2. This presumes 35 samples for
        // each key segment, so a curve passed in already filled must have been sampled that way.
        const int s = i / int(kFrameFromValueResolution);
        // Three halvings cut the interval to an eighth, such as 8 frames to 1, before the
        // straight-line step.
        for (int step = 0; step < 3; ++step) {
            const double m = (a.frame + b.frame) * 0.5;
            const double w = CurveValue(s, s + 1, m);
            if (value >= w) {
                a.frame = m;
                a.value = w;
            } else {
                b.frame = m;
                b.value = w;
            }
        }
        // Equal ends would make the division below one by zero.
        if (a.value == b.value)
            return a.frame;
        // Between (4, 10) and (5, 20), the value 15 gives t = 0.5 and frame 4.5.
        const double t = (value - a.value) / (b.value - a.value);
        return a.frame + t * (b.frame - a.frame);
    }
    return -1.0;
}

C2DPoint CFunctionBase::GetTangentAtFrame(int, int, double) const
{
    return {};
}

C2DPoint CFunctionBase::GetTangentAtFrame(double frame) const
{
    const CFunctionPoint* p = GetSegmentKeyPoint(frame);
    if (!p)
        return {};
    // The key's number is passed on as a list index, so the two must agree. On a key's exact
    // frame, this picks the segment to its right.
    const int n = p->GetPointNumber();
    return GetTangentAtFrame(n, n + 1, frame);
}

void CFunctionBase::OffsetFunction(double delta)
{
    for (CFunctionPoint* p : m_points)
        p->SetValue(p->GetValue() + delta);
}

int CFunctionBase::MakeKeyPoint(int frame, double value, bool checkTolerance, double tolerance,
                                bool keepShape)
{
    const double f = frame;
    if (!IsKeyPoint(f)) {
        const double onCurve = ValueAt(f);
        // The tolerance only prevents new keys; an existing key is moved however small the change.
        // With 5.0 on the curve, a request for 5.05 and a tolerance of 0.1, nothing is added.
        if (checkTolerance && std::fabs(onCurve - value) < tolerance)
            return -1;
        // The key is added at the curve's present value and gets the requested one from MovePoint
        // below, the same path an existing key takes.
        AddPoint(PR_Preferences::GetInstance().m_useLinearSpline,
                 PR_Preferences::GetInstance().m_createConstantKeyFrame && CanCreateConstantKeyFrame(), f,
                 onCurve, keepShape);
    }
    const short n = GetKeyPointNumber(f);
    if (n < 0)
        return -1;
    double scratch = 0.0;
    MovePoint(n, value, scratch);
    return n;
}

bool CFunctionBase::ClearKeyPoint(double frame)
{
    const short n = GetKeyPointNumber(frame);
    if (n < 0)
        return false;
    RemovePoint(n);
    return true;
}

int CFunctionBase::DuplicatePoint(int fromFrame, int toFrame, bool keySource)
{
    // Read before any key is added, because an insertion may alter the curve.
    double v = ValueAt(fromFrame);
    bool constant = PR_Preferences::GetInstance().m_createConstantKeyFrame && CanCreateConstantKeyFrame();
    if (keySource && !IsKeyPoint(fromFrame))
        AddPoint(PR_Preferences::GetInstance().m_useLinearSpline, constant, fromFrame, v, true);
    const short from = GetKeyPointNumber(fromFrame);
    // A key at the source passes on its own hold flag; without one, the preference stays in force.
    if (from >= 0)
        constant = m_points[size_t(from)]->IsConstantKeyFrame();
    const short existing = GetKeyPointNumber(toFrame);
    if (existing < 0)
        AddPoint(PR_Preferences::GetInstance().m_useLinearSpline, constant, toFrame, ValueAt(toFrame), false);
    else
        m_points[size_t(existing)]->SetConstantKeyFrame(constant);
    // The search is repeated because the target key may have just been inserted.
    const short to = GetKeyPointNumber(toFrame);
    if (to < 0)
        return -1;
    double scratch = 0.0;
    // MovePoint takes the key's number, not its list position, and the number is also what the
    // caller gets back.
    MovePoint(m_points[size_t(to)]->GetPointNumber(), v, scratch);
    return m_points[size_t(to)]->GetPointNumber();
}

void CFunctionBase::MakeCopyFromValues(std::vector<double>&, int, int, bool) {}

void CFunctionBase::Resequence()
{
    // Key 3 gets number 3 and handles 6 and 7, the rule CFunctionAdapter::MoveControlPoint uses
    // when it halves a handle identifier. Identifiers are short, so they fit up to key 16383,
    // whose right handle is 32767.
    for (size_t i = 0; i < m_points.size(); ++i) {
        CFunctionPoint* p = m_points[i];
        p->SetPointNumber(short(i));
        if (p->GetLeftControlPoint())
            p->SetLeftControlPointID(short(2 * i));
        if (p->GetRightControlPoint())
            p->SetRightControlPointID(short(2 * i + 1));
    }
}

// Keeps the two handles that face each other within the frames of their keys, so that time does
// not run backwards along a Bezier segment. With keys at 10 and 20, a handle at 23 is pulled back
// to 20. Only the frame coordinate is set, the outer handles are left alone, and left must not lie
// after right.
void FixAdjacentControlPoint(CFunctionPoint* left, CFunctionPoint* right)
{
    if (CUIControlPoint* h = left->GetRightControlPoint()) {
        if (h->GetEW() < left->GetFrame())
            h->SetEW(left->GetFrame());
        if (h->GetEW() > right->GetFrame())
            h->SetEW(right->GetFrame());
    }
    if (CUIControlPoint* h = right->GetLeftControlPoint()) {
        if (h->GetEW() < left->GetFrame())
            h->SetEW(left->GetFrame());
        if (h->GetEW() > right->GetFrame())
            h->SetEW(right->GetFrame());
    }
}

/*
 * Places a motion, held in an AS_CommonPegLevel, in the scene by a start frame, offsets and loop
 * settings, and evaluates it there. The functions and static values belong to the common level and
 * are reached by forwarding, while m_settings holds what is this level's own. Evaluation turns a
 * scene frame into a relative one, folds it into a single pass when looping, and adds the drift of
 * the passes already completed. Deleting and dropping change the common motion and then adjust the
 * start frame to match. For a drop, PegPropertyLoad must have filled m_dropped before
 * DropPegMotion uses it.
 */
#include "AS_PegLevelBase.h"

#include "AS_CommonPegLevel.h"
#include "C3DFunction.h"
#include "CFunctionBase.h"
#include "CPersistentStore.h"
#include "DB_RegisterObjList.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DropMode.h"
#include "PR_Preferences.h"
#include "SP_Cube.h"
#include "SP_Utils.h"
#include "VS_Matrix.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Below this a component of the direction of travel counts as zero.
constexpr double kDirectionThreshold = 1e-7;
// Two last keys that differ by less than this, in value or on each axis, count as equal.
constexpr double kSnapTolerance = 0.0001;

// Frames and loop values come from files: sums and products are formed wide
// and brought back into the range of a frame, never overflowing.
int ToFrame(long long frame)
{
    return int(std::clamp<long long>(frame, INT_MIN, INT_MAX));
}

int ToFrame(double frame)
{
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined. Within the range the fraction is cut off towards zero.
    return int(std::clamp(frame, double(INT_MIN), double(INT_MAX)));
}

// Gives the function for a one-dimensional type and nullptr for the rest, so callers can try this
// first and Path second.
CFunctionBase* Function1D(AS_PegLevelBase& level, enSPFunctionType type)
{
    switch (type) {
    case SP_SCALE_NS:
        return level.GetPegScaleNS();
    case SP_SCALE_EW:
        return level.GetPegScaleEW();
    case SP_ROTATION:
        return level.GetPegRotationAngle();
    case SP_SKEW:
        return level.GetPegSkewingAngle();
    case SP_VELOCITY:
        return level.GetPegVelocity();
    default:
        return nullptr;
    }
}

C3DFunction* Path(AS_PegLevelBase& level, enSPFunctionType type)
{
    if (type == SP_MOTION_PATH)
        return level.GetPegMotionPath();
    if (type == SP_PIVOT_PATH)
        return level.GetPegPivotPoint();
    return nullptr;
}

// A translation by t, nothing else.
void Translation(VS_Matrix& m, double x, double y, double z)
{
    const VS_Vector origin(0.0f, 0.0f, 0.0f);
    SP_Utils::ComposeStandardMatrix(m, VS_Vector(float(x), float(y), float(z)), 0.0, 0.0,
                                    VS_Vector(1.0f, 1.0f, 0.0f), origin, origin);
}
} // namespace

const char* AS_PegLevelBase::FunctionTypeLabelId(enSPFunctionType type)
{
    // The position in this table is the numeric value of the type, so the labels must stay in the
    // order of the enum.
    static const char* const labels[] = {"IDS_SUI_NO_FCT",   "IDS_SUI_VSCALE",      "IDS_SUI_HSCALE",
                                         "IDS_SUI_ROTATION", "IDS_SUI_SHEARING",    "IDS_SUI_VELOCITY",
                                         "IDS_SUI_FOV",      "IDS_SUI_MOTION_PATH", "IDS_SUI_PIVOT_PATH"};
    const int i = int(type);
    // The range check comes before the lookup, so a number outside the enum cannot index past the
    // table.
    return i >= 0 && i < int(std::size(labels)) ? labels[i] : "";
}

AS_PegLevelBase::AS_PegLevelBase()
{
    InitializePeg();
}

AS_PegLevelBase::~AS_PegLevelBase() = default;

// Resets the level's own settings and the dropped record to their defaults; the common motion is
// not touched.
void AS_PegLevelBase::InitializePeg()
{
    m_dropped = Settings();
    m_settings = Settings();
}

// Forwarding to the shared motion. A level read from a stream has none until
// its body is read: it then answers neutral values.

void AS_PegLevelBase::RecalcBoundingCube(const VS_Matrix& m)
{
    if (AS_CommonPegLevel* common = GetCommonPegLevel())
        common->RecalcBoundingCube(m);
}

void AS_PegLevelBase::SetConstantPivot(const C3DPoint& pivot)
{
    if (AS_CommonPegLevel* common = GetCommonPegLevel())
        common->SetConstantPivot(pivot);
}

bool AS_PegLevelBase::IsVelocityScalingLinked()
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common && common->IsVelocityScalingLinked();
}

void AS_PegLevelBase::SetVelocityScalingLink(bool linked)
{
    if (AS_CommonPegLevel* common = GetCommonPegLevel())
        common->SetVelocityScalingLink(linked);
}

// Generates the non-const getters, which answer nullptr when there is no common motion, so callers
// must test the result. The pivot and motion path getters are const and are written out further
// down.
#define AS_PEG_BOX_GETTER(Type, Name)                                                                        \
    Type* AS_PegLevelBase::Name()                                                                            \
    {                                                                                                        \
        AS_CommonPegLevel* common = GetCommonPegLevel();                                                     \
        return common ? common->Name() : nullptr;                                                            \
    }
AS_PEG_BOX_GETTER(CFunctionBox, GetPegVelocityBox)
AS_PEG_BOX_GETTER(CFunctionBox, GetPegRotationAngleBox)
AS_PEG_BOX_GETTER(CFunctionBox, GetPegScaleNSBox)
AS_PEG_BOX_GETTER(CFunctionBox, GetPegScaleEWBox)
AS_PEG_BOX_GETTER(CFunctionBox, GetPegSkewingAngleBox)
AS_PEG_BOX_GETTER(C3DFunctionBox, GetPegPivotPointBox)
AS_PEG_BOX_GETTER(C3DFunctionBox, GetPegMotionPathBox)
AS_PEG_BOX_GETTER(CFunctionBase, GetPegVelocity)
AS_PEG_BOX_GETTER(CFunctionBase, GetPegRotationAngle)
AS_PEG_BOX_GETTER(CFunctionBase, GetPegScaleNS)
AS_PEG_BOX_GETTER(CFunctionBase, GetPegScaleEW)
AS_PEG_BOX_GETTER(CFunctionBase, GetPegSkewingAngle)
#undef AS_PEG_BOX_GETTER

#define AS_PEG_SETTER(Arg, Name)                                                                             \
    void AS_PegLevelBase::Name(Arg value)                                                                    \
    {                                                                                                        \
        if (AS_CommonPegLevel* common = GetCommonPegLevel())                                                 \
            common->Name(value);                                                                             \
    }
AS_PEG_SETTER(CFunctionBase*, SetPegVelocity)
AS_PEG_SETTER(CFunctionBase*, SetPegRotationAngle)
AS_PEG_SETTER(CFunctionBase*, SetPegScaleNS)
AS_PEG_SETTER(CFunctionBase*, SetPegScaleEW)
AS_PEG_SETTER(CFunctionBase*, SetPegSkewingAngle)
AS_PEG_SETTER(C3DFunction*, SetPegPivotPoint)
AS_PEG_SETTER(C3DFunction*, SetPegMotionPath)
AS_PEG_SETTER(bool, SetProportionalScaling)
AS_PEG_SETTER(double, SetPegStaticRotation)
AS_PEG_SETTER(double, SetPegStaticScaleNS)
AS_PEG_SETTER(double, SetPegStaticScaleEW)
AS_PEG_SETTER(double, SetPegStaticSkewing)
AS_PEG_SETTER(bool, SetPivotAppliesToScaling)
AS_PEG_SETTER(bool, SetRotationOrientedToPath)
#undef AS_PEG_SETTER

C3DFunction* AS_PegLevelBase::GetPegPivotPoint() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common ? common->GetPegPivotPoint() : nullptr;
}

C3DFunction* AS_PegLevelBase::GetPegMotionPath() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common ? common->GetPegMotionPath() : nullptr;
}

int AS_PegLevelBase::GetPegDuration() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    // Without a motion the duration is 0, which also makes GetLoopFlag answer false.
    return common ? common->GetPegDuration() : 0;
}

bool AS_PegLevelBase::GetProportionalScaling() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common && common->GetProportionalScaling();
}

double AS_PegLevelBase::GetPegStaticRotation() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common ? common->GetPegStaticRotation() : 0.0;
}

double AS_PegLevelBase::GetPegStaticScaleNS() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    // The neutral scale is 1, not 0: scales multiply, while the static rotation and skew answer 0.
    return common ? common->GetPegStaticScaleNS() : 1.0;
}

double AS_PegLevelBase::GetPegStaticScaleEW() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common ? common->GetPegStaticScaleEW() : 1.0;
}

double AS_PegLevelBase::GetPegStaticSkewing() const
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common ? common->GetPegStaticSkewing() : 0.0;
}

void AS_PegLevelBase::SetPegDuration(int duration)
{
    if (AS_CommonPegLevel* common = GetCommonPegLevel())
        common->SetPegDuration(duration);
    // A motion without frames has no place of its own in the scene, so its start goes back to 0.
    // DeletePegCells keeps the same rule, since it shortens the common motion directly.
    if (duration == 0)
        m_settings.startFrame = 0;
}

bool AS_PegLevelBase::GetPivotAppliesToScaling()
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common && common->GetPivotAppliesToScaling();
}

bool AS_PegLevelBase::IsRotationOrientedToPath()
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    return common && common->IsRotationOrientedToPath();
}

// Plain settings of this level.

double AS_PegLevelBase::GetSplineOffsetNS()
{
    return m_settings.splineOffsetNS;
}
double AS_PegLevelBase::GetSplineOffsetEW()
{
    return m_settings.splineOffsetEW;
}
double AS_PegLevelBase::GetSplineOffsetFB()
{
    return m_settings.splineOffsetFB;
}
double AS_PegLevelBase::GetOffsetNS() const
{
    return m_settings.offsetNS;
}
double AS_PegLevelBase::GetOffsetEW() const
{
    return m_settings.offsetEW;
}
double AS_PegLevelBase::GetOffsetFB() const
{
    return m_settings.offsetFB;
}
int AS_PegLevelBase::GetStartFrame() const
{
    return m_settings.startFrame;
}
int AS_PegLevelBase::GetLoopType() const
{
    return m_settings.loopType;
}
void AS_PegLevelBase::SetSplineOffsetNS(double v)
{
    m_settings.splineOffsetNS = v;
}
void AS_PegLevelBase::SetSplineOffsetEW(double v)
{
    m_settings.splineOffsetEW = v;
}
void AS_PegLevelBase::SetSplineOffsetFB(double v)
{
    m_settings.splineOffsetFB = v;
}
void AS_PegLevelBase::SetOffsetNS(double v)
{
    m_settings.offsetNS = v;
}
void AS_PegLevelBase::SetOffsetEW(double v)
{
    m_settings.offsetEW = v;
}
void AS_PegLevelBase::SetOffsetFB(double v)
{
    m_settings.offsetFB = v;
}
void AS_PegLevelBase::SetStartFrame(int frame)
{
    m_settings.startFrame = frame;
}
void AS_PegLevelBase::SetLoopFlag(bool on)
{
    m_settings.loopFlag = on;
}
void AS_PegLevelBase::SetLoopType(enPegLoopTypes_t type)
{
    m_settings.loopType = type;
}
bool AS_PegLevelBase::GetGroupOnExport() const
{
    return m_settings.groupOnExport;
}
void AS_PegLevelBase::SetGroupOnExport(bool on)
{
    m_settings.groupOnExport = on;
}
bool AS_PegLevelBase::GetAddCompositeForGroup() const
{
    return m_settings.addCompositeForGroup;
}
void AS_PegLevelBase::SetAddCompositeForGroup(bool on)
{
    m_settings.addCompositeForGroup = on;
}
bool AS_PegLevelBase::GetUseDrawingPivot() const
{
    return m_settings.useDrawingPivot;
}
void AS_PegLevelBase::SetUseDrawingPivot(bool on)
{
    m_settings.useDrawingPivot = on;
}

// Answers whether looping is on and possible. A true answer guarantees a duration of at least 2,
// and the evaluation code relies on it when it divides by duration - 1. The call can change the
// settings: for a shorter motion it switches the flag off, and lengthening the motion later does
// not switch it on again.
bool AS_PegLevelBase::GetLoopFlag()
{
    if (!m_settings.loopFlag)
        return false;
    if (GetPegDuration() > 1)
        return true;
    // A repetition lasts duration - 1 frames: no looping below 2.
    m_settings.loopFlag = false;
    return false;
}

// For the last-frame type the answer is never earlier than the end of the first pass. With start 5
// and duration 10 that end is 14, so a stored 12 is answered as 14; the stored value itself stays
// 12.
int AS_PegLevelBase::GetLoopValue() const
{
    if (m_settings.loopType == kLastFrame)
        return std::max(m_settings.loopValue, LastPegFrame());
    return m_settings.loopValue;
}

void AS_PegLevelBase::SetLoopValue(int value)
{
    // The limit is applied on storing as well as on reading, because start and duration may change
    // in between.
    if (m_settings.loopType == kLastFrame)
        value = std::max(value, LastPegFrame());
    m_settings.loopValue = value;
}

int AS_PegLevelBase::FirstPegFrame() const
{
    return m_settings.startFrame;
}

int AS_PegLevelBase::LastPegFrame() const
{
    // The end is inclusive: start 5 with duration 10 gives 14. A duration of 0 gives the frame
    // before the start.
    return ToFrame((long long)m_settings.startFrame + GetPegDuration() - 1);
}

// Gives the number of frames covered, loops included. It reads the stored flag directly, because
// GetLoopFlag may change the settings and is not const.
int AS_PegLevelBase::PegRange() const
{
    const int duration = GetPegDuration();
    if (!m_settings.loopFlag)
        return duration;
    const long long value = GetLoopValue();
    switch (m_settings.loopType) {
    case kRepeatCount:
        // Neighbouring passes share a frame, the end of one being the start of the next. Three
        // passes of duration 10 therefore cover 3 * 9 + 1 = 28 frames, not 30.
        return ToFrame(value * (duration - 1) + 1);
    case kLastFrame:
        // Both ends count: a last frame of 30 with start 5 covers 26 frames.
        return ToFrame(value - m_settings.startFrame + 1);
    case kFixedLength:
        return value;
    default:
        return duration;
    }
}

int AS_PegLevelBase::Extension()
{
    return PegRange();
}

int AS_PegLevelBase::LastPegFrameWithLoops() const
{
    // With start 5 and the 28 frames of three passes of 10, the last frame is 32.
    return ToFrame((long long)m_settings.startFrame + PegRange() - 1);
}

// Rewrites the loop settings so that the same frames are covered under the fixed-length type. With
// looping off, the plain duration is stored.
void AS_PegLevelBase::ChangeLoopTypeToFixedLength()
{
    if (m_settings.loopType == kFixedLength)
        return;
    // The range has to be taken while the old type is still set, since PegRange reads it: a repeat
    // count of 3 with duration 10 becomes a length of 28.
    m_settings.loopValue = PegRange();
    m_settings.loopType = kFixedLength;
}

// Copies placement and loop settings but not the motion. The values go through the getters, so the
// loop value arrives already raised to the last peg frame where that applies, and asking for the
// loop flag may switch it off in the other level too. The reserved value and the dropped start
// frame stay as they were.
void AS_PegLevelBase::ClonePegCore(AS_PegLevelBase* other)
{
    m_settings.loopType = other->GetLoopType();
    m_settings.loopValue = other->GetLoopValue();
    m_settings.loopFlag = other->GetLoopFlag();
    m_settings.startFrame = other->GetStartFrame();
    m_settings.offsetNS = other->GetOffsetNS();
    m_settings.offsetEW = other->GetOffsetEW();
    m_settings.offsetFB = other->GetOffsetFB();
    m_settings.splineOffsetNS = other->GetSplineOffsetNS();
    m_settings.splineOffsetEW = other->GetSplineOffsetEW();
    m_settings.splineOffsetFB = other->GetSplineOffsetFB();
    m_settings.groupOnExport = other->GetGroupOnExport();
    m_settings.addCompositeForGroup = other->GetAddCompositeForGroup();
    m_settings.useDrawingPivot = other->GetUseDrawingPivot();
}

// Evaluation.

int AS_PegLevelBase::LastLoopedRelativeFrame() const
{
    // Counts from 0, one less than the looped length: three passes of duration 10 end at relative
    // frame 27, and a last frame of 30 with start 5 gives 25.
    const long long value = GetLoopValue();
    switch (m_settings.loopType) {
    case kRepeatCount:
        return ToFrame(value * (GetPegDuration() - 1));
    case kLastFrame:
        return ToFrame(value - m_settings.startFrame);
    default:
        return ToFrame(value - 1);
    }
}

// Turns a scene frame into one relative to the start. Frames before the start are held at 0. The
// far end is limited only when looping; otherwise a late frame goes on to the function as it is.
// The loop type comes from the settings, not from the unnamed parameter.
double AS_PegLevelBase::GetClippedFrameNumber(double frame, bool loop, enPegLoopTypes_t)
{
    const double relative = std::max(frame - m_settings.startFrame, 0.0);
    if (!loop)
        return relative;
    return std::min(relative, double(LastLoopedRelativeFrame()));
}

// Evaluates a one-dimensional function at a scene frame. Looping continues the curve from where
// the last pass ended instead of jumping back, so a rotation keeps turning from pass to pass.
double AS_PegLevelBase::GetPegFunctionValue(CFunctionBase* f, double frame)
{
    if (!f)
        return 0.0;
    // GetLoopFlag has to be asked before the duration is used: its true answer is what keeps
    // length at 1 or more.
    const bool loop = GetLoopFlag();
    const double r = GetClippedFrameNumber(frame, loop, enPegLoopTypes_t(m_settings.loopType));
    if (!loop)
        return f->ValueAt(r);
    const int duration = GetPegDuration();
    const int length = duration - 1;
    // The number of completed passes. With duration 10, relative frame 20 gives n = 2 and position
    // 2. If the function runs from 0 to 90 over a pass, the result is its value at 2 plus 180.
    const int n = ToFrame(r) / length;
    return f->ValueAt(std::fmod(r, length)) + n * f->ValueAt(duration) - n * f->ValueAt(0);
}

// The three-dimensional counterpart of GetPegFunctionValue. Without a function it returns the
// origin and leaves the two neighbours untouched.
C3DPoint AS_PegLevelBase::GetPegFunctionPoint(C3DFunction* f, double frame, bool withNeighbours,
                                              C3DPoint* before, C3DPoint* after)
{
    if (!f)
        return C3DPoint(0.f, 0.f, 0.f);
    const bool loop = GetLoopFlag();
    const double r = GetClippedFrameNumber(frame, loop, enPegLoopTypes_t(m_settings.loopType));
    if (!loop)
        return f->ValueAt(r, withNeighbours, before, after);
    // The position is folded into the first pass, but the unfolded r goes to AdjustPointForLoops,
    // which needs it to count the completed passes.
    C3DPoint p = f->ValueAt(std::fmod(r, GetPegDuration() - 1), withNeighbours, before, after);
    AdjustPointForLoops(f, p, r, withNeighbours, before, after);
    return p;
}

// Moves a point found within the first pass by the drift of the passes completed before
// relativeFrame. It tests the loop flag itself, so calling it for a motion that does not loop
// changes nothing.
void AS_PegLevelBase::AdjustPointForLoops(C3DFunction* f, C3DPoint& p, double relativeFrame,
                                          bool withNeighbours, C3DPoint* before, C3DPoint* after)
{
    if (!f || !GetLoopFlag())
        return;
    const int duration = GetPegDuration();
    const C3DPoint a = f->ValueAt(0, false, nullptr, nullptr);
    const C3DPoint e = f->ValueAt(duration, false, nullptr, nullptr);
    const int n = ToFrame(relativeFrame) / (duration - 1);
    // If the path ends 100 further east than it began, relative frame 20 with duration 10 has two
    // passes behind it and the point moves by 200.
    const C3DPoint delta((e.GetX() - a.GetX()) * float(n), (e.GetY() - a.GetY()) * float(n),
                         (e.GetZ() - a.GetZ()) * float(n));
    p.Offset(delta);
    if (withNeighbours) {
        // The neighbours move by the same amount as the point, so the direction between them is
        // kept.
        if (before)
            before->Offset(delta);
        if (after)
            after->Offset(delta);
    }
}

C3DPoint AS_PegLevelBase::GetPegMotionPathValueAt(double frame)
{
    return GetPegFunctionPoint(GetPegMotionPath(), frame, false, nullptr, nullptr);
}

void AS_PegLevelBase::GetPegMotionPathBracketedFramePoint(int frame, C3DPoint& point, C3DPoint& before,
                                                          C3DPoint& after)
{
    C3DFunction* path = GetPegMotionPath();
    // The three points are left unset here, so a caller must give them values beforehand, as
    // GetPegOrientPathRotation does.
    if (!path)
        return;
    const bool loop = GetLoopFlag();
    const int r = ToFrame(GetClippedFrameNumber(frame, loop, enPegLoopTypes_t(m_settings.loopType)));
    if (!loop) {
        path->GetBracketedFramePoint(r, point, before, after);
        return;
    }
    // The integer remainder picks the frame within the first pass; the divisor is at least 1
    // because the loop flag was answered true above.
    path->GetBracketedFramePoint(r % (GetPegDuration() - 1), point, before, after);
    AdjustPointForLoops(path, point, r, true, &before, &after);
}

double AS_PegLevelBase::GetPegScaleNSValueAt(double frame)
{
    return GetPegFunctionValue(GetPegScaleNS(), frame);
}

double AS_PegLevelBase::GetPegScaleEWValueAt(double frame)
{
    return GetPegFunctionValue(GetPegScaleEW(), frame);
}

double AS_PegLevelBase::GetPegVelocityValueAt(double frame)
{
    return GetPegFunctionValue(GetPegVelocity(), frame);
}

double AS_PegLevelBase::GetPegRotationAngleValueAt(double frame)
{
    return GetPegFunctionValue(GetPegRotationAngle(), frame);
}

double AS_PegLevelBase::GetPegSkewingAngleValueAt(double frame)
{
    return GetPegFunctionValue(GetPegSkewingAngle(), frame);
}

C3DPoint AS_PegLevelBase::GetPegPivotPointValueAt(double frame, bool pathOnly)
{
    C3DPoint p = GetPegFunctionPoint(GetPegPivotPoint(), frame, false, nullptr, nullptr);
    // The drawing's pivot is added only when the setting asks for it and the caller wants more
    // than the path.
    if (pathOnly || !m_settings.useDrawingPivot)
        return p;
    C3DPoint q;
    // The lookup gets the scene frame, not the relative one. If it reports no pivot, the path
    // value stands alone.
    if (SP_Utils::GetChildPivot(m_order, GetLevelId(), ToFrame(frame), q))
        p.Offset(q);
    return p;
}

// Gives the rotation in degrees that turns the peg along its path, taken from the points before
// and after the frame. It is 0 when orientation is off or when the neighbours coincide.
double AS_PegLevelBase::GetPegOrientPathRotation(double frame)
{
    if (!IsRotationOrientedToPath())
        return 0.0;
    // Equal starting values make a missing path come out as no movement, hence angle 0.
    C3DPoint point(0.f, 0.f, 0.f);
    C3DPoint before(0.f, 0.f, 0.f);
    C3DPoint after(0.f, 0.f, 0.f);
    GetPegMotionPathBracketedFramePoint(ToFrame(frame), point, before, after);
    const double dx = double(after.GetX()) - double(before.GetX());
    const double dy = double(after.GetY()) - double(before.GetY());
    // The angle has the opposite sign to the slope. Travel of (1, 1) gives -45. Travel of (-1, 1)
    // has slope -1, which gives 45 first and then -135 after the westward turn. Due west starts
    // from 0 and becomes 180.
    double angle = 0.0;
    // The threshold keeps a tiny dx out of the division below, where it would blow up the slope;
    // such travel is treated as due north or south.
    const bool horizontalTravel = std::fabs(dx) >= kDirectionThreshold;
    if (!horizontalTravel)
        angle = dy > kDirectionThreshold ? -90.0 : (dy < -kDirectionThreshold ? 90.0 : 0.0);
    else if (std::fabs(dy) >= kDirectionThreshold)
        angle = -std::atan(dy / dx) * 360.0 / 6.2831853071794;
    // Westward travel turns the other way round; a path running north-south
    // has no westward part, however small dx is.
    if (horizontalTravel && dx < 0.0)
        angle = angle > 0.0 ? angle - 180.0 : angle + 180.0;
    return angle;
}

// Matrices.

void AS_PegLevelBase::GetTranslationMatrix(VS_Matrix& m, double frame)
{
    // The path supplies the moving part and the offsets a constant one: EW goes to x, NS to y and
    // FB to z.
    const C3DPoint path = GetPegMotionPathValueAt(frame);
    Translation(m, path.GetX() + m_settings.offsetEW, path.GetY() + m_settings.offsetNS,
                path.GetZ() + m_settings.offsetFB);
}

void AS_PegLevelBase::GetStaticTranslationMatrix(VS_Matrix& m, double)
{
    // The frame is ignored, because the offsets do not change over time.
    Translation(m, m_settings.offsetEW, m_settings.offsetNS, m_settings.offsetFB);
}

// Bounds, frame copies, deletions, snapping.

void AS_PegLevelBase::GetBoundingCube(SP_Cube& cube, const VS_Matrix& m)
{
    // Starts with the box of a single pass and widens it for the loops. Without a motion the
    // caller's cube is left as it is.
    AS_CommonPegLevel* common = GetCommonPegLevel();
    if (!common)
        return;
    common->GetBoundingCube(cube, m);
    if (!GetLoopFlag())
        return;
    // From here on the duration is at least 2, as GetLoopFlag answered true, so the divisions by
    // it below cannot meet a zero.
    const long long value = GetLoopValue();
    const int duration = GetPegDuration();
    // Stays 0 for a loop type not listed below, and the box is then not widened.
    long long repetitions = 0;
    switch (m_settings.loopType) {
    case kRepeatCount:
        repetitions = value;
        break;
    case kLastFrame:
        repetitions = (value - m_settings.startFrame) / duration;
        break;
    case kFixedLength:
        repetitions = value / duration;
        break;
    default:
        break;
    }
    C3DFunction* path = GetPegMotionPath();
    // A path without keys does not drift, and front() and back() may not be called on an empty
    // list.
    if (!path || path->GetPointList().empty())
        return;
    const C3DPoint first = path->GetPointList().front()->GetPosition();
    const C3DPoint last = path->GetPointList().back()->GetPosition();
    const VS_Vector delta(last.GetX() - first.GetX(), last.GetY() - first.GetY(), last.GetZ() - first.GetZ());
    if (repetitions < 1)
        return;
    // The repetitions move the box along a line: the last one and the first
    // bound them all (a loop count read from a file may be huge).
    VS_Vector lo;
    VS_Vector hi;
    cube.GetMinCorner(lo);
    cube.GetMaxCorner(hi);
    // With a drift of 100 per pass and 3 repetitions, both corners are added again 300 further on,
    // and the cube grows to hold them.
    const VS_Vector shift = delta * float(repetitions);
    cube.ExtendToInclude(lo + shift);
    cube.ExtendToInclude(hi + shift);
}

// Copies the keys at one scene frame to another in each function present. The motion path takes
// part only on request, so a frame can take on another's rotation and scale without moving to its
// position.
void AS_PegLevelBase::DuplicateFrameProperties(int from, int to, bool keyAtSource, bool withMotionPath)
{
    const long long relativeFrom = (long long)from - m_settings.startFrame;
    const long long relativeTo = (long long)to - m_settings.startFrame;
    // With start 5 and duration 10, a target of 14 is relative frame 9 and is accepted, while 15
    // becomes 10 and nothing is copied. A source before the start is refused too.
    if (relativeFrom < 0 || relativeTo >= GetPegDuration())
        return;
    const int rf = int(relativeFrom);
    const int rt = int(relativeTo);
    for (CFunctionBase* f :
         {GetPegRotationAngle(), GetPegScaleNS(), GetPegScaleEW(), GetPegSkewingAngle(), GetPegVelocity()})
        if (f)
            f->DuplicatePoint(rf, rt, keyAtSource);
    if (C3DFunction* pivot = GetPegPivotPoint())
        pivot->DuplicatePoint(rf, rt, keyAtSource);
    if (C3DFunction* path = GetPegMotionPath(); path && withMotionPath)
        path->DuplicatePoint(rf, rt, keyAtSource);
}

// Removes or clears a range of scene cells. The range may begin before the motion, so it is split
// into the cells ahead of the start, which only affect the start frame, and the rest, which is
// deleted from the common motion.
void AS_PegLevelBase::DeletePegCells(int first, int count, const DD_DropMode& mode, int)
{
    AS_CommonPegLevel* common = GetCommonPegLevel();
    if (!common || mode.m_removeMode == DD_DropMode::kReflectedClear)
        return;
    // A reference to the setting: changes to the start hold even when the method returns before
    // any key is deleted.
    int& start = m_settings.startFrame;
    long long relative = 0;
    if (start >= first) {
        // The number of cells ahead of the motion. With start 10, first 6 and count 8 it is 4,
        // which leaves 4 cells within the motion.
        const int before = int(std::min<long long>((long long)start - first, count));
        count -= before;
        if (mode.m_removeMode == DD_DropMode::kRemoveAndClose) {
            // Closing the gap pulls the motion forward by the cells removed ahead of it, here from
            // 10 to 6.
            start -= before;
        } else if (mode.m_removeMode == DD_DropMode::kClear && mode.IsAllPegFunctions()) {
            // The cleared start of the motion: it begins at its next key.
            const int key = common->getNextKey(count, true);
            // If the next key is at relative frame 7, the first 7 frames are deleted and the start
            // grows by 7, so the remaining keys keep their scene frames. Without a next key the
            // start moves past the cleared cells.
            if (key >= 0) {
                count = key;
                start = ToFrame((long long)start + key);
            } else {
                start = ToFrame((long long)start + count);
            }
        }
        if (count < 1)
            return;
    } else {
        // The range begins inside the motion or behind it, so the start stays: first 13 with start
        // 10 gives 3.
        relative = (long long)first - start;
    }
    // Past the end there is nothing to delete. The test also ensures that the cast to int below
    // loses nothing.
    if (relative >= common->GetPegDuration())
        return;
    // DeleteFrames returns the duration that the functions are then resequenced to, so the two
    // calls belong together in this order.
    const int duration = common->DeleteFrames(int(relative), count, mode);
    common->ResequenceFunctions(duration, true);
    if (common->GetPegDuration() < 1)
        start = 0;
}

// Tells whether the last two keys are close enough for the last to be set equal to the one before.
// It changes nothing and depends on a user preference.
bool AS_PegLevelBase::ShouldSnapLastFrame(enSPFunctionType type)
{
    if (!PR_Preferences::GetInstance().m_shouldSnapLastFrame)
        return false;
    if (CFunctionBase* f = Function1D(*this, type)) {
        const auto& keys = f->GetPointList();
        // The size test protects the index size() - 2. Values 10.0 and 10.00005 differ by less
        // than the tolerance and qualify.
        return keys.size() >= 2 && std::fabs(keys[keys.size() - 1]->GetValue() -
                                             keys[keys.size() - 2]->GetValue()) < kSnapTolerance;
    }
    if (C3DFunction* f = Path(*this, type)) {
        const auto& keys = f->GetPointList();
        if (keys.size() < 2)
            return false;
        const C3DFunctionPoint* a = keys[keys.size() - 2];
        const C3DFunctionPoint* b = keys[keys.size() - 1];
        // A path qualifies only if all three axes agree; one axis that still moves is enough to
        // refuse.
        return std::fabs(b->GetX() - a->GetX()) < kSnapTolerance &&
               std::fabs(b->GetY() - a->GetY()) < kSnapTolerance &&
               std::fabs(b->GetZ() - a->GetZ()) < kSnapTolerance;
    }
    return false;
}

// Gives the last key the value or position of the one before it. Neither the preference nor the
// tolerance is tested here; ShouldSnapLastFrame answers for both.
void AS_PegLevelBase::SnapLastFrame(enSPFunctionType type)
{
    if (CFunctionBase* f = Function1D(*this, type)) {
        const int n = int(f->GetPointList().size()) - 1;
        // n is the index of the last key, so with no key or a single one there is no predecessor
        // and nothing moves.
        if (n > 0) {
            double value = f->GetPointList()[n - 1]->GetValue();
            double frame = 0.0;
            f->MovePoint(short(n), value, frame);
        }
    } else if (C3DFunction* f = Path(*this, type)) {
        const int n = int(f->GetPointList().size()) - 1;
        if (n > 0) {
            const C3DPoint previous = f->GetPointList()[n - 1]->GetPosition();
            double frame = 0.0;
            f->MovePoint(short(n), previous, frame);
        }
    }
}

// The stream record.

void AS_PegLevelBase::PegPropertyStore(CPersistentStore& store) const
{
    // The order of the fields is the format: PegPropertyLoad reads them in the same sequence, so a
    // change here needs its match there. The loop value goes out as stored, without the raise that
    // GetLoopValue applies.
    const Settings& s = m_settings;
    store << s.startFrame << s.offsetNS << s.offsetEW << s.offsetFB << s.splineOffsetNS << s.splineOffsetEW
          << s.splineOffsetFB << s.loopFlag << s.loopType << s.loopValue << s.reserved;
    const int v = store.GetFileVersion();
    // Later fields are written only for file versions above these limits, and the loader tests the
    // same limits. If the two differed, everything behind these fields would be read out of step.
    if (v > 10000)
        store << s.groupOnExport << s.addCompositeForGroup;
    if (v > 10004)
        store << s.useDrawingPivot;
}

void AS_PegLevelBase::PegPropertyLoad(CPersistentStore& store, bool asDrop, bool apply)
{
    const int v = store.GetFileVersion();
    // A drop that is not applied goes to m_dropped, where DropPegMotion finds it. In the other
    // cases the target is m_settings.
    Settings& target = asDrop && !apply ? m_dropped : m_settings;
    int start = 0;
    store >> start;
    if (asDrop) {
        target.droppedStartFrame = start;
        // The drops read it here whichever record took the settings.
        m_settings.droppedStartFrame = start;
    } else {
        m_settings.startFrame = start;
    }

    // Values are read into a scratch record first. The stream thus moves on by the same fields
    // even when nothing is to be taken over.
    Settings read;
    store >> read.offsetNS >> read.offsetEW >> read.offsetFB >> read.splineOffsetNS >> read.splineOffsetEW >>
        read.splineOffsetFB >> read.loopFlag >> read.loopType;
    // These two versions hold the loop value as a double, so it must be read as one to stay in
    // step; 3.9 becomes 3.
    if (v == 30 || v == 31) {
        double value = 0.0;
        store >> value;
        read.loopValue = int(std::trunc(value));
    } else {
        store >> read.loopValue;
    }
    store >> read.reserved;
    // With neither flag set, the loop and offset values are read and dropped; the start frame
    // above has already been taken.
    const bool take = apply || asDrop;
    if (take) {
        target.offsetNS = read.offsetNS;
        target.offsetEW = read.offsetEW;
        target.offsetFB = read.offsetFB;
        target.splineOffsetNS = read.splineOffsetNS;
        target.splineOffsetEW = read.splineOffsetEW;
        target.splineOffsetFB = read.splineOffsetFB;
        target.loopFlag = read.loopFlag;
        target.loopType = read.loopType;
        target.loopValue = read.loopValue;
        target.reserved = read.reserved;
    }
    // The conversion needs the duration of the motion, so it waits until there is one.
    if (GetCommonPegLevel())
        ChangeLoopTypeToFixedLength();

    if (v > 10000) {
        store >> read.groupOnExport >> read.addCompositeForGroup;
        if (take) {
            target.groupOnExport = read.groupOnExport;
            target.addCompositeForGroup = read.addCompositeForGroup;
        }
    } else if (apply) {
        // Older files lack these two fields, so an applied record gets fixed values instead of
        // keeping earlier ones.
        target.groupOnExport = false;
        target.addCompositeForGroup = true;
    }
    if (v > 10004) {
        store >> read.useDrawingPivot;
        if (take)
            target.useDrawingPivot = read.useDrawingPivot;
    } else {
        target.useDrawingPivot = false;
    }
}

// Drops.

bool AS_PegLevelBase::DropPegMotion(long frame, long count, int offset, const DD_DropMode& mode,
                                    DB_RegisterObjList& done, const AS_DopeSheetId& scene)
{
    // Applies the record in m_dropped to this level. The result is true only on the undo path,
    // where the whole motion is replaced; an ordinary drop returns false even when it changed
    // something.
    AS_CommonPegLevel* common = GetCommonPegLevel();
    if (!common)
        return false;
    if (offset == UNDO_COMMAND_OFFSET) {
        // The start has to be set before the record is copied, so that m_settings receives it
        // along with the rest.
        m_dropped.startFrame = m_dropped.droppedStartFrame;
        m_settings = m_dropped;
        common->CopyDroppedPeg();
        return true;
    }
    // Levels can share one motion, and a second drop would insert the same keys again. A level
    // whose motion is already done only takes a new start: offset 4 gives 4, offset -3 gives 0.
    if (done.IsRegistered(common)) {
        m_settings.startFrame = offset > 0 ? offset : 0;
        return false;
    }
    done.RegisterStore(common);
    AS_CommonPegLevel::Delta delta;
    // The path keys absorb the difference in offsets, as this level keeps its own: dropped 5 over
    // own 2 shifts them by 3, and 2 + 3 gives 5 again.
    delta.offsetEW = m_dropped.offsetEW - m_settings.offsetEW;
    delta.offsetNS = m_dropped.offsetNS - m_settings.offsetNS;
    delta.offsetFB = m_dropped.offsetFB - m_settings.offsetFB;
    // The old start goes in and the new one comes back; the drop may have added frames in front,
    // so storing the result keeps the keys on their scene frames.
    m_settings.startFrame =
        common->DropSequence(frame, count, m_settings.startFrame, offset, mode, delta, scene);
    return false;
}

DD_DragOffset* AS_PegLevelBase::CreateStartOffset(long frame, const DD_DragMode& mode) const
{
    // The special offset is the value DropPegMotion tests for, so a drag marked this way restores
    // the whole motion when dropped. Otherwise the offset is worked out from the start frame and
    // the given frame.
    return mode.MarksUndoOffset() ? new DD_DragOffset(UNDO_COMMAND_OFFSET)
                                  : DD_DragOffset::FromStart(GetStartFrame(), frame);
}

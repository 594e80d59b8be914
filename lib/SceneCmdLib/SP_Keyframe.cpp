/*
 * Adds, deletes and evens out keys of a peg in the current scene, and makes segments constant. The
 * work is done on copies of the peg's functions, and each finished copy goes into a
 * DC_UpdatePegCommand. Adding, deleting and evening out run those commands at once and return a
 * complex command gathered from what they gave back, while SetConstantInterval puts commands that
 * have not run into the caller's complex command. The first group takes scene frames and turns
 * them into frames relative to the peg before it touches a function.
 */
#include "SP_Keyframe.h"

#include "AS_CommonPegLevel.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CCatmullCurve.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_PegFunctionSlots.h"
#include "DC_SceneCommandTarget.h"
#include "PR_Preferences.h"
#include "UT_ComplexCommand.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using PegKind = DC_UpdatePegCommand::enPegDataType;

// A project without a current scene counts as no project, so a caller that gets a pointer can use
// the scene without a further test.
CAnimationSetObj* CurrentProject()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    return project && project->GetCurrentDopeSheet() ? project : nullptr;
}

// Needs a current project and scene, as nothing is tested here. Callers get that from PegAt or
// test CurrentProject themselves.
AS_DopeSheetId CurrentSceneId()
{
    return CurrentProject()->GetCurrentDopeSheet()->GetDopeSheetId();
}

// The peg at an index of the current scene's composition order; null for an
// index out of range or a level without peg motion.
AS_PegLevelBase* PegAt(int level)
{
    CAnimationSetObj* project = CurrentProject();
    if (!project)
        return nullptr;
    const AS_SPCompositionOrder* order = project->GetCurrentDopeSheet()->GetSPCompositionOrder();
    if (!order || level < 0 || level >= order->GetSize())
        return nullptr;
    AS_DopeSheetLevelObj* found = order->GetLevelPtr(static_cast<unsigned int>(level));
    auto* peg = dynamic_cast<AS_PegLevelBase*>(found);
    // The peg must also be found through its level id, because the id is what the commands made
    // here are given, not the pointer.
    if (!peg || !peg->GetCommonPegLevel() || !DC_SceneCommandTarget::FindPeg(project, found->GetLevelId()))
        return nullptr;
    return peg;
}

void AnnounceKeys(AS_PegLevelBase* peg)
{
    DC_SceneCommandTarget::Announce(CurrentProject(), dynamic_cast<AS_DopeSheetLevelObj*>(peg),
                                    AS_DopeSheetUpdateData::ePegMotionChanged);
}

// Collapses a Bezier handle onto its key (keys without handles have none).
void CollapseLeft(CFunctionPoint* key)
{
    SetHandle(key->GetLeftControlPoint(), key->GetFrame(), key->GetValue());
}

void CollapseRight(CFunctionPoint* key)
{
    SetHandle(key->GetRightControlPoint(), key->GetFrame(), key->GetValue());
}

// The key at the frame, made with the value there when there is none.
CFunctionPoint* KeyAt(CFunctionBase& f, int frame)
{
    if (!f.IsKeyPoint(frame)) {
        const PR_Preferences& prefs = PR_Preferences::GetInstance();
        f.AddPoint(prefs.m_useLinearSpline, prefs.m_createConstantKeyFrame, frame, f.ValueAt(frame), true);
    }
    // The key is fetched by frame after the adding, so null tells the caller that the function has
    // no key there even now.
    const short i = f.GetKeyPointNumber(frame);
    return i < 0 ? nullptr : f.GetPointList()[std::size_t(i)];
}

// A key at the frame with the given value, both handles on it.
void AddFlatKey(CFunctionBase& f, int frame, double value)
{
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    f.AddPoint(prefs.m_useLinearSpline, prefs.m_createConstantKeyFrame, frame, value, true);
    const short n = f.GetKeyPointNumber(frame);
    if (n < 0)
        return;
    // With both handles on the key, and the facing handle of a neighbour collapsed by the caller,
    // the Bezier segment between the two is a straight line; between equal values it is a hold.
    CFunctionPoint* key = f.GetPointList()[std::size_t(n)];
    CollapseLeft(key);
    CollapseRight(key);
}

void SetKeyValue(CFunctionBase& f, CFunctionPoint* key, double value)
{
    double frame = 0.0;
    f.MovePoint(key->GetPointNumber(), value, frame);
}

// The index of the path's key at the frame, adding one there on the path
// when there is none; -1 when the path refuses it.
int PathKeyAt(C3DFunction& path, int frame, bool constant)
{
    // The constant flag matters just for a key made here; a key already at the frame keeps its own
    // setting.
    short n = path.GetKeyPointNumber(frame);
    if (n < 0)
        path.AddPoint(constant, path.ValueAt(frame), frame, n, true, false, 0.0);
    return path.GetKeyPointNumber(frame);
}

void AddPathKey(C3DFunction& path, int frame, const C3DFunctionPoint& like)
{
    short n = -1;
    path.AddPoint(like.GetConstantInterval(), like.GetPosition(), frame, n, true, false, 0.0);
}

// Flattens the neighbour at index i of the path onto the key: false when the
// walk is to go on past it.
bool FlattenPathNeighbour(C3DFunction& path, std::size_t i, const C3DPoint& position, bool atEnd)
{
    C3DFunctionPoint* q = path.GetPointList()[i];
    // The comparison is exact in all three coordinates. An equal neighbour adds nothing, so it is
    // removed and the walk goes on, except at the end of the path, where it is kept so that the
    // path does not get shorter.
    if (q->GetX() == position.GetX() && q->GetY() == position.GetY() && q->GetZ() == position.GetZ()) {
        if (atEnd)
            return true;
        path.RemovePoint(q->GetPointNumber());
        return false;
    }
    // A key locked in time has to keep its frame, so it is moved to the position instead of being
    // removed. Either way the walk ends at this first differing neighbour.
    if (q->GetLockedInTime()) {
        double frame = 0.0;
        path.MovePoint(q->GetPointNumber(), position, frame);
    } else {
        path.RemovePoint(q->GetPointNumber());
    }
    return true;
}

// Key frames of f between first and last (relative frames), clipped to the
// frames where f has keys.
template <class Function, class Visit>
void ForEachFrameWithKeys(const Function& f, int first, int last, Visit visit)
{
    const auto& keys = f.GetPointList();
    if (keys.empty())
        return;
    // Both bounds are worked out before the first visit, so the visitor may remove keys. Keys from
    // 2.5 to 9.2 with a range of 0 to 100 give frames 2 to 10; a range beyond the keys gives none.
    const double lo = std::max<double>(first, std::floor(keys.front()->GetFrame()));
    const double hi = std::min<double>(last, std::ceil(keys.back()->GetFrame()));
    for (double frame = lo; frame <= hi; ++frame)
        visit(int(frame));
}

void RunNow(UT_Command* command, UT_ComplexCommand* complex)
{
    // The command is run once and then deleted; what stays in the complex command is the result of
    // its Execute, not the command itself.
    std::unique_ptr<UT_Command> owned(command);
    complex->AddCommand(owned->Execute());
}

// A peg command of the kind with only its start frame and duration.
void RunStartAndDuration(AS_PegLevelBase* peg, int start, int duration, UT_ComplexCommand* complex)
{
    DC_UpdatePegCommand::stPegData_t data;
    data.startFrame = start;
    data.duration = duration;
    RunNow(new DC_UpdatePegCommand(CurrentProject(), peg->GetLevelId(),
                                   DC_UpdatePegCommand::ePegStartAndDuration, data, CurrentSceneId()),
           complex);
}

} // namespace

// Wraps a finished copy in a peg command and runs it at once. Edits to the copy have to be done
// before this call, and the callers here do not use the pointer after it.
void SP_Keyframe::Execute(AS_PegLevelBase* peg, CFunctionBase* function, PegKind kind, bool atLastFrame,
                          UT_ComplexCommand* complex)
{
    DC_UpdatePegCommand::stPegData_t data;
    data.function = function;
    data.flag1 = false;
    data.editAtLastFrame = atLastFrame;
    RunNow(new DC_UpdatePegCommand(CurrentProject(), peg->GetLevelId(), kind, data, CurrentSceneId()),
           complex);
}

void SP_Keyframe::Execute(AS_PegLevelBase* peg, C3DFunction* function, PegKind kind, bool atLastFrame,
                          UT_ComplexCommand* complex)
{
    DC_UpdatePegCommand::stPegData_t data;
    data.function3D = function;
    data.flag1 = false;
    data.editAtLastFrame = atLastFrame;
    RunNow(new DC_UpdatePegCommand(CurrentProject(), peg->GetLevelId(), kind, data, CurrentSceneId()),
           complex);
}

UT_ComplexCommand* SP_Keyframe::AddKeyFrame(int frame, int level, bool always, bool left, bool right,
                                            bool motion, bool rotation, bool scale, bool skew, bool velocity,
                                            bool pivot, bool constant)
{
    // A single frame is a range whose two ends are equal, which also skips the second fix of start
    // and duration at the end of the range version.
    return AddKeyFrame(frame, frame, level, always, left, right, motion, rotation, scale, skew, velocity,
                       pivot, constant);
}

UT_ComplexCommand* SP_Keyframe::AddKeyFrame(int from, int to, int level, bool always, bool left, bool right,
                                            bool motion, bool rotation, bool scale, bool skew, bool velocity,
                                            bool pivot, bool constant)
{
    AS_PegLevelBase* peg = PegAt(level);
    if (!peg)
        return nullptr;
    CAnimationSetObj* project = CurrentProject();
    const int start = peg->GetStartFrame();
    const int duration = peg->GetPegDuration();
    bool touchesEnd = false;
    // At or before the peg's start there is no earlier part to hold, so the left hold is dropped;
    // the same goes for the right hold at the peg's last frame. touchesEnd remembers this for the
    // velocity step.
    if (from <= start) {
        left = false;
        touchesEnd = true;
    }
    if (to >= peg->LastPegFrame()) {
        right = false;
        touchesEnd = true;
    }
    // Tested after the ends have dropped their holds: a request for a left hold alone on the first
    // frame adds a key only with always set.
    if (!left && !right && !always)
        return nullptr;

    // The sum is made in a wider type so that large frame numbers cannot overflow. A start of 10
    // and a duration of 20 give 29. It uses the values read before the peg may be extended below.
    const long long lastFrame = (long long)start + duration - 1;
    const bool atLastFrame = from <= lastFrame && lastFrame <= to;
    int r1 = from - start;
    int r2 = to - start;
    auto complex = std::make_unique<UT_ComplexCommand>();
    // A range that begins before the peg extends the peg first, and the relative frames are then
    // counted from the new start. With start 10 and a range of 7 to 12, r1 is -3 and r2 is 2;
    // afterwards they are 0 and 5.
    if (r1 < 0) {
        complex->AddCommand(DC_UpdatePegCommand::fixPegStartNDuration(peg, r1, project));
        r2 -= r1;
        r1 = 0;
    }

    auto keyed = [&](CFunctionBase* f, PegKind kind) {
        CFunctionBase* copy = DC_PegFunctionSlots::Copy(f);
        if (!copy)
            return;
        // Frames are done in rising order on one copy. A key that a right hold leaves at the next
        // frame is found there and reused by the next pass.
        for (int r = r1; r <= r2; ++r)
            AddKeyframeToFunction(copy, r, left, right, constant);
        Execute(peg, copy, kind, atLastFrame, complex.get());
    };
    auto keyedPath = [&](C3DFunction* f, PegKind kind) {
        C3DFunction* copy = DC_PegFunctionSlots::Copy(f);
        if (!copy)
            return;
        for (int r = r1; r <= r2; ++r)
            AddKeyframeToFunction(copy, r, left, right, constant);
        Execute(peg, copy, kind, atLastFrame, complex.get());
    };
    // The functions are read from the peg here, after a possible extension, so that the copies
    // agree with the shifted r1 and r2.
    if (rotation)
        keyed(peg->GetPegRotationAngle(), DC_UpdatePegCommand::ePegRotation);
    if (scale) {
        keyed(peg->GetPegScaleEW(), DC_UpdatePegCommand::ePegScaleEW);
        keyed(peg->GetPegScaleNS(), DC_UpdatePegCommand::ePegScaleNS);
    }
    if (motion)
        keyedPath(peg->GetPegMotionPath(), DC_UpdatePegCommand::ePegMotionPath);
    if (skew)
        keyed(peg->GetPegSkewingAngle(), DC_UpdatePegCommand::ePegSkew);
    // Velocity gets a key at the end of the range alone, not at each frame. When the range touches
    // an end of the peg, the function is handled even if no velocity key was asked for, so that
    // its segment can be reshaped.
    if (velocity || touchesEnd) {
        if (CFunctionBase* copy = DC_PegFunctionSlots::Copy(peg->GetPegVelocity())) {
            if (velocity)
                AddKeyframeToFunction(copy, r2, left, right, constant);
            const short k = copy->GetKeyPointNumber(r2);
            // k is -1 without a key at r2, and then nothing is reshaped. Otherwise the index is
            // that of the key before, held at 0: k of 3 gives 2, and k of 0 gives 0.
            if (touchesEnd && !PR_Preferences::GetInstance().m_useLinearSpline && k >= 0)
                copy->ReshapeOneSegment(short(std::max(k - 1, 0)), 1);
            Execute(peg, copy, DC_UpdatePegCommand::ePegVelocity, atLastFrame, complex.get());
        }
    }
    if (pivot)
        keyedPath(peg->GetPegPivotPoint(), DC_UpdatePegCommand::ePegPivotPath);

    // Start and duration are fitted after the new keys are in the peg. The start is read again for
    // the second call, because the first one may have moved it and r2 would then count from the
    // wrong frame.
    complex->AddCommand(DC_UpdatePegCommand::fixPegStartNDuration(peg, r1, project));
    if (from != to)
        complex->AddCommand(
            DC_UpdatePegCommand::fixPegStartNDuration(peg, to - peg->GetStartFrame(), project));
    AnnounceKeys(peg);
    return complex.release();
}

UT_ComplexCommand* SP_Keyframe::DeleteKeyframe(int frame, int level, bool motion, bool rotation, bool scale,
                                               bool skew, bool velocity, bool pivot)
{
    return DeleteKeyframe(frame, frame, level, motion, rotation, scale, skew, velocity, pivot);
}

UT_ComplexCommand* SP_Keyframe::DeleteKeyframe(int from, int to, int level, bool motion, bool rotation,
                                               bool scale, bool skew, bool velocity, bool pivot)
{
    AS_PegLevelBase* peg = PegAt(level);
    if (!peg)
        return nullptr;
    const int first = peg->FirstPegFrame();
    const int last = peg->LastPegFrame();
    if (first > to || last < from)
        return nullptr;
    // Noted before any command runs, as the trimming further down needs to know which ends the
    // range covered on the peg as it was.
    const bool firstCovered = from <= first && first <= to;
    const bool lastCovered = from <= last && last <= to;
    const int start = peg->GetStartFrame();
    const int r1 = from - start;
    const int r2 = to - start;

    auto complex = std::make_unique<UT_ComplexCommand>();
    auto cleared = [&](CFunctionBase* f, PegKind kind) {
        CFunctionBase* copy = DC_PegFunctionSlots::Copy(f);
        if (!copy)
            return;
        // Keys are cleared by frame and not by number, so the removal of one does not disturb the
        // search for the next.
        ForEachFrameWithKeys(*copy, r1, r2, [&](int r) { copy->ClearKeyPoint(r); });
        Execute(peg, copy, kind, false, complex.get());
    };
    auto clearedPath = [&](C3DFunction* f, PegKind kind, bool motionPath) {
        C3DFunction* copy = DC_PegFunctionSlots::Copy(f);
        if (!copy)
            return;
        ForEachFrameWithKeys(*copy, r1, r2, [&](int r) { copy->ClearKeyPoint(r); });
        // Loose keys are fixed on the motion path alone; the pivot path goes through the same
        // clearing without this step. lastKey is there because the call takes it, and it is not
        // read afterwards.
        if (motionPath) {
            int lastKey = 0;
            copy->fixMotionPathLooseKeys(lastKey, start);
        }
        Execute(peg, copy, kind, false, complex.get());
    };
    if (motion)
        clearedPath(peg->GetPegMotionPath(), DC_UpdatePegCommand::ePegMotionPath, true);
    if (rotation)
        cleared(peg->GetPegRotationAngle(), DC_UpdatePegCommand::ePegRotation);
    if (scale) {
        cleared(peg->GetPegScaleEW(), DC_UpdatePegCommand::ePegScaleEW);
        cleared(peg->GetPegScaleNS(), DC_UpdatePegCommand::ePegScaleNS);
    }
    if (skew)
        cleared(peg->GetPegSkewingAngle(), DC_UpdatePegCommand::ePegSkew);
    if (velocity)
        cleared(peg->GetPegVelocity(), DC_UpdatePegCommand::ePegVelocity);
    if (pivot)
        clearedPath(peg->GetPegPivotPoint(), DC_UpdatePegCommand::ePegPivotPath, false);

    // A peg whose ends lost their keys ends at its remaining keys.
    AS_CommonPegLevel* common = peg->GetCommonPegLevel();
    if (firstCovered) {
        // Asked after the cleared functions were put into the peg, so the answer is about the keys
        // that remain. -1 means none is left and the peg is set to start 0 and duration 0; 0 means
        // the first frame still has a key and nothing is trimmed.
        const int r = common->getRelativeFirstFrameWithKeyFrame(false);
        if (r == -1) {
            RunStartAndDuration(peg, 0, 0, complex.get());
        } else if (r >= 1) {
            // The peg starts at its first remaining key, every key r frames earlier.
            DC_UpdatePegCommand::stPegData_t data;
            data.loopType = AS_PegLevelBase::kFixedLength;
            // The last frame stays where it was. With first 10, last 29 and r 5, the peg gets
            // start 15 and duration 15, so it still ends at 29, and value2 of -5 goes with the new
            // start.
            data.duration = (last - first - r) + 1;
            // A looping peg keeps its loop value; otherwise the value follows the new duration.
            data.value = peg->GetLoopFlag() ? peg->GetLoopValue() : data.duration;
            data.startFrame = first + r;
            data.flag1 = false;
            data.flag2 = true;
            data.value2 = -r;
            RunNow(new DC_UpdatePegCommand(CurrentProject(), peg->GetLevelId(),
                                           DC_UpdatePegCommand::ePegTiming, data, CurrentSceneId()),
                   complex.get());
        }
    } else if (lastCovered) {
        // Looked at just when the range left the first frame alone, so the start stays. With first
        // 10, last 29 and the last key at relative 12, the peg ends at 22 with a duration of 13.
        const int r = common->getRelativeLastFrameWithKeyFrame(false);
        if (r == -1)
            RunStartAndDuration(peg, 0, 0, complex.get());
        else if (first + r < last)
            RunStartAndDuration(peg, first, r + 1, complex.get());
    }
    AnnounceKeys(peg);
    return complex.release();
}

UT_ComplexCommand* SP_Keyframe::UniformKeyframe(int frame, int level, bool left, bool right, bool motion,
                                                bool rotation, bool scale)
{
    AS_PegLevelBase* peg = PegAt(level);
    if (!peg)
        return nullptr;
    const int first = peg->FirstPegFrame();
    const int last = peg->LastPegFrame();
    if (frame < first || frame > last)
        return nullptr;
    // A side beyond the peg's first or last frame has no keys to even out, so it is dropped, and
    // with no side left nothing is changed or announced.
    left = left && frame > first;
    right = right && frame < last;
    if (!left && !right)
        return nullptr;
    const bool atLastFrame = (long long)frame == (long long)peg->GetStartFrame() + peg->GetPegDuration() - 1;
    const int r = frame - first;

    auto complex = std::make_unique<UT_ComplexCommand>();
    auto uniform = [&](CFunctionBase* f, PegKind kind) {
        if (CFunctionBase* copy = DC_PegFunctionSlots::Copy(f)) {
            UniformKeyframeToFunction(copy, r, left, right);
            Execute(peg, copy, kind, atLastFrame, complex.get());
        }
    };
    if (rotation)
        uniform(peg->GetPegRotationAngle(), DC_UpdatePegCommand::ePegRotation);
    if (scale) {
        uniform(peg->GetPegScaleEW(), DC_UpdatePegCommand::ePegScaleEW);
        uniform(peg->GetPegScaleNS(), DC_UpdatePegCommand::ePegScaleNS);
    }
    if (motion) {
        if (C3DFunction* copy = DC_PegFunctionSlots::Copy(peg->GetPegMotionPath())) {
            UniformKeyframeTo3DFunction(copy, r, left, right);
            Execute(peg, copy, DC_UpdatePegCommand::ePegMotionPath, atLastFrame, complex.get());
        }
        // There is no skew switch: a full uniform takes the skew along.
        if (scale && rotation)
            uniform(peg->GetPegSkewingAngle(), DC_UpdatePegCommand::ePegSkew);
    }
    AnnounceKeys(peg);
    return complex.release();
}

void SP_Keyframe::SetConstantInterval(AS_PegLevelBase* peg, int frame, bool constant, bool motion,
                                      bool rotation, bool scale, bool skew, UT_ComplexCommand* complex)
{
    // CurrentSceneId below needs a current project, hence the test here; a peg handed in directly
    // has not gone through PegAt.
    if (!peg || !complex || !CurrentProject())
        return;
    C3DFunction* path = peg->GetPegMotionPath();
    // The frame goes to the path as it is, with no start taken off, so it has to be counted the
    // way the functions count.
    const C3DFunctionPoint* segment =
        motion && path && frame >= 0 ? path->GetSegmentKeyPoint(frame) : nullptr;
    if (segment && segment->GetPointNumber() != -1) {
        C3DFunction* copy = DC_PegFunctionSlots::Copy(path);
        // segment belongs to the peg's own path, so just its number is used to find the matching
        // point in the copy. The peg stays unchanged until the queued command is run.
        const short number = segment->GetPointNumber();
        if (auto* curve = dynamic_cast<CCatmullCurve*>(copy))
            curve->SetConstantInterval(number, frame, constant);
        else if (C3DFunctionPoint* point = copy->GetFunctionPoint(number))
            point->SetConstantInterval(constant);
        DC_UpdatePegCommand::stPegData_t data;
        data.function3D = copy;
        // Added without being run, unlike the commands that go through RunNow: the complex command
        // holds the change itself here and not its reverse.
        complex->AddCommand(new DC_UpdatePegCommand(CurrentProject(), peg->GetLevelId(),
                                                    DC_UpdatePegCommand::ePegMotionPath, data,
                                                    CurrentSceneId()));
    }
    if (rotation)
        SetConstantInterval(peg, peg->GetPegRotationAngle(), DC_UpdatePegCommand::ePegRotation, frame,
                            constant, complex);
    if (scale) {
        SetConstantInterval(peg, peg->GetPegScaleNS(), DC_UpdatePegCommand::ePegScaleNS, frame, constant,
                            complex);
        SetConstantInterval(peg, peg->GetPegScaleEW(), DC_UpdatePegCommand::ePegScaleEW, frame, constant,
                            complex);
    }
    if (skew)
        SetConstantInterval(peg, peg->GetPegSkewingAngle(), DC_UpdatePegCommand::ePegSkew, frame, constant,
                            complex);
}

void SP_Keyframe::SetConstantInterval(AS_PegLevelBase* peg, CFunctionBase* function, PegKind kind, int frame,
                                      bool constant, UT_ComplexCommand* complex)
{
    if (!peg || !function || !complex || frame < 0 || !CurrentProject())
        return;
    const CFunctionPoint* segment = function->GetSegmentKeyPoint(frame);
    // A segment point numbered -1 is no key of the function, so there is nothing to switch and no
    // command is added.
    if (!segment || segment->GetPointNumber() == -1)
        return;
    CFunctionBase* copy = DC_PegFunctionSlots::Copy(function);
    if (copy->GetFunctionPoint(segment->GetPointNumber()))
        copy->SetConstantKeyFrame(segment->GetPointNumber(), constant);
    DC_UpdatePegCommand::stPegData_t data;
    data.function = copy;
    data.flag1 = false;
    data.editAtLastFrame = false;
    complex->AddCommand(
        new DC_UpdatePegCommand(CurrentProject(), peg->GetLevelId(), kind, data, CurrentSceneId()));
}

// Makes a key at the frame and steps beside it. With keys of value 1 at 0 and 5 at 20, a key at 10
// with a right hold adds value 5 at 11, and with a left hold value 1 at 9. The unnamed flag is not
// used; new keys follow the preferences.
void SP_Keyframe::AddKeyframeToFunction(CFunctionBase* function, int frame, bool left, bool right, bool)
{
    if (!function)
        return;
    CFunctionBase& f = *function;
    CFunctionPoint* key = KeyAt(f, frame);
    if (!key)
        return;
    const std::size_t i = std::size_t(key->GetPointNumber());
    // Right hold: the value changes over one frame, then holds at the next key's.
    if (right && i + 1 < f.GetPointList().size()) {
        CFunctionPoint* next = f.GetPointList()[i + 1];
        // A next key at frame + 1 already ends the one-frame change, so nothing is added: for
        // frame 10 a key at 11 fails the test and one at 12 passes.
        if (next->GetFrame() > frame + 1) {
            CollapseRight(key);
            CollapseLeft(next);
            AddFlatKey(f, frame + 1, next->GetValue());
        }
    }
    // Left hold: the previous key's value holds up to the frame before.
    const short k = f.GetKeyPointNumber(frame);
    if (left && k >= 1) {
        // Number and key are fetched again, because the right hold may have added a key since the
        // first lookup.
        key = f.GetPointList()[std::size_t(k)];
        CFunctionPoint* previous = f.GetPointList()[std::size_t(k - 1)];
        if (frame - 1 > previous->GetFrame()) {
            CollapseLeft(key);
            CollapseRight(previous);
            AddFlatKey(f, frame - 1, previous->GetValue());
        }
    }
}

void SP_Keyframe::AddKeyframeToFunction(C3DFunction* path, int frame, bool left, bool right, bool constant)
{
    if (!path)
        return;
    const int i = PathKeyAt(*path, frame, constant);
    // A key the path refuses leaves the frame without one.
    if (i < 0)
        return;
    const auto& keys = path->GetPointList();
    // Path keys have no handles to collapse here; the hold comes from a second key with the
    // neighbour's position and constant setting. As with the number functions, a neighbour right
    // beside the frame needs none.
    if (right && std::size_t(i) + 1 < keys.size() && keys[std::size_t(i) + 1]->GetFrame() > frame + 1)
        AddPathKey(*path, frame + 1, *keys[std::size_t(i) + 1]);
    const int k = path->GetKeyPointNumber(frame);
    if (left && k >= 1 && frame - 1 > keys[std::size_t(k) - 1]->GetFrame())
        AddPathKey(*path, frame - 1, *keys[std::size_t(k) - 1]);
}

void SP_Keyframe::UniformKeyframeToFunction(CFunctionBase* function, int frame, bool left, bool right)
{
    if (!function)
        return;
    CFunctionBase& f = *function;
    CFunctionPoint* key = KeyAt(f, frame);
    if (!key)
        return;
    // Kept as a number, since it is the value that both walks compare with and write.
    const double value = key->GetValue();
    auto& keys = f.GetPointList();
    if (right) {
        for (;;) {
            const std::size_t i = std::size_t(f.GetKeyPointNumber(frame));
            if (i + 1 >= keys.size())
                break;
            CFunctionPoint* q = keys[i + 1];
            // Equal neighbours are removed until one differs, and that one takes the value. From a
            // key of value 3 at 5, with 3 at 8, 7 at 12 and a later key at 20, the key at 8 goes,
            // the one at 12 becomes 3 and the one at 20 is left alone.
            if (q->GetValue() != value) {
                SetKeyValue(f, q, value);
                // The handles are collapsed after the value is set, because CollapseLeft puts the
                // handle at the key's present value; done earlier, it would stay at the old one.
                CollapseLeft(q);
                CollapseRight(keys[i]);
                break;
            }
            // The last key is kept even when its value is equal, so the function still reaches as
            // far as before.
            if (i + 2 == keys.size())
                break;
            f.RemovePoint(q->GetPointNumber());
        }
    }
    if (left) {
        for (int j = f.GetKeyPointNumber(frame) - 1; j >= 0; --j) {
            CFunctionPoint* p = keys[std::size_t(j)];
            if (p->GetValue() != value) {
                SetKeyValue(f, p, value);
                CollapseRight(p);
                // Place j + 1 is the key at the frame on each pass, as a removal moves the later
                // keys down by one. With that key at 3, removing 2 moves it to 2, which is j + 1
                // for the next j of 1.
                CollapseLeft(keys[std::size_t(j) + 1]);
                break;
            }
            if (j == 0)
                break;
            f.RemovePoint(p->GetPointNumber());
        }
    }
}

void SP_Keyframe::UniformKeyframeTo3DFunction(C3DFunction* path, int frame, bool left, bool right)
{
    if (!path)
        return;
    const int i = PathKeyAt(*path, frame, false);
    if (i < 0)
        return;
    // Held as a copy, so it stays valid while the walks below remove or move points.
    const C3DPoint position = path->GetPointList()[std::size_t(i)]->GetPosition();
    const auto& keys = path->GetPointList();
    if (right)
        for (;;) {
            const std::size_t k = std::size_t(path->GetKeyPointNumber(frame));
            // The last argument is true when the neighbour is the path's last key. In a path of
            // four keys with the frame's key at 2, k + 2 is 4, so an equal key at 3 is kept and
            // the walk stops.
            if (k + 1 >= keys.size() || FlattenPathNeighbour(*path, k + 1, position, k + 2 == keys.size()))
                break;
        }
    if (left)
        for (;;) {
            // The number is read on each pass because a removal on the left lowers it. When it is
            // 1 the neighbour is the path's first key, and at 0 nothing is left to flatten.
            const int k = path->GetKeyPointNumber(frame);
            if (k < 1 || FlattenPathNeighbour(*path, std::size_t(k) - 1, position, k == 1))
                break;
        }
}

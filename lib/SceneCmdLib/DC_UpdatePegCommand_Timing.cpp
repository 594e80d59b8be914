// The kinds of the peg command that change a peg's frames: start, duration
// and loops with the keys that follow them, reset and restore of a whole
// motion, exposure inserted or removed, stretch; and fixPegStartNDuration.

#include "AS_CommonPegLevel.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_PegFunctionSlots.h"
#include "DC_SceneCommandValues.h"
#include "DC_UpdatePegCommand.h"

#include <algorithm>
#include <memory>

namespace {

namespace Values = DC_SceneCommandValues;

// Calls f on each of the peg's functions that exists, in the order the
// exposure change walks them: motion path, pivot path, scale east-west,
// scale north-south, skew, rotation, velocity.
template <class Visit> void ForEachPegFunction(AS_PegLevelBase& peg, Visit visit)
{
    // The pointers are gathered before the first visit, so the visitor may edit a function but
    // must not replace or delete one.
    for (C3DFunction* f : {peg.GetPegMotionPath(), peg.GetPegPivotPoint()})
        if (f)
            visit(*f);
    for (CFunctionBase* f : {peg.GetPegScaleEW(), peg.GetPegScaleNS(), peg.GetPegSkewingAngle(),
                             peg.GetPegRotationAngle(), peg.GetPegVelocity()})
        if (f)
            visit(*f);
}

// Told apart by address, since the velocity has the same type as the other one-dimensional
// functions.
bool IsVelocity(AS_PegLevelBase& peg, const CFunctionBase& f)
{
    return &f == peg.GetPegVelocity();
}

// Lets one generic visitor handle both function types; a path is never the velocity.
bool IsVelocity(AS_PegLevelBase&, const C3DFunction&)
{
    return false;
}

// Frame r onto the new frame r + 1, unchanged.
void CopyFrameForward(C3DFunction& f, int r)
{
    f.InsertFunctionRange(&f, r, 1, r + 1, false, true, 0.0f, 0.0f, 0.0f);
}

void CopyFrameForward(CFunctionBase& f, int r)
{
    f.InsertFunctionRange(&f, r, 1, r + 1, false, true, 0.0f, 1.0f);
}

} // namespace

// Sets the frames, then either shifts the keys or fits them to a new duration, and at last works
// out whether the peg loops. The reverse needs copies of the functions because the keys are edited
// in place.
void DC_UpdatePegCommand::ApplyTiming(AS_PegLevelBase& peg)
{
    const int duration = m_data.duration;
    peg.SetLoopFlag(false);
    peg.SetStartFrame(m_data.startFrame);
    // Compared before the setter runs, or the difference would be gone.
    const bool durationChanged = duration != peg.GetPegDuration();
    if (durationChanged)
        peg.SetPegDuration(duration);
    const int shift = Values::Truncated(m_data.value2);
    // A shift takes precedence: the keys keep their spacing and ChangeDuration is skipped, even if
    // the duration changed too.
    if (shift != 0) {
        peg.GetCommonPegLevel()->shiftAllKeyFrames(shift);
    } else if (durationChanged) {
        const short d = Values::ShortFrame(duration);
        for (CFunctionBase* f :
             {peg.GetPegRotationAngle(), peg.GetPegSkewingAngle(), peg.GetPegScaleEW(), peg.GetPegScaleNS()})
            if (f)
                f->ChangeDuration(d, false, m_data.flag1, m_data.flag2);
        if (CFunctionBase* velocity = peg.GetPegVelocity())
            velocity->ChangeDuration(d, true, m_data.flag1, m_data.flag2);
        for (C3DFunction* path : {peg.GetPegMotionPath(), peg.GetPegPivotPoint()})
            if (path)
                path->ChangeDuration(d, m_data.flag1, m_data.flag2);
    }
    peg.SetLoopType(m_data.loopType);
    peg.SetLoopValue(Values::Truncated(m_data.value));

    // Rounds to the nearest whole frame or count before comparing. For start 10 and duration 20
    // there is no loop at repeat count 1, last frame 29 or fixed length 20, as each describes a
    // single pass; last frame 40 does loop.
    const long long v = Values::Truncated(m_data.value + 0.5);
    bool loop = false;
    switch (m_data.loopType) {
    case AS_PegLevelBase::kRepeatCount:
        loop = v > 1;
        break;
    case AS_PegLevelBase::kLastFrame:
        loop = v != (long long)m_data.startFrame + duration - 1;
        break;
    case AS_PegLevelBase::kFixedLength:
        loop = v != duration;
        break;
    }
    peg.SetLoopFlag(loop);
    makePegDirty(&peg);
}

// Serves the undo of timing and of stretch. The functions come back as recorded copies, so no
// shift or stretch is computed backwards and no rounding can creep in.
void DC_UpdatePegCommand::ApplyTimingRestore(AS_PegLevelBase& peg)
{
    peg.SetLoopFlag(false);
    peg.SetStartFrame(m_data.startFrame);
    peg.SetPegDuration(m_data.duration);
    RestoreAllFunctions(peg);
    peg.SetLoopType(m_data.loopType);
    peg.SetLoopValue(Values::Truncated(m_data.value));
    peg.SetLoopFlag(m_data.flag3);
}

// Whatever is overwritten here has its old value in the ePegReset record made by
// GetReverseCommand; anything added to the reset needs a place there too.
void DC_UpdatePegCommand::ApplyReset(AS_PegLevelBase& peg)
{
    // New default functions take the place of the old ones, which go.
    peg.GetCommonPegLevel()->InitializePegCommon(0, true);
    peg.SetStartFrame(0);
    // Without frames nothing loops (the peg would clear the flag when read).
    peg.SetLoopFlag(false);
    peg.SetPegStaticRotation(0.0);
    peg.SetPegStaticSkewing(0.0);
    peg.SetPegStaticScaleEW(1.0);
    peg.SetPegStaticScaleNS(1.0);
    peg.SetOffsetEW(0.0);
    peg.SetOffsetNS(0.0);
    peg.SetOffsetFB(0.0);
    peg.SetVelocityScalingLink(false);
    peg.SetPivotAppliesToScaling(false);
    peg.SetProportionalScaling(false);
}

void DC_UpdatePegCommand::ApplyResetRestore(AS_PegLevelBase& peg)
{
    // In this record startFrame holds the duration and frame holds the start.
    peg.GetCommonPegLevel()->InitializePegCommon(m_data.startFrame, false);
    peg.SetStartFrame(m_data.frame);
    // Follows the initialization, so the recorded functions are the ones that remain on the peg.
    RestoreAllFunctions(peg);
    peg.SetPegStaticRotation(m_data.value);
    peg.SetPegStaticSkewing(m_data.value2);
    peg.SetPegStaticScaleEW(m_data.staticScaleEW);
    peg.SetPegStaticScaleNS(m_data.staticScaleNS);
    peg.SetOffsetEW(m_data.offset.x);
    peg.SetOffsetNS(m_data.offset.y);
    peg.SetOffsetFB(m_data.offset.z);
    peg.SetVelocityScalingLink(m_data.flag1);
    peg.SetPivotAppliesToScaling(m_data.flag2);
    // The proportional switch travels in duration as 1 or 0.
    peg.SetProportionalScaling(m_data.duration != 0);
    peg.SetLoopFlag(m_data.flag3);
}

// The record's duration is the number of frames to insert, or to remove when negative, and its
// frame is the scene frame where that happens. Below, r is that frame relative to the peg's start.
void DC_UpdatePegCommand::ApplyExposure(AS_PegLevelBase& peg)
{
    const int start = peg.GetStartFrame();
    const int duration = peg.GetPegDuration();
    long long n = m_data.duration;
    long long r = (long long)m_data.frame - start;
    const bool atEnd = (long long)m_data.frame == (long long)start + duration - 1;

    // Before the peg: its start moves, and a removal may reach into it.
    if (r < 0) {
        // For a start of 10 and a change at frame 5, inserting 3 moves the start to 13 and ends
        // there. Removing 8 moves it to 5, as the start cannot pass the frame of the change; 5
        // frames came from before the peg, so n becomes -3 and r becomes 0, and the peg loses its
        // first 3 frames below.
        peg.SetStartFrame(Values::Frame(std::max<long long>(start + n, m_data.frame)));
        if (n < 0) {
            const long long given = n;
            n = std::min<long long>(0, n - r);
            r = std::min<long long>(0, r - given);
        }
        if (r < 0)
            return;
    }
    // Also reached when a removal ends exactly at the peg's start.
    if (n == 0)
        return;

    if (r < duration) {
        const int from = int(r);
        const int shift = Values::Frame(n);
        // At relative frame 7 an insertion offsets points from 8 on, so a key on 7 stays. A
        // removal starts at 7, unless 7 has a key and 8 has none; then it starts at 8 and that key
        // is kept.
        ForEachPegFunction(peg, [&](auto& f) {
            int k = n > 0 ? 1 : 0;
            if (!atEnd && f.IsKeyPoint(from) && !f.IsKeyPoint(from + 1))
                k = 1;
            f.OffsetPoints(from + k, shift);
        });
        // Past the last frame there is nothing to push along, so the last frame is repeated to
        // fill the first new one. The velocity is left out.
        if (atEnd && n > 0)
            ForEachPegFunction(peg, [&](auto& f) {
                if (!IsVelocity(peg, f))
                    CopyFrameForward(f, from);
            });
        // A removal cannot reach back before r: with duration 20 and r 15, removing 8 leaves 15
        // frames, not 12.
        const int newDuration = Values::Frame(std::max<long long>(duration + n, r));
        // The loop is turned into a fixed length first, so that its value counts frames. It then
        // changes by as much as the duration: 60 becomes 63 when 20 grows to 23.
        if (peg.GetLoopFlag()) {
            peg.ChangeLoopTypeToFixedLength();
            peg.SetLoopValue(Values::Frame((long long)peg.GetLoopValue() + newDuration - duration));
        }
        peg.SetPegDuration(newDuration);
        peg.GetCommonPegLevel()->ResequenceFunctions(newDuration, true);
        return;
    }
    // At or after the end: only a loop reaching that far grows.
    if (peg.PegRange() > r && peg.GetLoopFlag()) {
        // The looped length does not fall below one pass: with length 60 and duration 20, removing
        // 50 gives 20.
        peg.ChangeLoopTypeToFixedLength();
        peg.SetLoopValue(Values::Frame(std::max<long long>(peg.GetLoopValue() + n, duration)));
    }
}

void DC_UpdatePegCommand::ApplyStretch(AS_PegLevelBase& peg)
{
    const double factor = m_data.value;
    const long long anchor = m_data.startFrame;
    const int start = peg.GetStartFrame();
    const int duration = peg.GetPegDuration();
    // Taken before the loop flag is cleared, because the range includes the looped frames. The
    // factor applies to the distance from first to last frame: a range of 21 stretched by 2 gives
    // 41, not 42.
    const int loopValue =
        Values::Frame((long long)Values::Truncated((peg.PegRange() - 1) * factor + 0.5) + 1);
    peg.SetLoopFlag(false);
    // The start is scaled about the anchor and then moved by value2: start 10, anchor 4, factor 2
    // and no move give 16.
    const int newStart = Values::Frame((long long)Values::Truncated(m_data.value2) +
                                       Values::Truncated((start - anchor) * factor + anchor + 0.5));
    const int newDuration = Values::Frame((long long)Values::Truncated((duration - 1) * factor + 0.5) + 1);
    ForEachPegFunction(peg, [&](auto& f) {
        if (!f.GetPointList().empty())
            f.StretchDuration(factor, 0);
    });
    peg.SetStartFrame(newStart);
    peg.SetPegDuration(newDuration);
    peg.SetLoopType(m_data.loopType);
    peg.SetLoopValue(loopValue);
    // A peg that did not loop has a range equal to its duration, so both results agree and the
    // flag stays off.
    if (m_data.loopType == AS_PegLevelBase::kFixedLength && loopValue != newDuration)
        peg.SetLoopFlag(true);
    makePegDirty(&peg);
}

UT_Command* DC_UpdatePegCommand::fixPegStartNDuration(AS_PegLevelBase* peg, int frame,
                                                      CAnimationSetObj* project)
{
    if (!peg || !project || !project->GetCurrentDopeSheet())
        return nullptr;
    // Widened so that the sums below cannot overflow an int.
    const long long s = peg->GetStartFrame();
    const long long d = peg->GetPegDuration();
    const long long r = frame;
    long long start = s;
    long long duration = d;
    if (d == 0) {
        duration = 1;
        start = r;
    } else if (r >= d) {
        // The frame is relative and counted from 0, so covering frame 25 takes 26 frames.
        duration = r + 1;
    } else if (r >= 0) {
        return nullptr;
    } else {
        // For start 10, duration 20 and frame -3, the duration becomes 23 and the start 7.
        duration = d - r;
        start = s + r;
    }

    stPegData_t data;
    enPegDataType kind = ePegStartAndDuration;
    if (start != s) {
        // The keys move by -r frames and so keep their scene frames.
        kind = ePegTiming;
        data.loopType = AS_PegLevelBase::kFixedLength;
        // A fixed length equal to the duration makes ApplyTiming leave the loop off.
        data.value = double(duration);
        data.startFrame = Values::Frame(start);
        data.duration = Values::Frame(duration);
        data.flag1 = false;
        data.flag2 = true;
        // With frame -3 the keys move by 3: one at relative frame 0 of start 10 lands on 3 of
        // start 7, still scene frame 10.
        data.value2 = -double(r);
    } else if (d < duration) {
        // Growing at the end leaves the start alone, so the keys need no shift.
        data.startFrame = Values::Frame(s);
        data.duration = Values::Frame(duration);
    } else {
        return nullptr;
    }
    // The command can live on the stack because its record names no functions; the reverse is a
    // separate object that the caller owns.
    DC_UpdatePegCommand command(project, peg->GetLevelId(), kind, data,
                                project->GetCurrentDopeSheet()->GetDopeSheetId());
    return command.Execute();
}

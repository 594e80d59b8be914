// Dropping peg cells onto a motion: a frame range of the dropped motion's
// functions is inserted into, or written over, this motion's.

#include "AS_CommonPegLevel.h"

#include "C3DFunction.h"
#include "CScaleFunctionAdapter.h"
#include "DD_DropMode.h"

#include <algorithm>
#include <climits>

namespace {

// Holds a wide sum at the limits of int, so a far-off frame becomes INT_MAX or INT_MIN instead of
// wrapping to the other sign.
int ClampToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Visits the frame of every key of the functions the mode names, in the
// order rotation, scales, skew, velocity, pivot path, motion path.
template <class Visit>
void ForEachChosenKey(const AS_CommonPegLevel::Attributes& a, const DD_DropMode& mode, bool withVelocity,
                      Visit visit)
{
    // A function that is absent or not chosen is passed over, so the visitor just sees fewer keys.
    auto keys1D = [&](bool chosen, const CFunctionBase* f) {
        if (chosen && f)
            for (const CFunctionPoint* p : f->GetPointList())
                visit(p->GetFrame());
    };
    auto keys3D = [&](bool chosen, const C3DFunction* f) {
        if (chosen && f)
            for (const C3DFunctionPoint* p : f->GetPointList())
                visit(p->GetFrame());
    };
    keys1D(mode.m_rotation, a.rotation.GetFunction());
    keys1D(mode.m_scaling, a.scaleEW.GetFunction());
    keys1D(mode.m_scaling, a.scaleNS.GetFunction());
    keys1D(mode.m_skew, a.skew.GetFunction());
    keys1D(mode.m_velocity && withVelocity, a.velocity.GetFunction());
    keys3D(mode.m_pivotPath, a.pivotPath.GetFunction());
    keys3D(mode.m_motion, a.motionPath.GetFunction());
}

// The static values and scaling settings a dropped motion brings along.
void TakeStaticValues(AS_CommonPegLevel::Attributes& to, const AS_CommonPegLevel::Attributes& from)
{
    to.velocityScalingLinked = from.velocityScalingLinked;
    to.staticScale = from.staticScale;
    to.staticSkew = from.staticSkew;
    to.staticRotation = from.staticRotation;
    to.proportionalScaling = from.proportionalScaling;
    to.pivotAppliesToScaling = from.pivotAppliesToScaling;
}

// Hands the function itself over, without copying its keys: SetFunction(nullptr) empties the
// source box and returns what it held.
template <class Box> void MoveFunction(Box& to, Box& from)
{
    // An empty dropped box leaves the function in use.
    if (from.GetFunction())
        to.SetFunction(from.SetFunction(nullptr));
}

} // namespace

// Finds the first and last chosen keys of the dropped motion within count frames from first. When
// it returns true, firstKey and lastKey are left as the caller set them.
bool AS_CommonPegLevel::isDropSequenceEmpty(const DD_DropMode& mode, int first, int count, int& firstKey,
                                            int& lastKey, bool withVelocity) const
{
    const long long lo = std::max<long long>(first, 0);
    // The end is inclusive and held at 0 or above: first 5 with count 0 gives 5 to 4, an empty
    // range, while first 0 with count 0 still covers frame 0.
    const long long hi = std::max<long long>((long long)first + count - 1, 0);
    if (lo > hi)
        return true;
    // When keys are to be created at the ends, the range itself is worth dropping, with or without
    // keys inside it.
    if (mode.m_createKeyframe) {
        firstKey = int(lo);
        lastKey = int(hi);
        return false;
    }
    bool found = false;
    ForEachChosenKey(m_dropped, mode, withVelocity, [&](double frame) {
        // The fraction is cut off before the test, so a key at 7.6 belongs to frame 7.
        const int f = int(frame);
        if (f < lo || f > hi)
            return;
        firstKey = found ? std::min(firstKey, f) : f;
        lastKey = found ? std::max(lastKey, f) : f;
        found = true;
    });
    return !found;
}

// Copies count frames from sourceStart in m_dropped to destination in m_attributes, function by
// function; each position is relative to its own motion. DropSequence works out the clamped range
// and the delta beforehand.
int AS_CommonPegLevel::InsertFunctionRange(int sourceStart, int count, int destination,
                                           const DD_DropMode& mode, const Delta& delta)
{
    Attributes& own = m_attributes;
    Attributes& dropped = m_dropped;
    const bool insert = mode.m_pasteMode == DD_DropMode::kInsert;
    const bool boundary = mode.m_createKeyframe;
    auto copy1D = [&](CFunctionBox& to, const CFunctionBox& from, bool boundaryKeys, double offset,
                      double scale) {
        if (to.GetFunction() && from.GetFunction())
            to.GetFunction()->InsertFunctionRange(from.GetFunction(), sourceStart, count, destination,
                                                  boundaryKeys, insert, float(offset), float(scale));
    };
    auto copy3D = [&](C3DFunctionBox& to, C3DFunctionBox& from, double dx, double dy, double dz) {
        if (to.GetFunction() && from.GetFunction())
            to.GetFunction()->InsertFunctionRange(from.GetFunction(), sourceStart, count, destination,
                                                  boundary, insert, float(dx), float(dy), float(dz));
    };

    // Rotation and skew are corrected by adding a difference, the scales by multiplying with a
    // factor.
    if (mode.m_rotation)
        copy1D(own.rotation, dropped.rotation, boundary, delta.rotation, 1.0);
    // A scale takes keys of its own kind only: it becomes the dropped kind.
    for (auto [to, from] :
         {std::pair(&own.scaleNS, &dropped.scaleNS), std::pair(&own.scaleEW, &dropped.scaleEW)}) {
        // The conversion has to come before the scale copies below, so that both curves are of one
        // kind when keys are inserted.
        CScaleFunctionAdapter ownScale(to, &own.velocity);
        const CScaleFunctionAdapter droppedScale(from, &own.velocity);
        if (ownScale.GetCurveType() != droppedScale.GetCurveType())
            ownScale.ChangeCurveType(droppedScale.GetCurveType());
    }
    if (mode.m_scaling) {
        copy1D(own.scaleNS, dropped.scaleNS, boundary, 0.0, delta.scaleNS);
        copy1D(own.scaleEW, dropped.scaleEW, boundary, 0.0, delta.scaleEW);
    }
    if (mode.m_skew)
        copy1D(own.skew, dropped.skew, boundary, delta.skew, 1.0);

    const bool motionRotationScaling = mode.m_motion && mode.m_rotation && mode.m_scaling;
    // Velocity is also copied unasked when this motion has no velocity keys, and it gets no
    // boundary keys. Failing that, old velocity keys under the range are cleared if path, rotation
    // and scales all come from the drop.
    if (CFunctionBase* velocity = own.velocity.GetFunction()) {
        if (velocity->GetPointList().empty() || mode.m_velocity)
            copy1D(own.velocity, dropped.velocity, false, 0.0, 1.0);
        else if (motionRotationScaling)
            velocity->ClearPoints(destination, count);
    }
    // Follows the velocity rule, except that a dropped pivot path without keys is not copied, even
    // when the mode names it.
    if (C3DFunction* pivot = own.pivotPath.GetFunction()) {
        const C3DFunction* droppedPivot = dropped.pivotPath.GetFunction();
        if ((pivot->GetPointList().empty() || mode.m_pivotPath) && droppedPivot &&
            !droppedPivot->GetPointList().empty())
            copy3D(own.pivotPath, dropped.pivotPath, 0.0, 0.0, 0.0);
        else if (motionRotationScaling)
            pivot->ClearPoints(destination, count);
    }
    if (mode.m_motion)
        copy3D(own.motionPath, dropped.motionPath, delta.offsetEW, delta.offsetNS, delta.offsetFB);
    own.InitFunctionConnections();
    return sourceStart;
}

// Fits the dropped motion into this one and returns the scene frame at which this motion now
// starts. The caller must store that result, because keys may have been shifted to suit it. If
// there is nothing to drop, the old start comes back unchanged.
int AS_CommonPegLevel::DropSequence(long frame, long count, int start, int offset, const DD_DropMode& mode,
                                    const Delta& delta, const AS_DopeSheetId&)
{
    Attributes& own = m_attributes;
    const Attributes& dropped = m_dropped;
    if (!dropped.loaded)
        return start;

    // The range of the dropped functions, relative to the dropped motion.
    long long at = frame;
    // A positive offset uses up target frames before the dropped motion begins; a negative one
    // skips into it. With count 20, offset 3 gives source 0 and length 17, while offset -5 gives
    // source 5 and length 20, before the cut to the dropped duration.
    long long source = offset > 0 ? 0 : -(long long)offset;
    long long length = offset > 0 ? (long long)count - offset : count;
    if (!mode.m_createKeyframe)
        length = std::min<long long>(dropped.duration - source, length);
    length = std::max<long long>(length, 0);
    source = std::min<long long>(source, INT_MAX);
    length = std::min<long long>(length, INT_MAX);

    int firstKey = 0;
    int lastKey = 0;
    const bool empty = isDropSequenceEmpty(mode, int(source), int(length), firstKey, lastKey, true);
    if (!empty && length > 0) {
        if (mode.m_createKeyframe) {
            if (length + firstKey > lastKey) {
                firstKey = 0;
                lastKey = int(std::max<long long>(length, lastKey));
            }
        } else {
            // The range runs from the first to the last dropped key.
            if (source < firstKey) {
                // Source, length and scene position move together so that the keys stay on their
                // scene frames. With source 0, length 20 and keys at 4 and 12, source becomes 4,
                // at grows by 4, and length shrinks to 16, then to 9.
                const long long d = firstKey - source;
                length -= d;
                at += d;
                source = firstKey;
            }
            if (source + length - 1 > lastKey)
                length = lastKey - source + 1;
        }
    } else if (!mode.m_createKeyframe) {
        // An existing motion stays as it is when no key is dropped. An empty one carries on with
        // length 0, since it still takes the static values.
        if (!own.empty)
            return start;
        length = 0;
    }
    if (length < 0)
        return start;

    long long newDuration = own.duration;
    const bool ownEmpty = own.empty != 0;
    long long destination = 0;
    long long newStart = start;
    if (at > start && !ownEmpty) {
        // The drop begins after this motion's start, so the start stays and only the insertion
        // point moves: at 14 with start 10 gives 4.
        destination = at - start;
    } else {
        newStart = length == 0 ? start : at;
        if (offset >= 1)
            newStart += offset;
        if (ownEmpty) {
            // Whatever frames an empty motion still counts are removed first, so its duration
            // comes from the drop alone.
            DD_DropMode removeAll;
            removeAll.m_removeMode = DD_DropMode::kRemoveAndClose;
            DeleteFrames(0, own.duration, removeAll);
            newDuration = length;
        } else {
            // The existing keys keep their scene frames.
            const int shift = ClampToInt(start - newStart);
            // With start 10 and a drop at 4, shift is 6: six frames are created in front, and a
            // key at relative frame 2 moves to 8, still scene frame 12.
            if (shift != 0) {
                CreateFrames(0, shift);
                newDuration += shift;
            }
            if (shift < 0) {
                destination += shift;
                newDuration = std::max<long long>(newDuration, 0);
                destination = std::max<long long>(destination, 0);
            }
        }
    }
    if (!ownEmpty) {
        // Inserting lengthens the motion, overwriting lengthens it only past its end. With
        // duration 10, destination 4 and length 5 the results are 15 and 10; with destination 15
        // both give 20.
        if (mode.m_pasteMode == DD_DropMode::kInsert)
            newDuration = std::max(newDuration + length, destination + length);
        else
            newDuration = std::max(destination + length, newDuration);
    }

    // The dropped motion keeps its look under this motion's static values.
    Delta relative = delta;
    // Keys take up the difference between the static values: dropped 30 over own 10 adds 20, so
    // own static plus key gives the dropped total. An empty motion needs no correction because it
    // takes the dropped static values below.
    relative.rotation = ownEmpty ? 0.0 : dropped.staticRotation - own.staticRotation;
    relative.skew = ownEmpty ? 0.0 : dropped.staticSkew - own.staticSkew;
    auto factor = [ownEmpty](double droppedValue, double ownValue) {
        // Dropped 3 over own 2 gives 1.5. An own scale of 0 has no usable quotient, so the keys
        // are left unscaled.
        return ownEmpty || ownValue == 0.0 ? 1.0 : droppedValue / ownValue;
    };
    relative.scaleEW = factor(dropped.staticScale.GetEW(), own.staticScale.GetEW());
    relative.scaleNS = factor(dropped.staticScale.GetNS(), own.staticScale.GetNS());

    const int duration = ClampToInt(newDuration);
    if (length > 0)
        InsertFunctionRange(int(source), int(length), ClampToInt(destination), mode, relative);
    SetPegDuration(duration);
    adjustVelocity(false);
    ResequenceFunctions(duration, true);

    if (ownEmpty) {
        // This comes after the relative values were worked out, which still needed the old static
        // ones.
        TakeStaticValues(own, dropped);
        if (const C3DFunction* path = dropped.motionPath.GetFunction(); path && own.motionPath.GetFunction())
            own.motionPath.GetFunction()->SetFunctionResolution(path->GetFunctionResolution());
        // A motion taken whole into an empty one returns before the velocity scale is fixed; a
        // partial drop, or one into existing keys, goes on to that step.
        if (source == 0 && dropped.duration <= length)
            return ClampToInt(newStart);
    }
    if (CFunctionBase* velocity = own.velocity.GetFunction())
        velocity->FixVelocityScale();
    return ClampToInt(newStart);
}

// Replaces this motion by the dropped one, functions moved and plain values copied, with no regard
// to frame ranges. It can serve one drop per record read.
void AS_CommonPegLevel::CopyDroppedPeg()
{
    Attributes& own = m_attributes;
    Attributes& dropped = m_dropped;
    MoveFunction(own.rotation, dropped.rotation);
    MoveFunction(own.scaleNS, dropped.scaleNS);
    MoveFunction(own.scaleEW, dropped.scaleEW);
    MoveFunction(own.skew, dropped.skew);
    MoveFunction(own.velocity, dropped.velocity);
    MoveFunction(own.motionPath, dropped.motionPath);
    MoveFunction(own.pivotPath, dropped.pivotPath);
    own.duration = dropped.duration;
    own.empty = dropped.empty;
    TakeStaticValues(own, dropped);
    // The flag has to be copied before it is cleared in the dropped record below.
    own.loaded = dropped.loaded;
    own.rotationOrientedToPath = dropped.rotationOrientedToPath;
    own.InitFunctionConnections();
    // Its functions are gone: a later drop needs a record read anew.
    dropped.loaded = false;
}

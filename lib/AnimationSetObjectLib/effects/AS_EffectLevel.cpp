/*
 * Places an effect in time. The element itself keeps only a start frame and a repeat range; the
 * effect and its duration sit in the shared data, so setting the duration through one clone
 * changes it for all of them. A scene frame becomes an effect frame by subtracting the start,
 * capping at the range and wrapping by the duration. Stored bodies and drag records both end with
 * the start frame and range, and are read back in the order they were written.
 */
#include "AS_EffectLevel.h"

#include "AS_Strings.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "FX_Base.h"
#include "UT_FormatMessage.h"

#include <algorithm>
#include <cmath>

namespace {
CPersistentType<AS_EffectLevel> s_effectLevelType("AS_EffectLevel");
}

AS_EffectLevel::AS_EffectLevel() : AS_ClonableLevel(nullptr, AS_EFFECT_LEVEL) {}

AS_EffectLevel::AS_EffectLevel(DopeSheetLevelId id, AS_CommonEffect* common)
    : AS_ClonableLevel(common, id, AS_EFFECT_LEVEL)
{
}

AS_EffectLevel* AS_EffectLevel::BuildLevel(const UT_String& name, const DopeSheetLevelId& id, FX_Base* effect)
{
    return new AS_EffectLevel(id, new AS_CommonEffect(name, AS_CommonLevelId(id.GetValue()), effect));
}

void AS_EffectLevel::Load(CPersistentStore& store)
{
    AS_ClonableLevel::Load(store);
    LoadOwn(store);
}

void AS_EffectLevel::Store(CPersistentStore& store) const
{
    AS_ClonableLevel::Store(store);
    StoreOwn(store);
}

void AS_EffectLevel::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_ClonableLevel::StoreWithoutCommon(store);
    StoreOwn(store);
}

void AS_EffectLevel::LoadWithoutCommon(CPersistentStore& store)
{
    AS_ClonableLevel::LoadWithoutCommon(store);
    LoadOwn(store);
}

void AS_EffectLevel::StoreOwn(CPersistentStore& store) const
{
    store << m_startFrame << m_range;
}

void AS_EffectLevel::LoadOwn(CPersistentStore& store)
{
    store >> m_startFrame >> m_range;
}

AS_CommonEffect* AS_EffectLevel::GetCommon() const
{
    // The cast holds only while the shared data is an AS_CommonEffect, the type the constructor
    // takes and AcceptsCommon tests for.
    return static_cast<AS_CommonEffect*>(AS_ClonableLevel::GetCommon());
}

FX_Base* AS_EffectLevel::GetEffect() const
{
    return GetCommon() ? GetCommon()->GetEffect() : nullptr;
}

bool AS_EffectLevel::HasParameters() const
{
    return GetEffect() && !GetEffect()->GetParamList().empty();
}

bool AS_EffectLevel::IsEffectDynamic() const
{
    return GetCommon() && GetCommon()->IsEffectDynamic();
}

bool AS_EffectLevel::IsKeyFrame(int frame) const
{
    return GetCommon() && GetCommon()->IsKeyFrame(frame - m_startFrame);
}

int AS_EffectLevel::GetFunctionDuration() const
{
    return IsEffectDynamic() ? GetCommon()->GetEffectDuration() : 0;
}

void AS_EffectLevel::SetFunctionDuration(int duration)
{
    if (GetCommon())
        GetCommon()->SetEffectDuration(duration);
}

void AS_EffectLevel::SetRange(int length)
{
    // For an effect that is not dynamic this is 0, so a positive length is kept but Range()
    // ignores it. With a duration of 20, a length of 50 stores 50, 20 stores 0, and 10 leaves the
    // earlier range in place.
    const int duration = GetFunctionDuration();
    if (length > duration)
        m_range = length;
    else if (length == duration)
        m_range = 0;
}

long AS_EffectLevel::Range() const
{
    if (!IsEffectDynamic())
        return 0;
    const int duration = GetCommon()->GetEffectDuration();
    // The duration can grow after the range was set, so the longer one wins: a range of 30 with a
    // duration of 40 gives 40.
    return m_range != 0 ? std::max(duration, m_range) : duration;
}

long AS_EffectLevel::LastFrame() const
{
    const long range = Range();
    // The last frame is inclusive: start 5 with range 20 ends at 24. A range of 0 ends on the
    // start frame itself.
    return range != 0 ? m_startFrame + range - 1 : m_startFrame;
}

int AS_EffectLevel::GetControlledFrameNumber(int relative) const
{
    // Only the upper end is capped: frames before the start stay negative, and a range of 0 gives
    // at most -1.
    return std::min<long>(relative, Range() - 1);
}

int AS_EffectLevel::GetEffectiveFrameNumber(const int& frame) const
{
    const int duration = GetCommon() ? GetCommon()->GetEffectDuration() : 0;
    const int controlled = GetControlledFrameNumber(frame - static_cast<int>(FirstFrame()));
    // Without a positive duration there is nothing to repeat.
    if (controlled <= duration - 1 || duration <= 0)
        return controlled;
    // With start 10, duration 20 and range 50, scene frame 55 is relative frame 45 and wraps to 5;
    // scene frame 100 is first capped to 49 and wraps to 9.
    return static_cast<int>(std::fmod(static_cast<float>(controlled), static_cast<float>(duration)));
}

UT_String AS_EffectLevel::GetDecoratedLevelName() const
{
    const UT_String effectName = GetEffect() ? GetEffect()->GetEffectName() : UT_String();
    return UT_FormatMessage(AS_LoadString("IDS_AS_NAME_COMPOSITOR"), effectName,
                            AS_ClonableLevel::GetDecoratedLevelName());
}

void AS_EffectLevel::StoreLevelProperties(CPersistentStore& store) const
{
    // DropProperties reads these three parts in the same order, so a change here needs the same
    // change there. The element must already have its shared data.
    CreateDragProperties(store);
    GetCommon()->CreateLevelProperties(store);
    StoreOwn(store);
}

void AS_EffectLevel::DropProperties(CPersistentStore& store, bool)
{
    AS_DopeSheetLevelObj::DropProperties(store, false);
    GetCommon()->DropLevelProperties(store);
    LoadOwn(store);
}

bool AS_EffectLevel::IsClonable() const
{
    return GetEffect() && GetEffect()->IsClonable();
}

AS_ClonableLevel* AS_EffectLevel::Clone(const DopeSheetLevelId& id, bool) const
{
    // The clone points at the same shared data, while its start frame and range begin at 0.
    auto* clone = new AS_EffectLevel(id, GetCommon());
    CloneCore(clone);
    return clone;
}

bool AS_EffectLevel::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonEffect*>(&common) != nullptr;
}

bool AS_EffectLevel::DropSequence(long frame, long, CPersistentObjBase& data, const DD_DropMode&,
                                  DD_SharedCellsBankList&, DB_RegisterObjList&, bool, const AS_DopeSheetId&)
{
    m_startFrame = std::max(0, DD_DragOffset::DroppedStart(data, m_startFrame, frame));
    return true;
}

CPersistentObjBase* AS_EffectLevel::CreateSequence(long frame, long, DB_RegisterObjList&,
                                                   const DD_DragMode& mode, const AS_DopeSheetId&)
{
    return mode.IsForUndo() ? nullptr : DD_DragOffset::FromStart(m_startFrame, frame);
}

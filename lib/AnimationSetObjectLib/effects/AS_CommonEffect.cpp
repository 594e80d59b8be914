/*
 * Stores and loads a level that owns one effect and a duration. Load and Store, like the two
 * level-property methods, handle a base part first and then share PropertyLoad and PropertyStore,
 * so a change to the field order there affects both records. Questions about keys and dynamics go
 * to the effect, and the answer is false without one.
 */
#include "AS_CommonEffect.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_DynamicContainers.h"
#include "FX_Base.h"

#include <utility>

namespace {
CPersistentType<AS_CommonEffect> s_commonEffectType("AS_CommonEffect");
}

AS_CommonEffect::AS_CommonEffect() = default;

AS_CommonEffect::AS_CommonEffect(const UT_String& name, const AS_CommonLevelId& id, FX_Base* effect)
    : AS_CommonLevel(name, id), m_effect(effect)
{
}

AS_CommonEffect::~AS_CommonEffect() = default;

void AS_CommonEffect::Load(CPersistentStore& store)
{
    AS_CommonLevel::Load(store);
    PropertyLoad(store);
}

void AS_CommonEffect::Store(CPersistentStore& store) const
{
    AS_CommonLevel::Store(store);
    PropertyStore(store);
}

void AS_CommonEffect::SetEffectDuration(int duration)
{
    if (duration != m_duration)
        m_duration = duration;
}

bool AS_CommonEffect::IsEffectDynamic() const
{
    return m_effect && m_effect->IsEffectDynamic();
}

bool AS_CommonEffect::IsKeyFrame(int frame) const
{
    return m_effect && m_effect->IsKeyFrame(frame);
}

void AS_CommonEffect::PropertyStore(CPersistentStore& store) const
{
    // The duration comes first because PropertyLoad reads it before the effect.
    store << m_duration;
    // The format has no empty effect slot.
    if (!m_effect || !store.StoreObject(m_effect.get()))
        store.ThrowUnexpectedData();
}

void AS_CommonEffect::PropertyLoad(CPersistentStore& store)
{
    // Both values are read into locals, so an exception during reading leaves the previous effect
    // and duration in place.
    int duration = 0;
    store >> duration;
    std::unique_ptr<FX_Base> effect = DB_LoadDynamicAs<FX_Base>(store);
    if (!effect)
        store.ThrowUnexpectedData();
    m_effect = std::move(effect);
    m_duration = duration;
}

void AS_CommonEffect::CreateLevelProperties(CPersistentStore& store) const
{
    StoreLevelProperties(store);
    PropertyStore(store);
}

void AS_CommonEffect::DropLevelProperties(CPersistentStore& store)
{
    AS_CommonLevel::LoadLevelProperties(store);
    PropertyLoad(store);
}

#pragma once
// The data an effect element shares with its clones: the effect object
// (owned) and the length of the effect's own animation.

#include "AS_CommonLevel.h"
#include "DB_PersistentTypeIds.h"

#include <memory>

class FX_Base;

class AS_CommonEffect : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonEffect;
    static constexpr int kDefaultDuration = 20;

    AS_CommonEffect();
    // Takes the effect.
    AS_CommonEffect(const UT_String& name, const AS_CommonLevelId& id, FX_Base* effect);
    ~AS_CommonEffect() override;

    // A stream whose effect slot holds anything but an effect is damaged:
    // an element without its effect could not be written again.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    FX_Base* GetEffect() const { return m_effect.get(); }
    int GetEffectDuration() const { return m_duration; }
    void SetEffectDuration(int duration);
    bool IsEffectDynamic() const;
    bool IsKeyFrame(int frame) const;

    // The duration and the effect, after the common body.
    void PropertyStore(CPersistentStore& store) const;
    void PropertyLoad(CPersistentStore& store);
    // The drag property record: the shared level properties, then the two
    // fields. Dropping skips the shared level properties.
    void CreateLevelProperties(CPersistentStore& store) const;
    void DropLevelProperties(CPersistentStore& store);

private:
    std::unique_ptr<FX_Base> m_effect;
    int m_duration = kDefaultDuration;
};

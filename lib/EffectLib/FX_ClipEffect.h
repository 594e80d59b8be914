#pragma once
// Clips the elements under its effect element; its one parameter group
// carries what clips. No parameters of its own, an empty stream body.

#include "DB_PersistentTypeIds.h"
#include "FX_Base.h"

class FX_ClipEffect : public FX_Base
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kFX_ClipEffect;

    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}

    std::vector<UT_String> GetParamList() const override;
    void Draw(CGraphicOps&, int) override {}
    void Apply(CGraphicOps&, int) override {}
    bool IsComposite() const override { return true; }
    UT_String GetEffectName() const override { return GetStaticEffectName(); }
    static UT_String GetStaticEffectName();
    bool IsEffectDynamic() const override { return false; }
    int GetEffectType() const override { return kClipType; }
    bool IsClonable() const override { return false; }
};

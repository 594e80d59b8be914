/*
 * A stub for FX_Base's virtual methods: loading, storing, drawing and applying leave everything
 * untouched, and the queries return fixed answers, such as the single parameter Colour and the
 * name Tint, which tests can compare with.
 */
#pragma once
// An effect with parameters and no picture of its own.

#include "FX_Base.h"

class TL_TestEffect : public FX_Base
{
public:
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}
    std::vector<UT_String> GetParamList() const override { return {UT_String("Colour")}; }
    void Draw(CGraphicOps&, int) override {}
    void Apply(CGraphicOps&, int) override {}
    bool IsComposite() const override { return false; }
    UT_String GetEffectName() const override { return UT_String("Tint"); }
    bool IsEffectDynamic() const override { return false; }
    int GetEffectType() const override { return 6; }
    bool IsClonable() const override { return false; }
};

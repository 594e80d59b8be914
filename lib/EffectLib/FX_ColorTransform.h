#pragma once
// Recolours the elements under its effect element over time: per channel
// (red, green, blue, alpha) a multiplier and an offset, each a linear
// keyframed function of the effect's own frame. A channel value v becomes
// v * multiplier + offset. All eight functions keep their keys on the same
// frames. With flatten set, the elements under it are drawn as one group.

#include "CInterpolation.h"
#include "DB_PersistentTypeIds.h"
#include "FX_Base.h"

#include <array>
#include <memory>

class FX_ColorTransform : public FX_Base
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kFX_ColorTransform;
    // A new transform animates over 20 frames.
    static constexpr int kDefaultLastFrame = 19;

    // Channels in field order: the four multipliers, then the four offsets.
    enum Function : int {
        kRedMultiplier,
        kGreenMultiplier,
        kBlueMultiplier,
        kAlphaMultiplier,
        kRedOffset,
        kGreenOffset,
        kBlueOffset,
        kAlphaOffset,
        kFunctionCount
    };

    // Identity: multipliers 1, offsets 0, keys at frames 0 and 19.
    FX_ColorTransform();
    ~FX_ColorTransform() override;

    // The flatten flag is read from files of version 54 on.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    std::vector<UT_String> GetParamList() const override { return {}; }
    void Draw(CGraphicOps&, int) override {}
    void Apply(CGraphicOps&, int) override {}
    bool IsComposite() const override { return false; }
    UT_String GetEffectName() const override;
    bool IsEffectDynamic() const override { return true; }
    int GetEffectType() const override { return kColorTransformType; }
    bool IsClonable() const override { return true; }
    // The duration of the red multiplier, which leads the eight.
    int Range() const override;
    bool IsKeyFrame(int frame) const override;
    // Changes all eight durations; a function that gained keys gets keys at
    // the old last frame in all eight.
    void SetAllFunctionDuration(int duration) override;

    // Multipliers and offsets, red, green, blue, alpha, at a frame; frames
    // past the end read the last key frame.
    void GetColorTransform(float* multipliers, float* offsets, int frame) const override;
    // Keys in all eight functions, valued as the transform is there now.
    void AddKeyFrame(int frame);
    void RemoveKeyFrame(int frame);

    CInterpolation* GetFunction(Function which) const { return m_functions[which].get(); }
    CInterpolation* GetRedMultiplicative() const { return GetFunction(kRedMultiplier); }
    CInterpolation* GetGreenMultiplicative() const { return GetFunction(kGreenMultiplier); }
    CInterpolation* GetBlueMultiplicative() const { return GetFunction(kBlueMultiplier); }
    CInterpolation* GetAlphaMultiplicative() const { return GetFunction(kAlphaMultiplier); }
    CInterpolation* GetRedAdditive() const { return GetFunction(kRedOffset); }
    CInterpolation* GetGreenAdditive() const { return GetFunction(kGreenOffset); }
    CInterpolation* GetBlueAdditive() const { return GetFunction(kBlueOffset); }
    CInterpolation* GetAlphaAdditive() const { return GetFunction(kAlphaOffset); }
    // Take a linear function in place of a channel's; anything else stays
    // the caller's and changes nothing.
    void UpdateRedMultiplicative(CFunctionBase* function) { Update(kRedMultiplier, function); }
    void UpdateGreenMultiplicative(CFunctionBase* function) { Update(kGreenMultiplier, function); }
    void UpdateBlueMultiplicative(CFunctionBase* function) { Update(kBlueMultiplier, function); }
    void UpdateAlphaMultiplicative(CFunctionBase* function) { Update(kAlphaMultiplier, function); }
    void UpdateRedAdditive(CFunctionBase* function) { Update(kRedOffset, function); }
    void UpdateGreenAdditive(CFunctionBase* function) { Update(kGreenOffset, function); }
    void UpdateBlueAdditive(CFunctionBase* function) { Update(kBlueOffset, function); }
    void UpdateAlphaAdditive(CFunctionBase* function) { Update(kAlphaOffset, function); }
    // Reads one typed object into the slot when it is a linear function;
    // anything else is dropped and the slot keeps its function.
    static void LoadFunction(CPersistentStore& store, std::unique_ptr<CInterpolation>& slot);

    bool GetFlatten() const override { return m_flatten; }
    void SetFlatten(bool flatten) { m_flatten = flatten; }

private:
    void Update(Function which, CFunctionBase* function);
    void NeverCreateConstantKeys();

    std::array<std::unique_ptr<CInterpolation>, kFunctionCount> m_functions;
    bool m_flatten = false;
};

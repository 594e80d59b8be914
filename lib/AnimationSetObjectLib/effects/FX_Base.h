#pragma once
// The effect an effect element applies to the elements under it (colour
// transform, clip, drop shadow). The effects themselves live in EffectLib,
// above the scene model; the scene reaches them only through this base, and
// the type registry creates them when a project is read. Effects hold and
// evaluate parameters; the compositor and the renderer do the drawing.

#include "CPersistentObjBase.h"
#include "UT_String.h"
#include "VS_Matrix.h"

#include <vector>

class CGraphicOps;

class FX_Base : public CPersistentObjBase
{
public:
    // What GetEffectType answers; the compositor and renderer branch on it.
    enum EffectType : int { kColorTransformType = 0, kClipType = 2, kDropShadowType = 5 };

    // Names of the parameter groups made together with a new effect element.
    virtual std::vector<UT_String> GetParamList() const = 0;
    virtual void Draw(CGraphicOps& ops, int frame) = 0;
    virtual void Apply(CGraphicOps& ops, int frame) = 0;
    virtual bool IsComposite() const = 0;
    virtual UT_String GetEffectName() const = 0;
    // Whether the parameters change over time.
    virtual bool IsEffectDynamic() const = 0;
    virtual void SetAllFunctionDuration(int) {}
    virtual int GetEffectType() const = 0;
    // Frames the effect's own animation covers.
    virtual int Range() const { return 0; }
    virtual bool IsKeyFrame(int) const { return false; }
    virtual bool IsClonable() const = 0;

    // What the compositor and renderer read. Effects without the setting
    // keep these neutral answers.
    // Four multipliers and four offsets (red, green, blue, alpha) at frame.
    virtual void GetColorTransform(float* multipliers, float* offsets, int frame) const;
    // A colour transform whose elements are drawn as one image.
    virtual bool GetFlatten() const { return false; }
    virtual bool IsEnabled() const { return true; }
    // A drop shadow drawn without the elements that cast it.
    virtual bool GetHideElements() const { return false; }
    // The shadow projection of a drop shadow; the identity otherwise.
    virtual const VS_Matrix& GetMatrix();
    // The shadow colour (red in the low byte) and its opacity 0 .. 1.
    virtual unsigned int GetColor() const { return 0; }
    virtual float GetAlpha() const { return 1.0f; }
};

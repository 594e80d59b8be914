#pragma once
// Hands out the colour codes of a picking pass: every colour, gradient and
// texture is drawn flat in the code of the innermost open pickable. The k-th
// pickable since the last clearing has the code k (red low, then green, then
// blue); code 0, black, is no object and the picking background.

#include "GR_GraphicOpsColorTransform.h"

#include <vector>

class CM_BaseColorObj;
class GR_PickableObj;

class GR_PickingColorTransform : public GR_GraphicOpsColorTransform
{
public:
    // The colour to go back to when a pickable ends.
    struct Context
    {
        VS_RGBA m_saved;
    };

    GR_PickingColorTransform() = default;
    ~GR_PickingColorTransform() override;

    // Takes the pickable and draws in its code until the matching end.
    Context BeginPickableObj(GR_PickableObj* object);
    void EndPickableObj(Context& context);
    // The pickable of a colour code (alpha ignored); none for 0 or an unknown code.
    GR_PickableObj* At(VS_RGBA colour) const;
    // Deletes every pickable; the current colour becomes code 0.
    void ClearPickingObjCol();

    VS_RGBA GetColor(CM_StylizedColor const&) override { return m_current; }
    using GR_GraphicOpsColorTransform::GetColor;
    void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) const override;
    using GR_GraphicOpsColorTransform::ApplyColorTransform;

    VS_RGBA GetCurrentColor() const { return m_current; }
    // The code of the k-th pickable.
    static VS_RGBA CodeOf(unsigned long k);

private:
    std::vector<GR_PickableObj*> m_pickables; // owned
    VS_RGBA m_current{0, 0, 0, 255};
};

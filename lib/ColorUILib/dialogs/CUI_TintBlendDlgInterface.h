#pragma once
// What the blend tint dialog calls while the user adjusts it: the palette as
// it was when the dialog opened, the colour and percentage; final on OK.

class CM_Palette;
class CM_Rgba;

class CUI_TintBlendDlgInterface
{
public:
    virtual ~CUI_TintBlendDlgInterface() = default;
    virtual void OnTintBlend(CM_Palette* source, const CM_Rgba& colour, int percent, bool final) = 0;
};

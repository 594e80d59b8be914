#pragma once
// What the offset tint dialog calls while the user adjusts it: the palette as
// it was when the dialog opened and the current parameters; final on OK.

struct CM_TintOffsetParam;
class CM_Palette;

class CUI_TintOffsetDlgInterface
{
public:
    virtual ~CUI_TintOffsetDlgInterface() = default;
    virtual void OnTintOffset(CM_Palette* source, CM_TintOffsetParam& param, bool final) = 0;
};

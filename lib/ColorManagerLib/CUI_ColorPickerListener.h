#pragma once
// Receives the colour changes the user makes in the colour panel while it is
// linked to the panel (CUI_ColorPickerCtrl::SetListener).

class CM_SingleVersionColor;

class CUI_ColorPickerListener
{
public:
    virtual ~CUI_ColorPickerListener() = default;
    virtual void OnColorPickerChange(const CM_SingleVersionColor& colour) = 0;
    virtual void OnColorTypeChange(bool gradient) = 0;
};

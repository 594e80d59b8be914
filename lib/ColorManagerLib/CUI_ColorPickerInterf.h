#pragma once
// The platform side of the colour picker: the system's colour panel with the
// program's accessory view (gradient check box, gradient type, swatch,
// gradient editor and name). The controller owns it and drives it; it reports
// the user's changes back to the controller. Whichever of the two is deleted
// first takes the other with it.

#include "UT_Link.h"

class CM_SingleVersionColor;
class CUI_ColorPickerCtrl;

class CUI_ColorPickerInterf
{
public:
    // Makes the platform side; the library of the panel installs one
    // (UT_Link<CUI_ColorPickerInterf::Maker>) before the controller is made.
    class Maker
    {
    public:
        virtual ~Maker() { UT_Link<Maker>::Withdraw(this); }
        virtual CUI_ColorPickerInterf* Make(CUI_ColorPickerCtrl* ctrl) = 0;
    };

    virtual ~CUI_ColorPickerInterf() = default;

    // The controller is going away: forget it.
    virtual void ControllerDeleted() = 0;
    // Shows a colour without reporting it back as a user change.
    virtual void SetCurrentColor(const CM_SingleVersionColor& colour, bool isGradient) = 0;
    // Disabling hides the panel.
    virtual void Enable(bool enable) = 0;
    // The accessory view and the opacity control, for receivers that take gradients.
    virtual void EnableGradientAndName(bool enable) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void RedrawGradient() = 0;

    // The installed maker's platform side; null when none is installed.
    static CUI_ColorPickerInterf* CreateUI(CUI_ColorPickerCtrl* ctrl);
};

#pragma once
// The one link between the program and the colour panel. A receiver
// registers (SetListener) with the colour to show and whether it takes
// gradients; the user's changes in the panel then come back to it, one
// receiver at a time. A colour pushed into the panel never comes back as a
// change. The panel itself is the platform side (CUI_ColorPickerInterf),
// made when the controller is; without one the link still keeps its colours.

#include "CM_GradientData.h"
#include "CM_SingleVersionColor.h"

class CUI_ColorPickerInterf;
class CUI_ColorPickerListener;

class CUI_ColorPickerCtrl
{
public:
    // Made on first use.
    static CUI_ColorPickerCtrl& GetInstance();
    // Deletes the controller and its platform side (at application exit).
    static void Destroy();

    virtual ~CUI_ColorPickerCtrl();

    CUI_ColorPickerCtrl(const CUI_ColorPickerCtrl&) = delete;
    CUI_ColorPickerCtrl& operator=(const CUI_ColorPickerCtrl&) = delete;

    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }

    // A receiver enables the panel, none disables and hides it. Without
    // gradients the colour is made solid and the accessory view goes.
    void SetListener(CUI_ColorPickerListener* listener, const CM_SingleVersionColor& colour,
                     bool allowGradient);
    // The same with the current colour; a receiver that goes away calls
    // SetListener(nullptr, false) then Hide().
    void SetListener(CUI_ColorPickerListener* listener, bool allowGradient);
    CUI_ColorPickerListener* GetListener() const { return m_listener; }

    // Shows a colour; the receiver is not called.
    void SetCurrentColor(const CM_SingleVersionColor& colour);

    // From the platform side: a solid colour the user chose (for a gradient,
    // the selected marker's new colour).
    void OnColorChange(const CM_SingleVersionColor& colour);
    // From the platform side: the gradient check box.
    void OnGradient(bool gradient);
    // From the gradient editor: the panel shows that marker's colour and
    // further picks edit it.
    void SetSelectedMarker(int id);
    void SetMarkerColor(const CM_Rgba& colour);

    // The selected marker of the gradient; false when it has none of that id.
    bool GetSelectedGradientData(CM_GradientData& marker) const;
    int GetSelectedMarkerID() const { return m_selectedMarker; }
    // Always of a gradient type; receivers copy it when told of a gradient.
    CM_SingleVersionColor& GetGradient() { return m_gradient; }
    const CM_SingleVersionColor& GetColor() const { return m_color; }
    CM_Color::enColorType GetColorType() const { return m_color.GetColor().GetColorType(); }
    bool IsGradient() const { return m_isGradient; }
    bool IsGradientAllowed() const { return m_gradientAllowed; }

    // The platform side went away first.
    void InterfaceDeleted() { m_interface = nullptr; }
    CUI_ColorPickerInterf* GetInterface() const { return m_interface; }

private:
    CUI_ColorPickerCtrl();

    // Makes `colour` a solid colour named `name` of one marker at 0.
    static void MakeSolid(CM_SingleVersionColor& colour, const UT_String& name, const CM_Rgba& rgba);

    static CUI_ColorPickerCtrl* s_instance;

    CUI_ColorPickerInterf* m_interface = nullptr;
    bool m_gradientAllowed = true;
    bool m_isGradient = false;
    CM_SingleVersionColor m_color;
    int m_selectedMarker = 1;
    CM_SingleVersionColor m_gradient;
    CUI_ColorPickerListener* m_listener = nullptr;
    bool m_shown = false;
};

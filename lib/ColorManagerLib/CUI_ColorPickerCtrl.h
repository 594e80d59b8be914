#pragma once
// The one link between the program and the colour panel: one receiver at a
// time gets every colour change the user makes. The colour window installs
// the panel that shows the link's colour (UT_Link<CUI_ColorPickerCtrl::Panel>);
// widgets below it (colour labels) only talk to the link.

#include "UT_Link.h"

#include <memory>

class CM_SingleVersionColor;
class CUI_ColorPickerListener;

class CUI_ColorPickerCtrl
{
public:
    // What the link asks of the panel that shows it.
    class Panel
    {
    public:
        virtual ~Panel() { UT_Link<Panel>::Withdraw(this); }
        virtual void ShowPanel(bool show) = 0;
        // The link's colour changed, or whether gradients and names may be edited.
        virtual void ColorSet(const CM_SingleVersionColor& colour, bool gradientAndName) = 0;
    };

    static CUI_ColorPickerCtrl& GetInstance();

    // A receiver enables the link, none disables it. Without gradientAndName
    // the colour is made solid.
    void SetListener(CUI_ColorPickerListener* receiver, const CM_SingleVersionColor& colour,
                     bool gradientAndName);
    // The same with the link's current colour.
    void SetListener(CUI_ColorPickerListener* receiver, bool gradientAndName);
    CUI_ColorPickerListener* GetListener() const { return m_listener; }
    // Null before the first colour is set.
    const CM_SingleVersionColor* GetColor() const { return m_colour.get(); }

    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }

    // The panel reports a change the user made.
    void NotifyColorChange(const CM_SingleVersionColor& colour);

private:
    CUI_ColorPickerListener* m_listener = nullptr;
    std::unique_ptr<CM_SingleVersionColor> m_colour;
    bool m_gradientAndName = false;
    bool m_shown = false;
};

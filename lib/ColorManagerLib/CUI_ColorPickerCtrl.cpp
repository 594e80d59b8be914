#include "CUI_ColorPickerCtrl.h"

#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerListener.h"

CUI_ColorPickerCtrl& CUI_ColorPickerCtrl::GetInstance()
{
    static CUI_ColorPickerCtrl instance;
    return instance;
}

void CUI_ColorPickerCtrl::SetListener(CUI_ColorPickerListener* receiver, const CM_SingleVersionColor& colour,
                                      bool gradientAndName)
{
    m_colour = std::make_unique<CM_SingleVersionColor>(colour.GetColor(), colour.GetStyle());
    SetListener(receiver, gradientAndName);
}

void CUI_ColorPickerCtrl::SetListener(CUI_ColorPickerListener* receiver, bool gradientAndName)
{
    m_listener = receiver;
    m_gradientAndName = gradientAndName;
    if (m_colour && !gradientAndName)
        m_colour->GetColor().ChangeColorType(CM_Color::kSolid);
    if (Panel* panel = UT_Link<Panel>::Get(); panel && m_colour)
        panel->ColorSet(*m_colour, gradientAndName);
}

void CUI_ColorPickerCtrl::Show()
{
    m_shown = true;
    if (Panel* panel = UT_Link<Panel>::Get())
        panel->ShowPanel(true);
}

void CUI_ColorPickerCtrl::Hide()
{
    m_shown = false;
    if (Panel* panel = UT_Link<Panel>::Get())
        panel->ShowPanel(false);
}

void CUI_ColorPickerCtrl::NotifyColorChange(const CM_SingleVersionColor& colour)
{
    m_colour = std::make_unique<CM_SingleVersionColor>(colour.GetColor(), colour.GetStyle());
    if (m_listener)
        m_listener->OnColorPickerChange(*m_colour);
}

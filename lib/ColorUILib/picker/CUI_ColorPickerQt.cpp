/*
 * Carries calls between the picker's controller and the colour panel. The last colour, the
 * gradient option and a redraw request are kept here, so GetController can replay them into a
 * panel built later. In the other direction, the panel's picks and its questions about the
 * gradient go on to the controller through m_ctrl. While m_updating is set a colour is being
 * pushed into the panel, and picks are dropped instead of being reported back. Once m_ctrl is
 * null, the calls towards the controller do nothing or give a neutral answer.
 */
#include "CUI_ColorPickerQt.h"

#include "CM_SingleVersionColor.h"
#include "CUI_ColorPanelController.h"
#include "CUI_ColorPickerCtrl.h"

#include <utility>

CUI_ColorPickerQt::CUI_ColorPickerQt(CUI_ColorPickerCtrl* ctrl) : m_ctrl(ctrl) {}

// Qt's colour dialog is costly to build and most runs never show it.
CUI_ColorPanelController* CUI_ColorPickerQt::GetController()
{
    if (m_controller)
        return m_controller.get();
    m_controller = std::make_unique<CUI_ColorPanelController>(this);
    if (m_colourShown) {
        // The old flag is put back rather than false, so a push nested in another push does not
        // end the outer one's guard.
        const bool wasUpdating = std::exchange(m_updating, true);
        m_controller->SetCurrentColor(m_rgba, m_name, m_shownGradient);
        m_updating = wasUpdating;
    }
    if (m_wantGradient)
        m_controller->EnableGradientAndName(true);
    if (m_redrawAsked)
        m_controller->RedrawGradient();
    return m_controller.get();
}

CUI_ColorPickerQt::~CUI_ColorPickerQt()
{
    // The panel holds a pointer to this object, so it goes while the members and m_ctrl can still
    // be used.
    m_controller.reset();
    // m_ctrl is cleared before the controller is told and deleted, so a call back from there finds
    // null.
    if (CUI_ColorPickerCtrl* ctrl = std::exchange(m_ctrl, nullptr)) {
        ctrl->InterfaceDeleted();
        delete ctrl;
    }
}

void CUI_ColorPickerQt::SetCurrentColor(const CM_SingleVersionColor& colour, bool isGradient)
{
    m_name = colour.GetColor().m_name;
    m_rgba = colour.GetColor().GetColor(colour.GetStyle());
    m_colourShown = true;
    m_shownGradient = isGradient;
    if (!m_controller)
        return;
    const bool wasUpdating = std::exchange(m_updating, true);
    m_controller->SetCurrentColor(m_rgba, m_name, isGradient);
    m_updating = wasUpdating;
}

void CUI_ColorPickerQt::Enable(bool enable)
{
    if (m_controller)
        m_controller->setEnabled(enable);
}

void CUI_ColorPickerQt::EnableGradientAndName(bool enable)
{
    m_wantGradient = enable;
    if (m_controller)
        m_controller->EnableGradientAndName(enable);
}

void CUI_ColorPickerQt::Show()
{
    GetController()->Show();
}

void CUI_ColorPickerQt::Hide()
{
    if (m_controller)
        m_controller->Hide();
}

void CUI_ColorPickerQt::RedrawGradient()
{
    m_redrawAsked = true;
    if (m_controller)
        m_controller->RedrawGradient();
}

void CUI_ColorPickerQt::ColorPicked(const CM_Rgba& rgba)
{
    if (m_updating)
        return;
    m_rgba = rgba;
    NotifyCtrl();
}

void CUI_ColorPickerQt::NotifyCtrl()
{
    if (m_updating || !m_ctrl)
        return;
    CM_SingleVersionColor colour(m_name, CM_Color::kSolid, CM_ColorId_t(), false);
    // A solid colour is stored as a single marker at position 0.0.
    colour.GetColor().AddColorMarker(colour.GetStyle(), CM_GradientData(0.0, m_rgba, 0));
    m_ctrl->OnColorChange(colour);
}

void CUI_ColorPickerQt::OnGradient(bool gradient)
{
    if (m_ctrl)
        m_ctrl->OnGradient(gradient);
}

CM_SingleVersionColor* CUI_ColorPickerQt::GetGrad()
{
    return m_ctrl ? &m_ctrl->GetGradient() : nullptr;
}

CM_Color::enColorType CUI_ColorPickerQt::GetColorType() const
{
    return m_ctrl ? m_ctrl->GetColorType() : CM_Color::kSolid;
}

int CUI_ColorPickerQt::GetSelectedMarkerID() const
{
    return m_ctrl ? m_ctrl->GetSelectedMarkerID() : 0;
}

void CUI_ColorPickerQt::SetSelectedMarker(int id)
{
    if (m_ctrl)
        m_ctrl->SetSelectedMarker(id);
}

bool CUI_ColorPickerQt::GetSelectedGradientData(CM_GradientData& marker) const
{
    return m_ctrl && m_ctrl->GetSelectedGradientData(marker);
}

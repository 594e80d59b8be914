/*
 * Holds the picker's state between its platform interface and one listener: the current colour,
 * the gradient being edited and the selected marker. SetCurrentColor loads that state and
 * refreshes the interface without calling the listener itself, while OnColorChange and OnGradient
 * update the state first and then tell the listener. In gradient mode a pick goes into the
 * selected marker of m_gradient, and m_color is copied from it afterwards. The controller is
 * created on first use and owns its interface.
 */
#include "CUI_ColorPickerCtrl.h"

#include "CUI_ColorPickerInterf.h"
#include "CUI_ColorPickerListener.h"

#include <utility>

CUI_ColorPickerCtrl* CUI_ColorPickerCtrl::s_instance = nullptr;

CUI_ColorPickerCtrl& CUI_ColorPickerCtrl::GetInstance()
{
    if (!s_instance)
        s_instance = new CUI_ColorPickerCtrl;
    return *s_instance;
}

void CUI_ColorPickerCtrl::Destroy()
{
    // The destructor clears s_instance, so a later GetInstance builds a new controller; references
    // kept from before are then invalid.
    delete s_instance;
}

CUI_ColorPickerCtrl::CUI_ColorPickerCtrl()
    : m_color(UT_String(), CM_Color::kSolid, CM_ColorId_t(), false),
      m_gradient(UT_String("Gradient editor data"), CM_Color::kLinearGradient, CM_ColorId_t(), false)
{
    // When GetInstance builds this object, s_instance is still null here, so CreateUI must use the
    // pointer it is given: calling GetInstance would start a second controller.
    m_interface = CUI_ColorPickerInterf::CreateUI(this);
}

CUI_ColorPickerCtrl::~CUI_ColorPickerCtrl()
{
    if (s_instance == this)
        s_instance = nullptr;
    // The platform side deletes this controller when it goes first; tell it
    // that this one is already going.
    if (CUI_ColorPickerInterf* platform = std::exchange(m_interface, nullptr)) {
        platform->ControllerDeleted();
        delete platform;
    }
}

void CUI_ColorPickerCtrl::Show()
{
    m_shown = true;
    if (m_interface)
        m_interface->Show();
}

void CUI_ColorPickerCtrl::Hide()
{
    m_shown = false;
    if (m_interface)
        m_interface->Hide();
}

void CUI_ColorPickerCtrl::MakeSolid(CM_SingleVersionColor& colour, const UT_String& name, const CM_Rgba& rgba)
{
    CM_Color& value = colour.GetColor();
    // The old markers go first, so that the one added below is the only one left.
    value.Clear(colour.GetStyle());
    value.ChangeColorType(CM_Color::kSolid);
    value.AddColorMarker(colour.GetStyle(), CM_GradientData(0.0, rgba, 0));
    value.m_name = name;
}

void CUI_ColorPickerCtrl::SetListener(CUI_ColorPickerListener* listener, const CM_SingleVersionColor& colour,
                                      bool allowGradient)
{
    m_gradientAllowed = allowGradient;
    // A null listener switches the picker off, yet the colour is still loaded below.
    if (!listener)
        m_shown = false;
    if (m_interface)
        m_interface->Enable(listener != nullptr);
    if (!allowGradient) {
        m_isGradient = false;
        m_color.GetColor().ChangeColorType(CM_Color::kSolid);
    }
    if (m_interface)
        m_interface->EnableGradientAndName(allowGradient);
    SetCurrentColor(colour);
    // Set last, so that showing the colour cannot reach the new receiver.
    m_listener = listener;
}

void CUI_ColorPickerCtrl::SetListener(CUI_ColorPickerListener* listener, bool allowGradient)
{
    SetListener(listener, m_color, allowGradient);
}

void CUI_ColorPickerCtrl::SetCurrentColor(const CM_SingleVersionColor& colour)
{
    // Copied out first because colour may be m_color itself, as when the shorter SetListener
    // passes it.
    const UT_String name = colour.GetColor().m_name;
    m_color.ModifyColor(colour);
    m_color.GetColor().m_name = name;
    // With gradients off, m_gradient is not touched and keeps its earlier markers.
    if (m_gradientAllowed) {
        m_gradient.ModifyColor(colour);
        const CM_Color::enColorType type = m_color.GetColor().GetColorType();
        m_isGradient = type != CM_Color::kSolid;
        // The editor always shows a gradient, a solid colour's markers included.
        m_gradient.GetColor().ChangeColorType(m_isGradient ? type : CM_Color::kLinearGradient);
    } else {
        m_color.GetColor().ChangeColorType(CM_Color::kSolid);
        m_isGradient = false;
    }
    if (m_interface) {
        m_interface->SetCurrentColor(colour, m_isGradient);
        m_interface->RedrawGradient();
    }
    // Selects the first marker; an empty gradient leaves the earlier selection in place.
    const CM_Color& gradient = m_gradient.GetColor();
    if (gradient.Begin(m_gradient.GetStyle()) != gradient.End(m_gradient.GetStyle()))
        m_selectedMarker = (*gradient.Begin(m_gradient.GetStyle())).m_id;
}

void CUI_ColorPickerCtrl::OnColorChange(const CM_SingleVersionColor& colour)
{
    const CM_Color& picked = colour.GetColor();
    if (m_isGradient) {
        SetMarkerColor(picked.GetColor(colour.GetStyle()));
        // Must follow SetMarkerColor, or m_color would lag one pick behind the gradient.
        m_color.ModifyColor(m_gradient);
        m_color.GetColor().m_name = picked.m_name;
        if (m_interface)
            m_interface->RedrawGradient();
    } else {
        m_color.ModifyColor(colour);
        m_color.GetColor().m_name = picked.m_name;
    }
    // The listener gets the picked colour as it came, which in gradient mode is the new marker
    // colour and not the whole gradient.
    if (m_listener)
        m_listener->OnColorPickerChange(colour);
}

void CUI_ColorPickerCtrl::OnGradient(bool gradient)
{
    if (!m_gradientAllowed)
        return;
    m_isGradient = gradient;
    if (gradient) {
        // m_gradient is not changed by switching to solid, so switching back brings its markers
        // with it.
        m_color.ModifyColor(m_gradient);
    } else {
        CM_GradientData selected;
        // The result can be ignored: with no match, selected holds a default marker, and its
        // colour is used.
        GetSelectedGradientData(selected);
        MakeSolid(m_color, m_color.GetColor().m_name, selected.m_color);
    }
    if (m_listener)
        m_listener->OnColorTypeChange(m_isGradient);
}

// Shows the marker's colour in the interface through a temporary solid colour; m_color is
// unchanged and the listener is not called.
void CUI_ColorPickerCtrl::SetSelectedMarker(int id)
{
    m_selectedMarker = id;
    CM_GradientData selected;
    GetSelectedGradientData(selected);
    CM_SingleVersionColor shown(UT_String(), CM_Color::kSolid, CM_ColorId_t(), false);
    MakeSolid(shown, m_color.GetColor().m_name, selected.m_color);
    if (m_interface)
        m_interface->SetCurrentColor(shown, m_isGradient);
}

void CUI_ColorPickerCtrl::SetMarkerColor(const CM_Rgba& colour)
{
    CM_GradientData marker;
    // Without a selected marker there is nothing to recolour, and the default one must not be
    // written into the gradient.
    if (!GetSelectedGradientData(marker))
        return;
    marker.m_color = colour;
    m_gradient.GetColor().ModifyColorMarker(m_gradient.GetStyle(), marker, true);
}

// Searches by marker id, not by position. The output is written on both paths, so a caller never
// keeps stale data.
bool CUI_ColorPickerCtrl::GetSelectedGradientData(CM_GradientData& marker) const
{
    const CM_Color& gradient = m_gradient.GetColor();
    for (auto it = gradient.Begin(m_gradient.GetStyle()), end = gradient.End(m_gradient.GetStyle());
         !(it == end); ++it) {
        if ((*it).m_id == m_selectedMarker) {
            marker = *it;
            return true;
        }
    }
    marker = CM_GradientData();
    return false;
}

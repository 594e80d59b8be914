/*
 * Offers the ease presets in a menu and keeps one of them current, whose icon the button wears. A
 * click on the button or a choice in the menu ends in OnShapeClicked, which emits ReshapeClicked
 * with the preset and the state of Shift. The enum value ties the parts together: it is the
 * action's data, the key in m_actions and the bit number in m_enabled.
 */
#include "CReshapeDlg.h"

#include "RM_IconSet.h"
#include "SUI_Strings.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

CReshapeDlg::CReshapeDlg(QWidget* parent) : QToolButton(parent), m_parent(parent), m_menu(new QMenu(this))
{
    setAutoRaise(true);
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    setIconSize(QSize(iconSize, iconSize));
    struct Preset
    {
        int value;
        char const* icon;
        char const* text;
    };
    static const Preset presets[] = {
        {kConstant, "icons/SceneUILib/ease_constant_on.png", "IDS_SUI_CONSTANT"},
        {kLinear, "icons/SceneUILib/ease_linear_on.png", "IDS_SUI_LINEAR"},
        {kEaseInOut, "icons/SceneUILib/ease_on.png", "IDS_SUI_EASE_IN_OUT"},
        {kFastInOut, "icons/SceneUILib/v_ease_on.png", "IDS_SUI_FAST_IN_OUT"},
        {kExtremeEaseInOut, "icons/SceneUILib/x_ease_on.png", "IDS_SUI_EXTREME_EASE_IN_OUT"},
        {kExtremeFastInOut, "icons/SceneUILib/vx_ease_on.png", "IDS_SUI_EXTREME_FAST_IN_OUT"},
        {kSlowAcceleration, "icons/SceneUILib/slow_growth_on.png", "IDS_SUI_SLOW_ACCELERATION"},
        {kSlowDeceleration, "icons/SceneUILib/fast_growth_on.png", "IDS_SUI_SLOW_DECELERATION"},
    };
    // The actions belong to the menu, and the menu to this button; m_actions only borrows the
    // pointers.
    const unsigned int button = QApplication::palette().color(QPalette::Button).rgb();
    for (Preset const& p : presets) {
        QAction* action =
            m_menu->addAction(RM_LoadFadeWhiteIconSet(UT_String(p.icon), button), SUI_String(p.text));
        action->setData(p.value);
        m_actions[p.value] = action;
    }
    setMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, &CReshapeDlg::OnShapeActivated);
    connect(this, &QToolButton::clicked, this, &CReshapeDlg::OnShapeClicked);
    // Must follow the loop, since SetReshapeForm ignores a preset that has no action yet.
    SetReshapeForm(kConstant);
}

QAction* CReshapeDlg::GetAction(enReshape_t preset) const
{
    auto it = m_actions.find(preset);
    return it == m_actions.end() ? nullptr : it->second;
}

// Changes the current preset and the icon without emitting anything. It does not look at
// m_enabled, so a disabled preset can be made current too.
void CReshapeDlg::SetReshapeForm(int preset)
{
    auto it = m_actions.find(preset);
    if (it == m_actions.end())
        return;
    m_current = preset;
    m_currentAction = it->second;
    setIcon(m_currentAction->icon());
}

void CReshapeDlg::EnableReshape(enReshape_t preset, bool enable, bool keep)
{
    // Keeps the shift below within the eight bits of m_enabled.
    if (preset < kConstant || preset > kSlowDeceleration)
        return;
    if (enable)
        m_enabled |= std::uint8_t(1u << preset);
    else
        m_enabled &= std::uint8_t(~(1u << preset));
    // Disabling kLinear (3) clears bit 3, which turns a mask of 0xFF into 0xF7.
    if (QAction* action = GetAction(preset))
        action->setEnabled(enable);
    // Only the loss of the current preset calls for a replacement, and keep lets it stay current
    // although disabled.
    if (enable || keep || preset != m_current)
        return;
    // The search goes by enum value, not by menu order: when kConstant is disabled, kEaseInOut (1)
    // is tried before kLinear (3). If no bit is left, the current preset stays.
    for (int p = kConstant; p <= kSlowDeceleration; ++p) {
        if ((m_enabled >> p) & 1u) {
            SetReshapeForm(p);
            return;
        }
    }
}

void CReshapeDlg::OnShapeClicked()
{
    if (!m_currentAction)
        return;
    // Shift is read at the moment of the click, through the replaceable reader if one is set.
    const PL_Keyboard::Flags keys = m_keyReader ? m_keyReader() : PL_Keyboard::Flags(true);
    Q_EMIT ReshapeClicked(m_currentAction->data().toInt(), keys.IsShiftPressed());
}

void CReshapeDlg::OnShapeActivated(QAction* action)
{
    if (!action)
        return;
    // Choosing a preset in the menu also applies it at once, as if the button had been clicked.
    SetReshapeForm(action->data().toInt());
    OnShapeClicked();
}

void CReshapeDlg::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
}

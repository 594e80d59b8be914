/*
 * Builds a fixed row of icon buttons from one static table and gives other code access to them by
 * tool id. The constructor fills two lookups, an array of buttons and a map of the toolbar actions
 * that wrap them, and the setters go through these. A click travels from the button to the slot
 * named in its row, which emits ToolBtnClicked with the id. The setters ignore an id that has no
 * button.
 */
#include "CToolsDlg.h"

#include "RM_IconSet.h"
#include "SUI_Strings.h"

#include <QAction>
#include <QButtonGroup>
#include <QStyle>
#include <QToolButton>

CToolsDlg::CToolsDlg(QWidget* parent) : QToolBar(parent), m_parent(parent)
{
    createToolsDlg();
}

CToolsDlg::~CToolsDlg() = default;

void CToolsDlg::createToolsDlg()
{
    struct Button
    {
        SUI_FECommon::enFEDTools_t id;
        char const* icon;
        bool checkable;
        char const* tip;
        char const* help;
        void (CToolsDlg::*slot)();
    };
    static const Button buttons[] = {
        {SUI_FECommon::kSelect, "tools/scene/static_transform_tool_on.small.png", true, "IDS_SUI_SELECT",
         "IDS_WHATSTHIS_F1DE_SELECT", &CToolsDlg::OnClickedBtnArrow},
        {SUI_FECommon::kGrabber, "tools/grabber_on.png", true, "IDS_SUI_GRABBER",
         "IDS_WHATSTHIS_F1DE_GRABBER", &CToolsDlg::OnClickedBtnGrab},
        {SUI_FECommon::kZoom, "tools/zoom_on.png", true, "IDS_SUI_ZOOM", "IDS_WHATSTHIS_F1DE_ZOOM",
         &CToolsDlg::OnClickedBtnZoom},
        {SUI_FECommon::kGrid, "tools/onion/grid_toggle_on.png", true, "IDS_SUI_TOGGLE_GRID",
         "IDS_WHATSTHIS_F1DE_GRID", &CToolsDlg::OnClickedBtnGrid},
        {SUI_FECommon::kFit, "tools/view/snap_to_camera_on.png", false, "IDS_SUI_FIT_TO_WINDOW",
         "IDS_WHATSTHIS_F1DE_FITWINDOW", &CToolsDlg::OnClickedBtnFit},
        {SUI_FECommon::kAdd, "tools/add_key_on.png", false, "IDS_SUI_ADD", "IDS_WHATSTHIS_F1DE_ADDPOINT",
         &CToolsDlg::OnClickedBtnAdd},
        {SUI_FECommon::kDelete, "tools/remove_key_on.png", false, "IDS_SUI_DELETE",
         "IDS_WHATSTHIS_F1DE_DELETEPOINT", &CToolsDlg::OnClickedBtnDelete},
        {SUI_FECommon::kLockInTime, "tools/lock_on.png", true, "IDS_SUI_LOCK_IN_TIME",
         "IDS_WHATSTHIS_F1DE_LOCKINTIME", &CToolsDlg::OnClickedBtnLock},
    };
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    // Read once at construction, so the icons stay tied to the window colour of that moment.
    const unsigned int window = palette().color(QPalette::Window).rgb();
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    for (Button const& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(b.tip));
        button->setFixedSize(25, 25);
        button->setAutoRaise(true);
        button->setIconSize(QSize(iconSize, iconSize));
        button->setCheckable(b.checkable);
        button->setIcon(b.checkable ? RM_LoadFadeToggleWhiteIconSet(UT_String(b.icon), window)
                                    : RM_LoadFadeWhiteIconSet(UT_String(b.icon), window));
        button->setToolTip(SUI_String(b.tip));
        button->setWhatsThis(SUI_HelpString(b.help));
        // Ids up to kGrabber join the exclusive group, where checking one button unchecks the
        // others. Later checkable buttons keep a state of their own.
        if (b.id <= SUI_FECommon::kGrabber)
            tools->addButton(button);
        m_actions[b.id] = addWidget(button);
        // The id is used directly as the index, so the ids in the table must stay within the eight
        // slots.
        m_buttons[std::size_t(b.id)] = button;
        connect(button, &QToolButton::clicked, this, b.slot);
    }
}

QToolButton* CToolsDlg::GetToolId(SUI_FECommon::enFEDTools_t id) const
{
    return id >= 0 && std::size_t(id) < m_buttons.size() ? m_buttons[std::size_t(id)] : nullptr;
}

QAction* CToolsDlg::GetAction(SUI_FECommon::enFEDTools_t id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// setChecked does not emit clicked, so setting a state here does not come back as ToolBtnClicked.
// Qt ignores unchecking the checked button of an exclusive group; check another one instead.
void CToolsDlg::ToggleButton(SUI_FECommon::enFEDTools_t id, bool check)
{
    if (QToolButton* button = GetToolId(id))
        button->setChecked(check);
}

void CToolsDlg::EnableButton(SUI_FECommon::enFEDTools_t id, bool enable)
{
    if (QToolButton* button = GetToolId(id))
        button->setEnabled(enable);
}

void CToolsDlg::ShowButton(SUI_FECommon::enFEDTools_t id, bool show)
{
    // A widget added to a QToolBar is shown and hidden through its action, not through the widget
    // itself.
    if (QAction* action = GetAction(id))
        action->setVisible(show);
}

/*
 * Builds a row of three checkable icon buttons and reports a click on one of them through the
 * pressed signal. The ids in the button group are the enum values themselves, so a click travels
 * from the group through OnButtonClicked to the signal without a lookup table. Callers steer the
 * row the other way with EnableProjection and SelectProjection, which find their button through
 * GetButton.
 */
#include "CProjectionDlg.h"

#include "RM_IconSet.h"
#include "SUI_Strings.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

CProjectionDlg::CProjectionDlg(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    const unsigned int window = palette().color(QPalette::Window).rgb();
    auto make = [&](int id, char const* icon, char const* tip, char const* help) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(tip));
        button->setFixedSize(25, 25);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIconSize(QSize(iconSize, iconSize));
        button->setIcon(RM_LoadFadeToggleWhiteIconSet(UT_String(icon), window));
        button->setToolTip(SUI_String(tip));
        button->setWhatsThis(SUI_HelpString(help));
        m_group->addButton(button, id);
        box->addWidget(button);
        return button;
    };
    m_northSouth =
        make(kNorthSouth, "icons/SceneUILib/NS_on.png", "IDS_SUI_PROJ_NS", "IDS_WHATSTHIS_F1DE_NS");
    m_eastWest = make(kEastWest, "icons/SceneUILib/EW_on.png", "IDS_SUI_PROJ_EW", "IDS_WHATSTHIS_F1DE_EW");
    m_frontBack = make(kFrontBack, "icons/SceneUILib/FB_on.png", "IDS_SUI_PROJ_FB", "IDS_WHATSTHIS_F1DE_FB");
    // An exclusive group does not check a button by itself, so none is down until SelectProjection
    // or a click.
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &CProjectionDlg::OnButtonClicked);
}

QToolButton* CProjectionDlg::GetButton(enProjection_t projection) const
{
    switch (projection) {
    case kNorthSouth:
        return m_northSouth;
    case kEastWest:
        return m_eastWest;
    case kFrontBack:
        return m_frontBack;
    }
    return nullptr;
}

void CProjectionDlg::OnButtonClicked(int id)
{
    // Drops ids that are no projection, such as the negative ones a button group uses for buttons
    // added without an id.
    if (id >= kNorthSouth && id <= kFrontBack)
        Q_EMIT pressed(id);
}

void CProjectionDlg::EnableProjection(enProjection_t projection, bool enable)
{
    if (QToolButton* button = GetButton(projection))
        button->setEnabled(enable);
}

void CProjectionDlg::SelectProjection(enProjection_t projection)
{
    // setChecked does not raise idClicked, so choosing a projection from code emits no pressed
    // signal.
    if (QToolButton* button = GetButton(projection))
        button->setChecked(true);
}

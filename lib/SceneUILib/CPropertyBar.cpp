/*
 * Loads the property panels from their forms into one stack and shows the page that fits the
 * current level, effect or selected point. A change of position or selection reaches
 * OnUpdateCellIterator, which gets a type from PanelForSelection and hands a new one to
 * DisplayPanel. m_wanted holds the type last chosen by the selection and m_shown the type last
 * displayed, so the two can differ after a direct call of DisplayPanel. The choices read the
 * global cell iterator at the time of the call, so it must already hold the new position.
 */
#include "CPropertyBar.h"

#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "FX_Base.h"
#include "RM_Image.h"
#include "UI_WidgetFactory.h"
#include "UT_LoadString.h"

#include <QIcon>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The effect type of the current effect level, or -1 without one.
int CurrentEffectType()
{
    AS_EffectLevel* level = AS_GlobalCellIteratorObservable.GetCurrentEffectLevelPtr();
    FX_Base* effect = level ? level->GetEffect() : nullptr;
    return effect ? effect->GetEffectType() : -1;
}

// Index 0 is a real point; a negative value means that none is selected.
bool PointSelected()
{
    return AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex() >= 0 ||
           AS_GlobalCellIteratorObservable.GetSelectedFramePoint() >= 0;
}

} // namespace

CPropertyBar::CPropertyBar(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name)
{
    setWindowTitle(UT_LoadString(UT_String("IDS_WINDOWNAME_PROPERTYBAR"), "XRV_LayoutStrings").ToQString());
    setWindowIcon(QIcon(QPixmap::fromImage(RM_LoadImage(UT_String("XRV.png")))));
    // The inactive colours become copies of the active ones, so the panel looks the same when its
    // window loses the focus.
    QPalette colours = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        colours.setColor(QPalette::Inactive, r, colours.color(QPalette::Active, r));
    }
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_empty = new QWidget(m_stack);
    m_empty->setMinimumSize(128, 200);
    m_stack->addWidget(m_empty);

    // Pairs a form with the address of the member it fills. A form that does not load leaves its
    // member null, and DisplayPanel then shows the empty page for that type.
    const std::pair<const char*, QWidget**> forms[] = {{"forms/ElementTabDlgForm.ui", &m_element},
                                                       {"forms/CameraTabDlgForm.ui", &m_camera},
                                                       {"forms/PegTabDlgForm.ui", &m_peg},
                                                       {"forms/SplineTabDlgForm.ui", &m_motionPoint},
                                                       {"forms/ColorTransformForm.ui", &m_colorTransform},
                                                       {"forms/FXUI_DropShadow.ui", &m_dropShadow}};
    for (const auto& [form, panel] : forms) {
        QWidget* loaded = UI_WidgetFactory::LoadForm(form, m_stack);
        if (!loaded)
            continue;
        if (auto* dialog = qobject_cast<GUT_BasePanelDlg*>(loaded))
            dialog->FinishCreate();
        loaded->hide();
        m_stack->addWidget(loaded);
        *panel = loaded;
    }
    // m_shown has to differ from eElement here, or DisplayPanel would return before choosing the
    // first page.
    m_shown = eNone;
    DisplayPanel(eElement);
    // What is shown is what is wanted until a selection chooses another page.
    m_wanted = eElement;
}

QWidget* CPropertyBar::GetCurrentPage() const
{
    return m_stack->currentWidget();
}

QWidget* CPropertyBar::GetPanel(PanelType type) const
{
    switch (type) {
    case eElement:
        return m_element;
    case ePeg:
        return m_peg;
    case eCamera:
        return m_camera;
    case eMotionPoint:
        return m_motionPoint;
    case eColorTransform:
        return m_colorTransform;
    case eDropShadow:
        return m_dropShadow;
    default:
        return nullptr;
    }
}

void CPropertyBar::DisplayPanel(PanelType type)
{
    if (type == m_shown)
        return;
    // Without a current level an effect page is refused before anything changes: the old page
    // stays and m_shown keeps its value.
    if ((type == eColorTransform || type == eDropShadow) &&
        !AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        return;
    m_stack->setUpdatesEnabled(false);
    QWidget* page = nullptr;
    // An effect page appears only if the current effect is of that type. Asking for eDropShadow on
    // a colour-transform level gives the empty page, yet m_shown still becomes eDropShadow.
    if (type == eColorTransform)
        page = CurrentEffectType() == FX_Base::kColorTransformType ? m_colorTransform : nullptr;
    else if (type == eDropShadow)
        page = CurrentEffectType() == FX_Base::kDropShadowType ? m_dropShadow : nullptr;
    else
        page = GetPanel(type);
    m_stack->setCurrentWidget(page ? page : m_empty);
    m_shown = type;
    m_stack->setUpdatesEnabled(true);
}

// A selected point takes precedence over its drawing or peg: a drawing level gives eMotionPoint
// with spline point 0 selected and eElement with no point. A selection type outside the cases
// hands the argument back, so the caller sees no change.
CPropertyBar::PanelType CPropertyBar::PanelForSelection(PanelType unchanged)
{
    switch (AS_GlobalCellIteratorObservable.GetCurrentLevelSelectionType()) {
    case AS_CellIterator::kDrawingBit:
        return PointSelected() ? eMotionPoint : eElement;
    case AS_CellIterator::kPegBit:
        return PointSelected() ? eMotionPoint : ePeg;
    case AS_CellIterator::kCameraBit:
        return eCamera;
    case AS_CellIterator::kMediaLinkBit:
        return eElement;
    case AS_CellIterator::kEffectBit:
        switch (CurrentEffectType()) {
        case FX_Base::kDropShadowType:
            return eDropShadow;
        case FX_Base::kColorTransformType:
            return eColorTransform;
        default:
            return eNone;
        }
    case 0:
    case AS_CellIterator::kSoundBit:
    case AS_CellIterator::kParamGroupBit:
        return eNone;
    default:
        return unchanged;
    }
}

void CPropertyBar::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    if (data.kind != AS_CellIteratorObserverData::ePositionOrSelectionChanged)
        return;
    // The test is against m_wanted, so moving from one drawing to another leaves the page alone.
    const PanelType type = PanelForSelection(m_wanted);
    if (type == m_wanted)
        return;
    m_wanted = type;
    DisplayPanel(type);
}

void CPropertyBar::SetWorkingDoc(GUT_Document* document)
{
    // A panel that did not load is null, and qobject_cast passes null through, so it is skipped
    // just like a widget of another class.
    for (QWidget* panel : {m_element, m_camera, m_peg, m_motionPoint, m_colorTransform})
        if (auto* property = qobject_cast<GUT_PropertyPanel*>(panel))
            property->Initialize(document);
    // Resetting m_wanted as well makes the next selection that fits a panel count as a change.
    if (!document) {
        m_wanted = eNone;
        DisplayPanel(eNone);
    }
}

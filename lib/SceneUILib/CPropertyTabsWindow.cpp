/*
 * Keeps one set of panels alive and rearranges them as tabs whenever the kind of the current level
 * changes. The window observes the global cell iterator: a notification goes through
 * OnUpdateCellIterator to GroupForSelection, and a new group goes on to DisplayTabGroup, which
 * empties the tab widget and fills it again. m_wanted is the group the selection last asked for,
 * m_shown the one last built. The property bar is a single widget that appears under a different
 * title for different groups and picks its own inner page.
 */
#include "CPropertyTabsWindow.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_EffectLevel.h"
#include "CPenStyleEditorDlg.h"
#include "CPropertyBar.h"
#include "DUI_PenStyleEditor.h"
#include "FX_Base.h"
#include "GUT_BasePanelDlg.h"
#include "GUT_PropertyPanel.h"
#include "RM_Image.h"
#include "UI_WidgetFactory.h"
#include "UT_LoadString.h"

#include <QIcon>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString TabTitle(const char* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings").ToQString();
}

// Spline points and frame points are indexed from 0, so a negative index means none.
bool PointIsSelected()
{
    return AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex() >= 0 ||
           AS_GlobalCellIteratorObservable.GetSelectedFramePoint() >= 0;
}

// Answers -1 when the current level is no effect level or holds no effect; GroupForSelection then
// falls to eOtherEffect for an effect selection.
int EffectTypeOfCurrentLevel()
{
    AS_EffectLevel* level = AS_GlobalCellIteratorObservable.GetCurrentEffectLevelPtr();
    FX_Base* effect = level ? level->GetEffect() : nullptr;
    return effect ? effect->GetEffectType() : -1;
}

} // namespace

// Kept on its own even over a parent: the tabs are a tool window.
CPropertyTabsWindow::CPropertyTabsWindow(QWidget* parent, const char* name) : QWidget(parent, Qt::Tool)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setWindowTitle(UT_LoadString(UT_String("IDS_WINDOWNAME_PROPERTYBAR"), "XRV_LayoutStrings").ToQString());
    setWindowIcon(QIcon(QPixmap::fromImage(RM_LoadImage(UT_String("XRV.png")))));
    // Copying the active colours over the inactive ones keeps the tool window from changing its
    // look while another window has the focus.
    QPalette colours = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        colours.setColor(QPalette::Inactive, r, colours.color(QPalette::Active, r));
    }
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    m_empty = new QWidget(m_tabs);
    m_empty->setMinimumSize(128, 200);
    m_empty->hide();

    // Without its form the pen editor is made bare ("dummypenstyle").
    m_pen = DUI_PenStyleEditor::MakeEditor(m_tabs);
    m_pen->hide();
    // The order here is only the loading order; DisplayTabGroup decides the order of the tabs. A
    // form that does not load leaves its member null, and its tab is then left out.
    const std::pair<const char*, QWidget**> forms[] = {{"forms/CUI_PaletteEditor.ui", &m_palette},
                                                       {"forms/DS_ElementInfoTabDlg.ui", &m_elementInfo},
                                                       {"forms/FUI_FontDlgForm.ui", &m_text}};
    for (const auto& [form, panel] : forms) {
        QWidget* loaded = UI_WidgetFactory::LoadForm(form, m_tabs);
        if (!loaded)
            continue;
        if (auto* dialog = qobject_cast<GUT_BasePanelDlg*>(loaded))
            dialog->FinishCreate();
        loaded->hide();
        *panel = loaded;
    }

    m_propertyBar = new CPropertyBar(m_tabs, "propertybar");
    m_propertyBar->FinishCreate();
    m_propertyBar->hide();

    // The empty tab added below is the state that eNothing stands for, so asking for
    // eVectorElement next differs from m_shown and is not cut short.
    m_shown = eNothing;
    m_wanted = eNothing;
    // Group 0 is the one shown at first, so the first build is forced here.
    m_tabs->addTab(m_empty, QString());
    DisplayTabGroup(eVectorElement);
    m_wanted = eVectorElement;
    // Registered last, so that a notification finds the panels and the first group already built.
    AS_GlobalCellIteratorObservable.AddObserver(this);
}

CPropertyTabsWindow::~CPropertyTabsWindow()
{
    // Leaving the observer list comes first, so no notification can rebuild tabs during the
    // teardown. The panels are then detached from the document while they still exist; as child
    // widgets they are deleted later, by the QWidget base destructor.
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    if (m_propertyBar)
        m_propertyBar->Initialize(nullptr);
    for (QWidget* panel : {m_pen, m_palette, m_elementInfo})
        if (auto* property = qobject_cast<GUT_PropertyPanel*>(panel))
            property->Initialize(nullptr);
}

// Rebuilds the tabs from nothing for a new group and returns at once for the group already shown,
// which keeps the user's chosen tab. It does not touch m_wanted; the callers set that themselves.
void CPropertyTabsWindow::DisplayTabGroup(TabGroup group)
{
    if (group == m_shown)
        return;
    // Painting is held back until the new tabs are in, so the half-built states in between are not
    // drawn.
    m_tabs->setUpdatesEnabled(false);
    // removeTab takes a page out without deleting it, which is why the same panels can be added
    // again below.
    while (m_tabs->count() > 0) {
        m_tabs->setCurrentIndex(0);
        m_tabs->removeTab(m_tabs->currentIndex());
    }
    // A page taken out of the tabs is still a child widget, so those the new group does not use
    // have to be hidden.
    for (QWidget* page :
         {m_empty, m_pen, m_palette, m_elementInfo, static_cast<QWidget*>(m_propertyBar), m_text})
        if (page)
            page->hide();

    const auto add = [this](QWidget* page, const char* title) {
        if (page)
            m_tabs->addTab(page, TabTitle(title));
    };
    const auto addBar = [&](const char* title) { add(m_propertyBar, title); };
    const auto addPenAndColour = [&] {
        add(m_pen, "IDS_ZQV_PEN_TAB_NAME");
        add(m_palette, "IDS_ZQV_COLOR_TAB_NAME");
    };
    // The order of the calls is the order of the tabs. With all panels loaded, eVectorElement
    // gives five tabs (drawing, element information, text, pen, colour), eBitmapElement four and
    // eSound two.
    switch (group) {
    case eVectorElement:
        addBar("IDS_ZQV_DRAWING_TAB_NAME");
        add(m_elementInfo, "IDS_ZQV_ELEMENT_INFO_TAB_NAME");
        add(m_text, "IDS_ZQV_TEXT_TAB_NAME");
        addPenAndColour();
        break;
    case eBitmapElement:
        addBar("IDS_ZQV_IMAGE_TAB_NAME");
        add(m_elementInfo, "IDS_ZQV_ELEMENT_INFO_TAB_NAME");
        addPenAndColour();
        break;
    case ePeg:
        addBar("IDS_ZQV_PEG_TAB_NAME");
        addPenAndColour();
        break;
    case eCamera:
        addBar("IDS_ZQV_CAMERA_TAB_NAME");
        addPenAndColour();
        break;
    case eMotionPoint:
        addBar("IDS_ZQV_MOTION_POINT_TAB_NAME");
        addPenAndColour();
        break;
    case eMediaLink:
        addBar("IDS_ZQV_MEDIA_TAB_NAME");
        addPenAndColour();
        break;
    case eSound:
    case eOtherEffect:
        addPenAndColour();
        break;
    case eDropShadow:
        // The effect is checked again because this method can be called directly, with a group
        // that does not match the current level. The property bar is then left out and the pen and
        // colour tabs remain.
        if (EffectTypeOfCurrentLevel() == FX_Base::kDropShadowType)
            addBar("IDS_QZ_DS_TAB_NAME");
        addPenAndColour();
        break;
    case eColorTransform:
        if (EffectTypeOfCurrentLevel() == FX_Base::kColorTransformType)
            addBar("IDS_ZQV_CT_TAB_NAME");
        addPenAndColour();
        break;
    // Reached by eNothing and eParamGroup, which get one untitled empty tab.
    default:
        m_tabs->addTab(m_empty, QString());
        break;
    }
    // A window without a page of the group (its panels missing) still shows one tab.
    if (m_tabs->count() == 0)
        m_tabs->addTab(m_empty, QString());
    m_shown = group;
    m_tabs->setUpdatesEnabled(true);
    // A rebuild always ends on the first tab, whichever one was current before.
    m_tabs->setCurrentIndex(0);
}

// Maps the selection type to a group, with a selected point going before the drawing or peg it
// belongs to. For example, a drawing selection on a bitmap level gives eBitmapElement, but
// eMotionPoint once a point is selected.
CPropertyTabsWindow::TabGroup CPropertyTabsWindow::GroupForSelection(TabGroup unchanged)
{
    switch (AS_GlobalCellIteratorObservable.GetCurrentLevelSelectionType()) {
    case 0:
        return eNothing;
    case AS_CellIterator::kDrawingBit: {
        if (PointIsSelected())
            return eMotionPoint;
        const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
        // A missing level counts as a vector one.
        return level && level->GetLevelType() == AS_BITMAP_LEVEL ? eBitmapElement : eVectorElement;
    }
    case AS_CellIterator::kPegBit:
        return PointIsSelected() ? eMotionPoint : ePeg;
    case AS_CellIterator::kCameraBit:
        return eCamera;
    case AS_CellIterator::kSoundBit:
        return eSound;
    case AS_CellIterator::kMediaLinkBit:
        return eMediaLink;
    case AS_CellIterator::kEffectBit:
        switch (EffectTypeOfCurrentLevel()) {
        case FX_Base::kDropShadowType:
            return eDropShadow;
        case FX_Base::kColorTransformType:
            return eColorTransform;
        default:
            return eOtherEffect;
        }
    case AS_CellIterator::kParamGroupBit:
        return eParamGroup;
    default:
        return unchanged;
    }
}

void CPropertyTabsWindow::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    if (data.kind != AS_CellIteratorObserverData::ePositionOrSelectionChanged)
        return;
    // Compared with m_wanted, so stepping between two vector drawings rebuilds nothing.
    const TabGroup group = GroupForSelection(m_wanted);
    if (group == m_wanted)
        return;
    m_wanted = group;
    DisplayTabGroup(group);
}

void CPropertyTabsWindow::SetWorkingDoc(GUT_Document* document)
{
    m_document = document;
    // The cast skips null panels and those that are not property panels.
    for (QWidget* panel : {m_pen, m_palette, m_elementInfo, static_cast<QWidget*>(m_propertyBar)})
        if (auto* property = qobject_cast<GUT_PropertyPanel*>(panel))
            property->Initialize(document);
    // Without a document the tabs are cleared to the empty one. With a new document they stay as
    // they are until a notification brings another group.
    if (!document) {
        m_wanted = eNothing;
        DisplayTabGroup(eNothing);
    }
}

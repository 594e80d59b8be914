#include "CDopeSheetView.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingKey.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_ElementStep.h"
#include "DS_StaticLightTableControl.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "UT_LoadString.h"

#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QTimer>

namespace {

constexpr const char* kShowElementListPref = "ShowElementList";
constexpr const char* kShowLightTablePref = "ShowSLT";

bool LoadPanePref(const char* section)
{
    return PR_Preferences::GetInstance().LoadUserPref(UT_String(section), UT_String(), 0) != 0;
}

void StorePanePref(const char* section, bool shown)
{
    PR_Preferences::GetInstance().StoreUserPref(UT_String(section), UT_String(), shown ? 1 : 0);
}

} // namespace

CDopeSheetView::CDopeSheetView(QWidget* parent) : QMainWindow(parent, Qt::WindowFlags())
{
    setObjectName(QStringLiteral("DopeSheetView"));
    m_controller = std::make_unique<DS_DopeSheetViewImpl>();
    setFocusPolicy(Qt::StrongFocus);
    m_controller->SetMainWindow(this);
    m_controller->SetDeferredSelectionUpdate([this](bool full) { UpdateSelection_deferred(full); });
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    connect(m_controller->GetThumbnailTimer(), &QTimer::timeout, this, &CDopeSheetView::OnTimer);
    m_controller->SetShowElementList(LoadPanePref(kShowElementListPref));
    m_controller->SetShowStaticLightTable(LoadPanePref(kShowLightTablePref));
    m_controller->CreateDopeSheetView();
    if (DS_DopeSheetGrid* grid = m_controller->GetGrid())
        connect(grid, &DS_DopeSheetGrid::EditAnnotationRequested, this,
                &CDopeSheetView::OnInsertLevelAnnotation);
}

CDopeSheetView::~CDopeSheetView()
{
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    // The controller lets go of the observables before the panes go.
    m_controller.reset();
}

bool CDopeSheetView::Add2Slt(AS_DrawingKey const& key)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!m_lightTable || !project)
        return false;
    CDopeSheetObj* scene = project->GetDopeSheet(key.sceneId);
    AS_DopeSheetLevelObj* level = scene ? scene->GetLevelPtr(key.levelId) : nullptr;
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level);
    AS_DopeSheetDrawingObj* drawing = drawings ? drawings->GetDrawing(key.drawingId) : nullptr;
    if (!drawing)
        return false;
    return m_lightTable->Add_Element(drawing, key, drawing->GetName(), 0xFFFFFF, scene->GetPalList(), true) !=
           nullptr;
}

bool CDopeSheetView::IsDoDrag() const
{
    return m_controller && m_controller->IsDoDrag();
}

bool CDopeSheetView::NextLevel()
{
    return Step(true);
}

bool CDopeSheetView::PreviousLevel()
{
    return Step(false);
}

bool CDopeSheetView::Step(bool forward)
{
    if (!DS_StepElement(AS_GlobalCellIteratorObservable, AS_COVisIdx::eDopeSheet, forward))
        return false;
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    return true;
}

// Selection refresh.

void CDopeSheetView::UpdateSelection_deferred(bool full)
{
    if (full)
        m_fullSelectionUpdate = true;
    if (m_selectionUpdatePending)
        return;
    m_selectionUpdatePending = true;
    QTimer::singleShot(1, this, &CDopeSheetView::DoUpdateSelection_deferred);
}

void CDopeSheetView::DoUpdateSelection_deferred()
{
    m_selectionUpdatePending = false;
    m_controller->UpdateSelection(m_fullSelectionUpdate);
    m_fullSelectionUpdate = false;
}

void CDopeSheetView::OnTimer()
{
    m_controller->UpdateRandomThumbnail();
}

// Panes and display.

void CDopeSheetView::OnHideZQVListBox()
{
    const bool shown = !m_controller->GetShowElementList();
    m_controller->SetShowElementList(shown);
    StorePanePref(kShowElementListPref, shown);
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
}

void CDopeSheetView::OnUpdateHideZQVListBox(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(m_controller->GetShowElementList(), true);
}

void CDopeSheetView::OnHideStaticLigthTable()
{
    const bool shown = !m_controller->GetShowStaticLightTable();
    m_controller->SetShowStaticLightTable(shown);
    StorePanePref(kShowLightTablePref, shown);
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
}

void CDopeSheetView::OnUpdateHideStaticLigthTable(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(m_controller->GetShowStaticLightTable(), true);
}

void CDopeSheetView::OnDopeSheetShowBmp()
{
    m_controller->DopeSheetShowBmp();
}

void CDopeSheetView::OnUpdateDopeSheetShowBmp(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(m_controller->GetShowThumbnails(), true);
}

void CDopeSheetView::OnUpdateallthumbnails()
{
    m_controller->UpdateAllunSynchronizedThumbnails();
}

void CDopeSheetView::OnUpdateUpdateallthumbnails(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->GetShowThumbnails() && m_controller->GetGrid());
}

void CDopeSheetView::OnDopeSheetShowLevelName()
{
    m_controller->DopeSheetShowLevelName();
}

void CDopeSheetView::OnUpdateDopeSheetShowLevelName(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(m_controller->GetShowLevelNames(), true);
}

void CDopeSheetView::OnDopeSheetExposureWithText()
{
    m_controller->DopeSheetExposureWithText();
}

void CDopeSheetView::OnUpdateDopeSheetExposureWithText(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(m_controller->GetShowTimingAsBar(), true);
}

void CDopeSheetView::OnUpdateToggleAnnotation(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(m_controller->GetShowNotes(), true);
}

// Elements and cells.

void CDopeSheetView::OnInsertLevelAnnotation()
{
    m_controller->InsertLevelAnnotation();
}

void CDopeSheetView::OnUpdateInsertLevelAnnotation(GUT_CmdUI* cmdUI)
{
    const char* text = m_controller->GetLevelAnnotation().empty() ? "IDS_INSERT_ANNOT" : "IDS_UPDATE_ANNOT";
    cmdUI->SetText(UT_LoadString(UT_String(text), "DS_Strings"));
}

void CDopeSheetView::OnResetWidth()
{
    m_controller->ResetWidth();
}

void CDopeSheetView::OnChangeElementColor()
{
    m_controller->ChangeColorUI();
}

void CDopeSheetView::OnEditCell()
{
    DS_DopeSheetGrid* grid = m_controller->GetGrid();
    const int column = AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eDopeSheet).index;
    if (grid && column >= 0)
        grid->edit(grid->model()->index(AS_GlobalCellIteratorObservable.GetCurrentFrame(), column));
}

void CDopeSheetView::OnUpdateEditCell(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(AS_GlobalCellIteratorObservable.IsOneCellSelection() && !m_controller->IsSoundColumn());
}

void CDopeSheetView::OnShowContextMenu()
{
    DS_DopeSheetGrid* grid = m_controller->GetGrid();
    if (QMenu* menu = grid ? grid->GetElementMenu() : nullptr)
        menu->exec(QCursor::pos());
}

void CDopeSheetView::OnPlayMediaSound()
{
    m_controller->PlayMediaSoundPlayer();
}

void CDopeSheetView::OnStopMediaSound()
{
    m_controller->StopMediaSoundPlayer();
}

// Scenes.

int CDopeSheetView::GetNumberOfScenes() const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    return project ? static_cast<int>(project->GetDopeSheetOrder().size()) : 0;
}

QString CDopeSheetView::GetSceneName(int position) const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || position < 0 || position >= GetNumberOfScenes())
        return QString();
    return project->GetDopeSheetOrder()[static_cast<std::size_t>(position)]->GetName().ToQString();
}

int CDopeSheetView::GetCurrentScene() const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return 0;
    const auto& order = project->GetDopeSheetOrder();
    const auto found = std::find(order.begin(), order.end(), project->GetCurrentDopeSheet());
    return static_cast<int>(found - order.begin());
}

void CDopeSheetView::SetCurrentScene(int position)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || position < 0 || position >= GetNumberOfScenes() || position == GetCurrentScene())
        return;
    CDopeSheetObj* scene = project->GetDopeSheetOrder()[static_cast<std::size_t>(position)];
    project->SetCurrentDopeSheet(scene, CAnimationSetObj::eProjectScene);
    if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *scene);
}

void CDopeSheetView::OnShowSceneList()
{
    QMenu menu(this);
    const int current = GetCurrentScene();
    for (int i = 0; i < GetNumberOfScenes(); ++i) {
        QAction* item = menu.addAction(GetSceneName(i));
        item->setData(i);
        item->setCheckable(true);
        item->setChecked(i == current);
    }
    if (QAction* chosen = menu.exec(QCursor::pos()))
        SetCurrentScene(chosen->data().toInt());
}

// Qt events.

void CDopeSheetView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (DS_DopeSheetGrid* grid = m_controller->GetGrid())
        grid->setFocus(Qt::OtherFocusReason);
}

void CDopeSheetView::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
}

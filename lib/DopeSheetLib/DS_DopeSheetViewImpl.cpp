/*
 * Keeps the exposure-sheet grid, the element list and the thumbnails in step with the project's
 * current scene, in both directions. Model events lead to InternalUpdate, ReloadListBox and
 * UpdateSelection, which copy the scene into the widgets with their signals held. Grid events
 * arrive in OnUpdatePallixGrid and become commands or a new selection in
 * AS_GlobalCellIteratorObservable, the position shared with the rest of the program.
 * CreateDopeSheetView must build the widgets first; until then the update methods find no grid and
 * return. Thumbnails are queued in m_refresh and redrawn a little at a time.
 */
#include "DS_DopeSheetViewImpl.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "CM_GradientData.h"
#include "CM_SingleVersionColor.h"
#include "CThumbnail.h"
#include "CUI_ColorPickerCtrl.h"
#include "CZQVListBox.h"
#include "DB_Exception.h"
#include "DC_Command.h"
#include "DC_ElementCellCommands.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_RenameLevelCommand.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragSource.h"
#include "DD_DragUtil.h"
#include "DD_FileDragAdapter.h"
#include "DD_QtDragSource.h"
#include "DS_ActionShell.h"
#include "DS_AnnotationDlg.h"
#include "DS_ButtonBar.h"
#include "DS_DopeSheetGrid.h"
#include "DS_ImportActions.h"
#include "DS_RefreshThumbSys.h"
#include "DS_SLTListBox.h"
#include "DS_SoundActions.h"
#include "GR_VectorDrawingObj.h"
#include "GUT_ProgressWnd.h"
#include "MMX_MediaSoundPlayer.h"
#include "MMX_SoundBuffer.h"
#include "PR_UserColorSettings.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "signalBlockerHelper.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

namespace {

constexpr AS_COVisIdx::eVisGroup kColumns = AS_COVisIdx::eDopeSheet;
// Spare rows kept below the last used frame, also the grid's first height and the step by which
// AddMissingFrames extends it.
constexpr int kMoreRows = 100;
constexpr int kElementListWidth = 110;
constexpr int kLightTableHeight = 114;
// In milliseconds: the thumbnail timer fires once a second.
constexpr int kThumbnailTick = 1000;

CAnimationSetObj* Project()
{
    // Read afresh at each call and not cached, since the current project can change or be gone.
    // The result may be null.
    return CAnimationSetObj::s_pAS;
}

PR_UserColorSettings* ColumnSettings()
{
    return Project() ? Project()->GetTimelineSettings() : nullptr;
}

// The grid mirrors the model without raising events: its own signals and
// those of its selection model are held for the scope.
class MirrorBlock
{
public:
    explicit MirrorBlock(DS_DopeSheetGrid* grid)
        : m_grid(grid), m_selection(grid ? grid->selectionModel() : nullptr)
    {
    }

private:
    // Signals resume when the block ends. Several methods open an inner scope for that reason, so
    // that scrolling and repainting come after the held changes.
    signalBlockerHelper<DS_DopeSheetGrid> m_grid;
    signalBlockerHelper<QItemSelectionModel> m_selection;
};

AS_DopeSheetDrawingObj* VectorDrawingAt(const AS_CellIterator& cells)
{
    const auto* level = dynamic_cast<const AS_DrawingLevelObj*>(cells.GetCurrentLevelPtr());
    if (!level || level->GetLevelType() != AS_VECTOR_LEVEL)
        return nullptr;
    const int frame = cells.GetCurrentFrame();
    // The sign is tested before the cast: frame -1 would otherwise become a huge unsigned frame
    // number.
    AS_DopeSheetDrawingObj* drawing = frame >= 0 ? level->GetDrawing(static_cast<unsigned>(frame)) : nullptr;
    if (!drawing || !dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()))
        return nullptr;
    return drawing;
}

bool UsesColour(AS_DopeSheetDrawingObj* drawing, CM_ColorId_t colour)
{
    // A null drawing counts as not using the colour, so callers can pass the result of GetDrawing
    // without a test of their own.
    auto* vector = drawing ? dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
    return vector && vector->IsColorUsed(colour);
}

} // namespace

// The import actions get a function that fetches the shell, not a reference to it. SetActionShell
// may replace the shell later, and a stored reference would then point to a deleted object. No
// widgets are made here; that waits for CreateDopeSheetView.
DS_DopeSheetViewImpl::DS_DopeSheetViewImpl()
    : m_thumbnails(std::make_unique<CThumbnailDrawingMgr>()),
      m_refresh(std::make_unique<DS_RefreshThumbSys>()),
      m_imports(std::make_unique<DS_ImportActions>([this]() -> DS_ActionShell& { return Shell(); })),
      m_sounds(std::make_unique<DS_SoundActions>(static_cast<DS_SoundSheet&>(*this))),
      m_timer(std::make_unique<QTimer>())
{
}

DS_ActionShell& DS_DopeSheetViewImpl::Shell()
{
    if (!m_shell)
        m_shell = std::make_unique<DS_ActionShell>();
    return *m_shell;
}

void DS_DopeSheetViewImpl::SetActionShell(std::unique_ptr<DS_ActionShell> shell)
{
    // The old shell is destroyed here, so a reference from Shell() must not be kept across this
    // call. Passing null brings the default shell back, made by the next Shell() call.
    m_shell = std::move(shell);
}

DS_DopeSheetViewImpl::~DS_DopeSheetViewImpl()
{
    // The timer stops first, so no thumbnail work starts while the object is being taken apart.
    // UnRegister then has to run before the members go, or the model, the cell iterator or the
    // colour editor could still notify a half-destroyed observer.
    m_timer->stop();
    m_thumbnails->DestroyAllThumbnails();
    UnRegister();
    m_window = nullptr;
    StopMediaSoundPlayer();
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    // The colour picker is shared by the whole program. It is released only while this view's
    // column colour is still its listener; if someone else has taken it over, it is left alone.
    if (picker.GetListener() == &m_columnColour) {
        picker.SetListener(nullptr, false);
        picker.Hide();
    }
}

void DS_DopeSheetViewImpl::PlayMediaSoundPlayer()
{
    // Any earlier player is stopped and freed first, so this view has at most one. The frame rate
    // falls back to 24 without a project.
    StopMediaSoundPlayer();
    m_mediaSound = std::make_unique<MMX_MediaSoundPlayer>(AS_GlobalCellIteratorObservable);
    m_mediaSound->PlayMedia(Project() ? Project()->GetFrameRate() : 24);
}

void DS_DopeSheetViewImpl::StopMediaSoundPlayer()
{
    if (!m_mediaSound)
        return;
    m_mediaSound->StopMedia();
    m_mediaSound.reset();
}

CDopeSheetObj* DS_DopeSheetViewImpl::GetCurrentDopeSheet() const
{
    return Project() ? Project()->GetCurrentDopeSheet() : nullptr;
}

void DS_DopeSheetViewImpl::CreateDopeSheetView()
{
    // Builds the widgets once: a second call finds the grid and returns. The grid is added to the
    // horizontal splitter before the element list, which gives them the indexes 0 and 1 used by
    // the stretch and collapse settings below.
    if (!m_window || m_grid)
        return;
    m_verticalSplitter = new QSplitter(Qt::Vertical, m_window);
    m_verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    m_window->setCentralWidget(m_verticalSplitter);
    m_horizontalSplitter = new QSplitter(Qt::Horizontal, m_verticalSplitter);
    m_horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    m_horizontalSplitter->setFrameShape(QFrame::NoFrame);
    m_verticalSplitter->setCollapsible(0, false);

    m_grid = new DS_DopeSheetGrid(kMoreRows, 1, m_thumbnails.get(), m_horizontalSplitter);
    EnableMediaLinkDrops();
    m_horizontalSplitter->setCollapsible(0, false);
    m_grid->show();

    m_elementList = new CZQVListBox(false, m_grid, m_horizontalSplitter);
    m_horizontalSplitter->setStretchFactor(0, 1);
    m_horizontalSplitter->setStretchFactor(1, 0);
    m_horizontalSplitter->setCollapsible(1, false);
    m_elementList->setVisible(m_showElementList);

    m_lightTableStrip = new DS_SLTListBox(m_verticalSplitter);
    m_lightTableStrip->SetDopeSheetView(qobject_cast<CDopeSheetView*>(m_window));
    m_lightTableStrip->setVisible(m_showStaticLightTable);

    m_buttonBar = new DS_ButtonBar(m_window);
    m_buttonBar->setMovable(false);
    m_window->addToolBar(m_buttonBar);

    // The lower strip is the light table's height plus a scroll bar. With a window 800 wide, the
    // list gets 110 and the grid 690; a window smaller than the fixed part gives the grid 0 and
    // not a negative size.
    const int strip = m_grid->horizontalScrollBar()->sizeHint().height() + kLightTableHeight;
    m_horizontalSplitter->setSizes({std::max(0, m_window->width() - kElementListWidth), kElementListWidth});
    m_verticalSplitter->setSizes({std::max(0, m_window->height() - strip), strip});

    // Register fills the grid and draws thumbnails, so the thumbnail manager must know the grid
    // before it. This object begins to observe the grid only after Register, so events raised
    // during the first fill do not come back as if the user had caused them.
    m_thumbnails->Initialize(m_grid);
    Register();
    m_grid->AddObserver(this);
    m_grid->SetShowNotes(m_showNotes);
    m_elementList->AddObserver(this);
}

void DS_DopeSheetViewImpl::SetShowStaticLightTable(bool on)
{
    m_showStaticLightTable = on;
    if (m_lightTableStrip)
        m_lightTableStrip->setVisible(on);
}

void DS_DopeSheetViewImpl::SetLightTableCtrl(DS_StaticLightTableControl* control)
{
    if (!m_lightTableStrip)
        return;
    m_lightTableStrip->SetLightTableCtrl(control);
    // Clearing the project before setting it hands it to the strip anew, even when it is the one
    // the strip already had.
    m_lightTableStrip->SetAnimationSet(nullptr);
    m_lightTableStrip->SetAnimationSet(Project());
}

bool DS_DopeSheetViewImpl::SendSelectionToSLT()
{
    return m_lightTableStrip && m_lightTableStrip->OnAddDopeSheetSelection();
}

void DS_DopeSheetViewImpl::SetShowElementList(bool on)
{
    m_showElementList = on;
    if (m_elementList)
        m_elementList->setVisible(on);
}

void DS_DopeSheetViewImpl::Register()
{
    CAnimationSetObj* project = Project();
    // May be called again at will: once registered, or while there is no project, it does nothing.
    // The flag keeps this object from being added twice as an observer.
    if (m_registered || !project)
        return;
    m_registered = true;
    project->GetDopeSheetNotifProxy()->AddObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);
    CM_GlobalColorEditorObservable::Instance().AddObserver(this);
    if (const PR_UserColorSettings* settings = ColumnSettings()) {
        // The setting stores "as text" and the member "as bar", so the value is inverted here and
        // again when DopeSheetExposureWithText saves it.
        m_showTimingAsBar = !settings->GetShowTimingText();
        m_showLevelNames = settings->GetShowNames();
        m_showNotes = settings->GetShowNotes();
        m_showThumbnails = settings->GetShowThumbnails();
    }
    if (m_grid) {
        m_grid->SetShowTimingAsBar(m_showTimingAsBar);
        m_grid->SetShowLevelName(m_showLevelNames);
        m_grid->SetShowNotes(m_showNotes);
        m_grid->SetShowThumbnail(m_showThumbnails);
    }
    // The stored options are on the grid by now. InternalUpdate comes first because it gives the
    // grid its scene, rows and columns, which the thumbnails and the selection then refer to.
    InternalUpdate();
    DopeSheetShowBmp(m_showThumbnails);
    UpdateSelection(false);
    ReloadListBox();
}

void DS_DopeSheetViewImpl::UnRegister()
{
    if (!m_registered)
        return;
    m_registered = false;
    CM_GlobalColorEditorObservable::Instance().RemoveObserver(this);
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    // The project is asked for again and not remembered from Register, so this must run while the
    // project that was registered with is still the current one. If there is none by now, that
    // step is skipped.
    if (CAnimationSetObj* project = Project())
        project->GetDopeSheetNotifProxy()->RemoveObserver(this);
}

void DS_DopeSheetViewImpl::RepaintGrid() const
{
    if (m_grid)
        m_grid->viewport()->update();
}

void DS_DopeSheetViewImpl::EnableMediaLinkDrops() const
{
    // Media links can be dropped unless the current scene is a template. This depends on the
    // scene, so it is set again after each scene event.
    if (m_grid)
        m_grid->EnableMediaLink(!(Project() && Project()->IsCurrDSaTemplate()));
}

void DS_DopeSheetViewImpl::TellOtherObservers() const
{
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(const_cast<DS_DopeSheetViewImpl*>(this), data);
}

int DS_DopeSheetViewImpl::ColumnOfNode(int node) const
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
    // Node counts positions in the composition order, while a column counts only what the sheet
    // shows, so the two numbers can differ. A node out of range, as an event may carry, gives -1.
    if (!order || node < 0 || node >= order->GetSize())
        return -1;
    AS_DopeSheetLevelObj* level = order->GetLevelPtr(static_cast<unsigned>(node));
    return level ? order->GetVisIdxFromLevelId(kColumns, level->GetLevelId()).index : -1;
}

// Model notifications.

void DS_DopeSheetViewImpl::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    // Before the switch the old scene is still the current one, so a rebuild would be wasted; the
    // event sent after the change does the work.
    if (data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged || !m_grid)
        return;
    // A case that breaks ends in the repaint at the bottom; a case that returns skips it. Keep
    // this in mind when adding one.
    switch (data.subject) {
    case AS_DopeSheetUpdateData::eSceneSubject:
        // Queued thumbnails and list entries refer to the scene's elements, so they are dropped
        // while the scene still exists.
        if (data.kind == AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted) {
            m_refresh->ClearAll();
            m_elementList->Clear();
        }
        if (data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged)
            m_refresh->ClearAll();
        if (data.kind == AS_DopeSheetUpdateData::eDopeSheetDeleted ||
            data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged) {
            InternalUpdate();
            ReloadListBox();
            UpdateSelection(false);
        }
        EnableMediaLinkDrops();
        break;
    case AS_DopeSheetUpdateData::eLevelSubject:
        // Element events from scenes other than the one on show rebuild nothing.
        if (data.scene != GetCurrentDopeSheet())
            break;
        switch (data.kind) {
        case AS_DopeSheetUpdateData::eLevelRemoved:
            ReloadListBox();
            InternalUpdate();
            UpdateSelection(false);
            break;
        case AS_DopeSheetUpdateData::eLevelNameChanged:
            UpdateOneElement(data.level);
            ReloadListBox();
            break;
        case AS_DopeSheetUpdateData::eLevelNoteChanged:
        case AS_DopeSheetUpdateData::eLipSyncChanged:
            UpdateOneElement(data.level);
            break;
        case AS_DopeSheetUpdateData::eLevelsAdded:
        case AS_DopeSheetUpdateData::eLevelCreated:
            InternalUpdate();
            // A new element is scrolled into view, whereas a removal leaves the view where it is.
            UpdateSelection(true);
            ReloadListBox();
            break;
        case AS_DopeSheetUpdateData::eLevelsRemoved: {
            MirrorBlock block(m_grid);
            // Here the column count just drops by the number of removed ids, 5 columns less 2 ids
            // giving 3, and the list is emptied. Unlike for a single removal, nothing is rebuilt
            // from the scene in this case.
            m_grid->SetNumCols(std::max(0, m_grid->numCols() - static_cast<int>(data.levelIds.size())));
            m_elementList->Clear();
            break;
        }
        default:
            break;
        }
        break;
    case AS_DopeSheetUpdateData::eDrawingSubject:
        switch (data.kind) {
        // These four kinds leave the grid as it is, without even a repaint. Other drawing events
        // queue thumbnails anew and refresh the selection.
        case AS_DopeSheetUpdateData::eDrawingAboutToBeDeleted:
        case AS_DopeSheetUpdateData::eDrawingDeleted:
        case AS_DopeSheetUpdateData::eDrawingContentSet:
        case AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved:
            return;
        default:
            UpdateRefreshList(eElementsChanged, CM_ColorId_t());
            UpdateSelection(false);
            RepaintGrid();
            return;
        }
    case AS_DopeSheetUpdateData::eTimingSubject: {
        const AS_DopeSheetCellIterator cells(data.cellIterator);
        if (data.kind == AS_DopeSheetUpdateData::eTimingChanged) {
            // The new timing may reach below the last row, so rows are added before the current
            // index is set; an index for a row that does not exist would be invalid.
            UpdateGrid();
            {
                MirrorBlock block(m_grid);
                m_grid->setCurrentIndex(m_grid->GetModel()->index(cells.GetCurrentFrame(),
                                                                  cells.GetCurrentLevelIdx(kColumns).index));
            }
            UpdateAllElement(cells);
            UpdateSelection(false);
        } else if (data.kind == AS_DopeSheetUpdateData::eCellsRemoved) {
            UpdateAllElement(cells);
            UpdateSelection(false);
        } else if (data.kind == AS_DopeSheetUpdateData::eCellNoteChanged) {
            UpdateSelection(false);
        }
        break;
    }
    case AS_DopeSheetUpdateData::eCompositionOrderSubject:
        InternalUpdate();
        ReloadListBox();
        if (m_deferred)
            m_deferred(true);
        break;
    case AS_DopeSheetUpdateData::eProjectSettingsSubject:
    case AS_DopeSheetUpdateData::ePreferencesSubject:
        InternalUpdate();
        break;
    default:
        break;
    }
    RepaintGrid();
}

void DS_DopeSheetViewImpl::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    if (!m_grid)
        return;
    // A jump only moves the selection and repaints. It returns before the deferred callback, the
    // row check and the playback handling.
    if (data.kind == AS_CellIteratorObserverData::ePlaybackJump) {
        UpdateSelection(false);
        RepaintGrid();
        return;
    }
    if (data.kind == AS_CellIteratorObserverData::eFrameChanged)
        InternalUpdate();
    if (data.kind == AS_CellIteratorObserverData::ePlaybackStopped) {
        UpdateSelection(false);
        MirrorBlock block(m_grid);
        const AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
        m_grid->setCurrentIndex(
            m_grid->GetModel()->index(cells.GetCurrentFrame(), cells.GetCurrentLevelIdx(kColumns).index));
        RepaintGrid();
    }
    // The callback is optional. It gets false here and true after a change of the composition
    // order. Frame changes and playback ticks do not trigger it, so it does not run for each
    // played frame.
    if (data.kind != AS_CellIteratorObserverData::eFrameChanged &&
        data.kind != AS_CellIteratorObserverData::ePlaybackTick && m_deferred)
        m_deferred(false);
    // Rows are added before FollowPlayback asks for the cell: in a grid of 100 rows, frame 100 is
    // the first one without a row, and the grid grows to 200.
    if (AS_GlobalCellIteratorObservable.GetCurrentFrame() >= m_grid->numRows())
        AddMissingFrames();
    if (data.kind == AS_CellIteratorObserverData::ePlaybackTick)
        FollowPlayback();
    else
        RepaintGrid();
}

// Playback moves only the program's current frame, and the selection goes
// there when it stops: meanwhile the grid shows the playing frame as that
// cell, in view, without telling anyone.
void DS_DopeSheetViewImpl::FollowPlayback() const
{
    const AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    // Without a current column, playback is followed in column 0.
    const QModelIndex at = m_grid->GetModel()->index(cells.GetCurrentFrame(),
                                                     std::max(0, cells.GetCurrentLevelIdx(kColumns).index));
    if (!at.isValid())
        return;
    {
        MirrorBlock block(m_grid);
        m_grid->SelectCell(at.row(), at.column());
    }
    m_grid->scrollTo(at);
    // The row header is a widget of its own, so repainting the cells does not refresh it.
    m_grid->verticalHeader()->viewport()->update();
    RepaintGrid();
}

// Grid events.

void DS_DopeSheetViewImpl::OnUpdatePallixGrid(const DS_PallixGridUpdateData& data)
{
    if (!m_grid)
        return;
    switch (data.kind) {
    case DS_PallixGridUpdateData::eGridReOrder:
        DopeSheetGridReorder("IDS_REORDER_ELEMENT", data.firstIndex, data.secondIndex);
        ReloadListBox();
        break;
    case DS_PallixGridUpdateData::eListReOrder:
        DopeSheetListReorder(data.firstIndex, data.secondIndex);
        break;
    case DS_PallixGridUpdateData::eLevelVisible:
    case DS_PallixGridUpdateData::eLevelHide: {
        CDopeSheetObj* scene = GetCurrentDopeSheet();
        const AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
        // The index comes with the event and may no longer fit the order, so it is checked before
        // it is used to find the element.
        if (!order || data.firstIndex < 0 || data.firstIndex >= order->GetSize())
            break;
        const bool show = data.kind == DS_PallixGridUpdateData::eLevelVisible;
        HideShowColumn(
            {order->GetLevelId(data.firstIndex)}, show,
            UT_LoadString(UT_String(show ? "IDS_SHOW_ELEMENT" : "IDS_HIDE_ELEMENT"), "DS_Strings"));
        break;
    }
    case DS_PallixGridUpdateData::eRenameCell:
        RenameCell(data.text, data.renameExposure);
        break;
    case DS_PallixGridUpdateData::eUpdateDragExposure:
        DragExposureCallBack(data.sourceColumn.index, data.sourceRow, data.targetColumn.index,
                             data.targetRow);
        break;
    case DS_PallixGridUpdateData::eSelectionChange:
        SelectionChange();
        break;
    case DS_PallixGridUpdateData::eStartDrag:
        StartDrag();
        break;
    case DS_PallixGridUpdateData::eDropDrag:
        DropDrag(data);
        break;
    case DS_PallixGridUpdateData::eRefreshList:
        UpdateRefreshList(eGridScrolled, CM_ColorId_t());
        break;
    case DS_PallixGridUpdateData::eImportSound:
        m_sounds->Import(data.text);
        break;
    case static_cast<DS_PallixGridUpdateData::Kind>(7):
        m_grid->setFocus(Qt::OtherFocusReason);
        break;
    case DS_PallixGridUpdateData::eChangeColumnSize:
        // For this event targetRow carries the new width in place of a row. Negative values are
        // raised to 0 before the cast to unsigned.
        ChangeColWidth(static_cast<unsigned>(std::max(0, data.targetColumn.index)),
                       static_cast<unsigned>(std::max(0, data.targetRow)));
        break;
    case DS_PallixGridUpdateData::eScrollToLevel: {
        // The event names a node of the composition order, which has to be turned into a column;
        // an element not shown in the sheet has none and is ignored. No MirrorBlock is used: the
        // grid's signals go out, so the move counts like one made by the user.
        const int column = ColumnOfNode(data.firstIndex);
        if (column < 0)
            break;
        m_grid->clearSelection();
        const QModelIndex at = m_grid->GetModel()->index(std::max(0, m_grid->currentIndex().row()), column);
        m_grid->setCurrentIndex(at);
        m_grid->scrollTo(at);
        break;
    }
    default:
        break;
    }
}

void DS_DopeSheetViewImpl::ChangeColorUI()
{
    m_columnColour.Open(false);
}

void DS_DopeSheetViewImpl::ShowColourPicker(const CM_Rgba& colour, CUI_ColorPickerListener& receiver)
{
    CM_SingleVersionColor shown(UT_String(), CM_Color::kSolid, CM_ColorId_t(), false);
    // The picker expects a colour object, so the plain colour is wrapped in a temporary solid one
    // with a single marker. The listener is kept by address; the destructor therefore takes it
    // back.
    shown.GetColor().AddColorMarker(shown.GetStyle(), CM_GradientData(0.0, colour, 0));
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    picker.SetListener(&receiver, shown, false);
    picker.Show();
}

CAnimationSetObj* DS_DopeSheetViewImpl::ColourProject() const
{
    return Project();
}

AS_DopeSheetLevelObj* DS_DopeSheetViewImpl::ColourTarget() const
{
    return AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
}

void DS_DopeSheetViewImpl::ColourKept(AS_DopeSheetLevelObj&, const CM_Rgba&, bool)
{
    RepaintGrid();
}

// Drag and drop from the grid: the whole of it is one undo step.

void DS_DopeSheetViewImpl::StartDrag()
{
    CAnimationSetObj* project = Project();
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    // Checks come before the undo mark is opened: from there on, the method must end in
    // CloseUndoMark or CancelUndoMark, or later commands would fall into the same step.
    if (!project || !scene || !m_grid || !m_rules.SelectionIsEditable())
        return;
    m_dragStarted = true;
    m_sourceRemoved = false;
    m_lastDropMode.m_copy = m_lastDropMode.m_move = m_lastDropMode.m_link = false;
    // The dragged cells are stored apart from the program's selection, because DropDrag still
    // needs them while the drag runs.
    m_dragSource = AS_GlobalCellIteratorObservable;
    UT_UndoRedoManager& undo = *project->GetUndoRedoManager();
    undo.OpenUndoMark();

    DD_DragMode mode;
    const CSelection top = m_dragSource.GetTopLeft();
    const CSelection bottom = m_dragSource.GetBottomRight();
    // A selection from the first to the last grid row means whole columns. Its end is then
    // replaced by the scene's own range, since the grid's last row depends on spare rows and says
    // nothing about the scene.
    if (top.frame == 0 && bottom.frame == m_grid->numRows() - 1) {
        mode.SetAllDrawings(true);
        m_dragSource.SetSelection(top.frame, top.GetVisIdx(), scene->GetDSMaxRange(), bottom.GetVisIdx());
    }
    const DD_CellItrDragAdapter payload(m_dragSource, mode);
    DD_DropMode allowed;
    allowed.m_copy = allowed.m_move = allowed.m_link = true;
    allowed.m_velocity = allowed.m_motion = allowed.m_scaling = false;
    allowed.m_rotation = allowed.m_skew = allowed.m_pivotPath = false;
    m_droppedHere = false;
    // The drag runs inside the next call. If the user drops on this grid, DropDrag is entered
    // before that call returns, and it uses this flag to recognise its own cells.
    m_dragInProgress = true;
    DD_DropMode chosen;
    if (m_dragLoop) {
        chosen = m_dragLoop(allowed, payload);
    } else {
        DD_DragSource source;
        source.SetNativeDragSource(new DD_QtDragSource(source, m_window));
        chosen = source.DoDragAndDrop(allowed, payload);
    }
    m_dragInProgress = false;
    // A drop on this grid has already stored its mode in DropDrag. Otherwise the drag's own result
    // tells whether another target accepted the cells.
    if (!m_droppedHere)
        m_lastDropMode = chosen;

    const char* label = m_lastDropMode.m_copy   ? "IDS_DS_EDIT_COPY"
                        : m_lastDropMode.m_move ? "IDS_DS_EDIT_MOVE"
                        : m_lastDropMode.m_link ? "IDS_DS_EDIT_LINK"
                                                : nullptr;
    m_dragStarted = false;
    // No mode set means that the drag was abandoned, so the open mark is cancelled and no undo
    // step is left.
    if (!label) {
        undo.CancelUndoMark();
        return;
    }
    undo.CloseUndoMark(UT_LoadString(UT_String(label), "DS_Strings"));
    if (!m_droppedHere)
        return;
    InternalUpdate();
    ReloadListBox();
    // The block keeps its size at the new place: columns 2 to 4 and frames 10 to 14, dropped on
    // column 6 and frame 20, select columns 6 to 8 and frames 20 to 24.
    const int right = m_dropColumn.index + (bottom.index - top.index);
    const int last = m_dropFrame + (m_dragSource.GetBottomRight().frame - top.frame);
    AS_GlobalCellIteratorObservable.SetSelection(m_dropFrame, m_dropColumn, last,
                                                 AS_COVisIdx(m_dropColumn.group, right));
    AS_GlobalCellIteratorObservable.SetCurrentPos(m_dropFrame, m_dropColumn);
    const AS_DopeSheetCellIterator dropped(AS_GlobalCellIteratorObservable);
    const int column = dropped.GetCurrentLevelIdx(kColumns).index;
    m_grid->SelectCells(m_dropFrame, column, last, column + (bottom.index - top.index));
    // Only the current cell moves; NoUpdate keeps the block selected just before.
    m_grid->selectionModel()->setCurrentIndex(m_grid->GetModel()->index(m_dropFrame, column),
                                              QItemSelectionModel::NoUpdate);
    TellOtherObservers();
}

void DS_DopeSheetViewImpl::DropDrag(const DS_PallixGridUpdateData& data)
{
    CAnimationSetObj* project = Project();
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!project || !scene || !data.dragObject)
        return;
    DD_DragLevelDescriptorList* descriptors = nullptr;
    DD_DragLevelList* levels = nullptr;
    DD_DragFileDescriptor* fileDescriptor = nullptr;
    DD_DragFile* file = nullptr;
    DD_DragObjectDescriptorList* objectDescriptors = nullptr;
    DD_DragObjectDataList* objectData = nullptr;
    DD_DragUtil::GetDragInfo(*data.dragObject, descriptors, levels, fileDescriptor, file, objectDescriptors,
                             objectData);
    // Cells need both parts, the descriptors and the levels. Only without them is the object
    // examined as a library item, so a drop is handled as one or the other.
    const bool elements = descriptors && levels;
    // A library item (a file record with its descriptor) also counts as a
    // drop: the mode and the camera size follow as for elements.
    DD_DragFile* item = nullptr;
    DD_DragFileDescriptor* itemKind = nullptr;
    const bool fileItem = !elements && DD_FileDragAdapter::GetFileParts(*data.dragObject, item, itemKind);
    UT_UndoRedoManager& undo = *project->GetUndoRedoManager();
    int targetRow = data.targetRow;
    std::unique_ptr<UT_Command> removal;
    if (elements || fileItem) {
        m_sourceRemoved = false;
        m_lastDropMode = data.dropMode;
        // The source cells are removed only when the drag began in this grid; a move from
        // elsewhere takes nothing away here.
        if (m_dragInProgress && data.dropMode.m_move) {
            // A move takes its cells away first; later cells of the column
            // close up, so a target below moves up by the block's height.
            DC_RemoveCellsCommand remove(project, true, m_dragSource, data.dropMode, scene->GetDopeSheetId(),
                                         -1);
            // Execute removes the cells and returns the command that puts them back. It is held
            // until the outcome of the drop is known.
            removal.reset(remove.Execute());
            m_sourceRemoved = true;
            const CSelection top = AS_GlobalCellIteratorObservable.GetTopLeft();
            const CSelection bottom = AS_GlobalCellIteratorObservable.GetBottomRight();
            // Moving frames 4 to 6 to row 10 lands on row 7, because three rows above the target
            // have closed up. In the other remove modes the rows do not close up, so the target
            // stays.
            if (data.dropMode.m_removeMode == DD_DropMode::kRemoveAndClose && targetRow > top.frame)
                targetRow -= bottom.frame - top.frame + 1;
        }
    }
    std::unique_ptr<UT_Command> reverse;
    if (elements && !data.dropMode.m_link) {
        DD_DropMode mode = data.dropMode;
        mode.m_drawingMode = 2;
        DD_CellItrDragAdapter payload(levels, descriptors);
        // An exception counts as a drop that did nothing. The method goes on with an empty
        // reverse, so the parts are still released and a move gets its removed cells back below.
        try {
            reverse = payload.DropToDopsheetObject(*project, *scene, *scene->GetSPCompositionOrder(), mode,
                                                   data.insertColumn, data.targetColumn, targetRow, false);
        } catch (...) {
            reverse.reset();
        }
        // The parts stay the dragged object's.
        payload.ReleaseDragDataObject();
        payload.ReleaseDragObjectDescriptor();
    }
    // A library item: the adapter finds it in the project's library.
    if (fileItem) {
        DD_FileDragAdapter adapter(item, itemKind);
        try {
            reverse = adapter.DropToDopsheetObject(*scene, *scene->GetSPCompositionOrder(), data.dropMode,
                                                   data.insertColumn, data.targetColumn, targetRow, false,
                                                   project, true);
        } catch (const DB_Exception&) {
            reverse.reset();
        }
        // The parts stay the dragged object's.
        adapter.ReleaseDragDataObject();
        adapter.ReleaseDragObjectDescriptor();
    }
    if (removal) {
        // The removal goes on the undo list before the drop. Undo runs backwards, so the dropped
        // cells are taken out first and the old ones then return to the places they had.
        if (reverse) {
            undo.AddUndo(std::move(removal), UT_String(u"Internal drop to dopesheet command"));
        } else {
            // The drop did nothing: the moved cells come back at once.
            std::unique_ptr<UT_Command> again(removal->Execute());
            m_sourceRemoved = false;
        }
    }
    if (reverse)
        undo.AddUndo(std::move(reverse), UT_String(u"Internal drop to dopesheet command"));
    if (elements || fileItem) {
        m_droppedHere = true;
        scene->UpdateCameraSettings(static_cast<unsigned>(project->GetCameraWidth()),
                                    static_cast<unsigned>(project->GetCameraHeight()));
    }
    // During a drag of this grid only the place is noted, with the row already corrected for a
    // move; StartDrag selects the block once its drag call returns. For a drop from outside, the
    // update and the selection happen here.
    if (m_dragStarted) {
        m_dropColumn = data.targetColumn;
        m_dropFrame = targetRow;
    } else {
        InternalUpdate();
        ReloadListBox();
        const CSelection bottom = AS_GlobalCellIteratorObservable.GetBottomRight();
        const AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
        if (data.targetColumn.index <= cells.GetBottomRight().index && data.targetRow <= bottom.frame) {
            AS_GlobalCellIteratorObservable.SetCurrentPos(data.targetRow, data.targetColumn);
            AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
            MirrorBlock block(m_grid);
            m_grid->SelectCell(data.targetRow, data.targetColumn.index);
            TellOtherObservers();
        }
    }
    m_dragStarted = false;
}

// Selection, both ways.

void DS_DopeSheetViewImpl::SelectionChange()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !scene)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    m_grid->GetCellRange(top, left, bottom, right);
    const int last = scene->GetSPCompositionOrder()->GetVisibleSize(kColumns) - 1;
    // Keeps a column between 0 and the last shown one: with four columns, 5 becomes 3 and -1
    // becomes 0. Without columns, last is -1 and so is the result, which stands for no column.
    auto clampColumn = [last](int column) { return std::min(std::max(column, 0), last); };
    const bool wholeColumns = left >= 0 && m_grid->selectionModel()->isColumnSelected(left, QModelIndex());
    const int firstColumn = clampColumn(left);
    const int lastColumn = clampColumn(right);
    if (wholeColumns && last >= 0) {
        // Whole columns are stored as a list of columns without frames, so the selection does not
        // depend on how many rows the grid has at the moment.
        AS_COVisIdxCol columns;
        for (int column = firstColumn; column <= lastColumn; ++column)
            columns.emplace_back(kColumns, column);
        AS_GlobalCellIteratorObservable.SetSelection(columns);
    } else {
        AS_GlobalCellIteratorObservable.SetSelection(std::max(top, 0), AS_COVisIdx(kColumns, firstColumn),
                                                     std::max(bottom, 0), AS_COVisIdx(kColumns, lastColumn));
    }
    const QModelIndex current = m_grid->currentIndex();
    // The position is set after the selection. The other observers are told once, at the end, when
    // both are right.
    AS_GlobalCellIteratorObservable.SetCurrentPos(std::max(current.row(), 0),
                                                  AS_COVisIdx(kColumns, clampColumn(current.column())));
    TellOtherObservers();
}

void DS_DopeSheetViewImpl::UpdateSelection(bool ensureVisible)
{
    if (!m_grid)
        return;
    // The walk below moves this copy and leaves the program's position alone. For whole columns,
    // the copy's final position also decides the current cell further down.
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    {
        MirrorBlock block(m_grid);
        m_grid->clearSelection();
        if (!cells.IsEmptySelection()) {
            if (cells.IsWholeLevels()) {
                // Walk the selected columns from the top left; the grid's
                // current cell is then the last column's top frame.
                if (cells.TopLeft()) {
                    do {
                        const int column = cells.GetCurrentLevelIdx(kColumns).index;
                        if (column >= 0)
                            m_grid->selectColumn(column);
                    } while (cells.NextLevel());
                }
            } else {
                const CSelection a = cells.GetTopLeft();
                const CSelection b = cells.GetBottomRight();
                m_grid->SelectCells(a.frame, a.index, b.frame, b.index);
            }
        }
    }
    const int column = cells.GetCurrentLevelIdx(kColumns).index;
    if (column != -1) {
        const QModelIndex at = m_grid->GetModel()->index(cells.GetCurrentFrame(), column);
        {
            MirrorBlock block(m_grid);
            // NoUpdate makes the cell current without touching the selection just rebuilt.
            m_grid->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        }
        if (ensureVisible)
            m_grid->scrollTo(at);
    } else {
        // No column is current, so the grid loses its current cell. The scroll positions are saved
        // and put back to keep the view in place.
        const int x = m_grid->horizontalScrollBar()->value();
        const int y = m_grid->verticalScrollBar()->value();
        {
            MirrorBlock block(m_grid);
            m_grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        m_grid->horizontalScrollBar()->setValue(x);
        m_grid->verticalScrollBar()->setValue(y);
    }
    RepaintGrid();
}

// Rebuilding.

void DS_DopeSheetViewImpl::InternalUpdate()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !scene)
        return;
    m_grid->SetScene(scene);
    const int columns = scene->GetSPCompositionOrder()->GetVisibleSize(kColumns);
    // Columns are rebuilt only when their number differs. Painting is off meanwhile so that no
    // half-built grid shows, and the current cell is set again for the new columns.
    if (columns != m_grid->numCols()) {
        MirrorBlock block(m_grid);
        m_grid->setUpdatesEnabled(false);
        m_grid->SetNumCols(columns);
        m_grid->setCurrentIndex(
            m_grid->GetModel()->index(AS_GlobalCellIteratorObservable.GetCurrentFrame(),
                                      AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(kColumns).index));
        m_grid->setUpdatesEnabled(true);
    }
    UpdateGrid();
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    if (cells.BeginVisibleFullIteration(true))
        UpdateAllElement(cells);
    // Has to follow UpdateAllElement, which records the scene the grid now shows. Before that,
    // after a change of scene, UpdateRefreshList would see the old scene's id and queue nothing.
    UpdateRefreshList(eElementsChanged, CM_ColorId_t());
}

void DS_DopeSheetViewImpl::UpdateGrid()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !scene)
        return;
    const int range = scene->GetSPCompositionOrder()->CalculateCellRange();
    // The grid only grows here: cells up to 130 call for 230 rows, so 200 rows become 230, while
    // 300 stay as they are.
    if (m_grid->numRows() >= range + kMoreRows)
        return;
    MirrorBlock block(m_grid);
    m_grid->SetNumRows(range + kMoreRows);
    m_grid->AdjustAllRows();
}

void DS_DopeSheetViewImpl::AddMissingFrames()
{
    if (!m_grid)
        return;
    MirrorBlock block(m_grid);
    m_grid->SetNumRows(m_grid->numRows() + kMoreRows);
    m_grid->AdjustAllRows();
}

void DS_DopeSheetViewImpl::ReloadListBox()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_elementList)
        return;
    // Clearing the list loses its scroll position and current row, so both are read first and put
    // back at the end.
    const int scroll = m_elementList->verticalScrollBar()->value();
    const int current = m_elementList->currentRow();
    m_elementList->Clear();
    if (scene) {
        AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
        // The list is filled from the last node to the first. Hidden elements are added too, with
        // their state; only elements the sheet does not support are left out.
        for (int node = order->GetSize() - 1; node >= 0; --node) {
            AS_DopeSheetLevelObj* level = order->GetLevelPtr(static_cast<unsigned>(node));
            if (level && order->IsSupportVisible(kColumns, level->GetLevelId()))
                m_elementList->AddLevel(node, level->GetDecoratedLevelName(), order->IsLevelVisible(node));
        }
    }
    // If the list got shorter, the last row becomes current: row 4 of a list cut to three entries
    // becomes row 2. An empty list gives -1, no row.
    m_elementList->setCurrentRow(std::min(current, m_elementList->count() - 1));
    m_elementList->verticalScrollBar()->setValue(scroll);
}

void DS_DopeSheetViewImpl::UpdateOneElement(AS_DopeSheetLevelObj* level)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !level || !scene)
        return;
    const int column =
        scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(kColumns, level->GetLevelId()).index;
    if (column < 0)
        return;
    const PR_UserColorSettings* settings = ColumnSettings();
    const int width =
        static_cast<int>(settings ? settings->GetColumnWidth(*level) : PR_UserColorSettings::kDefaultWidth);
    // The width is only copied from the settings. With the signals held, it does not come back as
    // a resize by the user, to be stored by ChangeColWidth.
    if (column < m_grid->numCols() && m_grid->columnWidth(column) != width) {
        MirrorBlock block(m_grid);
        m_grid->setColumnWidth(column, width);
    }
    RepaintGrid();
    m_grid->horizontalHeader()->viewport()->update();
}

void DS_DopeSheetViewImpl::UpdateAllElement(const AS_DopeSheetCellIterator& cells)
{
    AS_DopeSheetCellIterator walk(cells);
    if (walk.TopLeft()) {
        do
            UpdateOneElement(walk.GetCurrentLevelPtr());
        while (walk.NextLevel());
    }
    if (CDopeSheetObj* scene = GetCurrentDopeSheet())
        m_thumbnailScene = scene->GetDopeSheetId();
}

void DS_DopeSheetViewImpl::ResetWidth()
{
    if (PR_UserColorSettings* settings = ColumnSettings())
        settings->ResetColumnWidth();
    if (m_grid)
        m_grid->AdjustAllCols();
}

void DS_DopeSheetViewImpl::ChangeColWidth(unsigned column, unsigned width)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    PR_UserColorSettings* settings = ColumnSettings();
    if (!scene || !settings)
        return;
    const AS_DopeSheetLevelObj* level =
        scene->GetSPCompositionOrder()->GetLevelVisiblePtr(kColumns, static_cast<int>(column));
    // The width belongs to the element and not to the column position, so it stays with the
    // element when columns are reordered.
    if (level)
        settings->SetColumnWidth(*level, width);
}

// Display toggles.

void DS_DopeSheetViewImpl::DopeSheetShowLevelName()
{
    m_showLevelNames = !m_showLevelNames;
    if (PR_UserColorSettings* settings = ColumnSettings())
        settings->SetShowNames(m_showLevelNames);
    if (m_grid)
        m_grid->SetShowLevelName(m_showLevelNames);
    InternalUpdate();
}

void DS_DopeSheetViewImpl::DopeSheetExposureWithText()
{
    m_showTimingAsBar = !m_showTimingAsBar;
    if (PR_UserColorSettings* settings = ColumnSettings())
        settings->SetShowTimingText(!m_showTimingAsBar);
    if (m_grid)
        m_grid->SetShowTimingAsBar(m_showTimingAsBar);
    InternalUpdate();
}

// Queries.

// Thumbnails.

void DS_DopeSheetViewImpl::AddToRefreshListTail(int column, int frame, refreshThumbType kind,
                                                CM_ColorId_t colour)
{
    // A private copy is moved to the cell, so looking at it does not change the program's
    // selection.
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    cells.SetCurrentPos(frame, AS_COVisIdx(kColumns, column));
    cells.SetSelectionToCurrentPos();
    AS_DopeSheetDrawingObj* drawing = VectorDrawingAt(cells);
    if (!drawing)
        return;
    // Only a colour change in a drawing that uses the colour makes the entry stale; for the other
    // kinds the colour is ignored.
    const bool stale = kind == eColorChanged && UsesColour(drawing, colour);
    m_refresh->UpdateCurrent(cells.GetCurrentLevelId(), frame, !stale, false);
}

void DS_DopeSheetViewImpl::UpdateRefreshList(refreshThumbType kind, CM_ColorId_t colour)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_showThumbnails || !m_grid || !scene || !(m_thumbnailScene == scene->GetDopeSheetId()))
        return;
    m_refresh->ResetCurrent();
    int top = 0, left = 0, bottom = 0, right = 0;
    m_grid->GetVisibleCellRange(top, left, bottom, right);
    const CSelection a = AS_GlobalCellIteratorObservable.GetTopLeft();
    const CSelection b = AS_GlobalCellIteratorObservable.GetBottomRight();
    const int selectionLeft = AS_DopeSheetCellIterator(AS_GlobalCellIteratorObservable).GetTopLeft().index;
    const int selectionRight =
        AS_DopeSheetCellIterator(AS_GlobalCellIteratorObservable).GetBottomRight().index;
    // The range is what is both visible and selected: rows 10 to 40 on screen and 0 to 20 selected
    // leave 10 to 20. If the two do not meet, top ends up greater than bottom.
    top = std::max(top, a.frame);
    left = std::max(left, selectionLeft);
    bottom = std::min(bottom, b.frame);
    right = std::min(right, selectionRight);
    const QModelIndex current = m_grid->currentIndex();
    for (const auto& [column, frame] :
         DS_ThumbnailRefreshOrder(top, left, bottom, right, current.column(), current.row()))
        AddToRefreshListTail(column, frame, kind, colour);
    if (kind != eColorChanged)
        return;
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    // A colour change can affect drawings anywhere, so the vector columns are searched over all
    // rows, leaving out the range handled above. The hits go to a separate global list.
    for (int column = 0; column < m_grid->numCols(); ++column) {
        AS_DopeSheetLevelObj* level = order->GetLevelVisiblePtr(kColumns, column);
        if (!level || level->GetLevelType() != AS_VECTOR_LEVEL)
            continue;
        auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level);
        for (int frame = 0; drawings && frame < m_grid->numRows(); ++frame) {
            if (frame >= top && frame <= bottom && column >= left && column <= right)
                continue;
            if (UsesColour(drawings->GetDrawing(static_cast<unsigned>(frame)), colour))
                m_refresh->UpdateGlobal(level->GetLevelId(), frame, false);
        }
    }
}

void DS_DopeSheetViewImpl::UpdateRandomThumbnail()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !scene)
        return;
    UpdateCurrentThumbnail(AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(kColumns).index,
                           AS_GlobalCellIteratorObservable.GetCurrentFrame(), false);
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    ColRow entry;
    // One queued thumbnail at most is redrawn per call, which keeps each call short. The loop goes
    // on only past entries whose element has no column any more; SkipCurrent must take such an
    // entry off, or the same one would come back for ever.
    while (m_refresh->GetCurrent(&entry)) {
        const int column = order->GetVisIdxFromLevelId(kColumns, entry.level).index;
        if (column == -1) {
            m_refresh->SkipCurrent(entry);
            continue;
        }
        if (column >= order->GetVisibleSize(kColumns)) {
            m_refresh->SkipCurrent(entry);
            return;
        }
        UpdateCurrentThumbnail(column, static_cast<int>(entry.row), true);
        return;
    }
}

void DS_DopeSheetViewImpl::UpdateCurrentThumbnail(int column, int frame, bool forget)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !scene || column < 0 || frame < 0)
        return;
    AS_DopeSheetLevelObj* level = scene->GetSPCompositionOrder()->GetLevelVisiblePtr(kColumns, column);
    if (!level)
        return;
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level);
    AS_DopeSheetDrawingObj* drawing = drawings ? drawings->GetDrawing(static_cast<unsigned>(frame)) : nullptr;
    const AS_DopeSheetId sceneId = scene->GetDopeSheetId();
    // Dropping the mark makes the test below fail, so the picture is drawn anew. Without forget, a
    // thumbnail that is up to date ends the method here at little cost.
    if (forget && drawing)
        m_thumbnails->UnSynchronizeThumbnail(sceneId, level->GetCommonLevelId(), drawing);
    if (drawing && m_thumbnails->IsSynchronizedThumbnail(sceneId, level->GetCommonLevelId(), drawing))
        return;
    if (drawing && m_showThumbnails)
        m_thumbnails->UpdateThumbnail(scene, level->GetCommonLevelId(), drawing,
                                      Project() ? Project()->GetCurrentPaletteList() : nullptr);
    auto repaint = [&](int row) {
        m_refresh->RemoveCurrent(level->GetLevelId(), row);
        m_grid->update(m_grid->GetModel()->index(row, column));
    };
    // Done even for a cell without a drawing: its queue entry has to go, or UpdateRandomThumbnail
    // would be given the same entry each time.
    repaint(frame);
    if (!drawing)
        return;
    // The rest of the exposure shows the same picture.
    for (int row = frame - 1; row >= 0 && drawings->GetDrawing(static_cast<unsigned>(row)) == drawing; --row)
        repaint(row);
    // The walk goes up and then down while the cells hold the same drawing. For a drawing on
    // frames 3 to 7 and a call for frame 5, the rows are repainted in the order 5, 4, 3, 6, 7.
    for (int row = frame + 1;
         row < m_grid->numRows() && drawings->GetDrawing(static_cast<unsigned>(row)) == drawing; ++row)
        repaint(row);
}

void DS_DopeSheetViewImpl::UpdateAllunSynchronizedThumbnails()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!scene)
        return;
    // The timer rests while the whole queue is worked through, and SetEnableRefreshThumb starts it
    // again at the end if thumbnails are on.
    m_timer->stop();
    m_refresh->MakeAllunSynchCurrent();
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    // A copy, because UpdateCurrentThumbnail removes entries from the queue while this loop runs.
    const std::list<ColRow> pending = m_refresh->GetQueue();
    for (const ColRow& entry : pending) {
        const int column = order->GetVisIdxFromLevelId(kColumns, entry.level).index;
        if (column != -1)
            UpdateCurrentThumbnail(column, static_cast<int>(entry.row), true);
    }
    m_refresh->ClearAll();
    SetEnableRefreshThumb(true);
}

void DS_DopeSheetViewImpl::ResetThumbnails(int column)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_grid || !scene || column < 0)
        return;
    AS_DopeSheetLevelObj* level = scene->GetSPCompositionOrder()->GetLevelVisiblePtr(kColumns, column);
    if (!level)
        return;
    // With thumbnails switched off the method ends soon after this, so it then only frees the
    // pictures. Otherwise they are made again at once for all rows, without waiting for the timer.
    m_thumbnails->DestroyThumbnailsForLevel(scene->GetDopeSheetId(), level->GetCommonLevelId());
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level);
    if (!drawings || !m_showThumbnails)
        return;
    CM_PaletteList* palettes = Project() ? Project()->GetCurrentPaletteList() : nullptr;
    for (int frame = 0; frame < m_grid->numRows(); ++frame)
        if (AS_DopeSheetDrawingObj* drawing = drawings->GetDrawing(static_cast<unsigned>(frame)))
            m_thumbnails->UpdateThumbnail(scene, level->GetCommonLevelId(), drawing, palettes);
}

void DS_DopeSheetViewImpl::SetEnableRefreshThumb(bool on)
{
    // A request to start is ignored while thumbnails are off; the timer is then stopped instead.
    if (on && m_showThumbnails)
        m_timer->start(kThumbnailTick);
    else
        m_timer->stop();
}

void DS_DopeSheetViewImpl::OnUpdateColorEditor(const CM_ColorUpdateData& data)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!m_showThumbnails || !scene)
        return;
    AS_DopeSheetDrawingObj* drawing = VectorDrawingAt(AS_GlobalCellIteratorObservable);
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    // The current drawing's mark is dropped directly, so the next call of UpdateRandomThumbnail
    // redraws it ahead of the queue. The other drawings go through the refresh list below.
    if (drawing && level && UsesColour(drawing, data.m_colorId))
        m_thumbnails->UnSynchronizeThumbnail(scene->GetDopeSheetId(), level->GetCommonLevelId(), drawing);
    UpdateRefreshList(eColorChanged, data.m_colorId);
}

void DS_DopeSheetViewImpl::DopeSheetShowBmp()
{
    m_showThumbnails = !m_showThumbnails;
    if (m_grid)
        m_grid->SetShowThumbnail(m_showThumbnails);
    if (PR_UserColorSettings* settings = ColumnSettings())
        settings->SetShowThumbnails(m_showThumbnails);
    // The member must already hold the new value, since the methods called by this overload read
    // m_showThumbnails and not the argument.
    DopeSheetShowBmp(m_showThumbnails);
}

void DS_DopeSheetViewImpl::DopeSheetShowBmp(bool on)
{
    if (!m_grid)
        return;
    if (on) {
        // Sound cells show waveforms: every sound is decoded first.
        GUT_ProgressWnd progress(m_window, "ComputeThumbnails", false);
        progress.setWindowTitle(
            UT_LoadString(UT_String("IDS_DS_COMPUTE_THUMBNAILS"), "DS_Strings").ToQString());
        progress.Show();
        MMX_SoundBuffer::ComputeAllWaveForm(&progress);
        m_grid->AdjustAllRows();
    } else {
        m_grid->AdjustAllRows();
        m_thumbnails->DestroyAllThumbnails();
    }
    SetEnableRefreshThumb(on);
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    if (cells.BeginVisibleFullIteration(true)) {
        do {
            const AS_DopeSheetLevelObj* level = cells.GetCurrentLevelPtr();
            // Sound and media elements have no drawings to make thumbnails from.
            if (level && level->GetLevelType() != AS_SOUND_LEVEL &&
                level->GetLevelType() != AS_MEDIA_LINK_LEVEL)
                ResetThumbnails(cells.GetCurrentLevelIdx(kColumns).index);
        } while (cells.NextLevel());
    }
    // Brings widths, rows and the thumbnail scene up to date before the visible cells are queued.
    InternalUpdate();
    UpdateRefreshList(eThumbnailsOn, CM_ColorId_t());
}

UT_String DS_DopeSheetViewImpl::GetLevelAnnotation() const
{
    const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    return level ? level->GetAnnotation() : UT_String();
}

void DS_DopeSheetViewImpl::InsertLevelAnnotation()
{
    CAnimationSetObj* project = Project();
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!project || !scene || !level)
        return;
    DS_AnnotationDlg dialog(m_window);
    dialog.SetAnnotation(GetLevelAnnotation());
    if (dialog.Exec() != 1)
        return;
    DC_ModifyElementNoteCommand note(project, dialog.GetAnnotation(), level->GetLevelId(),
                                     scene->GetDopeSheetId());
    // Reached only when the dialog was accepted, so a cancel leaves no undo step. The command
    // finds the element by its ids and not by pointer.
    DC_ExecuteAndAddUndo(note, *project->GetUndoRedoManager(),
                         UT_LoadString(UT_String("IDS_DS_MOD_ELEMENT_NOTE"), "DS_Strings"));
}

namespace {

AS_DopeSheetLevelObj* CurrentElement()
{
    return AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
}

} // namespace

UT_String DS_DopeSheetViewImpl::GetCellAnnotation(int column, int frame) const
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    AS_DopeSheetLevelObj* level =
        scene && column >= 0 ? scene->GetSPCompositionOrder()->GetLevelVisiblePtr(kColumns, column) : nullptr;
    // Without a scene or a valid column the level is null; both casts then fail and the result is
    // empty, as for element types that have no cell notes.
    if (const auto* drawings = dynamic_cast<const AS_DrawingLevelObj*>(level))
        return drawings->GetCellAnnotation(frame);
    if (const auto* media = dynamic_cast<const AS_MediaLinkLevelObj*>(level))
        return media->GetMediaAnnotation(frame);
    return UT_String();
}

int DS_DopeSheetViewImpl::GetCurrentExposure()
{
    AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    // Changes the program's position as well as reading it: the current cell moves to the top left
    // of the selection, with a negative frame raised to 0. The callers in the cell actions rely on
    // this when they read the timing afterwards.
    const CSelection top = AS_DopeSheetCellIterator(cells).GetTopLeft();
    if (top.index >= 0)
        cells.SetCurrentPos(std::max(0, top.frame), AS_COVisIdx(kColumns, top.index));
    int first = 0;
    return GetCurrentExposure(cells.GetCurrentLevelIdx(kColumns).index, cells.GetCurrentFrame(), first);
}

int DS_DopeSheetViewImpl::GetCurrentExposure(int, int frame, int& first) const
{
    // The column argument is not used. The element is the program's current one, so the column
    // asked about must already be current.
    auto* named = dynamic_cast<AS_NamedCellLevelInterface*>(CurrentElement());
    first = frame;
    // First goes in as the frame asked about and comes back as the first frame of its exposure. An
    // element without named cells gives length 0 and leaves first at the frame.
    return named ? named->GetCurrentExposure(first) : 0;
}

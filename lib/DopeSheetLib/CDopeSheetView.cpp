/*
 * Turns menu and button commands of the dope sheet into calls on a controller that the view owns
 * and that gives access to the grid, the enabling rules, the sound actions and the imports. A
 * command usually has an OnUpdate partner, which sets the item's state and text from those rules.
 * The selection comes from a global observable and the project from a static pointer that may be
 * null. The controller must exist before a command arrives, so the view registers as a target
 * after creating it and unregisters before releasing it.
 */
#include "CDopeSheetView.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingKey.h"
#include "AS_DrawingLevelObj.h"
#include "CAddLevelDlg.h"
#include "CAnimationSetObj.h"
#include "CCreateCellDialog.h"
#include "CDopeSheetObj.h"
#include "DC_ClipBoardInfo.h"
#include "DS_AdvancedColumnateDlg.h"
#include "DS_CreateCycleDlg.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_ElementStep.h"
#include "DS_ImportActions.h"
#include "DS_SLTListBox.h"
#include "DS_SoundActions.h"
#include "DS_StaticLightTableControl.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_DockWidget.h"
#include "PR_Preferences.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// These names are the keys the pane choices are stored under, so changing one loses the user's
// saved choice.
constexpr const char* kShowElementListPref = "ShowElementList";
constexpr const char* kShowLightTablePref = "ShowSLT";
// Frames given to new pegs and cameras: the dialog and the peg, camera and
// effect buttons give 20, the other buttons 10.
constexpr int kAddedLength = 20;
constexpr int kQuickLength = 10;

// A stored 0 means hidden and any other number shown. The 0 passed in is the fallback, so a pane
// the user has not yet chosen about starts hidden.
bool LoadPanePref(const char* section)
{
    return PR_Preferences::GetInstance().LoadUserPref(UT_String(section), UT_String(), 0) != 0;
}

// Writes the 1 or 0 that LoadPanePref reads back when the next view is built.
void StorePanePref(const char* section, bool shown)
{
    PR_Preferences::GetInstance().StoreUserPref(UT_String(section), UT_String(), shown ? 1 : 0);
}

} // namespace

// The order of the steps counts. The controller comes first because the rest calls it, the stored
// pane choices are set before CreateDopeSheetView so that they are known when the view is built,
// and the grid is asked for after that call.
CDopeSheetView::CDopeSheetView(QWidget* parent) : QMainWindow(parent, Qt::WindowFlags())
{
    GUT_PlainChildOfItsParent(*this);
    setObjectName(QStringLiteral("DopeSheetView"));
    m_controller = std::make_unique<DS_DopeSheetViewImpl>();
    setFocusPolicy(Qt::StrongFocus);
    m_controller->SetMainWindow(this);
    // The lambda keeps a bare pointer to the view, which holds because the view owns the
    // controller and releases it in its destructor.
    m_controller->SetDeferredSelectionUpdate([this](bool full) { UpdateSelection_deferred(full); });
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    connect(m_controller->GetThumbnailTimer(), &QTimer::timeout, this, &CDopeSheetView::OnTimer);
    m_controller->SetShowElementList(LoadPanePref(kShowElementListPref));
    m_controller->SetShowStaticLightTable(LoadPanePref(kShowLightTablePref));
    m_controller->CreateDopeSheetView();
    // There may be no grid, here as in the commands below, so the pointer is tested before use.
    if (DS_DopeSheetGrid* grid = m_controller->GetGrid())
        connect(grid, &DS_DopeSheetGrid::EditAnnotationRequested, this,
                &CDopeSheetView::OnInsertLevelAnnotation);
}

CDopeSheetView::~CDopeSheetView()
{
    // Done first, so that no command can be sent to a view whose controller is already gone.
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    // The controller lets go of the observables before the panes go.
    m_controller.reset();
}

void CDopeSheetView::SetLightTableCtrl(DS_StaticLightTableControl* control)
{
    // The view and the controller must hold the same control, since Add2Slt consults both; set it
    // through this method so that they stay in step.
    m_lightTable = control;
    m_controller->SetLightTableCtrl(control);
}

// Returns true if a drawing was really added. With a strip present the strip takes the key;
// otherwise the drawing is looked up in the project and handed to the control directly. Without a
// control or a project nothing happens.
bool CDopeSheetView::Add2Slt(AS_DrawingKey const& key)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!m_lightTable || !project)
        return false;
    if (DS_SLTListBox* strip = m_controller->GetLightTableStrip()) {
        // The growth of the strip serves as the result: if the count is 4 before and still 4
        // after, the drawing was not added and the answer is false.
        const int before = strip->count();
        strip->AddDrawing(key);
        return strip->count() > before;
    }
    // Each lookup passes a null on to the next, so one test at the end covers an unknown scene, an
    // unknown level, a level that holds no drawings and an unknown drawing. Past that test the
    // scene is known to exist, which the palette call needs.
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
    // The controller is null until the constructor makes it and again once the destructor resets
    // it; in both cases the answer is that no drag is going on.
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

// Moves the current element one place and then tells all observers. If there is nowhere to move
// to, it returns false before the notification, so nobody refreshes for nothing.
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
    // Noted before the pending test on purpose: a full request that arrives while a refresh is
    // waiting must still widen it. Calls with false, true and false before the timer fires thus
    // end in one UpdateSelection(true).
    if (full)
        m_fullSelectionUpdate = true;
    if (m_selectionUpdatePending)
        return;
    m_selectionUpdatePending = true;
    // With the view as context, Qt drops the call if the view is destroyed before the timer fires.
    QTimer::singleShot(1, this, &CDopeSheetView::DoUpdateSelection_deferred);
}

void CDopeSheetView::DoUpdateSelection_deferred()
{
    // Cleared before the update runs, so a request made during the update starts a new timer and
    // is not taken as already covered.
    m_selectionUpdatePending = false;
    m_controller->UpdateSelection(m_fullSelectionUpdate);
    m_fullSelectionUpdate = false;
}

// Runs on each tick of the controller's thumbnail timer, connected in the constructor, so
// thumbnails are refreshed bit by bit and not in one long pass.
void CDopeSheetView::OnTimer()
{
    m_controller->UpdateRandomThumbnail();
}

// Panes and display.

void CDopeSheetView::OnHideZQVListBox()
{
    // The command is a toggle: it works from the controller's present state, stores the new one
    // for later sessions and then asks for a refresh, which has to come last to lay out the panes
    // by the new choice.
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
    // Same steps as for the element list, under its own preference, so the two panes are shown and
    // remembered independently.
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
    // Refreshing all thumbnails needs them to be switched on and a grid to show them in.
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

int CDopeSheetView::CurrentColumn() const
{
    // The index counts the columns of the dope sheet, and -1 means that no element is current.
    // Callers must rule out -1 before they use it as a column.
    return AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eDopeSheet).index;
}

void CDopeSheetView::OnDopeSheetAddElement()
{
    CAddLevelDlg dialog(this);
    UT_String name;
    // The proposed name is worked out before the dialog opens, so that the user can accept it as
    // it stands.
    m_controller->BuildNextLevelName(name);
    dialog.SetName(name);
    dialog.SetNumber(1);
    dialog.SetType(0);
    // Gives the dialog the current scene, as the name typed there is meant for an element of that
    // scene.
    dialog.Attach(m_controller->GetCurrentDopeSheet());
    if (dialog.Exec() != 1)
        return;
    const int kind = dialog.GetType();
    const auto count = static_cast<unsigned>(dialog.GetNumber());
    // The numbers match those of the single-element commands further down: 0 vector, 1 image, 2
    // sound, 3 peg, 4 camera, 5 media, 6 colour effect and 7 clip effect. Kinds 6 and 7 go through
    // DopeSheetAddFxLevel, so a new kind must be added to the right branch, or the default drops
    // it silently.
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        m_controller->DopeSheetAddLevel(count, dialog.GetName(), kind, kAddedLength);
        break;
    case 5:
        // Media elements are refused while the current scene is a template; OnAddMediaElement
        // keeps the same rule for its button.
        if (CAnimationSetObj::s_pAS && CAnimationSetObj::s_pAS->IsCurrDSaTemplate())
            UT_WarningMessage(UT_LoadString(UT_String("IDS_NO_TEMPLATE_EDIT"), "DS_Strings"));
        else
            m_controller->DopeSheetAddLevel(count, dialog.GetName(), 5, kAddedLength);
        break;
    case 6:
    case 7:
        m_controller->DopeSheetAddFxLevel(count, dialog.GetName(), kind, kAddedLength);
        break;
    default:
        break;
    }
}

// Adds one element without asking. The base name comes from the string table and is made unique
// within the scene, so repeated clicks give different names. The effect flag must agree with the
// kind, true for 6 and 7, since it alone selects the controller method. Without a current scene
// nothing is added.
void CDopeSheetView::AddOneElement(const char* baseName, int kind, int length, bool effect)
{
    const CDopeSheetObj* scene = m_controller->GetCurrentDopeSheet();
    if (!scene)
        return;
    const UT_String name = scene->UniqLevelName(UT_LoadString(UT_String(baseName), "DS_Strings"));
    if (effect)
        m_controller->DopeSheetAddFxLevel(1, name, kind, length);
    else
        m_controller->DopeSheetAddLevel(1, name, kind, length);
}

void CDopeSheetView::OnAddVectorElement()
{
    AddOneElement("IDS_DRAWING_BASE_NAME", 0, kQuickLength, false);
}

void CDopeSheetView::OnAddImageElement()
{
    AddOneElement("IDS_BASE_IMAGE_NAME", 1, kQuickLength, false);
}

void CDopeSheetView::OnAddSoundElement()
{
    AddOneElement("IDS_BASE_SOUND_NAME", 2, kQuickLength, false);
}

void CDopeSheetView::OnAddPegElement()
{
    AddOneElement("IDS_BASE_PEG_NAME", 3, kAddedLength, false);
}

void CDopeSheetView::OnAddCameraElement()
{
    AddOneElement("IDS_BASE_CAMERA_NAME", 4, kAddedLength, false);
}

void CDopeSheetView::OnAddMediaElement()
{
    // Checked here and not in AddOneElement, because the ban applies to media alone and the user
    // is to see the message before a name is looked up.
    if (CAnimationSetObj::s_pAS && CAnimationSetObj::s_pAS->IsCurrDSaTemplate()) {
        UT_WarningMessage(UT_LoadString(UT_String("IDS_NO_TEMPLATE_EDIT"), "DS_Strings"));
        return;
    }
    AddOneElement("IDS_BASE_MEDIA_NAME", 5, kQuickLength, false);
}

void CDopeSheetView::OnAddColorFxElement()
{
    AddOneElement("IDS_EFFECT_BASE_NAME", 6, kAddedLength, true);
}

// Shares its base name with the colour effect; the name is made unique in the scene, so the two
// still differ.
void CDopeSheetView::OnAddClipFxElement()
{
    AddOneElement("IDS_EFFECT_BASE_NAME", 7, kAddedLength, true);
}

void CDopeSheetView::OnDopeSheetDeleteElement()
{
    m_controller->DopeSheetDeleteElement();
}

void CDopeSheetView::OnUpdateDopeSheetDeleteElement(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().CanDeleteCurrentElement());
}

void CDopeSheetView::OnDopeSheetRenameElement()
{
    m_controller->DopeSheetRenameLevel();
}

void CDopeSheetView::OnUpdateDopeSheetRenameElement(GUT_CmdUI* cmdUI)
{
    const DS_DopeSheetGrid* grid = m_controller->GetGrid();
    // Renaming needs at least one column in the grid.
    cmdUI->SetEnabled(grid && grid->numCols() > 0);
}

void CDopeSheetView::OnCloneColumn()
{
    m_controller->CloneColumn();
}

void CDopeSheetView::OnUpdateCloneColumn(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().CanClone());
}

void CDopeSheetView::OnHideThisElement()
{
    m_controller->HideCurrent();
}

void CDopeSheetView::OnUpdateHideThisElement(GUT_CmdUI* cmdUI)
{
    // More than one element must be visible, so the last one left cannot be hidden and the sheet
    // cannot end up with no column to select.
    cmdUI->SetEnabled(CurrentColumn() != -1 && m_controller->Rules().GetVisibleNumber() > 1);
}

void CDopeSheetView::OnHideAllOthers()
{
    m_controller->HideAllOthers();
}

void CDopeSheetView::OnUpdateHideAllOthers(GUT_CmdUI* cmdUI)
{
    // Hiding the others needs the same two things: a current element, and at least one more that
    // is visible.
    OnUpdateHideThisElement(cmdUI);
}

void CDopeSheetView::OnShowAllElements()
{
    m_controller->ShowAll();
}

void CDopeSheetView::OnUpdateShowAllElements(GUT_CmdUI* cmdUI)
{
    // The counts differ exactly when some element is hidden, so the item is off when there is
    // nothing to bring back.
    cmdUI->SetEnabled(m_controller->Rules().GetVisibleNumber() !=
                      m_controller->Rules().GetNumberOfElements());
}

// The four ordering commands call the controller method of the opposite name. By the update rules,
// front lies towards the last column here, so bringing to front is possible until the element is
// last. The crossing is the same in all four, so change them together or not at all.
void CDopeSheetView::OnElementBringToFront()
{
    m_controller->ElementSendToBack();
}

void CDopeSheetView::OnUpdateElementBringToFront(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(!m_controller->Rules().IsLastElement());
}

void CDopeSheetView::OnElementBringForward()
{
    m_controller->ElementSendBackward();
}

void CDopeSheetView::OnUpdateElementBringForward(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(!m_controller->Rules().IsLastElement());
}

void CDopeSheetView::OnElementSendToBack()
{
    m_controller->ElementBringToFront();
}

void CDopeSheetView::OnUpdateElementSendToBack(GUT_CmdUI* cmdUI)
{
    // Column 0 is already at the back and -1 means no current element, so one comparison rules out
    // both.
    cmdUI->SetEnabled(CurrentColumn() > 0);
}

void CDopeSheetView::OnElementSendBackward()
{
    m_controller->ElementBringForward();
}

void CDopeSheetView::OnUpdateElementSendBackward(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(CurrentColumn() > 0);
}

void CDopeSheetView::OnDefaultElementColor()
{
    m_controller->DefaultElementColor();
}

// Cells, timing and the clipboard.

namespace {

// Cells inserted push later cells down; removed ones close the gap.
DD_DropMode CellInsertionMode()
{
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kInsert;
    mode.m_removeMode = DD_DropMode::kRemoveAndClose;
    return mode;
}

bool DrawingSelection()
{
    // The insertion commands repeat this test although their menu items are disabled by it,
    // because a command can also arrive by another way than its item.
    return AS_GlobalCellIteratorObservable.GetSelectionType() == 1;
}

UT_String SheetText(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

} // namespace

void CDopeSheetView::copy()
{
    if (m_controller->IsSelection())
        m_controller->Copy();
}

// Shared by copy and cut, so both follow one rule: the selection must be editable and not empty.
// The wording changes with the state, naming the cells when the command can act on them and using
// the general text when it cannot.
void CDopeSheetView::UpdateTakingItem(GUT_CmdUI* cmdUI, const char* enabledText,
                                      const char* disabledText) const
{
    const bool on = m_controller->Rules().SelectionIsEditable() && !m_controller->Rules().IsEmpty();
    cmdUI->SetEnabled(on);
    cmdUI->SetText(SheetText(on ? enabledText : disabledText));
}

void CDopeSheetView::updateCopy(GUT_CmdUI* cmdUI)
{
    UpdateTakingItem(cmdUI, "IDS_DS_COPY_CELLS", "IDS_DS_EDIT_COPY");
}

void CDopeSheetView::cut()
{
    if (m_controller->IsSelection())
        m_controller->Cut();
}

void CDopeSheetView::updateCut(GUT_CmdUI* cmdUI)
{
    UpdateTakingItem(cmdUI, "IDS_DS_CUT_CELLS", "IDS_EDIT_CUT");
}

void CDopeSheetView::paste()
{
    // The flag is all that separates the two paste commands: false pastes into the selection, true
    // is passed by the paste for a new object.
    m_controller->Paste(false);
}

void CDopeSheetView::updatePaste(GUT_CmdUI* cmdUI)
{
    const bool on =
        DC_ClipBoardInfo::IsClipboardDataAvailable() && m_controller->Rules().SelectionIsEditable();
    // Pasting needs data on the clipboard as well as a selection that may be changed; lacking
    // either, the item is off and shows the general text.
    cmdUI->SetEnabled(on);
    cmdUI->SetText(SheetText(on ? "IDS_DS_PASTE_CELLS" : "IDS_EDIT_PASTE"));
}

void CDopeSheetView::OnEditPasteNewObject()
{
    m_controller->Paste(true);
}

void CDopeSheetView::OnUpdateEditPasteNewObject(GUT_CmdUI* cmdUI)
{
    cmdUI->SetText(SheetText("IDS_DS_PASTE_NEW_OBJECT"));
    // Unlike the plain paste, this does not ask for an editable selection, since the data is not
    // meant for the selected cells.
    cmdUI->SetEnabled(DC_ClipBoardInfo::IsClipboardDataAvailable());
}

void CDopeSheetView::OnClear()
{
    // The mode closes the gap, so the cells after the deleted ones move up instead of leaving
    // blanks behind.
    m_controller->DopeSheetDeleteCell(true, CellInsertionMode());
}

void CDopeSheetView::OnUpdateClear(GUT_CmdUI* cmdUI)
{
    cmdUI->SetText(SheetText("IDS_DELETE_CELLS"));
    cmdUI->SetEnabled(m_controller->Rules().SelectionIsEditable());
}

// The shape of the selection decides. Several columns get empty cells at once, several rows in one
// column get named cells at once, and a single cell or a whole column opens the dialog. In the
// first two cases the number of selected rows is the number of cells.
void CDopeSheetView::OnInsertCells()
{
    DS_DopeSheetGrid* grid = m_controller->GetGrid();
    if (!DrawingSelection() || !grid)
        return;
    const DD_DropMode mode = CellInsertionMode();
    int top = 0, left = 0, bottom = 0, right = 0;
    grid->GetCellRange(top, left, bottom, right);
    // The range includes both ends, so rows 3 to 5 give 3 cells. The lower bound of 1 matters
    // because a negative difference would become a huge number in the unsigned cast.
    const auto count = static_cast<unsigned>(std::max(1, bottom - top + 1));
    if (right > left) {
        m_controller->DopeSheetAddEmptyCell(mode, count, true);
        return;
    }
    if (!AS_GlobalCellIteratorObservable.IsOneCellSelection() &&
        !AS_GlobalCellIteratorObservable.IsWholeLevels()) {
        // The current frame may lie anywhere in the selection, so it is moved to the top row
        // first; the new cells then go in front of the selected block and not into the middle of
        // it.
        AS_GlobalCellIteratorObservable.SetCurrentFrame(top);
        m_controller->DopeSheetCreateNamedCell(mode, count, true);
        return;
    }
    // The dialog is told whether this is a vector column and starts with one cell placed before
    // the current one.
    CCreateCellDialog dialog(m_controller->Rules().IsVectorColumn(), this);
    dialog.SetBefore(true);
    dialog.SetNumber(1);
    if (dialog.Exec() != 1)
        return;
    const auto number = static_cast<unsigned>(dialog.GetNumber());
    // Insertion in all elements is tested first and wins over the choice of named cells, because
    // it adds whole frames to the scene. Before is passed on as 0 and after as 1, as
    // OnDopeSheetAddFrame expects.
    if (dialog.GetInAllElements())
        OnDopeSheetAddFrame(dialog.GetNumber(), dialog.GetBefore() ? 0 : 1);
    else if (dialog.GetNamed())
        m_controller->DopeSheetCreateNamedCell(mode, number, dialog.GetBefore());
    else
        m_controller->DopeSheetAddEmptyCell(mode, number, dialog.GetBefore());
}

void CDopeSheetView::OnUpdateInsertCells(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(DrawingSelection());
    const bool dialog = AS_GlobalCellIteratorObservable.IsOneCellSelection() ||
                        AS_GlobalCellIteratorObservable.IsWholeLevels();
    cmdUI->SetText(SheetText(dialog ? "IDS_INSERT_DOT" : "IDS_INSERT_NODOT"));
}

void CDopeSheetView::OnDopeSheetAddUnNamedCell()
{
    DS_DopeSheetGrid* grid = m_controller->GetGrid();
    if (!DrawingSelection() || !grid)
        return;
    const DD_DropMode mode = CellInsertionMode();
    int top = 0, left = 0, bottom = 0, right = 0;
    grid->GetCellRange(top, left, bottom, right);
    const int rows = bottom - top + 1;
    // Several rows are filled without a dialog, but just in a bitmap column; elsewhere the command
    // ends here and changes nothing.
    if (rows > 1) {
        if (m_controller->Rules().IsBitmapColumn())
            m_controller->DopeSheetAddEmptyCell(mode, static_cast<unsigned>(rows), true);
        return;
    }
    // Opened with false whatever the column is, and GetNamed is not asked afterwards, because this
    // command makes empty cells.
    CCreateCellDialog dialog(false, this);
    dialog.SetBefore(true);
    dialog.SetNumber(1);
    if (dialog.Exec() != 1)
        return;
    if (dialog.GetInAllElements())
        OnDopeSheetAddFrame(dialog.GetNumber(), dialog.GetBefore() ? 0 : 1);
    else
        m_controller->DopeSheetAddEmptyCell(mode, static_cast<unsigned>(dialog.GetNumber()),
                                            dialog.GetBefore());
}

void CDopeSheetView::OnUpdateDopeSheetAddUnNamedCell(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(DrawingSelection() && AS_GlobalCellIteratorObservable.IsOneCellSelection());
}

// Inserts whole frames at the grid's current row. With row 4 current, a where of 1 puts them after
// it, at row 5; any other value puts them before it, at row 4. A count below 1 is turned away
// first, since the cast to unsigned would make a negative one enormous.
void CDopeSheetView::OnDopeSheetAddFrame(int count, int where)
{
    DS_DopeSheetGrid* grid = m_controller->GetGrid();
    if (!DrawingSelection() || !grid || count < 1)
        return;
    // Qt gives row -1 when the grid has no current cell; that counts as the first row.
    const int row = std::max(0, grid->currentIndex().row());
    if (where == 1)
        m_controller->DopeSheetAddFrame(static_cast<unsigned>(count), row + 1, true);
    else
        m_controller->DopeSheetAddFrame(static_cast<unsigned>(count), row, false);
}

void CDopeSheetView::OnInsertBlankFrame()
{
    // Always one cell, placed before the current one, with no dialog.
    m_controller->DopeSheetAddEmptyCell(CellInsertionMode(), 1, true);
}

void CDopeSheetView::OnUpdateInsertBlankFrame(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(AS_GlobalCellIteratorObservable.IsOneCellSelection() &&
                      (m_controller->Rules().IsSoundColumn() || m_controller->Rules().IsCellLevelColumn()));
}

void CDopeSheetView::OnRemoveBlankFrame()
{
    OnClear();
}

void CDopeSheetView::OnUpdateRemoveBlankFrame(GUT_CmdUI* cmdUI)
{
    // The column must be of a listed type and the selected cell must hold nothing. The command
    // itself is an ordinary clear, so this rule is what keeps it to blank cells.
    const bool column = m_controller->Rules().IsSoundColumn() || m_controller->Rules().IsMediaColumn() ||
                        m_controller->Rules().IsBitmapColumn() || m_controller->Rules().IsVectorColumn();
    cmdUI->SetEnabled(AS_GlobalCellIteratorObservable.IsOneCellSelection() && column &&
                      !m_controller->Rules().SelectionWithCells());
}

void CDopeSheetView::OnDopeSheetEmptyCell()
{
    // Tested again here, so that a call that does not come through the menu item leaves other
    // kinds of column alone.
    if (m_controller->Rules().IsVectorColumn())
        m_controller->DopeSheetClearDrawing();
}

void CDopeSheetView::OnUpdateDopeSheetEmptyCell(GUT_CmdUI* cmdUI)
{
    bool locked = false;
    // CheckLockSelection returns whether the selection agrees on its lock state and gives that
    // state through the argument. A locked or a mixed selection cannot be cleared, and the call
    // has to stand before the test of locked, which it fills in.
    cmdUI->SetEnabled(m_controller->Rules().IsVectorColumn() &&
                      m_controller->Rules().CheckLockSelection(locked) && !locked &&
                      !m_controller->Rules().IsEmpty());
}

void CDopeSheetView::OnLockDrawing()
{
    m_controller->LockDrawing();
}

void CDopeSheetView::OnUpdateLockDrawing(GUT_CmdUI* cmdUI)
{
    bool locked = false;
    // Called before the text is chosen, because it fills in locked: a locked selection is offered
    // unlocking, an unlocked one locking. If the drawings differ, the item is disabled, since one
    // command could not serve them all.
    const bool same = m_controller->Rules().CheckLockSelection(locked);
    cmdUI->SetText(SheetText(locked ? "IDS_DS_UNLOCK" : "IDS_DS_LOCK"));
    cmdUI->SetEnabled(same && !m_controller->Rules().IsEmpty() && m_controller->Rules().IsVectorColumn());
}

void CDopeSheetView::OnSendSelectionToSLT()
{
    m_controller->SendSelectionToSLT();
}

void CDopeSheetView::OnUpdateSendSelectionToSLT(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled((m_controller->Rules().IsBitmapColumn() || m_controller->Rules().IsVectorColumn()) &&
                      m_controller->Rules().SelectionWithCells());
}

// One rule for the exposure commands and for the cycle: the column must be made of cells and the
// selection must contain some.
bool CDopeSheetView::TimingEnabled() const
{
    return m_controller->Rules().IsCellLevelColumn() && m_controller->Rules().SelectionWithCells();
}

void CDopeSheetView::OnSetExposureTo1()
{
    m_controller->DopeSheetAddExposure(1);
}

void CDopeSheetView::OnUpdateSetExposureTo1(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(TimingEnabled());
}

void CDopeSheetView::OnSetExposureTo2()
{
    m_controller->DopeSheetAddExposure(2);
}

void CDopeSheetView::OnUpdateSetExposureTo2(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(TimingEnabled());
}

void CDopeSheetView::OnSetExposureTo3()
{
    m_controller->DopeSheetAddExposure(3);
}

void CDopeSheetView::OnUpdateSetExposureTo3(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(TimingEnabled());
}

void CDopeSheetView::OnSetExposure()
{
    m_controller->DopeSheetAddExposure(-1);
}

void CDopeSheetView::OnUpdateSetExposure(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(TimingEnabled());
}

void CDopeSheetView::OnAddExposure()
{
    m_controller->AddExposure();
}

void CDopeSheetView::OnUpdateAddExposure(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(TimingEnabled());
}

void CDopeSheetView::OnRemoveExposure()
{
    m_controller->RemoveExposure();
}

void CDopeSheetView::OnUpdateRemoveExposure(GUT_CmdUI* cmdUI)
{
    // An exposure of 1 is the shortest there is, so removing needs a current value of at least 2.
    cmdUI->SetEnabled(TimingEnabled() && m_controller->GetCurrentExposure() > 1);
}

void CDopeSheetView::OnExtendExposure()
{
    m_controller->SetExposureTo();
}

void CDopeSheetView::OnUpdateExtendExposure(GUT_CmdUI* cmdUI)
{
    bool canExtend = false;
    bool askFrames = false;
    // One query fills both flags. The first enables the item, the second picks the text that tells
    // the user that a number of frames will still be asked for.
    m_controller->UpdateSetExposureTo(canExtend, askFrames);
    cmdUI->SetEnabled(canExtend);
    cmdUI->SetText(SheetText(askFrames ? "IDS_EXTEND_EXPOSURE_MORE_DATA" : "IDS_EXTEND_EXPOSURE_NODOT"));
}

void CDopeSheetView::OnCreateAdvancedCycle()
{
    // The dialog does the work, as one undo step.
    DS_AdvancedColumnateDlg dialog(AS_GlobalCellIteratorObservable, CAnimationSetObj::s_pAS, this);
    dialog.Exec();
}

void CDopeSheetView::OnUpdateCreateAdvancedCycle(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsCellLevelColumn());
}

void CDopeSheetView::OnDopeSheetRenameCell()
{
    m_controller->DopeSheetRenameCell();
}

void CDopeSheetView::OnUpdateDopeSheetRenameCell(GUT_CmdUI* cmdUI)
{
    // In a column that is neither vector nor bitmap the text stays as it was; the enabling below
    // is settled separately for every column.
    if (m_controller->Rules().IsVectorColumn())
        cmdUI->SetText(SheetText("IDS_DS_RENAME_DRAWING"));
    else if (m_controller->Rules().IsBitmapColumn())
        cmdUI->SetText(SheetText("IDS_DS_RENAME_IMAGE"));
    cmdUI->SetEnabled(m_controller->Rules().SelectionWithCells() &&
                      AS_GlobalCellIteratorObservable.IsOneCellSelection() &&
                      m_controller->Rules().HasDrawing());
}

void CDopeSheetView::OnInsertCellAnnotation()
{
    m_controller->InsertCellAnnotation();
}

void CDopeSheetView::OnUpdateInsertCellAnnotation(GUT_CmdUI* cmdUI)
{
    const bool on = AS_GlobalCellIteratorObservable.IsOneCellSelection() &&
                    (m_controller->Rules().IsBitmapColumn() || m_controller->Rules().IsVectorColumn()) &&
                    m_controller->Rules().SelectionWithCells();
    cmdUI->SetEnabled(on);
    // The note is looked up just when the item is enabled, that is for one filled drawing cell, so
    // the column and frame passed on belong to a real cell. An existing note changes the wording
    // from insert to update.
    if (on) {
        const bool noted =
            !m_controller
                 ->GetCellAnnotation(CurrentColumn(), AS_GlobalCellIteratorObservable.GetCurrentFrame())
                 .empty();
        cmdUI->SetText(SheetText(noted ? "IDS_UPDATE_CELL_ANNOT" : "IDS_INSERT_CELL_ANNOT"));
    }
}

void CDopeSheetView::OnMediaExtend()
{
    m_controller->MediaExtend();
}

void CDopeSheetView::OnUpdateMediaExtend(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().CanExtendMedia());
}

void CDopeSheetView::OnCreateCycle()
{
    DS_CreateCycleDlg dialog(this);
    // The cycle is made after the dialog was accepted; any other result leaves the cells as they
    // are.
    if (dialog.Exec() == 1)
        m_controller->CreateCycle(dialog.GetCycle());
}

void CDopeSheetView::OnUpdateCreateCycle(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(TimingEnabled());
}

// Also runs when the grid asks for the annotation to be edited, through the connection made in the
// constructor.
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
    // Rows of the grid's model are frames and its columns are elements. Without a current element
    // the column is -1, and no editor is opened.
    if (grid && column >= 0)
        grid->edit(grid->model()->index(AS_GlobalCellIteratorObservable.GetCurrentFrame(), column));
}

void CDopeSheetView::OnUpdateEditCell(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(AS_GlobalCellIteratorObservable.IsOneCellSelection() &&
                      !m_controller->Rules().IsSoundColumn());
}

void CDopeSheetView::OnShowContextMenu()
{
    DS_DopeSheetGrid* grid = m_controller->GetGrid();
    // exec waits until the menu is closed. A missing grid and a grid without a menu are handled
    // alike: nothing opens.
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

// Sounds and lip-sync: every item needs a sound column.

bool CDopeSheetView::UpdateSelectedSound(GUT_CmdUI* cmdUI, const char* textId) const
{
    // The name is asked for in a sound column and is empty elsewhere, so one test for an empty
    // name covers both a wrong column and a cell without sound. With a text id the name is added
    // after a space, so the item shows which sound it acts on; a null id leaves the item's text
    // alone.
    const UT_String name =
        m_controller->Rules().IsSoundColumn() ? m_controller->Rules().GetSelectedSoundName() : UT_String();
    cmdUI->SetEnabled(!name.empty());
    if (!name.empty() && textId)
        cmdUI->SetText(SheetText(textId) + UT_String(" ") + name);
    return !name.empty();
}

void CDopeSheetView::OnImportSound()
{
    m_controller->Sounds().ImportFile();
}

void CDopeSheetView::OnUpdateImportSound(GUT_CmdUI* cmdUI)
{
    // The reverse of playing one sound: importing needs a sound column whose current cell is still
    // free.
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn() && !m_controller->Rules().CellContainsSound());
}

void CDopeSheetView::OnSelectSound()
{
    m_controller->Sounds().SelectCurrent(false, false);
}

void CDopeSheetView::OnUpdateSelectSound(GUT_CmdUI* cmdUI)
{
    UpdateSelectedSound(cmdUI, "IDS_SELECT_SOUND");
}

void CDopeSheetView::OnSelectSoundFromBegin()
{
    m_controller->Sounds().SelectCurrent(true, false);
}

void CDopeSheetView::OnUpdateSelectSoundFromBegin(GUT_CmdUI* cmdUI)
{
    UpdateSelectedSound(cmdUI, nullptr);
}

void CDopeSheetView::OnSelectSoundToEnd()
{
    m_controller->Sounds().SelectCurrent(false, true);
}

void CDopeSheetView::OnUpdateSelectSoundToEnd(GUT_CmdUI* cmdUI)
{
    UpdateSelectedSound(cmdUI, nullptr);
}

void CDopeSheetView::OnRemoveSound()
{
    m_controller->Sounds().Remove();
}

void CDopeSheetView::OnUpdateRemoveSound(GUT_CmdUI* cmdUI)
{
    UpdateSelectedSound(cmdUI, "IDS_DELETE_SOUND");
}

void CDopeSheetView::OnEditSound()
{
    m_controller->Sounds().Edit();
}

void CDopeSheetView::OnUpdateEditSound(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn());
}

void CDopeSheetView::OnPlaySound()
{
    m_controller->Sounds().Play();
}

void CDopeSheetView::OnUpdatePlaySound(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn());
}

void CDopeSheetView::OnPlayOneSound()
{
    m_controller->Sounds().Play();
}

void CDopeSheetView::OnUpdatePlayOneSound(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn() && m_controller->Rules().CellContainsSound());
}

void CDopeSheetView::OnStopSound()
{
    // The flag separates the two stop commands: false here, true for stopping all sounds.
    m_controller->Sounds().Stop(false);
}

void CDopeSheetView::OnUpdateStopSound(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn() && m_controller->Sounds().IsPlaying());
}

void CDopeSheetView::OnStopAllSound()
{
    m_controller->Sounds().Stop(true);
}

void CDopeSheetView::OnActiveLipSync()
{
    m_controller->Sounds().ToggleLipSync();
}

void CDopeSheetView::OnUpdateActiveLipSync(GUT_CmdUI* cmdUI)
{
    // The lip-sync state belongs to a sound, so in another column the item is both disabled and
    // unchecked; otherwise it would go on showing the tick of the sound column left before.
    if (!m_controller->Rules().IsSoundColumn()) {
        cmdUI->SetEnabled(false);
        cmdUI->SetCheck(false, true);
        return;
    }
    // The tick shows the state even when the cell holds no sound, while the enabling on the next
    // line depends on the sound.
    cmdUI->SetCheck(m_controller->Rules().IsLipSyncActive(), true);
    cmdUI->SetEnabled(m_controller->Rules().CellContainsSound());
}

void CDopeSheetView::OnRecomputeLipSync()
{
    m_controller->Sounds().RecomputeLipSync();
}

void CDopeSheetView::OnUpdateRecomputeLipSync(GUT_CmdUI* cmdUI)
{
    // Recomputing is offered when lip-sync is active but its result is no longer valid, so the
    // item goes off again once the result is up to date.
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn() && m_controller->Rules().CellContainsSound() &&
                      m_controller->Rules().IsLipSyncActive() && !m_controller->Rules().IsLipSyncValid());
}

void CDopeSheetView::OnApplyLipsync()
{
    m_controller->Sounds().ApplyLipSyncMapping();
}

void CDopeSheetView::OnUpdateApplyLipsync(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn());
}

void CDopeSheetView::UpdateMouth(GUT_CmdUI* cmdUI) const
{
    // The mouth items all share this rule: a mouth can be set where lip-sync is active in a sound
    // column.
    cmdUI->SetEnabled(m_controller->Rules().IsSoundColumn() && m_controller->Rules().IsLipSyncActive());
}

// Writes the command and its update method for one mouth. The letter is pasted into both names, so
// a text search for a full method name does not find its definition here. Each use expands to two
// whole functions and therefore takes no semicolon.
#define CELVANE_DS_MOUTH(letter, code)                                                                       \
    void CDopeSheetView::OnLipSyncMouth##letter()                                                            \
    {                                                                                                        \
        m_controller->Sounds().SetMouth(code);                                                               \
    }                                                                                                        \
    void CDopeSheetView::OnUpdateLipSyncMouth##letter(GUT_CmdUI* cmdUI)                                      \
    {                                                                                                        \
        UpdateMouth(cmdUI);                                                                                  \
    }
// The codes run from 1 for A to 7 for G, and X takes 8. They are what SetMouth receives, so the
// order of the lines is free but the pairs are not.
CELVANE_DS_MOUTH(A, 1)
CELVANE_DS_MOUTH(B, 2)
CELVANE_DS_MOUTH(C, 3)
CELVANE_DS_MOUTH(D, 4)
CELVANE_DS_MOUTH(E, 5)
CELVANE_DS_MOUTH(F, 6)
CELVANE_DS_MOUTH(G, 7)
CELVANE_DS_MOUTH(X, 8)
#undef CELVANE_DS_MOUTH

// Imports and templates.

void CDopeSheetView::OnUpdateDrawingsFromTemplate()
{
    m_controller->Imports().UpdateDrawingsFromTemplate(this);
}

void CDopeSheetView::OnUpdateUpdateDrawingsFromTemplate(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(true);
}

void CDopeSheetView::OnDopeSheetImportImages()
{
    m_controller->Imports().ImportImages();
}

void CDopeSheetView::OnUpdateDopeSheetImportImages(GUT_CmdUI* cmdUI)
{
    // Plain images go into a bitmap column, vectorized ones into a vector column. Both imports
    // need exactly one selected cell, which tells them where to start.
    cmdUI->SetEnabled(m_controller->Rules().IsBitmapColumn() && m_controller->Rules().OnlyOneCellSelected());
}

void CDopeSheetView::OnImportAndVectorize()
{
    m_controller->Imports().ImportVectorized();
}

void CDopeSheetView::OnUpdateImportAndVectorize(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsVectorColumn() && m_controller->Rules().OnlyOneCellSelected());
}

void CDopeSheetView::OnImportFromPlugin()
{
    m_controller->Imports().ImportFromPlugin();
}

void CDopeSheetView::OnUpdateImportFromPlugin(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(m_controller->Rules().IsVectorColumn() && m_controller->Rules().OnlyOneCellSelected());
}

void CDopeSheetView::OnTWAINAcquire()
{
    // The zero timer lets the command return to the event loop before the scan begins, so the menu
    // or button is finished with first. As the view is the context, the scan is dropped if the
    // view goes before then.
    QTimer::singleShot(0, this, [this] { m_controller->Imports().Scan(); });
}

void CDopeSheetView::OnUpdateTWAINAcquire(GUT_CmdUI* cmdUI)
{
    // Scanning puts its result where an import would, so the two share one rule and cannot drift
    // apart.
    OnUpdateDopeSheetImportImages(cmdUI);
}

void CDopeSheetView::OnTWAINAcquireAndVectorize()
{
    QTimer::singleShot(0, this, [this] { m_controller->Imports().ScanVectorized(); });
}

void CDopeSheetView::OnUpdateTWAINAcquireAndVectorize(GUT_CmdUI* cmdUI)
{
    OnUpdateImportAndVectorize(cmdUI);
}

void CDopeSheetView::OnTWAINSelectSource()
{
    m_controller->Imports().SelectScanSource();
}

// Scenes.

int CDopeSheetView::GetNumberOfScenes() const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    // Scene positions elsewhere in this class run from 0 up to one less than this count; without a
    // project there are none.
    return project ? static_cast<int>(project->GetDopeSheetOrder().size()) : 0;
}

QString CDopeSheetView::GetSceneName(int position) const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    // The range is tested before the cast below, because a negative position would turn into a
    // very large index. A bad position gives an empty name.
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
    // If the current scene is not in the order, find stops at the end and the result is the number
    // of scenes: 3 for a project of three, which matches no position in a list.
    return static_cast<int>(found - order.begin());
}

void CDopeSheetView::SetCurrentScene(int position)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    // Choosing the scene that is already current counts as nothing to do, so observers are not
    // told of a change that did not happen.
    if (!project || position < 0 || position >= GetNumberOfScenes() || position == GetCurrentScene())
        return;
    CDopeSheetObj* scene = project->GetDopeSheetOrder()[static_cast<std::size_t>(position)];
    // The change is made before the notification, so that whoever reacts to it and asks the
    // project for the current scene gets the new one.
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
        // Each item carries its position, not its name, so two scenes with the same name can still
        // be told apart.
        item->setData(i);
        item->setCheckable(true);
        item->setChecked(i == current);
    }
    // exec returns null when the menu is closed without a choice. The chosen item belongs to the
    // menu, which lives until the end of this method, so it can still be read here.
    if (QAction* chosen = menu.exec(QCursor::pos()))
        SetCurrentScene(chosen->data().toInt());
}

// Qt events.

void CDopeSheetView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The view takes the focus just to hand it on: the grid is where keys are to arrive, so it
    // gets the focus whenever the window does.
    if (DS_DopeSheetGrid* grid = m_controller->GetGrid())
        grid->setFocus(Qt::OtherFocusReason);
}

void CDopeSheetView::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Comes after the base class has handled the new size, so the refresh works with the final
    // layout.
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
}

#pragma once
// The timeline's rows of the elements of the current scene. Rows are kept
// one per node of the composition order (internal rows); the panes see the
// visible ones. Bound to a project, the rows are rebuilt from the scene the
// program's cell iterator walks, lazily: notifications only mark what
// changed and the next Update rebuilds it. The selection follows the cell
// iterator and the iterator the selection. It fills the context menus and
// carries the selection commands, the edits of whole rows, the moves and
// arrangement of rows in the tree and the timing of bars. While the user
// drags it previews bars and tells the panes where rows and payloads may go,
// then carries out the drop.

#include "AS_COVisIdx.h"
#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_LevelIds.h"
#include "SW_ColumnColourEdit.h"
#include "TL_LayerList.h"
#include "TL_Menu.h"

#include <QObject>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include <map>
#include <set>
#include <vector>

class AS_CellIterator;
class AS_CellIteratorObservable;
class AS_CompositionOrder;
class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class AS_PegLevelObj;
class CAnimationSetObj;
class DC_ElementCellCommands;
class SPO_SettingsMgr;
class SP_ScenePlanningToolManager;
class TL_LayersView;
class TL_Track;
class TL_TracksView;
class UT_ComplexCommand;

class TL_PallixLayerList : public QObject,
                           public TL_LayerList,
                           public AS_CellIteratorObserverInterface,
                           public AS_DopeSheetObserverInterface,
                           private SW_ColourAsker
{
    Q_OBJECT
public:
    // The submenus of the context menus, in this order.
    enum Submenu : int {
        kNewElementMenu,
        kArrangeMenu,
        kRowDisplayMenu,
        kLockMenu,
        kDisplayMenu,
        kImportImagesMenu,
        kImportAndVectorizeMenu,
        kExposureMenu,
        kSubmenuCount
    };

    // Builds the menu items and submenus; the waveforms show, and those of
    // the clips in memory are computed at once.
    TL_PallixLayerList();
    // A list still bound to a project leaves no registration behind.
    ~TL_PallixLayerList() override;

    // Binds the rows to the project's current scene (all none unbinds) and
    // rebuilds them at once.
    void ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                          SPO_SettingsMgr* settings);
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    void SetSPToolManager(SP_ScenePlanningToolManager* tools) { m_tools = tools; }
    // What the scene-planning tools tell the keyframe edits: the peg
    // functions (motion, scale, rotation, skew) the current tool edits, and
    // the current tool's id. Installed by whoever owns the tools.
    // The scene-planning tools' id of their transform tool.
    static constexpr int kTransformToolId = 2;
    struct ToolHints
    {
        std::function<void(bool&, bool&, bool&, bool&)> functions;
        std::function<int()> currentTool;
    };
    void SetToolHints(ToolHints hints) { m_toolHints = std::move(hints); }
    SP_ScenePlanningToolManager* GetSPToolManager() const { return m_tools; }

    // A full rebuild at the next Update; without `later` the selection is
    // taken from the cell iterator at once.
    void MarkForUpdate(bool later) override;
    // The level's row is rebuilt at the next Update; -1 marks every row.
    void MarkForUpdate(DopeSheetLevelId level);
    // True while the list tells the cell iterator's observers of its own change.
    bool IsNotifyingCellIterator() const { return m_notifying; }
    int FindInternalLayerIndexFromLevelId(DopeSheetLevelId level) const;
    void ClearInternalLayers();
    // The selection from the program's cell iterator, told to nobody.
    void ReflectCellIteratorSelection();
    // Writes a selection (in internal rows) into a cell iterator.
    void SetSelectionOnIterator(const TL_Selection& selection, AS_CellIterator& iterator, bool forceRows,
                                bool exactRows, bool fromFrameZero) const;
    // The elements an edit works on; false, leaving `out` as it was, when
    // there are none.
    bool GetSelectedLayerRange(AS_COVisIdxCol& out, bool hiddenChildrenOfLast, bool currentWhenEmpty,
                               bool noDescendants, bool allDescendants) const;
    // A copy of the program's cell iterator over the first run of
    // neighbouring selected rows; false when nothing is selected.
    bool GetSelectedIterator(AS_CellIterator& out) const;
    // The nearest row before or after internal row i at its depth, within
    // its parent; -1 when there is none.
    int FindInternalSameLevelPreviousLayerIndex(int i) const
    {
        return FindInternalSameLevelLayerIndex(i, -1);
    }
    int FindInternalSameLevelNextLayerIndex(int i) const { return FindInternalSameLevelLayerIndex(i, 1); }
    // The panes, then the program learn of the selection.
    void NotifySelectionListeners() override;

    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    // Marks the rows a notification of the project changes, for the timeline.
    void OnUpdateDopeSheet(const AS_DopeSheetUpdateData& data);

public Q_SLOTS:
    // Rebuilds the rows when something was marked; with `shouldRestoreSelection`
    // the rows selected stay selected, else the cell iterator's selection is
    // taken.
    void Update(bool shouldRestoreSelection) override;
    void Update() { Update(true); }
    void UpdateNoRestoreSelection() { Update(false); }

public:
    // Select the row after or before the one selected (with none, the first
    // or the last visible row) and tell the program; false, doing nothing,
    // when there is none or several rows are selected.
    bool NextLevel();
    bool PreviousLevel();

    int GetNumberOfLayers() const override { return static_cast<int>(m_visibleRows.size()); }
    TL_Layer* GetLayer(int row) override;
    int GetNumberOfInternalLayers() const { return static_cast<int>(m_layers.size()); }
    // Null outside the rows.
    TL_Layer* GetInternalLayer(int i) const;
    void ClearVector();

    TL_Selection GetSelection() const override;
    void SetSelection(const TL_Selection& selection) override;
    void SetInternalSelection(const TL_Selection& selection);
    TL_Selection GetInternalSelection() const { return m_selection; }
    bool ChildIsSelected(int row) const override;
    void SetSelectionWithChilds(const TL_Selection& selection) override;
    void AddChildsToSelection(TL_Selection& selection) const;

    int GetNumberOfFrames(bool withGhost) const override;
    int GetSelectionNumberOfFrames() const override;
    // Over the visible row and its descendants: the first frame of their bars
    // (0 when none has frames) and the last.
    int GetChildsStartFrame(int row) const;
    int GetChildsEndFrame(int row) const;
    // The exposure range of the shown rows other than cameras, pegs and sounds.
    int GetEffectiveExposureStartFrame() const;
    int GetEffectiveExposureNumberOfFrames(bool withGhost) const;
    // The check mark of the "showsoundwaveforms" item.
    bool MustDrawSoundWaveforms() const;
    // Every clip's waveform, under a progress window while any is computed.
    void RecomputeWaveforms();
    // Flips the waveforms' display, computing them when they now show.
    void ShowSoundWaveform();
    // The scene changed: the waveforms are computed again when they show.
    void OnSceneModeSwitch();
    // While waveforms show, the clips of the scene's sound elements that
    // have none yet (a sound just imported, wherever) get theirs once the
    // events of the moment are handled; a sound that cannot be read is
    // tried once.
    void ScheduleMissingWaveforms();

    // The colour picker opens on the first selected row's bar or background
    // colour; what it picks goes there and to the project's timeline colours.
    void ChangeSelectionBarColor(TL_BasicWindow& window);
    void ChangeBackgroundColor(TL_BasicWindow& window);
    SW_ColumnColourEdit& ColumnColour() { return m_columnColour; }
    // True while the picker edits the background colour, false the bar.
    bool IsColorTargetBackground() const { return m_columnColour.IsBackground(); }
    // The first selected row's element takes the default colours again.
    void SetSelectionDefaultColors();
    // Flips the "showeffectparameters" check mark and gives it to the first
    // selected row's node: its parameter groups show or hide.
    void ShowEffectParameters();
    // One row selected, an effect's.
    bool IsShowEffectParametersPossible() const;
    // Every node of the scene shows or hides its parameter groups.
    void ShowAllEffectsParameters() { SetAllEffectsParameters(true); }
    void HideAllEffectsParameters() { SetAllEffectsParameters(false); }
    // The item of an action of the context menus (one item however many
    // menus show it); null for an action no menu offers.
    TL_SimpleMenuItem* GetMenuItem(const char* action);
    const TL_Menu& GetSubmenu(Submenu menu) const { return m_submenus[std::size_t(menu)]; }
    // One glyph of the peg catalog per frame of a peg's (or camera's) track,
    // from the keys of its motion path, rotation and skew, scales and the
    // pegs below it, walked from frame 0 of its functions: slot firstSlot + k
    // shows frame k, to the end of the track.
    static void FillPegFrameSymbols(TL_Track& track, AS_CompositionOrder* order, AS_PegLevelBase* peg,
                                    int firstSlot = 0);
    int GetMaxNumberOfFrames() const override { return 16000; }
    int GetMaxNumberOfLayers() const override { return 10000; }

    // Scrolls the headers and tracks to the row of the current element (or
    // of its first ancestor shown in the timeline).
    void CenterOnSelectedLevel() override;
    // The panes that CenterOnSelectedLevel scrolls.
    void SetViews(TL_LayersView* layers, TL_TracksView* tracks)
    {
        m_layersView = layers;
        m_tracksView = tracks;
    }

    // The selected rows' elements (each branch once) to visible row `row`
    // (-1: the top level, after every other element): under it (attach),
    // above it, or after its branch; one undo step.
    void MoveSelectionOnLayer(int row, bool attach, bool after) override;
    // The same to internal row `target`, under the label of `labelId` (an
    // id, a NUL and its table).
    void MoveInternalSelectionOnLayer(const char* labelId, int target, bool attach, bool after);
    // One element with its descendants, composition indexes; the rows are
    // rebuilt and everyone told once.
    void MoveInternalLayerOnLayer(int from, int to, bool attach, bool after);
    // The arrange commands move the selection past the first selected row's
    // siblings, or under the next one.
    void BringToFrontSelection();
    void BringForwardSelection();
    void SendBackwardSelection();
    void SendToBackSelection();
    void AttachToNextObject();
    // Flips the collapsed state of the selected rows (and the descendants
    // that go with them) to the opposite of the first one's.
    void CollapseExpand();

    // Bars dropped: the first selected row's new start or end (stretching a
    // peg's motion unless it loops or the loop key is held), its loop
    // handle, or the selected bars moved; each one undo step.
    void DropSelectionBars(int grab, int frame, Flags flags) override;
    void DropStretchSelectionFromEnd(int frame, Flags flags, bool children) override;
    void DropStretchSelectionFromStart(int frame, Flags flags, bool children) override;
    void DropHandle(int frame, Flags flags) override;
    // The first selected row's timing asked in a dialog (frames from 1).
    void ChangeDuration(TL_BasicWindow& window);
    void ChangeNumberOfLoops(TL_BasicWindow& window);
    void ChangeBarStartFrame(TL_BasicWindow& window);
    bool IsChangeDurationPossible() const;
    // Not for a peg of one frame or an effect of none: no loop to count.
    bool IsChangeNumberOfLoopsPossible() const;
    bool IsChangeBarStartFramePossible() const;
    // Give the scene the timing of internal row `row`'s track.
    void UpdateInternalBarDuration(int row, bool stretchFunctions, bool fromStart, bool skipOwnPeg);
    void UpdateInternalBarDurationStretch(int row, bool stretchFunctions, bool fromStart, double factor,
                                          int anchor, int shift, int first, int count);
    void UpdateInternalBarFirstFrame(int row, UT_ComplexCommand* group);
    void UpdateBarFirstFrame(int row, int) override
    {
        UpdateInternalBarFirstFrame(InternalIndex(row), nullptr);
    }

    // Whether the selected rows may move to visible row `row` (-1: the top
    // of the tree): as children of it (onLayer), or before or after it.
    bool TestMoveSelectionOnLayer(int row, bool onLayer, bool after) const override;
    bool TestInternalMoveSelectionOnLayer(int target, bool onLayer, bool after) const;
    bool TestInternalMoveLayerOnLayer(int source, int target, bool onLayer, bool after) const;
    // A row that cannot move alone moves with its nearest moveable selected
    // ancestor, or under an unselected moveable one.
    bool IsMoveableParentSelected(int internalRow) const;
    // The previews of a drag of the selected bars: `anchor` is the pointer's
    // offset from the selection's first frame when the drag began.
    bool CanDragSelectionBars(Flags) const override { return m_selection.GetNumberOfLayers() > 0; }
    void DragSelectionBars(int anchor, int frame, Flags flags) override;
    // The first selected row's loop handle, and its bar stretched from
    // either end (with its descendants' span when `withChildren`).
    void DragHandle(int frame, Flags flags) override;
    void DragStretchSelectionFromStart(int frame, Flags flags, bool withChildren) override;
    void DragStretchSelectionFromEnd(int frame, Flags flags, bool withChildren) override;
    bool CanStretchSelectionFromStart() const override;
    bool CanStretchSelectionFromEnd() const override;
    // Records the composition order as it is now, to be put back by undo,
    // before the caller changes it.
    void PushCurrentCompositionOrder(const UT_String& label);
    // The top-most selected elements go to the top of the tree, one step.
    void DetachSelection() override;
    // The selected elements with their descendants, one step.
    void DeleteSelection() override;
    // Not when the selection or a selected row's descendants hold the
    // scene's current camera.
    bool IsSelectionCanBeDeleted() const override;
    // The tree's display state of a visible row, kept in the scene.
    void CollapseLayer(int row) override { SetRowTreeState(row, true, true); }
    void ExpandLayer(int row) override { SetRowTreeState(row, true, false); }
    void ShowChildElements(int row, bool show) override { SetRowTreeState(row, false, show); }
    // The first selected row's element renamed through the rename dialog.
    void RenameSelection() override;
    // The track area's delete: the selected cells removed, closing the gap
    // when asked, with the options of the last drag of cells.
    void DeleteSelectionContent(bool closeGap) override;
    // Every row shown (pegs left as they are) or hidden, one step.
    void ShowAll(bool show) override;
    // Some row other than a peg's is hidden.
    bool TestHidedLayer() const override;
    // Every selected parameter row has its effect selected too.
    bool IsSelectionComplete() const override;
    // The span of the shown drawn content (not cameras, pegs or sounds).
    int GetEffectiveStartFrame() const override;
    int GetEffectiveNumberOfFrames(bool withGhost) const override;
    int GetSelectionStartFrame() const override;
    // Visible row `row`'s visibility button was toggled: the scene follows,
    // with the hidden children of a collapsed row.
    void UpdateLayerShowState(int row) override;
    // The selected rows (with their descendants) as a payload, owned by the
    // caller.
    TL_DragObject* CreateSelectionDragObject(bool withChildren, bool fromFrameZero) override;
    // Whether a payload may go onto or beside visible row `row`; `mode`
    // gets the copy or link flag the keys ask for.
    bool TestExternalMoveOnLayer(TL_DragObject& payload, DD_DropMode& mode, int row, Flags flags,
                                 bool onLayer, bool after) const override;
    // Whether a payload may go onto the tracks from visible row `row` at
    // `frame` (onto the selected rows with `onSelection`); the accepted
    // elements show where they would land.
    bool TestExternalMoveOnTrack(TL_DragObject& payload, DD_DropMode& mode, int row, Flags flags, int frame,
                                 bool onSelection) const override;
    // Makes elements from a payload of elements or a library item at a row
    // position; one undo step when something was made.
    void ExternalMoveOnLayer(TL_DragObject& payload, DD_DropMode& mode, int row, Flags flags, bool attach,
                             bool after) override;
    // A drop on the tracks: whole bars moved in time, or dragged cells (moved
    // unless the copy key is held) or a payload dropped at a frame; a looping
    // peg keeps its loop when the drop lands inside it.
    void ExternalMoveOnTrack(TL_DragObject& payload, DD_DropMode& mode, int row, Flags flags, int frame,
                             int offset, bool internal) override;
    void ClearExternalMoveOnLayer() override;
    // The payload's elements, the frames they span and the first of them.
    int GetDragObjectNumberOfLayers(TL_DragObject& payload) const override;
    int GetDragObjectNumberOfFrames(TL_DragObject& payload) const override;
    int GetDragObjectFirstFrame(TL_DragObject& payload) const;
    // The row headers' menu (by whether rows are selected), the track area's
    // (by the first selected row's kind) and the empty tracks area's.
    void FillMenuForLayerSelection(TL_Menu& menu) override;
    void FillMenuForTrackSelection(TL_Menu& menu) override;
    void FillTracksViewMenu(TL_Menu& menu) override;
    // The menus' items are actions: nothing is run from here.
    bool ExecuteMenuCommand(int, TL_BasicWindow&) override { return false; }
    // In solo mode the scene considers only the selected rows' elements.
    void SetSoloMode(bool solo) override;
    bool IsInSoloMode() const override { return m_solo; }
    void AddPegElement() override;
    // A new peg above each top-most selected element (or the current one).
    void AddPegReparent() override;
    // Lock or unlock the selected rows (with those hidden under them), or
    // every level of the scene; one step each.
    void Lock() { LockRows(false, true); }
    void Unlock() { LockRows(false, false); }
    void LockAll() { LockRows(true, true); }
    void UnlockAll() { LockRows(true, false); }
    // One row selected, and not a parameter row.
    bool CanRenameSelection() const;
    bool IsInsertNotePossible() const { return m_selection.GetNumberOfLayers() == 1; }
    // Elements made from the add-element dialog, or one of a kind with a
    // default name; never more than the element limit.
    void AddElement() override;
    void AddElement(unsigned count, const UT_String& name, int type, int frames);
    void AddVectorElement() override;
    void AddImageElement();
    void AddSoundElement();
    void AddCameraElement();
    void AddMediaElement();
    void AddColorFxElement();
    void AddClipFxElement();
    void AddDropShadowFxElement();
    // The current element's note through the note dialog, one step.
    void InsertSelectionAnnotation();
    // Files chosen in the file dialog imported as one step; none chosen
    // files nothing.
    void FileImport();
    // The project's scenes in order; the current one's position is the
    // number of scenes when it is not among them (a template being edited).
    int GetNumberOfScenes() const override;
    UT_String GetSceneName(int scene) const override;
    int GetCurrentScene() const override;
    void SetCurrentScene(int scene) override;

    // A default key at the current frame for each selected peg and every
    // peg below it (each once), one step.
    void AddDefaultKeyframe();
    void AddDefaultKeyframe(UT_ComplexCommand* group, AS_PegLevelObj* peg, std::vector<int>& visited);
    void AddDefaultKeyframeToPeg(UT_ComplexCommand* group, AS_PegLevelObj* peg);
    // The current scene-planning tool is the transform tool; without the
    // tools' hints, some selected element is a peg.
    bool CanAddDefaultKeyframe() const;
    // Constant depth for every selected peg: the opposite of the first one's
    // path when it is a curve, else `constant`; the selection kept.
    void OnSetConstantZ(bool constant);
    // The motion of the selected pegs and elements reset, one step.
    void ClearSelectedPegs();
    void ClearPeg(const DopeSheetLevelId& id, UT_ComplexCommand* group);

    // Exposure added or removed at the current frame of every selected
    // element, one step however many change.
    void AddExposure() { CommonAddRemoveExposure(true); }
    void RemoveExposure() { CommonAddRemoveExposure(false); }
    void CommonAddRemoveExposure(bool add);
    // An empty cell inserted at the current cell, or the empty cell there
    // removed closing the gap.
    void InsertBlankFrame();
    void RemoveBlankFrame();
    // The selected cells cleared, their frames kept.
    void DeleteCells();

    // Cells inserted at the selection: asked for with one cell, else as many
    // as the run selected.
    void InsertCells();
    void CreateNamedCell(AS_CellIterator& it, DD_DropMode mode, unsigned count, bool before);
    void AddEmptyCell(AS_CellIterator& it, DD_DropMode mode, unsigned count, bool before);
    // Frames in every element at the iterator's frame (where 1: after it).
    void AddFrame(AS_CellIterator& it, int count, int where);
    void AddFrameImpl(AS_CellIterator& it, unsigned count, int frame, bool after);
    // The exposure of the cells chosen set to a length (negative: asked).
    void SetExposureTo(int frames);
    // The selected elements' exposures extended to a frame, one step.
    void ExtendLevel();
    void CreateCycle();
    void CreateAdvancedCycle();
    // A new drawing, a copy of the current one, for the current frame and
    // the rest of its exposure, in every selected drawing element.
    void DuplicateDrawing();
    // Drawings whose template changed, updated once confirmed.
    void UpdateDrawingFromTemplate();

    // The selected cells to the clipboard (cut also clears them, one step),
    // and the clipboard's cells pasted at the current frame of the selected
    // elements; the selection is kept. True when something was pasted.
    void CutCells(bool special);
    void CopyCells();
    bool PasteCells(bool special, bool askOptions);
    // The scene visibility of internal row i follows its row; filed into
    // `into` when given, else run as its own step.
    void UpdateInternalLayerShowState(int i, UT_ComplexCommand* into, bool withHiddenChildren);
    // The selected elements shown when one of them (not a peg) is hidden,
    // else hidden; one step each.
    void ShowHide();
    // Every element outside the selection shown or hidden, one step.
    void ShowAllOtherElements(bool show);
    // Every element outside the selection locked, one step.
    void LockOthers();

    // Keys at the current frame (or the frames chosen) of the selected
    // elements, for the functions the current tool edits; one step each.
    void AddKeyframe() { EditKeyframes(true); }
    void RemoveKeyframe() { EditKeyframes(false); }
    void UniformKeyframe(bool left, bool right);
    void OnSetConstantKeyframe(bool constant);
    void SetConstantKeyframe(const DopeSheetLevelId& id, bool constant, UT_ComplexCommand* into);

    // The program's current element cloned or duplicated, one step; false,
    // filing nothing, when it could not be.
    bool CloneSelection();
    bool DuplicateSelection();

    // Whether the commands may run now; none changes anything.
    bool IsAddExposurePossible() const { return true; }
    bool IsRemoveExposurePossible() const { return true; }
    bool IsShowHidePossible() const { return m_selection.GetNumberOfLayers() > 0; }
    bool IsCollapseExpandPossible() const { return m_selection.GetNumberOfLayers() > 0; }
    bool IsChangeBackgroundPossible() const { return m_selection.GetNumberOfLayers() == 1; }
    // The first selected row's run is under two frames (a whole row counts
    // as none).
    bool IsOneCellSelected() const;
    // One row, and the current element may be cloned or duplicated.
    bool CanCloneSelection() const;
    bool CanDuplicateSelection() const;
    // One row, the current element having named cells: a cycle; exposure
    // when it is not empty over the cell or cells chosen; a blank frame
    // inserted within its frames, or removed where it is empty.
    bool IsCreateCyclePossible() const;
    bool IsEditExposurePossible() const;
    bool IsInsertBlankFramePossible() const;
    bool IsRemoveBlankFramePossible() const;
    // One row, a sound's.
    bool IsEditSelectionPossible() const;
    // Some selected row under a parent may move.
    bool IsDetachFromParentPossible() const;
    // One row of an element, sound or media link with frames.
    bool IsInsertCellsPossible() const;
    bool IsSelectChildrenPossible() const;
    bool IsAttachToNextObjectPossible() const;
    // Some selected element has one of the level kinds.
    bool HasAtLeastOneLevelSelectedOfType(int t1, int t2, int t3) const;
    bool HasAtLeastOneDrawingSelected() const { return HasAtLeastOneLevelSelectedOfType(0, 1, 0); }
    // Every element of the selected cells may be edited over their frames.
    bool IsCellsSelectionEditable() const;
    bool IsCopyCellsPossible() const;
    bool IsCutCellsPossible() const { return IsCopyCellsPossible() && IsCellsSelectionEditable(); }
    bool IsPasteCellsPossible() const;
    // Cells chosen (or whole elements in the program's selection) that may
    // be edited.
    bool IsDeleteCellsPossible() const;

    // Selection commands: each selects, tells the program, then the panes.
    void SelectAll();
    void DeselectAll();
    void SelectChildren();
    // The current element's parent, remembering the child it was left from.
    void SelectParent();
    // The child last left by SelectParent, else the first child.
    void SelectChild();
    void SelectNextChild();
    void SelectPreviousChild();

protected:
    // The rows, owned, one per internal row; entry v of the visible rows is
    // the internal index of visible row v.
    std::vector<TL_Layer*> m_layers;
    std::vector<int> m_visibleRows;
    TL_Selection m_selection;
    void SetDrawSoundWaveforms(bool on);
    bool m_solo = false;

private:
    // One row kind or another, refreshed or made for the level at node i.
    TL_Layer* BuildRow(int i, TL_Layer* existing);
    void Disconnect();
    int FindInternalSameLevelLayerIndex(int i, int step) const;
    // The level of the first selected row, or null.
    AS_DopeSheetLevelObj* FirstSelectedLevel() const;
    void ShowColourPicker(const CM_Rgba& colour, CUI_ColorPickerListener& receiver) override;
    CAnimationSetObj* ColourProject() const override { return m_project; }
    AS_DopeSheetLevelObj* ColourTarget() const override;
    void ColourKept(AS_DopeSheetLevelObj& level, const CM_Rgba& colour, bool background) override;
    void SetAllEffectsParameters(bool shown);
    void LockRows(bool all, bool lock);
    // A list going away leaves the shared picker no receiver.
    void UnlinkColorPicker();
    // The commands the exposure sheet shares, on the project's current scene.
    DC_ElementCellCommands ElementCellCommands() const;

    CAnimationSetObj* m_project = nullptr;
    AS_CellIteratorObservable* m_iterator = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
    SP_ScenePlanningToolManager* m_tools = nullptr;
    ToolHints m_toolHints;
    TL_LayersView* m_layersView = nullptr;
    TL_TracksView* m_tracksView = nullptr;
    std::vector<DopeSheetLevelId> m_levelIds;
    bool m_notifying = false;
    bool m_fullRebuild = false;
    bool m_levelsMarked = false;
    // The picks go to the first selected row; the list shows them itself.
    SW_ColumnColourEdit m_columnColour{*this, nullptr};
    bool m_waveformsScheduled = false;
    std::set<int> m_markedLevels;
    // The project's sounds whose waveform was computed or tried here.
    std::set<UT_String> m_waveformsTried;
    std::map<std::string, TL_SimpleMenuItem> m_menuItems;
    std::array<TL_Menu, kSubmenuCount> m_submenus;
    // The child each parent was last left from, by level id.
    std::map<int, int> m_rememberedChildren;
    // The options of the last paste special, of a drag of cells on the
    // tracks (which deleting cell content reuses) and of the cut special.
    DD_DropMode m_pasteMode = DD_DropMode::GetSPDefault();
    bool m_pasteModeChosen = false;
    DD_DropMode m_moveMode = DD_DropMode::GetSPDefault();
    DD_DropMode m_cutMode = DD_DropMode::GetSPDefault();

    bool Step(bool forward);
    AS_CompositionOrder* GlobalOrder() const;
    // The node of the program's current element, -1 without one.
    int CurrentElementNode() const;
    void InstallSelection(const TL_Selection& selection);
    void SelectSibling(int step);
    void AddItems(TL_Menu& menu, std::initializer_list<const char*> actions);
    // The internal row of a visible one, -1 outside.
    int InternalIndex(int row) const;
    // The visible row of each internal row, -1 for those not shown.
    std::vector<int> VisibleRowsOfInternal() const;
    // One past the last descendant of internal row i.
    int EndOfDescendants(int i) const;
    // The first selected row and the bar span its stretch works on; null
    // with nothing selected.
    TL_Layer* StretchedRow(bool withChildren, int& start, int& count) const;
    void ClearOverwrites() const;
    void SetRowTreeState(int row, bool collapse, bool on);
    int FirstSelectedRow() const;
    // The row when exactly one is selected, else null.
    const TL_Layer* OneSelectedRow() const;
    // Some element of the iterator is shown by a sound row.
    bool IteratorShowsSoundRow(AS_CellIterator& iterator) const;
    // The peg functions the current tool edits (all four without hints).
    void FunctionChoice(bool& h1, bool& h2, bool& h3, bool& h4) const;
    void EditKeyframes(bool add);
    // Waveforms computed again after an edit of a selected sound row.
    void RecomputeWaveformsForSoundSelection();
    // The names of the scene's sounds that have no waveform and were not
    // tried yet.
    std::vector<UT_String> SoundsWithoutWaveform() const;
    void ComputeMissingWaveforms();
    // Holds a drag of the selected bars within the scene's frames and visits
    // each selected row with the offset its bar takes from the pointer.
    void WalkDraggedBars(int anchor, int& frame,
                         const std::function<void(int, TL_Layer&, const TL_CellsSelection&, int)>& visit);
    AS_DopeSheetLevelObj* LevelOfRow(int i) const;
    bool IsStretchDrop(AS_DopeSheetLevelObj* level, Flags flags, bool children) const;
    void StretchBounds(int i, bool children, int& first, int& last) const;
    // Frames a loop adds: a peg's duration less the frame passes share, an
    // effect's duration.
    static int LoopUnit(const TL_Layer& layer);
};

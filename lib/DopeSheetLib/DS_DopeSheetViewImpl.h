#pragma once
// The dope-sheet controller: builds the exposure window's panes and is the
// only place where the grid, the element list and the scene model meet. It
// mirrors the program's selection into the grid and back, rebuilds the
// grid when the model changes, turns grid events into commands and keeps
// the cells whose thumbnails are due, painting one per timer tick.

#include "AS_CellIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "CM_ColorId_t.h"
#include "CM_GlobalColorEditorObservable.h"
#include "DD_DropMode.h"
#include "DS_PallixGrid.h"
#include "DS_SoundActions.h"
#include "SW_ColumnColourEdit.h"
#include "SW_SheetSelectionRules.h"

#include <functional>
#include <memory>
#include <vector>

class DD_DragObject;
class DS_ActionShell;
class DS_ImportActions;
class AS_SoundLevel;
class UT_Command;
class AS_DopeSheetCellIterator;
class AS_DopeSheetLevelObj;
class CDopeSheetObj;
class CThumbnailDrawingMgr;
class CZQVListBox;
class DS_ButtonBar;
class DS_SLTListBox;
class DS_StaticLightTableControl;
class DS_DopeSheetGrid;
class DS_RefreshThumbSys;
class MMX_MediaSoundPlayer;
class QMainWindow;
class QSplitter;
class QTimer;

class DS_DopeSheetViewImpl : public CM_ColorEditorObserverInterface,
                             public AS_DopeSheetObserverInterface,
                             public AS_CellIteratorObserverInterface,
                             public DS_PallixGridObserverInterface,
                             private DS_SoundSheet,
                             private SW_ColourAsker
{
public:
    enum refreshThumbType : int {
        eThumbnailsOn = 0,
        eElementsChanged = 1,
        eGridScrolled = 2,
        eColorChanged = 4,
    };

    DS_DopeSheetViewImpl();
    ~DS_DopeSheetViewImpl() override;
    DS_DopeSheetViewImpl(const DS_DopeSheetViewImpl&) = delete;
    DS_DopeSheetViewImpl& operator=(const DS_DopeSheetViewImpl&) = delete;

    // Set before CreateDopeSheetView; the panes are its children.
    void SetMainWindow(QMainWindow* window) { m_window = window; }
    QMainWindow* GetMainWindow() const override { return m_window; }
    // The window's deferred refresh of the grid selection.
    void SetDeferredSelectionUpdate(std::function<void(bool)> update) { m_deferred = std::move(update); }
    // Also shows or hides the pane once it is built.
    void SetShowElementList(bool on);
    void SetShowStaticLightTable(bool on);
    bool GetShowElementList() const { return m_showElementList; }
    bool GetShowStaticLightTable() const { return m_showStaticLightTable; }
    bool GetShowTimingAsBar() const { return m_showTimingAsBar; }
    bool GetShowLevelNames() const { return m_showLevelNames; }
    bool GetShowNotes() const { return m_showNotes; }
    void CreateDopeSheetView();
    void Register();
    void UnRegister();
    bool IsRegistered() const { return m_registered; }

    void OnUpdateColorEditor(const CM_ColorUpdateData& data) override;
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void OnUpdatePallixGrid(const DS_PallixGridUpdateData& data) override;

    void SelectionChange();
    void UpdateSelection(bool ensureVisible);
    void InternalUpdate();
    void UpdateGrid();
    void AddMissingFrames();
    void ReloadListBox();
    void UpdateOneElement(AS_DopeSheetLevelObj* level);
    void UpdateAllElement(const AS_DopeSheetCellIterator& cells);
    void ResetWidth();
    void ChangeColWidth(unsigned column, unsigned width);
    bool IsDoDrag() const { return m_dragInProgress; }
    // The platform's drag loop: gets the allowed drop options and the
    // payload, answers the options the target took. Drops on this grid
    // arrive meanwhile as grid events.
    using DragLoop = std::function<DD_DropMode(const DD_DropMode&, const DD_DragObject&)>;
    void SetDragLoop(DragLoop loop) { m_dragLoop = std::move(loop); }
    const DD_DropMode& GetLastDropMode() const { return m_lastDropMode; }
    CDopeSheetObj* GetCurrentDopeSheet() const override;

    // Thumbnails.
    void UpdateRefreshList(refreshThumbType kind, CM_ColorId_t colour);
    void UpdateRandomThumbnail();
    void UpdateAllunSynchronizedThumbnails();
    void UpdateCurrentThumbnail(int column, int frame, bool forget);
    void ResetThumbnails(int column);
    void SetEnableRefreshThumb(bool on);
    void DopeSheetShowBmp();
    void DopeSheetShowBmp(bool on);

    // Opens the colour picker on the current element's column colour; the
    // picks go to the current element's column.
    void ChangeColorUI();
    SW_ColumnColourEdit& ColumnColour() { return m_columnColour; }

    // The sound of the media links from the program's position: a running
    // player is stopped and a new one started at the project's frame rate.
    void PlayMediaSoundPlayer();
    void StopMediaSoundPlayer();
    MMX_MediaSoundPlayer* GetMediaSoundPlayer() const { return m_mediaSound.get(); }

    // Edits the current element's note in the note dialog; one undo step
    // when accepted.
    void InsertLevelAnnotation();

    // Display toggles, kept in the project's column settings.
    void DopeSheetShowLevelName();
    void DopeSheetExposureWithText();

    // Element actions; each change is one undo step.
    // Kinds: 0 vector, 1 image, 2 sound, 3 peg, 4 camera, 5 media link, 7
    // effect; the length is what new pegs and cameras last.
    void DopeSheetAddLevel(unsigned count, const UT_String& name, int kind, int length);
    void DopeSheetAddFxLevel(unsigned count, const UT_String& name, int effectKind, int length);
    void BuildNextLevelName(UT_String& name) const;
    void DopeSheetDeleteElement();
    void CloneColumn();
    void DopeSheetRenameLevel();
    void HideShowColumn(const std::vector<DopeSheetLevelId>& ids, bool show, const UT_String& label);
    void HideCurrent();
    void ShowAll();
    void HideAllOthers();
    // Node indexes; "to" is the place the element goes in front of.
    void DopeSheetListReorder(int from, int to);
    void DopeSheetGridReorder(const char* label, int from, int to);
    void ElementSendTo(const char* label, int from, int to);
    void ElementSendBackward();
    void ElementBringForward();
    void ElementSendToBack();
    void ElementBringToFront();
    void DefaultElementColor();

    // Cell actions. Copying is no undo step; the others are one each.
    void Copy();
    void Cut();
    // As new: the pasted drawings are new drawings, never the element's own.
    bool Paste(bool asNew);
    // The cells are the selection, or else those of the running drag.
    void DopeSheetDeleteCell(bool fromSelection, DD_DropMode mode);
    void DopeSheetClearDrawing();
    void DopeSheetCreateNamedCell(DD_DropMode mode, unsigned count, bool before);
    void DopeSheetAddEmptyCell(DD_DropMode mode, unsigned count, bool before);
    void DopeSheetAddFrame(unsigned count, int frame, bool after);
    // A negative length is asked for.
    void DopeSheetAddExposure(int frames);
    void AddExposure();
    void RemoveExposure();
    void CreateCycle(int count);
    void LockDrawing();
    void UpdateSetExposureTo(bool& canExtend, bool& askFrames) const;
    void SetExposureTo();
    void DragExposureCallBack(int sourceColumn, long sourceRow, int targetColumn, long targetRow);
    // The grid's inline editor: a drawing's label, or a sound's mouth.
    void RenameCell(const UT_String& name, bool renameExposure);
    void DopeSheetRenameCell();
    void InsertCellAnnotation();
    // The media sequence under the selection runs to the media's end; one
    // undo step when it changed.
    void MediaExtend();

    // Sounds, lip-sync, imports and templates. The shell asks the user and
    // plays the clips; without one set, the real dialogs and players.
    void SetActionShell(std::unique_ptr<DS_ActionShell> shell);
    DS_ActionShell& Shell() override;
    // Clips, sound files and lip-sync at the program's position.
    DS_SoundActions& Sounds() { return *m_sounds; }
    // Images, vectorized images, plug-in drawings, scans and templates,
    // through the shell.
    DS_ImportActions& Imports() { return *m_imports; }

    // What the window's update handlers ask of the program's selection.
    const SW_SheetSelectionRules& Rules() const { return m_rules; }
    bool IsSelection() const { return true; }
    // The current element's note; empty without one.
    UT_String GetLevelAnnotation() const;
    UT_String GetCellAnnotation(int column, int frame) const;
    // Moves the program's current position to the selection's top left and
    // answers the length of the exposure there.
    int GetCurrentExposure();
    // The length of the exposure at the frame of the current element, and
    // its first frame.
    int GetCurrentExposure(int column, int frame, int& first) const;

    DS_DopeSheetGrid* GetGrid() const override { return m_grid; }
    CZQVListBox* GetElementList() const { return m_elementList; }
    DS_ButtonBar* GetButtonBar() const { return m_buttonBar; }
    // The light table strip below the grid; the drawing view's table it shows.
    DS_SLTListBox* GetLightTableStrip() const { return m_lightTableStrip; }
    void SetLightTableCtrl(DS_StaticLightTableControl* control);
    // Pins every drawing of the cell selection on the light table.
    bool SendSelectionToSLT();
    QSplitter* GetVerticalSplitter() const { return m_verticalSplitter; }
    QSplitter* GetHorizontalSplitter() const { return m_horizontalSplitter; }
    QTimer* GetThumbnailTimer() const { return m_timer.get(); }
    CThumbnailDrawingMgr* GetThumbnailManager() const { return m_thumbnails.get(); }
    DS_RefreshThumbSys* GetRefreshList() const { return m_refresh.get(); }
    bool GetShowThumbnails() const override { return m_showThumbnails; }
    void RepaintGrid() const override;
    // One undo step under the label when the command changed something.
    void RunCommand(UT_Command& command, const UT_String& label) const;

private:
    void AddToRefreshListTail(int column, int frame, refreshThumbType kind, CM_ColorId_t colour);
    void FollowPlayback() const;
    void TellOtherObservers() const;
    void EnableMediaLinkDrops() const;
    int ColumnOfNode(int node) const;
    void ArrangeToColumn(const char* label, int target);
    void ChangeExposureBy(int step, const char* label);
    void StartDrag();
    void DropDrag(const DS_PallixGridUpdateData& data);
    void ShowColourPicker(const CM_Rgba& colour, CUI_ColorPickerListener& receiver) override;
    CAnimationSetObj* ColourProject() const override;
    AS_DopeSheetLevelObj* ColourTarget() const override;
    void ColourKept(AS_DopeSheetLevelObj& level, const CM_Rgba& colour, bool background) override;

    std::unique_ptr<CThumbnailDrawingMgr> m_thumbnails;
    std::unique_ptr<DS_RefreshThumbSys> m_refresh;
    std::unique_ptr<MMX_MediaSoundPlayer> m_mediaSound;
    std::unique_ptr<DS_ActionShell> m_shell;
    // The scanner connection (the process's one), not owned.
    std::unique_ptr<DS_ImportActions> m_imports;
    std::unique_ptr<DS_SoundActions> m_sounds;
    QMainWindow* m_window = nullptr;
    std::function<void(bool)> m_deferred;
    bool m_showThumbnails = false;
    bool m_showElementList = false;
    bool m_showStaticLightTable = false;
    bool m_showTimingAsBar = true;
    bool m_showLevelNames = true;
    bool m_showNotes = true;
    DS_ButtonBar* m_buttonBar = nullptr;
    DS_SLTListBox* m_lightTableStrip = nullptr;
    QSplitter* m_verticalSplitter = nullptr;
    QSplitter* m_horizontalSplitter = nullptr;
    DS_DopeSheetGrid* m_grid = nullptr;
    CZQVListBox* m_elementList = nullptr;
    std::unique_ptr<QTimer> m_timer;
    bool m_registered = false;
    bool m_dragStarted = false;
    bool m_dragInProgress = false;
    bool m_droppedHere = false;
    bool m_sourceRemoved = false;
    DD_DropMode m_lastDropMode;
    AS_CellIterator m_dragSource;
    AS_COVisIdx m_dropColumn{AS_COVisIdx::eDopeSheet, 0};
    int m_dropFrame = 0;
    DragLoop m_dragLoop;
    AS_DopeSheetId m_thumbnailScene;
    SW_ColumnColourEdit m_columnColour{*this, this};
    SW_SheetSelectionRules m_rules{AS_GlobalCellIteratorObservable};
};

#pragma once
// The exposure-sheet window of the open project. It owns the dope-sheet
// controller, which builds its panes (the grid, the element list and the
// button bar) and carries out the actions; the window is the command target
// those actions reach, keeps the two pane preferences, gathers selection
// refreshes into one and forwards the thumbnail timer. It also pins
// drawings on the drawing view's static light table and moves the
// program's selection from element column to element column.

#include <QMainWindow>

#include <memory>

struct AS_DrawingKey;
class DS_DopeSheetViewImpl;
class DS_StaticLightTableControl;
class GUT_CmdUI;

class CDopeSheetView : public QMainWindow
{
    Q_OBJECT
public:
    explicit CDopeSheetView(QWidget* parent);
    ~CDopeSheetView() override;

    DS_DopeSheetViewImpl* GetController() const { return m_controller.get(); }

    // Not owned; none forgets it.
    // Also the table the light table strip shows.
    void SetLightTableCtrl(DS_StaticLightTableControl* control);
    DS_StaticLightTableControl* GetLightTableCtrl() const { return m_lightTable; }
    // Pins the drawing of the current project named by the key; false
    // without a light table, or when the key names no drawing or is pinned
    // already.
    bool Add2Slt(AS_DrawingKey const& key);
    bool IsDoDrag() const;

    // Select the next or previous element column whole (the first when
    // nothing was selected) and tell the iterator's observers; false when
    // there is none.
    bool NextLevel();
    bool PreviousLevel();

    // One refresh of the grid's selection from the program's, however many
    // are asked before the event loop runs again; a full one when any asked.
    void UpdateSelection_deferred(bool full);
    bool IsSelectionUpdatePending() const { return m_selectionUpdatePending; }

    // The scenes of the project by their place in its scene list.
    int GetNumberOfScenes() const;
    QString GetSceneName(int position) const;
    // The number of scenes when the current one is not in the list.
    int GetCurrentScene() const;
    void SetCurrentScene(int position);

    // Frames in every element before (0) or after (1) the grid's current row.
    void OnDopeSheetAddFrame(int count, int where);

public Q_SLOTS:
    void OnTimer();
    void DoUpdateSelection_deferred();

    void OnHideZQVListBox();
    void OnUpdateHideZQVListBox(GUT_CmdUI* cmdUI);
    void OnHideStaticLigthTable();
    void OnUpdateHideStaticLigthTable(GUT_CmdUI* cmdUI);
    void OnDopeSheetShowBmp();
    void OnUpdateDopeSheetShowBmp(GUT_CmdUI* cmdUI);
    void OnUpdateallthumbnails();
    void OnUpdateUpdateallthumbnails(GUT_CmdUI* cmdUI);
    void OnDopeSheetShowLevelName();
    void OnUpdateDopeSheetShowLevelName(GUT_CmdUI* cmdUI);
    void OnDopeSheetExposureWithText();
    void OnUpdateDopeSheetExposureWithText(GUT_CmdUI* cmdUI);
    void OnUpdateToggleAnnotation(GUT_CmdUI* cmdUI);

    void OnDopeSheetAddElement();
    void OnAddVectorElement();
    void OnAddImageElement();
    void OnAddSoundElement();
    void OnAddPegElement();
    void OnAddCameraElement();
    void OnAddMediaElement();
    void OnAddColorFxElement();
    void OnAddClipFxElement();
    void OnDopeSheetDeleteElement();
    void OnUpdateDopeSheetDeleteElement(GUT_CmdUI* cmdUI);
    void OnDopeSheetRenameElement();
    void OnUpdateDopeSheetRenameElement(GUT_CmdUI* cmdUI);
    void OnCloneColumn();
    void OnUpdateCloneColumn(GUT_CmdUI* cmdUI);
    void OnHideThisElement();
    void OnUpdateHideThisElement(GUT_CmdUI* cmdUI);
    void OnHideAllOthers();
    void OnUpdateHideAllOthers(GUT_CmdUI* cmdUI);
    void OnShowAllElements();
    void OnUpdateShowAllElements(GUT_CmdUI* cmdUI);
    // The window's and the controller's names of these four are crossed;
    // the undo labels name what the user sees.
    void OnElementBringToFront();
    void OnUpdateElementBringToFront(GUT_CmdUI* cmdUI);
    void OnElementBringForward();
    void OnUpdateElementBringForward(GUT_CmdUI* cmdUI);
    void OnElementSendToBack();
    void OnUpdateElementSendToBack(GUT_CmdUI* cmdUI);
    void OnElementSendBackward();
    void OnUpdateElementSendBackward(GUT_CmdUI* cmdUI);
    void OnDefaultElementColor();

    // Cells, timing and the clipboard.
    void copy();
    void updateCopy(GUT_CmdUI* cmdUI);
    void cut();
    void updateCut(GUT_CmdUI* cmdUI);
    void paste();
    void updatePaste(GUT_CmdUI* cmdUI);
    void OnEditPasteNewObject();
    void OnUpdateEditPasteNewObject(GUT_CmdUI* cmdUI);
    void OnClear();
    void OnUpdateClear(GUT_CmdUI* cmdUI);
    // Edit > Delete and the cells menu's Delete clear as Clear does.
    void OnDelete() { OnClear(); }
    void OnUpdateDelete(GUT_CmdUI* cmdUI) { OnUpdateClear(cmdUI); }
    void OnInsertCells();
    void OnUpdateInsertCells(GUT_CmdUI* cmdUI);
    void OnDopeSheetAddUnNamedCell();
    void OnUpdateDopeSheetAddUnNamedCell(GUT_CmdUI* cmdUI);
    void OnInsertBlankFrame();
    void OnUpdateInsertBlankFrame(GUT_CmdUI* cmdUI);
    void OnRemoveBlankFrame();
    void OnUpdateRemoveBlankFrame(GUT_CmdUI* cmdUI);
    void OnDopeSheetEmptyCell();
    void OnUpdateDopeSheetEmptyCell(GUT_CmdUI* cmdUI);
    void OnLockDrawing();
    void OnUpdateLockDrawing(GUT_CmdUI* cmdUI);
    void OnSendSelectionToSLT();
    void OnUpdateSendSelectionToSLT(GUT_CmdUI* cmdUI);
    void OnSetExposureTo1();
    void OnUpdateSetExposureTo1(GUT_CmdUI* cmdUI);
    void OnSetExposureTo2();
    void OnUpdateSetExposureTo2(GUT_CmdUI* cmdUI);
    void OnSetExposureTo3();
    void OnUpdateSetExposureTo3(GUT_CmdUI* cmdUI);
    void OnSetExposure();
    void OnUpdateSetExposure(GUT_CmdUI* cmdUI);
    void OnAddExposure();
    void OnUpdateAddExposure(GUT_CmdUI* cmdUI);
    void OnRemoveExposure();
    void OnUpdateRemoveExposure(GUT_CmdUI* cmdUI);
    void OnExtendExposure();
    void OnUpdateExtendExposure(GUT_CmdUI* cmdUI);
    void OnCreateAdvancedCycle();
    void OnUpdateCreateAdvancedCycle(GUT_CmdUI* cmdUI);
    void OnDopeSheetRenameCell();
    void OnUpdateDopeSheetRenameCell(GUT_CmdUI* cmdUI);
    void OnInsertCellAnnotation();
    void OnUpdateInsertCellAnnotation(GUT_CmdUI* cmdUI);
    void OnMediaExtend();
    void OnUpdateMediaExtend(GUT_CmdUI* cmdUI);
    void OnCreateCycle();
    void OnUpdateCreateCycle(GUT_CmdUI* cmdUI);

    void OnInsertLevelAnnotation();
    void OnUpdateInsertLevelAnnotation(GUT_CmdUI* cmdUI);
    void OnResetWidth();
    void OnChangeElementColor();
    void OnEditCell();
    void OnUpdateEditCell(GUT_CmdUI* cmdUI);
    void OnShowContextMenu();
    void OnShowSceneList();
    void OnPlayMediaSound();
    void OnStopMediaSound();

    // Sounds and lip-sync.
    void OnImportSound();
    void OnUpdateImportSound(GUT_CmdUI* cmdUI);
    void OnSelectSound();
    void OnUpdateSelectSound(GUT_CmdUI* cmdUI);
    void OnSelectSoundFromBegin();
    void OnUpdateSelectSoundFromBegin(GUT_CmdUI* cmdUI);
    void OnSelectSoundToEnd();
    void OnUpdateSelectSoundToEnd(GUT_CmdUI* cmdUI);
    void OnRemoveSound();
    void OnUpdateRemoveSound(GUT_CmdUI* cmdUI);
    void OnEditSound();
    void OnUpdateEditSound(GUT_CmdUI* cmdUI);
    void OnPlaySound();
    void OnUpdatePlaySound(GUT_CmdUI* cmdUI);
    void OnPlayOneSound();
    void OnUpdatePlayOneSound(GUT_CmdUI* cmdUI);
    void OnStopSound();
    void OnUpdateStopSound(GUT_CmdUI* cmdUI);
    void OnStopAllSound();
    void OnActiveLipSync();
    void OnUpdateActiveLipSync(GUT_CmdUI* cmdUI);
    void OnRecomputeLipSync();
    void OnUpdateRecomputeLipSync(GUT_CmdUI* cmdUI);
    void OnApplyLipsync();
    void OnUpdateApplyLipsync(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthA();
    void OnUpdateLipSyncMouthA(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthB();
    void OnUpdateLipSyncMouthB(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthC();
    void OnUpdateLipSyncMouthC(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthD();
    void OnUpdateLipSyncMouthD(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthE();
    void OnUpdateLipSyncMouthE(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthF();
    void OnUpdateLipSyncMouthF(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthG();
    void OnUpdateLipSyncMouthG(GUT_CmdUI* cmdUI);
    void OnLipSyncMouthX();
    void OnUpdateLipSyncMouthX(GUT_CmdUI* cmdUI);

    // Imports and templates.
    void OnUpdateDrawingsFromTemplate();
    void OnUpdateUpdateDrawingsFromTemplate(GUT_CmdUI* cmdUI);
    void OnDopeSheetImportImages();
    void OnUpdateDopeSheetImportImages(GUT_CmdUI* cmdUI);
    void OnImportAndVectorize();
    void OnUpdateImportAndVectorize(GUT_CmdUI* cmdUI);
    // Drawing-file importers into cells are not there yet: the item stays
    // disabled.
    void OnImportFromPlugin();
    void OnUpdateImportFromPlugin(GUT_CmdUI* cmdUI);
    // Scans run once the menu has closed.
    void OnTWAINAcquire();
    void OnUpdateTWAINAcquire(GUT_CmdUI* cmdUI);
    void OnTWAINAcquireAndVectorize();
    void OnUpdateTWAINAcquireAndVectorize(GUT_CmdUI* cmdUI);
    void OnTWAINSelectSource();
    void OnUpdateTWAINSelectSource(GUT_CmdUI*) {}

    // Items the window answers without doing anything, so that they stop here.
    void OnMuteSound() {}
    void OnUpdateMuteSound(GUT_CmdUI*) {}
    void OnGrabberSelectDevice() {}
    void OnUpdateGrabberSelectDevice(GUT_CmdUI*) {}
    void OnGrabberWithoutUI() {}
    void OnUpdateGrabberWithoutUI(GUT_CmdUI*) {}
    void OnGrabberWithUI() {}
    void OnUpdateGrabberWithUI(GUT_CmdUI*) {}
    void OnTwainMode() {}
    void OnUpdateTwainMode(GUT_CmdUI*) {}
    void OnVfwMode() {}
    void OnUpdateVfwMode(GUT_CmdUI*) {}

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Step(bool forward);
    void AddOneElement(const char* baseName, int kind, int length, bool effect);
    int CurrentColumn() const;
    bool TimingEnabled() const;
    // Enabled in a sound column when a sound is at the current frame.
    bool UpdateSelectedSound(GUT_CmdUI* cmdUI, const char* textId) const;
    void UpdateMouth(GUT_CmdUI* cmdUI) const;
    // Copy and cut: enabled on editable cells that are not all empty.
    void UpdateTakingItem(GUT_CmdUI* cmdUI, const char* enabledText, const char* disabledText) const;
    std::unique_ptr<DS_DopeSheetViewImpl> m_controller;
    bool m_selectionUpdatePending = false;
    bool m_fullSelectionUpdate = false;
    DS_StaticLightTableControl* m_lightTable = nullptr;
};

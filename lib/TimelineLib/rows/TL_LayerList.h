#pragma once
// The data side of the timeline's rows: the ordered rows the panes show, the
// selection in force and every query and edit the panes ask for. Rows are
// addressed by their visible index from 0 at the top; a row's children follow
// it with greater depths. A second notifier tells the selection listeners
// that the selection changed.

#include "DD_DropMode.h"
#include "PL_Keyboard.h"
#include "TL_Selection.h"
#include "TL_VisualControl.h"
#include "UT_String.h"

class TL_BasicWindow;
class TL_DragObject;
class TL_Layer;
class TL_LayersView;
class TL_Menu;
class TL_TracksView;

class TL_LayerList : public TL_Notifier
{
public:
    using Flags = PL_Keyboard::Flags;

    TL_LayerList() = default;
    ~TL_LayerList() override = default;
    TL_LayerList(const TL_LayerList&) = delete;
    TL_LayerList& operator=(const TL_LayerList&) = delete;

    virtual void MarkForUpdate(bool later) = 0;
    virtual void Update(bool restoreSelection) = 0;
    virtual int GetNumberOfLayers() const = 0;
    // Only for 0 <= row < GetNumberOfLayers().
    virtual TL_Layer* GetLayer(int row) = 0;
    virtual void CenterOnSelectedLevel() = 0;
    virtual TL_Selection GetSelection() const = 0;
    // Tells nobody: callers then call NotifySelectionListeners.
    virtual void SetSelection(const TL_Selection& selection) = 0;
    virtual bool ChildIsSelected(int row) const = 0;
    virtual void SetSelectionWithChilds(const TL_Selection& selection) = 0;
    virtual void MoveSelectionOnLayer(int row, bool onLayer, bool after) = 0;
    virtual bool TestMoveSelectionOnLayer(int row, bool onLayer, bool after) const = 0;
    virtual void NotifySelectionListeners();
    virtual void DragSelectionBars(int fromFrame, int toFrame, Flags flags) = 0;
    virtual void DropSelectionBars(int fromFrame, int toFrame, Flags flags) = 0;
    virtual bool CanDragSelectionBars(Flags flags) const = 0;
    virtual void DragStretchSelectionFromEnd(int frame, Flags flags, bool childBar) = 0;
    virtual void DragStretchSelectionFromStart(int frame, Flags flags, bool childBar) = 0;
    virtual void DropStretchSelectionFromEnd(int frame, Flags flags, bool childBar) = 0;
    virtual void DropStretchSelectionFromStart(int frame, Flags flags, bool childBar) = 0;
    virtual void DragHandle(int frame, Flags flags) = 0;
    virtual void DropHandle(int frame, Flags flags) = 0;
    virtual bool CanStretchSelectionFromStart() const = 0;
    virtual bool CanStretchSelectionFromEnd() const = 0;
    virtual void DetachSelection() = 0;
    virtual void DeleteSelection() = 0;
    virtual bool IsSelectionCanBeDeleted() const = 0;
    virtual void CollapseLayer(int row) = 0;
    virtual void ExpandLayer(int row) = 0;
    virtual void ShowChildElements(int row, bool show) = 0;
    virtual void RenameSelection() = 0;
    virtual void DeleteSelectionContent(bool notify) = 0;
    virtual void ShowAll(bool show) = 0;
    virtual bool TestHidedLayer() const = 0;
    virtual bool IsSelectionComplete() const = 0;
    virtual int GetEffectiveStartFrame() const = 0;
    virtual int GetEffectiveNumberOfFrames(bool withGhost) const = 0;
    virtual int GetNumberOfFrames(bool withGhost) const = 0;
    virtual int GetSelectionStartFrame() const = 0;
    virtual int GetSelectionNumberOfFrames() const = 0;
    // The rows from row1 toward row2 with the frames between frame1 and
    // frame2, up to the first row that takes no cell selection.
    virtual void SetFramesSelection(int row1, int frame1, int row2, int frame2);
    virtual void UpdateBarFirstFrame(int, int) {}
    virtual void UpdateLayerShowState(int row) = 0;
    // A new payload the caller hands to the window's StartDrag.
    virtual TL_DragObject* CreateSelectionDragObject(bool withChildren, bool second) = 0;
    virtual void CancelGhostSelection();
    virtual bool TestExternalMoveOnLayer(TL_DragObject& object, DD_DropMode& mode, int row, Flags flags,
                                         bool onLayer, bool after) const = 0;
    virtual bool TestExternalMoveOnTrack(TL_DragObject& object, DD_DropMode& mode, int row, Flags flags,
                                         int frame, bool internal) const = 0;
    virtual void ExternalMoveOnLayer(TL_DragObject& object, DD_DropMode& mode, int row, Flags flags,
                                     bool onLayer, bool after) = 0;
    virtual void ExternalMoveOnTrack(TL_DragObject& object, DD_DropMode& mode, int row, Flags flags,
                                     int frame, int offset, bool internal) = 0;
    virtual void ClearExternalMoveOnLayer() = 0;
    virtual int GetDragObjectNumberOfLayers(TL_DragObject& object) const = 0;
    virtual int GetDragObjectNumberOfFrames(TL_DragObject& object) const = 0;
    virtual void FillMenuForLayerSelection(TL_Menu& menu) = 0;
    virtual void FillMenuForTrackSelection(TL_Menu& menu) = 0;
    virtual void FillTracksViewMenu(TL_Menu& menu) = 0;
    // True asks the pane to redraw.
    virtual bool ExecuteMenuCommand(int id, TL_BasicWindow& window) = 0;
    virtual int GetMaxNumberOfFrames() const = 0;
    virtual int GetMaxNumberOfLayers() const = 0;
    virtual void SetSoloMode(bool solo) = 0;
    virtual bool IsInSoloMode() const = 0;
    virtual void AddPegElement() = 0;
    virtual void AddPegReparent() = 0;
    virtual void AddElement() = 0;
    virtual void AddVectorElement() = 0;
    virtual int GetNumberOfScenes() const = 0;
    virtual UT_String GetSceneName(int scene) const = 0;
    // The number of scenes when none is current.
    virtual int GetCurrentScene() const = 0;
    virtual void SetCurrentScene(int scene) = 0;

    void AddSelectionListener(TL_Listener& listener) { m_selectionNotifier.AddListener(listener); }
    TL_Notifier& GetSelectionNotifier() { return m_selectionNotifier; }
    // -1 when the row is not in the list.
    int GetIndexForLayer(const TL_Layer& layer) const;

    // The panes of the timeline showing the list (not owned), none when it
    // is shown nowhere.
    void SetLayersView(TL_LayersView* view) { m_layersView = view; }
    TL_LayersView* GetLayersView() const { return m_layersView; }
    void SetTracksView(TL_TracksView* view) { m_tracksView = view; }
    TL_TracksView* GetTracksView() const { return m_tracksView; }

private:
    TL_LayersView* m_layersView = nullptr;
    TL_TracksView* m_tracksView = nullptr;
    TL_Notifier m_selectionNotifier;
};

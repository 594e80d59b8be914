#pragma once
// The timeline's rows of the elements of the current scene. Rows are kept
// one per node of the composition order (internal rows); the panes see the
// visible ones. Until the rows are bound to the scene the list holds what it
// is given and its edits do nothing.

#include "TL_LayerList.h"

#include <vector>

class AS_CompositionOrder;
class AS_PegLevelBase;
class TL_Track;

class TL_PallixLayerList : public TL_LayerList
{
public:
    TL_PallixLayerList() = default;
    ~TL_PallixLayerList() override;

    // Select the next or previous row whole (the first one when none was
    // selected) and tell the cell iterator's observers; false when there is
    // none.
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
    bool MustDrawSoundWaveforms() const { return m_drawSoundWaveforms; }
    // One glyph of the peg catalog per frame of a peg's (or camera's) track,
    // from the keys of its motion path, rotation and skew, scales and the
    // pegs below it, walked from frame 0 of its functions.
    static void FillPegFrameSymbols(TL_Track& track, AS_CompositionOrder* order, AS_PegLevelBase* peg);
    int GetMaxNumberOfFrames() const override { return 16000; }
    int GetMaxNumberOfLayers() const override { return 10000; }

    // Not bound to a project yet: nothing to rebuild, edit or offer.
    void MarkForUpdate(bool) override {}
    void Update(bool) override {}
    void CenterOnSelectedLevel() override {}
    void MoveSelectionOnLayer(int, bool, bool) override {}
    bool TestMoveSelectionOnLayer(int, bool, bool) const override { return false; }
    void DragSelectionBars(int, int, Flags) override {}
    void DropSelectionBars(int, int, Flags) override {}
    bool CanDragSelectionBars(Flags) const override { return false; }
    void DragStretchSelectionFromEnd(int, Flags, bool) override {}
    void DragStretchSelectionFromStart(int, Flags, bool) override {}
    void DropStretchSelectionFromEnd(int, Flags, bool) override {}
    void DropStretchSelectionFromStart(int, Flags, bool) override {}
    void DragHandle(int, Flags) override {}
    void DropHandle(int, Flags) override {}
    bool CanStretchSelectionFromStart() const override { return false; }
    bool CanStretchSelectionFromEnd() const override { return false; }
    void DetachSelection() override {}
    void DeleteSelection() override {}
    bool IsSelectionCanBeDeleted() const override { return false; }
    void CollapseLayer(int) override {}
    void ExpandLayer(int) override {}
    void ShowChildElements(int, bool) override {}
    void RenameSelection() override {}
    void DeleteSelectionContent(bool) override {}
    void ShowAll(bool) override {}
    bool TestHidedLayer() const override { return false; }
    bool IsSelectionComplete() const override { return false; }
    int GetEffectiveStartFrame() const override { return 0; }
    int GetEffectiveNumberOfFrames(bool) const override { return GetMaxNumberOfFrames(); }
    int GetSelectionStartFrame() const override { return 0; }
    void UpdateLayerShowState(int) override {}
    TL_DragObject* CreateSelectionDragObject(bool, bool) override { return nullptr; }
    bool TestExternalMoveOnLayer(TL_DragObject&, DD_DropMode&, int, Flags, bool, bool) const override
    {
        return false;
    }
    bool TestExternalMoveOnTrack(TL_DragObject&, DD_DropMode&, int, Flags, int, bool) const override
    {
        return false;
    }
    void ExternalMoveOnLayer(TL_DragObject&, DD_DropMode&, int, Flags, bool, bool) override {}
    void ExternalMoveOnTrack(TL_DragObject&, DD_DropMode&, int, Flags, int, int, bool) override {}
    void ClearExternalMoveOnLayer() override {}
    int GetDragObjectNumberOfLayers(TL_DragObject&) const override { return 0; }
    int GetDragObjectNumberOfFrames(TL_DragObject&) const override { return 0; }
    void FillMenuForLayerSelection(TL_Menu&) override {}
    void FillMenuForTrackSelection(TL_Menu&) override {}
    void FillTracksViewMenu(TL_Menu&) override {}
    bool ExecuteMenuCommand(int, TL_BasicWindow&) override { return false; }
    void SetSoloMode(bool solo) override { m_solo = solo; }
    bool IsInSoloMode() const override { return m_solo; }
    void AddPegElement() override {}
    void AddPegReparent() override {}
    void AddElement() override {}
    void AddVectorElement() override {}
    int GetNumberOfScenes() const override { return 0; }
    UT_String GetSceneName(int) const override { return UT_String(); }
    int GetCurrentScene() const override { return 0; }
    void SetCurrentScene(int) override {}

protected:
    // The rows, owned, one per internal row; entry v of the visible rows is
    // the internal index of visible row v.
    std::vector<TL_Layer*> m_layers;
    std::vector<int> m_visibleRows;
    TL_Selection m_selection;
    bool m_drawSoundWaveforms = false;
    bool m_solo = false;

private:
    bool Step(bool forward);
    // The internal row of a visible one, -1 outside.
    int InternalIndex(int row) const;
    // The visible row of each internal row, -1 for those not shown.
    std::vector<int> VisibleRowsOfInternal() const;
    // One past the last descendant of internal row i.
    int EndOfDescendants(int i) const;
};

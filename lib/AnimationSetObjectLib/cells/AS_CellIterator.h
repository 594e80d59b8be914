#pragma once
// A position (a frame and a visible level of a scene's composition order)
// with a selection of visible levels and their frames, walked frame by
// frame, level by level and drawing by drawing. Commands record the cells
// they act on as iterators, timing notifications carry one, exports are
// driven by them, and one global instance is the program's current position
// and selection.
//
// Moves answer true when they took place and never leave the selection:
// a move that reads the position's entry in the selection answers false when
// the position's level is not selected.

#include "AS_COVisIdx.h"
#include "AS_LevelIds.h"
#include "AS_LevelsSelection.h"
#include "CSelection.h"
#include "UT_String.h"

class AS_BaseLevelElement;
class AS_CameraLevelObj;
class AS_CellLevelInterface;
class AS_DopeSheetDrawingObj;
class AS_DopeSheetLevelObj;
class AS_DopeSheetObserverInterface;
class AS_DrawingLevelObj;
class AS_EffectLevel;
class AS_SoundLevel;
class AS_NamedCellLevelInterface;
class AS_PegLevelBase;
class AS_PegLevelObj;
class AS_MediaLinkLevelObj;
class AS_SPCompositionOrder;
class C3DFunctionPoint;
class CDopeSheetObj;

class AS_CellIterator
{
public:
    // Selection type bits: one per level kind, or a selected point alone.
    enum SelectionTypeBits : int {
        kDrawingBit = 1,
        kPegBit = 2,
        kCameraBit = 4,
        kSoundBit = 8,
        kMediaLinkBit = 16,
        kEffectBit = 32,
        kParamGroupBit = 64,
        kSplinePointBit = 128,
        kFramePointBit = 256
    };

    AS_CellIterator() = default;
    AS_CellIterator(CDopeSheetObj* scene, AS_SPCompositionOrder* order);
    AS_CellIterator(CDopeSheetObj* scene, AS_SPCompositionOrder* order, const CSelection& a,
                    const CSelection& b);
    // A copy is never the global iterator: nothing to validate.
    AS_CellIterator(const AS_CellIterator& other) = default;
    AS_CellIterator& operator=(const AS_CellIterator& other);
    virtual ~AS_CellIterator() = default;

    void Initialize(CDopeSheetObj* scene, AS_SPCompositionOrder* order, const CSelection& left,
                    const CSelection& right, const CSelection& position);
    // Position and selection: the cell at frame 0 of timeline level 0.
    void Initialize(CDopeSheetObj* scene, AS_SPCompositionOrder* order);
    void InitializeOnlyCompOrder(CDopeSheetObj* scene, AS_SPCompositionOrder* order);
    // The selection, position, group and whole-levels flag of other.
    void CopySelection(const AS_CellIterator& other);

    CDopeSheetObj* GetDopeSheet() const { return m_scene; }
    AS_SPCompositionOrder* GetSPCompositionOrder() const { return m_order; }
    const AS_LevelsSelection& GetAbsoluteSelection() const { return m_levels; }
    AS_COVisIdx::eVisGroup GetSelectionGroup() const { return m_selGroup; }
    int GetSelectionType() const { return m_selectionType; }
    bool IsWholeLevels() const { return m_wholeLevels; }

    // Selecting.
    void resetSelection();
    void SetEmptySelection() { resetSelection(); }
    // One whole level; the position moves to it, keeping the frame.
    void SetSelection(AS_COVisIdx level);
    void SetSelection(AS_DopeSheetLevelObj* level);
    // Whole levels, in the group of the first; the position stays.
    void SetSelection(const AS_COVisIdxCol& levels);
    // The levels with the frames from .. to; the position stays.
    void SetSelection(const AS_COVisIdxCol& levels, int from, int to);
    // Levels index1 .. index2 of a group, each with the frames frame1 .. frame2.
    void SetSelection(AS_COVisIdx::eVisGroup group, int frame1, int index1, int frame2, int index2);
    void SetSelection(int frame1, AS_COVisIdx a, int frame2, AS_COVisIdx b);
    void SetSelectionToCurrentPos();
    void SetAbsoluteSelection(const AS_LevelsSelection& selection);
    void AddToSelection(AS_COVisIdx level);
    void RemoveFromSelection(AS_COVisIdx level);
    // On a level with peg motion: that level with its motion-path point
    // (type 128) or keyframe (type 256); any other level empties the selection.
    void SelectSplinePoint(AS_DopeSheetLevelObj* level, int point);
    void SelectFramePoint(AS_DopeSheetLevelObj* level, int point);
    // Every visible level over frames 0 .. the last drawable one, then to a
    // corner (top-left when asked); answers the move.
    bool BeginVisibleFullIteration(bool topLeft);
    // Every level of the group over frames 0 .. the last one, then to a corner.
    bool BeginFullIteration(bool topLeft);

    // Reading the selection.
    AS_COVisIdx GetLeftIdx() const;
    AS_COVisIdx GetRightIdx() const;
    int GetTopFrame() const;
    int GetBottomFrame() const;
    CSelection GetTopLeft() const;
    CSelection GetBottomRight() const;
    bool IsEmptySelection() const { return m_levels.GetNumberOfLevels() == 0; }
    bool IsOneLevelSelection() const { return m_levels.GetNumberOfLevels() == 1; }
    bool IsOneCellSelection() const;
    bool IsLevelSelected(AS_COVisIdx level) const;
    bool IsLevelSelected(DopeSheetLevelId id) const;
    // The frame a pick of the current-frame ring names.
    static constexpr int CURRENT_FRAME = -2;
    int GetSelectedSplinePointIndex() const;
    int GetSelectedFramePoint() const;
    C3DFunctionPoint* GetSelectedSplinePoint() const;
    int GetCurrentLevelSelectionType() const { return convertLevelPtrToSelectionType(GetCurrentLevelPtr()); }
    // Whether an ancestor that moves or shadows what is under it is selected.
    bool HasSelectedParent(AS_COVisIdx level) const;
    // Whether the node has descendants that are placed elements or pegs;
    // childSelected tells whether one is selected, the first of which is
    // dropped from the selection when remove is set.
    bool HasChildren(AS_COVisIdx level, bool& childSelected, bool remove);
    int GetMaxVisibleRange() const;
    bool IsLastDrawableFrame() const { return GetCurrentFrame() == GetMaxVisibleRange(); }
    bool IsAtTopLeft() const { return m_position == GetTopLeft(); }

    // Position and navigation.
    const CSelection& GetCurrentPos() const { return m_position; }
    int GetCurrentFrame() const { return m_position.frame; }
    void SetCurrentPos(int frame, AS_COVisIdx level);
    void SetCurrentFrame(int frame);
    bool TopLeft();
    bool BottomRight();
    bool FirstLevel();
    bool NextLevel();
    bool NextTopLevel();
    bool FirstFrame();
    bool NextFrame();
    bool NextFrameUnbounded();
    bool PreviousFrameUnbounded();
    bool FirstLevelUnBounded();
    bool PreviousLevelUnbounded();
    bool NextLevelUnbounded();
    // To the next (previous) frame showing another drawing, within the
    // selection's frames, or within the level's frames when unbounded.
    bool NextDrawing();
    bool PreviousDrawing();
    bool NextDrawingUnbounded();
    bool PreviousDrawingUnbounded();

    // The level at the position: null (or -1) when the position names none,
    // or a level of another kind.
    AS_DopeSheetLevelObj* GetCurrentLevelPtr() const;
    AS_BaseLevelElement* GetCurrentBaseLevelElementPtr() const;
    AS_PegLevelObj* GetCurrentPegLevelPtr() const;
    AS_PegLevelBase* GetCurrentPegLevelBasePtr() const;
    // Cameras belong to the motion library, which defines this.
    AS_CameraLevelObj* GetCurrentCameraLevelPtr() const;
    AS_EffectLevel* GetCurrentEffectLevelPtr() const;
    AS_SoundLevel* GetCurrentSoundLevelPtr() const;
    AS_MediaLinkLevelObj* GetCurrentMediaLinkLevelPtr() const;
    AS_CellLevelInterface* GetCellLevel() const;
    AS_NamedCellLevelInterface* GetNamedCellLevel() const;
    DopeSheetLevelId GetCurrentLevelId() const;
    AS_CommonLevelId GetCommonLevelId() const;
    AS_COVisIdx GetCurrentLevelIdx(AS_COVisIdx::eVisGroup group) const;
    UT_String GetCurrentLevelName() const;
    // The drawing shown at the current frame of a drawing level.
    AS_DopeSheetDrawingObj* GetDrawing() const;
    // A new drawing of a drawing level, exposed at the current frame; nothing
    // is announced.
    AS_DopeSheetDrawingObj* CreateDrawing(AS_DopeSheetObserverInterface* sender);

    // After the level list changed: back to one valid cell when the position
    // or the selection reach past the visible levels.
    void UpdateSel();

    static int convertLevelPtrToSelectionType(const AS_DopeSheetLevelObj* level);

protected:
    // Brings the global iterator back to the timeline group; others stay.
    void ValidateGlobalCellIterator();
    void RecomputeSelectionType();
    AS_DrawingLevelObj* GetCurrentDrawingLevel() const;

    AS_SPCompositionOrder* m_order = nullptr;
    AS_COVisIdx::eVisGroup m_selGroup = AS_COVisIdx::eTimeline;
    CDopeSheetObj* m_scene = nullptr;
    int m_selectionType = 0;
    AS_LevelsSelection m_levels;
    CSelection m_position;
    bool m_wholeLevels = false;
    int m_selectedPoint = -1;

private:
    int ToTimelineIndex(AS_COVisIdx index) const;
    // The selection's cells of the level at the position: the smallest first
    // frame (top) or greatest last frame (bottom).
    int SelectionFrameLimit(bool top) const;
    void SelectPoint(AS_DopeSheetLevelObj* level, int point, int type);
    // Every level of the group over frames 0 .. last, then to a corner.
    bool SelectAllLevels(int last, bool topLeft);
    bool FindNextDrawing(int last);
    bool FindPreviousDrawing(int first);
    void MoveToFrame(int frame);
};

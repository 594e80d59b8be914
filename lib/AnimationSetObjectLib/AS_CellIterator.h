#pragma once
// A position (a frame and a visible level of a scene's composition order)
// with a selection of visible levels and their frames. Commands record the
// cells they act on as iterators, timing notifications carry one, and one
// global instance is the program's current position and selection.
//
// This is the core the project, the notifications and the scene-planning
// selection rely on: binding, the position, the level at the position, the
// basic selections and keeping them valid.

#include "AS_COVisIdx.h"
#include "AS_LevelIds.h"
#include "AS_LevelsSelection.h"
#include "CSelection.h"

class AS_DopeSheetLevelObj;
class AS_SPCompositionOrder;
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

    CDopeSheetObj* GetDopeSheet() const { return m_scene; }
    AS_SPCompositionOrder* GetSPCompositionOrder() const { return m_order; }
    const AS_LevelsSelection& GetAbsoluteSelection() const { return m_levels; }
    AS_COVisIdx::eVisGroup GetSelectionGroup() const { return m_selGroup; }
    int GetSelectionType() const { return m_selectionType; }
    bool IsWholeLevels() const { return m_wholeLevels; }

    void resetSelection();
    void SetEmptySelection() { resetSelection(); }
    // One whole level; the position moves to it, keeping the frame.
    void SetSelection(AS_COVisIdx level);
    void SetSelection(AS_DopeSheetLevelObj* level);
    // Levels index1 .. index2 of a group, each with the frames frame1 .. frame2.
    void SetSelection(AS_COVisIdx::eVisGroup group, int frame1, int index1, int frame2, int index2);
    void SetSelectionToCurrentPos();

    bool IsEmptySelection() const { return m_levels.GetNumberOfLevels() == 0; }
    bool IsOneLevelSelection() const { return m_levels.GetNumberOfLevels() == 1; }
    bool IsLevelSelected(AS_COVisIdx level) const;
    bool IsLevelSelected(DopeSheetLevelId id) const;

    const CSelection& GetCurrentPos() const { return m_position; }
    int GetCurrentFrame() const { return m_position.frame; }
    void SetCurrentPos(int frame, AS_COVisIdx level);
    void SetCurrentFrame(int frame);

    // Null (or -1) when the position names no level.
    AS_DopeSheetLevelObj* GetCurrentLevelPtr() const;
    DopeSheetLevelId GetCurrentLevelId() const;
    AS_COVisIdx GetCurrentLevelIdx(AS_COVisIdx::eVisGroup group) const;
    int GetCurrentLevelSelectionType() const { return convertLevelPtrToSelectionType(GetCurrentLevelPtr()); }

    // After the level list changed: back to one valid cell when the position
    // or the selection reach past the visible levels.
    void UpdateSel();

    static int convertLevelPtrToSelectionType(const AS_DopeSheetLevelObj* level);

protected:
    // Brings the global iterator back to the timeline group; others stay.
    void ValidateGlobalCellIterator();

private:
    void RecomputeSelectionType();
    int ToTimelineIndex(AS_COVisIdx index) const;

    AS_SPCompositionOrder* m_order = nullptr;
    AS_COVisIdx::eVisGroup m_selGroup = AS_COVisIdx::eTimeline;
    CDopeSheetObj* m_scene = nullptr;
    int m_selectionType = 0;
    AS_LevelsSelection m_levels;
    CSelection m_position;
    bool m_wholeLevels = false;
    int m_selectedPoint = -1;
};

/*
 * Tracks a current cell and a selection of levels, both held as visible indices that have a
 * meaning only together with a group and the bound composition order. The selection setters start
 * from resetSelection, fill in levels and group, recompute the type bits from them and end by
 * validating. Validation acts on the one global iterator alone, translating its selection and
 * position to the timeline group through node indices. When the visible levels have changed,
 * UpdateSel pulls indices that are out of range back.
 */
#include "AS_CellIterator.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"

#include <algorithm>

AS_CellIterator::AS_CellIterator(CDopeSheetObj* scene, AS_SPCompositionOrder* order)
{
    Initialize(scene, order);
}

AS_CellIterator::AS_CellIterator(CDopeSheetObj* scene, AS_SPCompositionOrder* order, const CSelection& a,
                                 const CSelection& b)
{
    Initialize(scene, order, a, b, a);
}

AS_CellIterator& AS_CellIterator::operator=(const AS_CellIterator& other)
{
    if (this == &other)
        return *this;
    m_order = other.m_order;
    m_selGroup = other.m_selGroup;
    m_scene = other.m_scene;
    m_selectionType = other.m_selectionType;
    m_levels = other.m_levels;
    m_position = other.m_position;
    m_wholeLevels = other.m_wholeLevels;
    m_selectedPoint = other.m_selectedPoint;
    // The source may be in another group; if the target is the global iterator, the copied
    // selection and position are translated here.
    ValidateGlobalCellIterator();
    return *this;
}

void AS_CellIterator::Initialize(CDopeSheetObj* scene, AS_SPCompositionOrder* order, const CSelection& left,
                                 const CSelection& right, const CSelection& position)
{
    m_scene = scene;
    m_order = order;
    // Set before the selection, because SetSelection ends in validation, which may have to
    // translate this position too.
    m_position = position;
    // Only the group of left counts; right gives just its frame and index.
    SetSelection(left.group, left.frame, left.index, right.frame, right.index);
}

void AS_CellIterator::Initialize(CDopeSheetObj* scene, AS_SPCompositionOrder* order)
{
    const CSelection origin;
    Initialize(scene, order, origin, origin, origin);
}

// Rebinds only: position, selected levels and type bits keep their values.
void AS_CellIterator::InitializeOnlyCompOrder(CDopeSheetObj* scene, AS_SPCompositionOrder* order)
{
    m_scene = scene;
    m_order = order;
}

// The group falls back to the timeline here, so a setter assigns its own group after this call,
// not before.
void AS_CellIterator::resetSelection()
{
    m_wholeLevels = true;
    m_levels.Clear();
    m_selGroup = AS_COVisIdx::eTimeline;
    m_selectionType = 0;
    m_selectedPoint = -1;
}

void AS_CellIterator::SetSelection(AS_COVisIdx level)
{
    resetSelection();
    m_wholeLevels = true;
    m_selGroup = level.group;
    m_levels.AddLevel(level.index);
    RecomputeSelectionType();
    m_position.group = level.group;
    m_position.index = level.index;
    ValidateGlobalCellIterator();
}

void AS_CellIterator::SetSelection(AS_DopeSheetLevelObj* level)
{
    if (!m_order || !level)
        return;
    // The argument is evaluated before the callee resets m_selGroup, so the level is looked up in
    // the group selected until now.
    SetSelection(m_order->GetVisIdxFromLevelId(m_selGroup, level->GetLevelId()));
}

// AS_FramesSelection takes a start and a count: frames 5 to 8 become (5, 4). When index1 is above
// index2 the loop adds no level and the selection ends up empty.
void AS_CellIterator::SetSelection(AS_COVisIdx::eVisGroup group, int frame1, int index1, int frame2,
                                   int index2)
{
    resetSelection();
    m_wholeLevels = false;
    for (int index = index1; index <= index2; ++index)
        m_levels.AddLevel(index, AS_FramesSelection(frame1, frame2 - frame1 + 1));
    m_selGroup = group;
    RecomputeSelectionType();
    ValidateGlobalCellIterator();
}

void AS_CellIterator::SetSelectionToCurrentPos()
{
    SetSelection(m_position.group, m_position.frame, m_position.index, m_position.frame, m_position.index);
}

bool AS_CellIterator::IsLevelSelected(AS_COVisIdx level) const
{
    return level.group == m_selGroup && m_levels.IsLevelIncluded(level.index);
}

bool AS_CellIterator::IsLevelSelected(DopeSheetLevelId id) const
{
    if (!m_order)
        return false;
    const AS_COVisIdx index = m_order->GetVisIdxFromLevelId(m_selGroup, id);
    return index.index != -1 && m_levels.IsLevelIncluded(index.index);
}

void AS_CellIterator::SetCurrentPos(int frame, AS_COVisIdx level)
{
    m_position = CSelection(frame, level);
    m_levels.GotoLevel(level.index);
    ValidateGlobalCellIterator();
}

void AS_CellIterator::SetCurrentFrame(int frame)
{
    m_position.frame = frame;
    m_levels.GotoLevel(m_position.index);
}

AS_DopeSheetLevelObj* AS_CellIterator::GetCurrentLevelPtr() const
{
    if (!m_order || m_position.index < 0)
        return nullptr;
    return m_order->GetLevelVisiblePtr(m_position.GetVisIdx());
}

DopeSheetLevelId AS_CellIterator::GetCurrentLevelId() const
{
    const AS_DopeSheetLevelObj* level = GetCurrentLevelPtr();
    return level ? level->GetLevelId() : DopeSheetLevelId();
}

AS_COVisIdx AS_CellIterator::GetCurrentLevelIdx(AS_COVisIdx::eVisGroup group) const
{
    if (!m_order)
        return AS_COVisIdx(group, -1);
    // The node index does not depend on a group, so it bridges from the position's group to the
    // requested one; -1 at either step means no such level.
    const int node = m_order->GetIdxFromVisIdx(m_position.GetVisIdx());
    return node == -1 ? AS_COVisIdx(group, -1) : m_order->GetVisIdxFromIdx(group, node);
}

void AS_CellIterator::UpdateSel()
{
    if (!m_order)
        return;
    // Both the position and the highest selected level must lie below size. With 3 visible levels,
    // a selection of levels 1 and 5 shrinks to level 1, while one of levels 4 to 6 falls back to
    // level 2, the last; in both cases the frame returns to 0.
    const int size = m_order->GetVisibleSize(m_selGroup);
    if (size > m_position.index && size > m_levels.GetMaxLevel())
        return;
    const int smallest = m_levels.GetMinLevel();
    const int level = !IsEmptySelection() && smallest < size ? smallest : size - 1;
    SetSelection(m_selGroup, 0, level, 0, level);
    SetCurrentPos(0, AS_COVisIdx(m_selGroup, level));
}

int AS_CellIterator::convertLevelPtrToSelectionType(const AS_DopeSheetLevelObj* level)
{
    if (!level)
        return 0;
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
    case AS_BITMAP_LEVEL:
        return kDrawingBit;
    case AS_PEG_LEVEL:
        return kPegBit;
    case AS_CAMERA_LEVEL:
        return kCameraBit;
    case AS_SOUND_LEVEL:
        return kSoundBit;
    case AS_MEDIA_LINK_LEVEL:
        return kMediaLinkBit;
    case AS_EFFECT_LEVEL:
        return kEffectBit;
    case AS_PARAM_GROUP_LEVEL:
        return kParamGroupBit;
    }
    return 0;
}

// Needs m_levels and m_selGroup in their final state, since each index is resolved within that
// group. The bits are combined: a drawing and a sound level give 1 | 8 = 9, and an index that
// resolves to no level adds 0.
void AS_CellIterator::RecomputeSelectionType()
{
    m_selectionType = 0;
    if (!m_order)
        return;
    for (int index : m_levels.GetLevels())
        m_selectionType |=
            convertLevelPtrToSelectionType(m_order->GetLevelVisiblePtr(AS_COVisIdx(m_selGroup, index)));
}

int AS_CellIterator::ToTimelineIndex(AS_COVisIdx index) const
{
    // Uses m_order unchecked; the caller has to test it first.
    const int node = m_order->GetIdxFromVisIdx(index);
    return node == -1 ? -1 : m_order->GetVisIdxFromIdx(AS_COVisIdx::eTimeline, node).index;
}

void AS_CellIterator::ValidateGlobalCellIterator()
{
    // Identity is decided by address, so other iterators keep whatever group they were given.
    if (this != static_cast<AS_CellIterator*>(&AS_GlobalCellIteratorObservable) || !m_order)
        return;
    if (m_selGroup != AS_COVisIdx::eTimeline) {
        AS_LevelsSelection converted;
        const auto& levels = m_levels.GetLevels();
        const auto& ranges = m_levels.GetRanges();
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (const int index = ToTimelineIndex(AS_COVisIdx(AS_COVisIdx::eDopeSheet, levels[i]));
                index != -1)
                converted.AddLevel(index, ranges[i]);
        m_levels = converted;
        m_selGroup = AS_COVisIdx::eTimeline;
        m_selectedPoint = -1;
        // The bits must follow the converted list, as levels without a timeline index were dropped
        // from it.
        RecomputeSelectionType();
    }
    if (m_position.group != AS_COVisIdx::eTimeline) {
        // Translate the index while the position still carries its old group. A level missing from
        // the timeline leaves -1, which GetCurrentLevelPtr answers with null.
        m_position.index = ToTimelineIndex(m_position.GetVisIdx());
        m_position.group = AS_COVisIdx::eTimeline;
    }
}

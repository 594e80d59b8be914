/*
 * Keeps a selection of levels and frames in a scene together with a current position, and moves
 * that position within the selection or, with the unbounded moves, beyond it. Levels are named by
 * their visible index in a group, and m_order turns such an index into a level, so most answers
 * depend on the order as it is now. The SetSelection overloads reset the old selection, fill
 * m_levels and then derive the type bits from the levels found. m_levels has a cursor of its own,
 * which navigation brings to the position's level before reading frames. The one global iterator
 * is held to timeline indices by ValidateGlobalCellIterator, which runs after changes that may
 * bring in another group.
 */
#include "AS_CellIterator.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DrawingLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_Strings.h"
#include "C3DFunction.h"
#include "FX_Base.h"

#include <algorithm>

namespace {

// The first frame and length of what a level covers when it is selected
// whole; false when it covers nothing.
bool WholeLevelRange(const AS_DopeSheetLevelObj& level, long& first, long& length)
{
    // An element has two extents, its cells and its peg, and either may be empty. The result spans
    // both.
    if (const auto* element = dynamic_cast<const AS_BaseLevelElement*>(&level)) {
        const long cellFirst = element->FirstFrame();
        const long cellLength = element->Range();
        const long pegFirst = element->GetStartFrame();
        const long pegLength = element->GetPegDuration();
        if (cellLength > 0 && pegLength > 0) {
            // Cells on frames 5 to 14 and a peg on 0 to 11 give first 0 and length 15 - 0 = 15. A
            // gap between the two extents would be included.
            first = std::min(cellFirst, pegFirst);
            length = std::max(cellFirst + cellLength, pegFirst + pegLength) - first;
        } else if (cellLength > 0) {
            first = cellFirst;
            length = cellLength;
        } else if (pegLength > 0) {
            first = pegFirst;
            length = pegLength;
        } else {
            return false;
        }
        return length != 0;
    }
    // Other levels have one extent. The test comes first because first and last frame mean nothing
    // for an empty level.
    if (level.Range() <= 0)
        return false;
    first = level.FirstFrame();
    // LastFrame is inclusive, hence the 1.
    length = level.LastFrame() - first + 1;
    return true;
}

// Tells whether a parent of this kind counts for HasSelectedParent: any peg, or an effect that is
// a drop shadow. A null level gives false, since the casts pass null through.
bool MovesOrShadows(AS_DopeSheetLevelObj* level)
{
    if (dynamic_cast<AS_PegLevelBase*>(level))
        return true;
    const auto* effect = dynamic_cast<AS_EffectLevel*>(level);
    return effect && effect->GetEffect() && effect->GetEffect()->GetEffectType() == FX_Base::kDropShadowType;
}

} // namespace

AS_CellIterator::AS_CellIterator(CDopeSheetObj* scene, AS_SPCompositionOrder* order)
{
    Initialize(scene, order);
}

// The position starts at the first corner, a.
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
    // The source may hold dope sheet indices; if this is the global iterator they are converted
    // now.
    ValidateGlobalCellIterator();
    return *this;
}

// The group comes from left alone, so both corners have to be in the same group. Order and
// position are stored before SetSelection because that call looks levels up and, for the global
// iterator, converts the position as well.
void AS_CellIterator::Initialize(CDopeSheetObj* scene, AS_SPCompositionOrder* order, const CSelection& left,
                                 const CSelection& right, const CSelection& position)
{
    m_scene = scene;
    m_order = order;
    m_position = position;
    SetSelection(left.group, left.frame, left.index, right.frame, right.index);
}

void AS_CellIterator::Initialize(CDopeSheetObj* scene, AS_SPCompositionOrder* order)
{
    const CSelection origin;
    Initialize(scene, order, origin, origin, origin);
}

// Sets the scene and order only; selection, position and type bits stay as they were.
void AS_CellIterator::InitializeOnlyCompOrder(CDopeSheetObj* scene, AS_SPCompositionOrder* order)
{
    m_scene = scene;
    m_order = order;
}

// The scene and order of this iterator are kept, so the copied indices are from now on looked up
// in its own order.
void AS_CellIterator::CopySelection(const AS_CellIterator& other)
{
    m_levels = other.m_levels;
    m_position = other.m_position;
    m_selGroup = other.m_selGroup;
    m_wholeLevels = other.m_wholeLevels;
    ValidateGlobalCellIterator();
}

// Selecting ---------------------------------------------------------------

void AS_CellIterator::resetSelection()
{
    // An empty selection counts as one of whole levels in the timeline group. The position is not
    // touched, so callers that need it moved do so themselves.
    m_wholeLevels = true;
    m_levels.Clear();
    m_selGroup = AS_COVisIdx::eTimeline;
    m_selectionType = 0;
    m_selectedPoint = -1;
}

// Selects one level whole and moves the position onto it, but keeps the position's frame.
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
    // The lookup uses the group of the old selection. It is done before the reset inside
    // SetSelection puts the group back to the timeline.
    SetSelection(m_order->GetVisIdxFromLevelId(m_selGroup, level->GetLevelId()));
}

// All entries are taken to be in the group of the first, since only their indices are stored. An
// empty list leaves an empty timeline selection, and the position does not move.
void AS_CellIterator::SetSelection(const AS_COVisIdxCol& levels)
{
    resetSelection();
    if (!levels.empty())
        m_selGroup = levels.front().group;
    for (const AS_COVisIdx& level : levels)
        m_levels.AddLevel(level.index);
    RecomputeSelectionType();
    ValidateGlobalCellIterator();
}

void AS_CellIterator::SetSelection(const AS_COVisIdxCol& levels, int from, int to)
{
    resetSelection();
    m_wholeLevels = false;
    if (!levels.empty())
        m_selGroup = levels.front().group;
    // Both ends are included: from 3 to 7 gives a start of 3 and a length of 5.
    for (const AS_COVisIdx& level : levels)
        m_levels.AddLevel(level.index, AS_FramesSelection(from, to - from + 1));
    RecomputeSelectionType();
    ValidateGlobalCellIterator();
}

// Selects a rectangle of cells with both corners included. The corners are not sorted: an index1
// above index2 selects no level, so callers pass the top left first.
void AS_CellIterator::SetSelection(AS_COVisIdx::eVisGroup group, int frame1, int index1, int frame2,
                                   int index2)
{
    resetSelection();
    m_wholeLevels = false;
    for (int index = index1; index <= index2; ++index)
        m_levels.AddLevel(index, AS_FramesSelection(frame1, frame2 - frame1 + 1));
    // The group must be set after the reset, which changes it, and before the type bits are
    // computed, which look levels up in it.
    m_selGroup = group;
    RecomputeSelectionType();
    ValidateGlobalCellIterator();
}

void AS_CellIterator::SetSelection(int frame1, AS_COVisIdx a, int frame2, AS_COVisIdx b)
{
    SetSelection(a.group, frame1, a.index, frame2, b.index);
}

void AS_CellIterator::SetSelectionToCurrentPos()
{
    SetSelection(m_position.group, m_position.frame, m_position.index, m_position.frame, m_position.index);
}

// Takes over levels and frames as given. Group, whole-level flag and position stay, so the indices
// have to belong to the current group.
void AS_CellIterator::SetAbsoluteSelection(const AS_LevelsSelection& selection)
{
    m_levels = selection;
    RecomputeSelectionType();
}

void AS_CellIterator::AddToSelection(AS_COVisIdx level)
{
    // With nothing selected there is no group to keep, so the level is selected afresh, which also
    // sets the group and position. Otherwise only its index is used, and it must be in the group
    // already selected.
    if (IsEmptySelection()) {
        SetSelection(level);
        return;
    }
    m_levels.AddLevel(level.index);
    RecomputeSelectionType();
}

void AS_CellIterator::RemoveFromSelection(AS_COVisIdx level)
{
    if (IsEmptySelection() || !m_levels.IsLevelIncluded(level.index))
        return;
    // Removing the last level goes through the full reset, so the group, point and type return to
    // their empty state too.
    if (IsOneLevelSelection()) {
        resetSelection();
    } else {
        m_levels.RemoveLevel(level.index);
        RecomputeSelectionType();
        // A position on the removed level would no longer be in the selection; it goes to the
        // lowest level left.
        if (m_position.index == level.index)
            m_position.index = m_levels.GetMinLevel();
    }
    ValidateGlobalCellIterator();
}

// Selects a point on a peg along with the peg itself. Any other level, or null, clears the
// selection.
void AS_CellIterator::SelectPoint(AS_DopeSheetLevelObj* level, int point, int type)
{
    if (!dynamic_cast<AS_PegLevelBase*>(level)) {
        resetSelection();
        return;
    }
    // This must come first: it resets the point and computes the type from the level. The lines
    // after it replace that type with the point's bit alone, which the getters for points compare
    // against.
    SetSelection(level);
    m_selectedPoint = point;
    m_selectionType = type;
}

void AS_CellIterator::SelectSplinePoint(AS_DopeSheetLevelObj* level, int point)
{
    SelectPoint(level, point, kSplinePointBit);
}

void AS_CellIterator::SelectFramePoint(AS_DopeSheetLevelObj* level, int point)
{
    SelectPoint(level, point, kFramePointBit);
}

bool AS_CellIterator::SelectAllLevels(int last, bool topLeft)
{
    const int size = m_order ? m_order->GetVisibleSize(m_selGroup) : 0;
    m_levels.Clear();
    // The frames run from 0 to last inclusive, so last 9 gives 10 frames. Without an order nothing
    // is added, and the move to a corner below returns false.
    for (int index = 0; index < size; ++index)
        m_levels.AddLevel(index, AS_FramesSelection(0, last + 1));
    RecomputeSelectionType();
    return topLeft ? TopLeft() : BottomRight();
}

bool AS_CellIterator::BeginVisibleFullIteration(bool topLeft)
{
    return SelectAllLevels(GetMaxVisibleRange(), topLeft);
}

bool AS_CellIterator::BeginFullIteration(bool topLeft)
{
    const int size = m_order ? m_order->GetVisibleSize(m_selGroup) : 0;
    // Starting from 0 means that frame 0 is selected even if no level reaches further.
    long last = 0;
    for (int node = 0; node < size; ++node)
        if (const AS_DopeSheetLevelObj* level = m_order->GetLevelPtr(node))
            last = std::max(last, level->LastFrame());
    return SelectAllLevels(static_cast<int>(last), topLeft);
}

// Reading the selection ---------------------------------------------------

AS_COVisIdx AS_CellIterator::GetLeftIdx() const
{
    return AS_COVisIdx(m_selGroup, m_levels.GetMinLevel());
}

AS_COVisIdx AS_CellIterator::GetRightIdx() const
{
    return AS_COVisIdx(m_selGroup, m_levels.GetMaxLevel());
}

// Finds the first frame of the selection if top is true, else the last. Both are frame numbers,
// and 0 also stands for a selection that covers nothing.
int AS_CellIterator::SelectionFrameLimit(bool top) const
{
    // With explicit frames the stored ranges decide, whatever the levels hold; a negative limit
    // becomes 0.
    if (!m_wholeLevels) {
        if (IsEmptySelection())
            return 0;
        return std::max(top ? m_levels.GetMinFrame() : m_levels.GetMaxFrame(), 0);
    }
    // For whole levels the limit is worked out from the levels at each call, so it follows them
    // when they grow or shrink.
    bool any = false;
    long limit = 0;
    for (int index : m_levels.GetLevels()) {
        const AS_DopeSheetLevelObj* level =
            m_order ? m_order->GetLevelVisiblePtr(AS_COVisIdx(m_selGroup, index)) : nullptr;
        long first = 0;
        long length = 0;
        // Levels that cover nothing are passed over, so they do not pull the top to 0.
        if (!level || !WholeLevelRange(*level, first, length))
            continue;
        const long value = top ? first : first + length - 1;
        // The first value found replaces the initial 0, which would otherwise win every minimum.
        // Levels on frames 3 to 7 and 5 to 12 give top 3 and bottom 12.
        limit = !any ? value : top ? std::min(limit, value) : std::max(limit, value);
        any = true;
    }
    return static_cast<int>(limit);
}

int AS_CellIterator::GetTopFrame() const
{
    return SelectionFrameLimit(true);
}

int AS_CellIterator::GetBottomFrame() const
{
    return SelectionFrameLimit(false);
}

CSelection AS_CellIterator::GetTopLeft() const
{
    return CSelection(GetTopFrame(), GetLeftIdx());
}

CSelection AS_CellIterator::GetBottomRight() const
{
    return CSelection(GetBottomFrame(), GetRightIdx());
}

bool AS_CellIterator::IsOneCellSelection() const
{
    // A level selected whole does not count as one cell, even if it is a single frame long.
    return IsOneLevelSelection() && !m_wholeLevels && m_levels.GetRange() == 1;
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
    // An index of -1 means that the level is not visible in the selection's group.
    return index.index != -1 && m_levels.IsLevelIncluded(index.index);
}

int AS_CellIterator::GetSelectedSplinePointIndex() const
{
    // Equality is enough, as SelectPoint stores the bit on its own. Selecting levels resets the
    // point to -1.
    return m_selectionType == kSplinePointBit ? m_selectedPoint : -1;
}

int AS_CellIterator::GetSelectedFramePoint() const
{
    return m_selectionType == kFramePointBit ? m_selectedPoint : -1;
}

C3DFunctionPoint* AS_CellIterator::GetSelectedSplinePoint() const
{
    // The path is that of the level at the position, which SelectPoint has moved to the peg.
    // Without a peg, a selected spline point or a path the result is null.
    const AS_PegLevelBase* peg = GetCurrentPegLevelBasePtr();
    const C3DFunction* path = peg && m_selectionType == kSplinePointBit ? peg->GetPegMotionPath() : nullptr;
    return path ? path->GetFunctionPoint(static_cast<short>(m_selectedPoint)) : nullptr;
}

bool AS_CellIterator::HasSelectedParent(AS_COVisIdx level) const
{
    if (!m_order)
        return false;
    // The walk starts at the parent, so the level itself does not count, and ends at the top,
    // where the parent is -1. Parents that neither move nor shadow are stepped over, not stopped
    // at.
    for (int node = m_order->GetParentIdx(m_order->GetIdxFromVisIdx(level)); node != -1;
         node = m_order->GetParentIdx(node))
        if (MovesOrShadows(m_order->GetLevelPtr(node)) &&
            IsLevelSelected(m_order->GetVisIdxFromIdx(level.group, node)))
            return true;
    return false;
}

// Returns whether drawing elements or pegs lie below the level, at any depth. childSelected tells
// whether one of them is selected; with remove, the first such one leaves the selection, and
// childSelected stays true.
bool AS_CellIterator::HasChildren(AS_COVisIdx level, bool& childSelected, bool remove)
{
    childSelected = false;
    if (!m_order)
        return false;
    const int node = m_order->GetIdxFromVisIdx(level);
    if (node == -1)
        return false;
    bool any = false;
    const int depth = m_order->GetLevelDepth(node);
    // Descendants follow their parent directly in the order with a greater depth. For depth 1
    // followed by 2, 3, 2, 1, the first three are below the level and the second 1 ends the loop.
    for (int child = node + 1; child < m_order->GetSize() && m_order->GetLevelDepth(child) > depth; ++child) {
        AS_DopeSheetLevelObj* descendant = m_order->GetLevelPtr(child);
        if (!dynamic_cast<AS_BaseLevelElement*>(descendant) && !dynamic_cast<AS_PegLevelObj*>(descendant))
            continue;
        any = true;
        const AS_COVisIdx index = m_order->GetVisIdxFromIdx(m_selGroup, child);
        if (IsLevelSelected(index)) {
            childSelected = true;
            if (remove)
                RemoveFromSelection(index);
            // The search ends at the first selected descendant, so one call removes at most one.
            break;
        }
    }
    return any;
}

int AS_CellIterator::GetMaxVisibleRange() const
{
    if (!m_order)
        return 0;
    // Counts drawable frames of the levels visible in the group; the result is never below 0.
    long last = 0;
    for (int index = 0; index < m_order->GetVisibleSize(m_selGroup); ++index)
        if (const AS_DopeSheetLevelObj* level = m_order->GetLevelVisiblePtr(AS_COVisIdx(m_selGroup, index)))
            last = std::max(last, level->LastDrawableFrame());
    return static_cast<int>(last);
}

// Position and navigation -------------------------------------------------

void AS_CellIterator::SetCurrentPos(int frame, AS_COVisIdx level)
{
    m_position = CSelection(frame, level);
    // The cursor in m_levels follows the position, so that later reads of frames concern this
    // level.
    m_levels.GotoLevel(level.index);
    ValidateGlobalCellIterator();
}

void AS_CellIterator::SetCurrentFrame(int frame)
{
    m_position.frame = frame;
    m_levels.GotoLevel(m_position.index);
}

bool AS_CellIterator::TopLeft()
{
    if (IsEmptySelection())
        return false;
    SetCurrentPos(GetTopFrame(), GetLeftIdx());
    return true;
}

bool AS_CellIterator::BottomRight()
{
    if (IsEmptySelection())
        return false;
    SetCurrentPos(GetBottomFrame(), GetRightIdx());
    return true;
}

bool AS_CellIterator::FirstLevel()
{
    if (IsEmptySelection())
        return false;
    // The cursor is moved by index; the frame of the position stays as it is.
    m_levels.GotoLevel(m_position.index);
    m_position.index = m_levels.GotoFirstLevel();
    m_position.group = m_selGroup;
    return true;
}

bool AS_CellIterator::NextLevel()
{
    // The position must be on a selected level. If it has left the selection there is no next
    // level, and the position stays.
    if (!m_levels.GotoLevel(m_position.index))
        return false;
    const int next = m_levels.GotoNextLevel();
    if (next == -1) {
        // The failed step moved the cursor off the end, so it is put back on the level of the
        // position, which has not changed.
        m_levels.GotoLevel(m_position.index);
        return false;
    }
    m_position.index = next;
    m_position.group = m_selGroup;
    return true;
}

bool AS_CellIterator::NextTopLevel()
{
    if (!NextLevel())
        return false;
    // The result is ignored on purpose here: false may just mean that the frame was already the
    // first one.
    FirstFrame();
    return true;
}

// Returns true only if the frame changed, so false covers both a position outside the selection
// and one already at the first frame.
bool AS_CellIterator::FirstFrame()
{
    if (!m_levels.GotoLevel(m_position.index))
        return false;
    const int first = m_levels.GetFrames().GetFirstRange();
    if (m_position.frame == first)
        return false;
    m_position.frame = first;
    return true;
}

bool AS_CellIterator::NextFrame()
{
    // The limit is the last selected frame of this level, not of the whole selection: with frames
    // 3 to 7, a call at 7 returns false and stays.
    if (!m_levels.GotoLevel(m_position.index) || m_position.frame >= m_levels.GetFrames().GetMaxFrame())
        return false;
    ++m_position.frame;
    return true;
}

// Has no upper limit and never fails, so a loop over it needs its own end condition.
bool AS_CellIterator::NextFrameUnbounded()
{
    ++m_position.frame;
    return true;
}

bool AS_CellIterator::PreviousFrameUnbounded()
{
    if (m_position.frame <= 0)
        return false;
    --m_position.frame;
    return true;
}

bool AS_CellIterator::FirstLevelUnBounded()
{
    m_position.index = 0;
    return true;
}

bool AS_CellIterator::PreviousLevelUnbounded()
{
    if (m_position.index <= 0)
        return false;
    --m_position.index;
    return true;
}

bool AS_CellIterator::NextLevelUnbounded()
{
    // The limit comes from the position's group, which may differ from that of the selection.
    const int size = m_order ? m_order->GetVisibleSize(m_position.group) : 0;
    if (m_position.index >= size - 1)
        return false;
    ++m_position.index;
    return true;
}

void AS_CellIterator::MoveToFrame(int frame)
{
    SetCurrentPos(frame, m_position.GetVisIdx());
}

// Moves to the next frame, up to last, that shows a drawing other than the current one. With cells
// A A empty B B, a call at frame 0 goes to frame 3.
bool AS_CellIterator::FindNextDrawing(int last)
{
    const AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    if (!level || m_position.frame < -1)
        return false;
    // Frame -1 is allowed as a place before the first cell; nothing is shown there, so a drawing
    // at frame 0 can be found.
    const DopeSheetDrawingId current =
        m_position.frame >= 0 ? level->GetCellDrawingId(static_cast<unsigned int>(m_position.frame))
                              : DopeSheetDrawingId(-1);
    for (int frame = m_position.frame + 1; frame <= last; ++frame) {
        const DopeSheetDrawingId shown = level->GetCellDrawingId(static_cast<unsigned int>(frame));
        // Empty cells are skipped, and the same drawing shown again after a gap is not taken as a
        // new one.
        if (shown != -1 && shown != current) {
            MoveToFrame(frame);
            return true;
        }
    }
    return false;
}

// Moves back to the start of the preceding drawing's exposure. With cells A A B B, a call at frame
// 3 skips the B at 2, finds A at 1 and ends on frame 0.
bool AS_CellIterator::FindPreviousDrawing(int first)
{
    const AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    if (!level)
        return false;
    const auto shownAt = [level](int frame) {
        return frame >= 0 ? level->GetCellDrawingId(static_cast<unsigned int>(frame))
                          : DopeSheetDrawingId(-1);
    };
    const DopeSheetDrawingId current = shownAt(m_position.frame);
    for (int frame = m_position.frame - 1; frame >= std::max(first, 0); --frame) {
        const DopeSheetDrawingId shown = shownAt(frame);
        if (shown == -1 || shown == current)
            continue;
        // The search meets the exposure at its last frame, so it goes on back to the first frame
        // showing the same drawing.
        while (frame > 0 && shownAt(frame - 1) == shown)
            --frame;
        MoveToFrame(frame);
        return true;
    }
    return false;
}

bool AS_CellIterator::NextDrawing()
{
    return FindNextDrawing(GetBottomFrame());
}

bool AS_CellIterator::PreviousDrawing()
{
    return FindPreviousDrawing(GetTopFrame());
}

// Searches to the end of the level, where NextDrawing stops at the bottom of the selection.
bool AS_CellIterator::NextDrawingUnbounded()
{
    const AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    return level && FindNextDrawing(static_cast<int>(level->LastFrame()));
}

bool AS_CellIterator::PreviousDrawingUnbounded()
{
    const AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    return level && FindPreviousDrawing(static_cast<int>(level->FirstFrame()));
}

// The level at the position -----------------------------------------------

AS_DopeSheetLevelObj* AS_CellIterator::GetCurrentLevelPtr() const
{
    // A negative index marks a position on no level. The getters below cast this result, so they
    // give null both then and for a level of another kind.
    if (!m_order || m_position.index < 0)
        return nullptr;
    return m_order->GetLevelVisiblePtr(m_position.GetVisIdx());
}

AS_BaseLevelElement* AS_CellIterator::GetCurrentBaseLevelElementPtr() const
{
    return dynamic_cast<AS_BaseLevelElement*>(GetCurrentLevelPtr());
}

AS_SoundLevel* AS_CellIterator::GetCurrentSoundLevelPtr() const
{
    return dynamic_cast<AS_SoundLevel*>(GetCurrentLevelPtr());
}

AS_MediaLinkLevelObj* AS_CellIterator::GetCurrentMediaLinkLevelPtr() const
{
    return dynamic_cast<AS_MediaLinkLevelObj*>(GetCurrentLevelPtr());
}

AS_PegLevelObj* AS_CellIterator::GetCurrentPegLevelPtr() const
{
    return dynamic_cast<AS_PegLevelObj*>(GetCurrentLevelPtr());
}

AS_PegLevelBase* AS_CellIterator::GetCurrentPegLevelBasePtr() const
{
    return dynamic_cast<AS_PegLevelBase*>(GetCurrentLevelPtr());
}

AS_EffectLevel* AS_CellIterator::GetCurrentEffectLevelPtr() const
{
    return dynamic_cast<AS_EffectLevel*>(GetCurrentLevelPtr());
}

AS_CellLevelInterface* AS_CellIterator::GetCellLevel() const
{
    return dynamic_cast<AS_CellLevelInterface*>(GetCurrentLevelPtr());
}

AS_NamedCellLevelInterface* AS_CellIterator::GetNamedCellLevel() const
{
    return dynamic_cast<AS_NamedCellLevelInterface*>(GetCurrentLevelPtr());
}

AS_DrawingLevelObj* AS_CellIterator::GetCurrentDrawingLevel() const
{
    return dynamic_cast<AS_DrawingLevelObj*>(GetCurrentLevelPtr());
}

DopeSheetLevelId AS_CellIterator::GetCurrentLevelId() const
{
    const AS_DopeSheetLevelObj* level = GetCurrentLevelPtr();
    return level ? level->GetLevelId() : DopeSheetLevelId();
}

AS_CommonLevelId AS_CellIterator::GetCommonLevelId() const
{
    const AS_DopeSheetLevelObj* level = GetCurrentLevelPtr();
    return level ? level->GetCommonLevelId() : AS_CommonLevelId();
}

// Finds the same level's index in another group by way of its node in the order. The index is -1
// if the level cannot be found.
AS_COVisIdx AS_CellIterator::GetCurrentLevelIdx(AS_COVisIdx::eVisGroup group) const
{
    if (!m_order)
        return AS_COVisIdx(group, -1);
    const int node = m_order->GetIdxFromVisIdx(m_position.GetVisIdx());
    return node == -1 ? AS_COVisIdx(group, -1) : m_order->GetVisIdxFromIdx(group, node);
}

UT_String AS_CellIterator::GetCurrentLevelName() const
{
    if (const AS_DopeSheetLevelObj* level = GetCurrentLevelPtr())
        return level->GetLevelName();
    // Loaded once, at the first call that finds no level, and reused for the rest of the run.
    static const UT_String none = AS_LoadString("IDS_AS_NOLEVEL");
    return none;
}

AS_DopeSheetDrawingObj* AS_CellIterator::GetDrawing() const
{
    const AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    if (!level || m_position.frame < 0)
        return nullptr;
    return level->GetDrawing(static_cast<unsigned int>(m_position.frame));
}

// Makes a new drawing and exposes it on the current frame alone. The observer argument is not
// used.
AS_DopeSheetDrawingObj* AS_CellIterator::CreateDrawing(AS_DopeSheetObserverInterface*)
{
    AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    // A cell before frame 0 cannot be exposed.
    if (!level || m_position.frame < 0)
        return nullptr;
    const auto frame = static_cast<unsigned int>(m_position.frame);
    level->SetCellDrawingId(level->CreateDrawing(), frame, 1);
    // Read back through the cell, so the caller gets what the frame now shows.
    return level->GetDrawing(frame);
}

// Brings selection and position back into range when levels have gone from the order.
void AS_CellIterator::UpdateSel()
{
    if (!m_order)
        return;
    const int size = m_order->GetVisibleSize(m_selGroup);
    // Both have to fit, since the position can lie outside the selection.
    if (size > m_position.index && size > m_levels.GetMaxLevel())
        return;
    const int smallest = m_levels.GetMinLevel();
    // Keeps the lowest selected level if it still exists, else takes the last one. With 3 levels
    // left, a selection of 2 to 5 falls back to 2, and so does one of 4 to 5.
    const int level = !IsEmptySelection() && smallest < size ? smallest : size - 1;
    SetSelection(m_selGroup, 0, level, 0, level);
    // SetSelection leaves the position alone, so it is moved separately to the same cell.
    SetCurrentPos(0, AS_COVisIdx(m_selGroup, level));
}

// Gives one bit per kind of level, with vector and bitmap drawings sharing one. Null and types not
// listed give 0, which adds nothing when the bits are combined.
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

// Combines the bits of the selected levels, so a selection of a drawing and a peg has both. It
// needs the final group and levels, and it wipes a point's bit, which is why SelectPoint sets that
// afterwards.
void AS_CellIterator::RecomputeSelectionType()
{
    m_selectionType = 0;
    if (!m_order)
        return;
    for (int index : m_levels.GetLevels())
        m_selectionType |=
            convertLevelPtrToSelectionType(m_order->GetLevelVisiblePtr(AS_COVisIdx(m_selGroup, index)));
}

// Goes through the node, which is common to both groups; -1 means no place in the timeline. The
// order must not be null.
int AS_CellIterator::ToTimelineIndex(AS_COVisIdx index) const
{
    const int node = m_order->GetIdxFromVisIdx(index);
    return node == -1 ? -1 : m_order->GetVisIdxFromIdx(AS_COVisIdx::eTimeline, node).index;
}

void AS_CellIterator::ValidateGlobalCellIterator()
{
    // Other iterators may stay in the dope sheet group. Without an order, indices cannot be
    // converted.
    if (this != static_cast<AS_CellIterator*>(&AS_GlobalCellIteratorObservable) || !m_order)
        return;
    if (m_selGroup != AS_COVisIdx::eTimeline) {
        AS_LevelsSelection converted;
        const auto& levels = m_levels.GetLevels();
        const auto& ranges = m_levels.GetRanges();
        // Level i and range i belong together, so each level keeps its frames under its new index.
        // Levels with no place in the timeline drop out.
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (const int index = ToTimelineIndex(AS_COVisIdx(AS_COVisIdx::eDopeSheet, levels[i]));
                index != -1)
                converted.AddLevel(index, ranges[i]);
        // Assigned only after the loop, because levels and ranges refer to data inside m_levels.
        m_levels = converted;
        m_selGroup = AS_COVisIdx::eTimeline;
        m_selectedPoint = -1;
        RecomputeSelectionType();
    }
    // Checked apart from the selection, since the two groups are set separately and can differ.
    if (m_position.group != AS_COVisIdx::eTimeline) {
        // The index is converted before the group is changed, because GetVisIdx needs the old
        // group. A level not in the timeline leaves -1, for which GetCurrentLevelPtr gives null.
        m_position.index = ToTimelineIndex(m_position.GetVisIdx());
        m_position.group = AS_COVisIdx::eTimeline;
    }
}

// The timing of bars: stretches, loop handles and whole bars dropped, the
// start-frame, duration and loops dialogs, and the commands that give the
// scene the timing the row's track now shows.

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "AS_MediaName.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_Command.h"
#include "DC_CreateCellsCommand.h"
#include "DC_ReLabelCellCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_SoundCommands.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdatePegCommand.h"
#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_EffectTimingLink.h"
#include "TL_PallixLayerList.h"
#include "TL_PegLayer.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

using PegData = DC_UpdatePegCommand::stPegData_t;

UT_String TL_TimingLabel(const char* id)
{
    return UT_LoadString(UT_String(id), "TL_Strings");
}

// A peg motion that lasts: a peg's or an element's own.
AS_PegLevelBase* TL_TimedPeg(AS_DopeSheetLevelObj* level)
{
    auto* peg = dynamic_cast<AS_PegLevelBase*>(level);
    // A motion of zero duration counts as none, and a null level gives null as well. Callers then
    // fall back on the row's cells.
    return peg && peg->GetPegDuration() != 0 ? peg : nullptr;
}

// The end includes the repeats of a looping motion, not just its first pass. The level must not be
// null, since a row without a timed motion is asked for its last cell.
int TL_LastTimedFrame(AS_DopeSheetLevelObj* level)
{
    AS_PegLevelBase* peg = TL_TimedPeg(level);
    return peg ? peg->LastPegFrameWithLoops() : int(level->LastFrame());
}

// An effect re-timed through the effect commands, as one step.
void TL_RetimeEffect(CAnimationSetObj* project, AS_DopeSheetLevelObj& level, int firstFrame, int range,
                     int functionDuration, CDopeSheetObj& scene, const UT_String& label)
{
    // The effect commands are reached through a registered link. Without one, or when it makes no
    // command, the scene and the undo list stay as they are.
    const TL_EffectTimingLink* link = UT_Link<TL_EffectTimingLink>::Get();
    if (!link)
        return;
    std::unique_ptr<UT_Command> command = link->MakeEffectTiming(
        project, level.GetLevelId(), double(firstFrame), range, functionDuration, scene.GetDopeSheetId());
    if (command)
        DC_ExecuteAndAddUndo(*command, *project->GetUndoRedoManager(), label);
}

// Where a duration change starts reaching a row from the start: its motion's
// first frame, or its first cell.
int TL_FirstTimedFrame(AS_DopeSheetLevelObj* level)
{
    AS_PegLevelBase* peg = TL_TimedPeg(level);
    return peg ? peg->GetStartFrame() : int(level->FirstFrame());
}

// The cells of another row a duration change reaches. Grown, the drawing at
// its last cell (or first, from the start) runs on to the new end (start);
// shrunk, the cells past the new end (before the new start) go.
void TL_AddReachedCells(UT_ComplexCommand& group, CAnimationSetObj* project, const AS_CellIterator& iterator,
                        const AS_DopeSheetId& scene, int index, AS_DopeSheetLevelObj& level, bool growing,
                        bool fromStart, int start, int newLast)
{
    auto* named = dynamic_cast<AS_NamedCellLevelInterface*>(&level);
    const long firstCell = level.FirstFrame();
    const long lastCell = level.LastFrame();
    // A last cell before the first means the row has no cells. The upper limit keeps the casts to
    // int below in range.
    if (!named || firstCell < 0 || lastCell < firstCell || lastCell > INT_MAX)
        return;
    const AS_COVisIdx column(AS_COVisIdx::eTimeline, index);
    AS_CellIterator cells(iterator);
    if (growing) {
        // With cells at 5 to 10, a new end of 20 gives 10 to 20, labelled with the drawing at 10;
        // a new start of 2 gives 2 to 5, labelled with the drawing at 5. The cell that lends its
        // name is part of the range.
        const int from = fromStart ? start : int(lastCell);
        const int to = fromStart ? int(firstCell) : newLast;
        if (from < 0 || from >= to)
            return;
        AS_MediaName name;
        named->GetCellName(unsigned(fromStart ? firstCell : lastCell), name);
        // An empty cell has no drawing to run on, so nothing is extended.
        if (name.cellNames.empty() || name.cellNames.front().empty())
            return;
        cells.SetSelection(AS_COVisIdx::eTimeline, from, index, to, index);
        cells.SetCurrentPos(from, column);
        group.AddCommand(new DC_ReLabelCellCommand(project, true, cells, name, scene));
        return;
    }
    // With cells at 5 to 10, a new end of 7 removes 8 to 10 and a new start of 8 removes 5 to 7.
    // The sums are made in long long so that the step past newLast cannot overflow an int.
    const long long from = fromStart ? firstCell : (long long)newLast + 1;
    const long long to = fromStart ? (long long)start - 1 : lastCell;
    if (from < 0 || from > to)
        return;
    cells.SetSelection(AS_COVisIdx::eTimeline, int(from), index, int(to), index);
    cells.SetCurrentPos(int(from), column);
    DD_DropMode options;
    // The motion flags are off because this command is meant for the cells; the callers re-time a
    // row's motion with a peg command of their own.
    options.m_motion = options.m_scaling = options.m_rotation = options.m_skew = options.m_pivotPath = false;
    options.m_createKeyframe = true;
    group.AddCommand(new DC_RemoveCellsCommand(project, true, cells, options, scene, -1));
}

} // namespace

// Negative when nothing is selected. The bar edits below work on this one row, and the other
// selected rows follow it.
int TL_PallixLayerList::FirstSelectedRow() const
{
    TL_Selection walk = m_selection;
    return walk.GetFirstLayer();
}

// Null for a negative row, for a row past the end of the composition order and when there is no
// iterator, so callers can pass the result of FirstSelectedRow unchecked.
AS_DopeSheetLevelObj* TL_PallixLayerList::LevelOfRow(int i) const
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    return order && i >= 0 && i < order->GetSize() ? order->GetLevelPtr(unsigned(i)) : nullptr;
}

// Chooses between scaling the motion in time and giving it a new length. Together with its
// children a peg is scaled in any case; alone, only if its motion fills the bar exactly once and
// loops are not being dragged. A motion of 10 frames on a bar of 30 is therefore not scaled.
bool TL_PallixLayerList::IsStretchDrop(AS_DopeSheetLevelObj* level, Flags flags, bool children) const
{
    auto* peg = dynamic_cast<AS_PegLevelObj*>(level);
    return peg && (children || (peg->GetPegDuration() == peg->PegRange() && !flags.DragLoopMode()));
}

void TL_PallixLayerList::StretchBounds(int i, bool children, int& first, int& last) const
{
    const TL_Track& track = m_layers[std::size_t(i)]->GetTrack();
    first = track.GetStartFrame();
    last = track.GetStartFrame() + track.GetNumberOfFrames() - 1;
    // The children's frames are asked by visible row. If the row has no visible position, the
    // bounds of its own bar stay; both bounds are inclusive. The row index itself must be valid,
    // as it is used on m_layers unchecked.
    const int row = children ? VisibleRowsOfInternal()[std::size_t(i)] : -1;
    if (row >= 0) {
        first = GetChildsStartFrame(row);
        last = GetChildsEndFrame(row);
    }
}

void TL_PallixLayerList::DropStretchSelectionFromStart(int frame, Flags flags, bool children)
{
    const int i = FirstSelectedRow();
    TL_Layer* layer = GetInternalLayer(i);
    if (!layer)
        return;
    TL_Track& track = layer->GetTrack();
    const int end = std::max(0, track.GetStartFrame() + track.GetNumberOfFrames() - 1);
    // Counted backwards from the last frame, which stays in place. For a bar from 10 to 19 dropped
    // at 15, delta is -4: start 15, 5 frames. A drop at 25 gives 0 first, and a minimum of 2
    // frames makes it -1. The limit -end comes last, so that the start never falls below frame 0.
    int delta = std::min(frame - end, 0);
    delta = std::min(delta, 1 - layer->GetMinimumNumberOfFrames());
    delta = std::max(delta, -end);
    if (!IsStretchDrop(LevelOfRow(i), flags, children)) {
        // The layer and its track take the new bar first, because UpdateInternalBarDuration reads
        // the new timing from them and compares it with the scene.
        layer->DropStretchBarFromStart(delta, flags);
        track.SetStartFrame(end + delta, false);
        track.SetNumberOfFrames(std::abs(delta) + 1, false);
        UpdateInternalBarDuration(i, flags.IsShiftPressed(), true, false);
        return;
    }
    layer->CancelGhostSelection();
    int first = 0;
    int last = 0;
    StretchBounds(i, children, first, last);
    const int span = std::max(1, last - frame);
    // A bar from 10 to 19 dropped at 13 has a span of 6 instead of 9, so the factor is 6/9.
    // Scaling about 10 and then shifting by 3 leaves the end at 10 + 6 + 3 = 19. A bar of one
    // frame has no span to divide by and uses the new span itself.
    const double factor = last == first ? double(span) : double(span) / double(last - first);
    if (factor != 1.0)
        UpdateInternalBarDurationStretch(i, true, true, factor, first, frame - first, frame,
                                         std::abs(delta) + 1);
}

void TL_PallixLayerList::DropStretchSelectionFromEnd(int frame, Flags flags, bool children)
{
    const int i = FirstSelectedRow();
    TL_Layer* layer = GetInternalLayer(i);
    if (!layer)
        return;
    TL_Track& track = layer->GetTrack();
    int d = std::max(frame - track.GetStartFrame(), 0);
    // The minimum length is applied before the scene limit, so the limit wins if they clash. With
    // a limit of 100 frames and a start at 40, d is at most 59, which puts the last frame at 99.
    d = std::max(d, layer->GetMinimumNumberOfFrames() - 1);
    d = std::min(d, GetMaxNumberOfFrames() - track.GetStartFrame() - 1);
    layer->CancelGhostSelection();
    int first = 0;
    int last = 0;
    StretchBounds(i, children, first, last);
    const int span = std::max(1, frame - first);
    // Here the start stays, so the stretch is called with a shift of 0. A bar from 10 to 19
    // dropped at 28 has a span of 18 instead of 9: factor 2 and 19 frames.
    const double factor = last == first ? double(span) : double(span) / double(last - first);
    if (!IsStretchDrop(LevelOfRow(i), flags, children)) {
        layer->DropStretchBarFromEnd(d, flags);
        track.SetNumberOfFrames(span + 1, false);
        UpdateInternalBarDuration(i, flags.IsShiftPressed(), false, false);
        return;
    }
    if (factor != 1.0)
        UpdateInternalBarDurationStretch(i, true, false, factor, first, 0, first, span + 1);
}

void TL_PallixLayerList::DropHandle(int frame, Flags flags)
{
    const int i = FirstSelectedRow();
    TL_Layer* layer = GetInternalLayer(i);
    if (!layer)
        return;
    const int start = layer->GetTrack().GetStartFrame();
    int d = std::max(frame - start, 0);
    d = std::max(d, layer->GetMinimumNumberOfFrames() - 1);
    d = std::min(d, GetMaxNumberOfFrames() - start - 1);
    // The layer has to take the drop before the scene is updated, as UpdateInternalBarDuration
    // reads both the bar and the length of one pass from the row.
    layer->DropHandle(d, flags);
    UpdateInternalBarDuration(i, true, false, false);
}

void TL_PallixLayerList::DropSelectionBars(int grab, int frame, Flags flags)
{
    // The rows whose whole bar was dragged, with their offsets.
    std::vector<std::pair<int, int>> whole;
    // Every dragged bar gets its drop here, but only whole bars are noted for the second loop.
    // Dragged cells are left entirely to the layer's DropBar.
    WalkDraggedBars(grab, frame, [&](int i, TL_Layer& layer, const TL_CellsSelection& cells, int offset) {
        layer.DropBar(offset, frame, cells, flags);
        if (!cells.IsCell())
            whole.emplace_back(i, offset);
    });
    auto group = std::make_unique<UT_ComplexCommand>();
    for (const auto& [row, offset] : whole) {
        // The offset is the distance from the bar's start to the grabbed frame: with an offset of
        // 5, a drop at 22 starts the bar at 17. The track is set first because
        // UpdateInternalBarFirstFrame takes the new start from it.
        m_layers[std::size_t(row)]->GetTrack().SetStartFrame(frame - offset, false);
        UpdateInternalBarFirstFrame(row, group.get());
    }
    // A step that changes nothing would empty the undo list.
    if (m_project && !group->IsEmpty())
        DC_ExecuteAndAddUndo(*group, *m_project->GetUndoRedoManager(),
                             TL_TimingLabel("IDS_TL_CHANGE_START_FRAME"));
}

void TL_PallixLayerList::ChangeDuration(TL_BasicWindow& window)
{
    const int i = FirstSelectedRow();
    TL_Layer* layer = GetInternalLayer(i);
    if (!layer)
        return;
    TL_Track& track = layer->GetTrack();
    int n = track.GetNumberOfFrames();
    // The dialog changes n in place. Its upper limit keeps the bar's last frame within the longest
    // scene allowed.
    if (!window.ShowIntegerInputDialog(TL_TimingLabel("IDS_TL_CHANGE_DURATION"),
                                       TL_TimingLabel("IDS_TL_SET_DURATION"), 2,
                                       GetMaxNumberOfFrames() - track.GetStartFrame(), n))
        return;
    // A motion that filled the bar goes on filling it; a shorter one keeps its length and is cut
    // only if the bar becomes shorter still. With a bar of 20 changed to 30, a motion of 20
    // becomes 30 and one of 5 stays 5. This must run before the track is set, since it compares
    // with the old count.
    if (auto* peg = dynamic_cast<TL_PegLayer*>(layer))
        peg->SetPegDuration(
            peg->GetPegDuration() == track.GetNumberOfFrames() ? n : std::min(n, peg->GetPegDuration()));
    else if (auto* effect = dynamic_cast<TL_EffectLayer*>(layer))
        effect->SetEffectDuration(effect->GetEffectDuration() == track.GetNumberOfFrames()
                                      ? n
                                      : std::min(n, effect->GetEffectDuration()));
    track.SetNumberOfFrames(n, false);
    UpdateInternalBarDuration(i, false, false, false);
}

// How many frames one more loop adds. Passes of a peg share their border frame, so a motion of 10
// frames adds 9; an effect adds its full duration. A peg without a duration gives -1, so callers
// have to test for more than 0 before dividing.
int TL_PallixLayerList::LoopUnit(const TL_Layer& layer)
{
    if (const auto* peg = dynamic_cast<const TL_PegLayer*>(&layer))
        return peg->GetPegDuration() - 1;
    if (const auto* effect = dynamic_cast<const TL_EffectLayer*>(&layer))
        return effect->GetEffectDuration();
    return 0;
}

bool TL_PallixLayerList::IsChangeDurationPossible() const
{
    const TL_Layer* layer =
        m_selection.GetNumberOfLayers() == 1 ? GetInternalLayer(FirstSelectedRow()) : nullptr;
    return layer &&
           (dynamic_cast<const TL_PegLayer*>(layer) || dynamic_cast<const TL_CameraLayer*>(layer) ||
            dynamic_cast<const TL_EffectLayer*>(layer)) &&
           layer->GetTrack().GetNumberOfFrames() >= 1;
}

bool TL_PallixLayerList::IsChangeBarStartFramePossible() const
{
    const TL_Layer* layer =
        m_selection.GetNumberOfLayers() == 1 ? GetInternalLayer(FirstSelectedRow()) : nullptr;
    // Most kinds are told apart by the level behind the row, the effect by its layer, whereas
    // IsChangeDurationPossible goes by the layer alone.
    return layer && layer->GetTrack().GetNumberOfFrames() >= 1 && LevelOfRow(FirstSelectedRow()) &&
           (dynamic_cast<AS_PegLevelObj*>(LevelOfRow(FirstSelectedRow())) ||
            dynamic_cast<AS_BaseLevelElement*>(LevelOfRow(FirstSelectedRow())) ||
            dynamic_cast<AS_CameraLevelObj*>(LevelOfRow(FirstSelectedRow())) ||
            dynamic_cast<AS_SoundLevel*>(LevelOfRow(FirstSelectedRow())) ||
            dynamic_cast<const TL_EffectLayer*>(layer));
}

bool TL_PallixLayerList::IsChangeNumberOfLoopsPossible() const
{
    if (m_selection.GetNumberOfLayers() != 1)
        return false;
    const TL_Layer* layer = GetInternalLayer(FirstSelectedRow());
    // A peg of one frame or an effect of none has no loop to count.
    return layer && LoopUnit(*layer) > 0 && layer->GetTrack().GetNumberOfFrames() > 1;
}

void TL_PallixLayerList::ChangeNumberOfLoops(TL_BasicWindow& window)
{
    const int i = FirstSelectedRow();
    TL_Layer* layer = GetInternalLayer(i);
    // The test is repeated here because the unit it checks is the divisor below.
    if (!layer || !IsChangeNumberOfLoopsPossible())
        return;
    TL_Track& track = layer->GetTrack();
    const int unit = LoopUnit(*layer);
    const bool peg = dynamic_cast<TL_PegLayer*>(layer) != nullptr;
    // A peg with a motion of 10 frames on a bar of 28 has (28 - 1) / 9 = 3 loops. An unfinished
    // loop is dropped: a bar of 25 shows 2, and confirming that sets the bar to 9 * 2 + 1 = 19
    // frames.
    int loops = peg ? (track.GetNumberOfFrames() - 1) / unit : track.GetNumberOfFrames() / unit;
    if (!window.ShowIntegerInputDialog(TL_TimingLabel("IDS_TL_CHANGE_LOOPS"),
                                       TL_TimingLabel("IDS_TL_SET_LOOPS"), 0,
                                       (GetMaxNumberOfFrames() - track.GetStartFrame()) / unit, loops))
        return;
    // The dialog accepts 0, which is treated as a single loop so that the bar cannot become empty.
    loops = std::max(1, loops);
    track.SetNumberOfFrames(peg ? unit * loops + 1 : unit * loops, false);
    UpdateInternalBarDuration(i, false, false, false);
}

void TL_PallixLayerList::ChangeBarStartFrame(TL_BasicWindow& window)
{
    const int i = FirstSelectedRow();
    TL_Layer* layer = GetInternalLayer(i);
    if (!layer)
        return;
    TL_Track& track = layer->GetTrack();
    // Frames show from 1.
    int value = track.GetStartFrame() + 1;
    // The limit is counted from 1 as well. With 100 frames allowed and a bar of 10, the highest
    // entry is 91, which means a start at 90 and an end at 99.
    if (!window.ShowIntegerInputDialog(TL_TimingLabel("IDS_TL_CHANGE_START_FRAME"),
                                       TL_TimingLabel("IDS_TL_SET_START_FRAME"), 1,
                                       GetMaxNumberOfFrames() - track.GetNumberOfFrames() + 1, value))
        return;
    track.SetStartFrame(value - 1, false);
    UpdateInternalBarFirstFrame(i, nullptr);
}

// Carries the row's new bar into the scene. The layer already holds the new timing while the level
// still has the old one, and the difference between them decides what the other selected rows do.
// Those rows follow only a peg; camera and effect return after a single command of their own.
void TL_PallixLayerList::UpdateInternalBarDuration(int row, bool stretchFunctions, bool fromStart,
                                                   bool skipOwnPeg)
{
    AS_DopeSheetLevelObj* level = LevelOfRow(row);
    TL_Layer* layer = GetInternalLayer(row);
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!level || !layer || !scene)
        return;
    const int count = layer->GetTrack().GetNumberOfFrames();
    const int start = layer->GetTrack().GetStartFrame();
    const int newLast = start + count - 1;
    const UT_String label = TL_TimingLabel("IDS_TL_CHANGE_DURATION");
    UT_UndoRedoManager& undo = *m_project->GetUndoRedoManager();
    if (dynamic_cast<TL_CameraLayer*>(layer)) {
        DC_UpdateCameraCommand::stCAMERA_DATA_t data;
        data.duration = count;
        data.firstFrame = start;
        data.flag1 = stretchFunctions;
        data.flag2 = fromStart;
        DC_UpdateCameraCommand command(m_project, level->GetLevelId(),
                                       DC_UpdateCameraCommand::eCameraDuration, data,
                                       scene->GetDopeSheetId());
        DC_ExecuteAndAddUndo(command, undo, label);
        return;
    }
    if (auto* effectRow = dynamic_cast<TL_EffectLayer*>(layer)) {
        TL_RetimeEffect(m_project, *level, start, count, effectRow->GetEffectDuration(), *scene, label);
        return;
    }
    auto* pegRow = dynamic_cast<TL_PegLayer*>(layer);
    auto* peg = dynamic_cast<AS_PegLevelObj*>(level);
    if (!pegRow || !peg)
        return;
    const int oldCount = peg->PegRange();
    // When neither the length of a pass nor the bar has changed, no undo step is made.
    if (pegRow->GetPegDuration() == peg->GetPegDuration() && count == oldCount)
        return;
    auto group = std::make_unique<UT_ComplexCommand>();
    auto timing = [&](AS_DopeSheetLevelObj* target, int startFrame, int duration, double value) {
        PegData data;
        // Here duration is the length of one pass and value the length of the whole bar, repeats
        // included: a motion of 10 frames on a bar of 28 is sent as 10 and 28.
        data.value = value;
        data.loopType = AS_PegLevelBase::kFixedLength;
        data.duration = duration;
        data.startFrame = startFrame;
        data.flag1 = stretchFunctions;
        data.flag2 = fromStart;
        group->AddCommand(new DC_UpdatePegCommand(
            m_project, target->GetLevelId(), DC_UpdatePegCommand::ePegTiming, data, scene->GetDopeSheetId()));
    };
    if (!skipOwnPeg)
        timing(level, start, pegRow->GetPegDuration(), count);
    AS_COVisIdxCol range;
    GetSelectedLayerRange(range, true, false, false, false);
    const bool growing = count > oldCount;
    for (const AS_COVisIdx& entry : range) {
        AS_DopeSheetLevelObj* other = LevelOfRow(entry.index);
        // If only the length of a pass has changed, the bar covers the same frames and the other
        // rows stay as they are.
        if (!other || other == level || count == oldCount)
            continue;
        const int last = TL_LastTimedFrame(other);
        const int firstFrame = TL_FirstTimedFrame(other);
        // Growing reaches the rows that stop at or before the new edge, shrinking those that
        // extend to or past it. With the end moved out to 30, a row ending at 25 follows and one
        // ending at 40 does not.
        const bool touched = growing ? (fromStart ? start <= firstFrame : last <= newLast)
                                     : (fromStart ? start >= firstFrame : last >= newLast);
        if (!touched)
            continue;
        if (m_iterator)
            TL_AddReachedCells(*group, m_project, *m_iterator, scene->GetDopeSheetId(), entry.index, *other,
                               growing, fromStart, start, newLast);
        AS_PegLevelBase* motion = TL_TimedPeg(other);
        if (!motion)
            continue;
        const int s0 = motion->GetStartFrame();
        const int d0 = motion->GetPegDuration();
        // The last frame of the first pass, without repeats.
        const int l0 = s0 + d0 - 1;
        const bool loops = motion->GetLoopFlag();
        if (growing) {
            const int s = fromStart ? start : s0;
            // A looping motion keeps the length of its pass and its loop value. One that does not
            // loop is lengthened up to the moved edge: from frame 5 to a new end of 30 it gets 26
            // frames.
            const int d = loops ? d0 : (fromStart ? l0 - start + 1 : newLast - s0 + 1);
            timing(other, s, d, loops ? motion->GetLoopValue() : d);
            continue;
        }
        const int s = fromStart ? start : s0;
        int e = fromStart ? l0 : newLast;
        int n = e - s + 1;
        if (loops) {
            // A looping motion is cut only if a single pass no longer fits. For a pass from 5 to
            // 14, a new end of 40 leaves 36 frames and the pass stays 10; a new end of 10 leaves
            // 6, so the pass becomes 6.
            n = newLast - s + 1;
            e = fromStart ? start + d0 - 1 : l0;
            if (n < e - s + 1)
                e = s + n - 1;
        }
        // A motion keeps at least 2 frames. If a row starts at 20 and the new end is 14, n is -5,
        // yet the command gets a duration of 2 and, without loops, a value of 2.
        timing(other, s, std::max(e, s + 1) - s + 1, loops ? motion->GetLoopValue() : std::max(n, 2));
    }
    if (!group->IsEmpty())
        DC_ExecuteAndAddUndo(*group, undo, label);
}

// Scales motions by a factor about the anchor frame and then shifts them. The first and count
// arguments describe the bar after the change and decide which other selected rows are reached.
void TL_PallixLayerList::UpdateInternalBarDurationStretch(int row, bool stretchFunctions, bool fromStart,
                                                          double factor, int anchor, int shift, int first,
                                                          int count)
{
    AS_DopeSheetLevelObj* level = LevelOfRow(row);
    auto* peg = dynamic_cast<AS_PegLevelBase*>(level);
    auto* pegRow = dynamic_cast<TL_PegLayer*>(GetInternalLayer(row));
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!peg || !pegRow || !scene || (count == peg->PegRange() && (factor == 1.0 || factor <= 0.0)))
        return;
    PegData data;
    // For a stretch, value is the factor and startFrame the anchor, not lengths and starts as in
    // the timing command. The same data goes to every reached row, so that they are all scaled
    // about one frame and stay in step.
    data.value = factor;
    data.value2 = shift;
    data.loopType = AS_PegLevelBase::kFixedLength;
    data.duration = pegRow->GetPegDuration();
    data.startFrame = anchor;
    data.flag1 = stretchFunctions;
    data.flag2 = fromStart;
    auto group = std::make_unique<UT_ComplexCommand>();
    auto stretch = [&](AS_DopeSheetLevelObj* target) {
        group->AddCommand(new DC_UpdatePegCommand(m_project, target->GetLevelId(),
                                                  DC_UpdatePegCommand::ePegStretch, data,
                                                  scene->GetDopeSheetId()));
    };
    // A peg without a duration has nothing to scale itself, but the other selected rows still
    // follow the change.
    if (peg->GetPegDuration() > 0)
        stretch(level);
    const int newLast = std::max(0, first + count - 1);
    AS_COVisIdxCol range;
    GetSelectedLayerRange(range, true, false, false, false);
    for (const AS_COVisIdx& entry : range) {
        AS_DopeSheetLevelObj* other = LevelOfRow(entry.index);
        if (!other || other == level)
            continue;
        const int last = TL_LastTimedFrame(other);
        const int firstFrame = TL_FirstTimedFrame(other);
        // The reverse of the touched test in UpdateInternalBarDuration: a row that already extends
        // past the new edge is skipped when growing, and one that does not extend to it when
        // shrinking.
        const bool skipped = factor > 1.0 ? (fromStart ? first > firstFrame : last > newLast)
                                          : (fromStart ? first < firstFrame : last < newLast);
        if (skipped)
            continue;
        if (TL_TimedPeg(other))
            stretch(other);
        // Cells are not scaled. Their edge is extended or cut like in a plain change of duration,
        // also on rows without a motion.
        if (factor != 1.0 && m_iterator)
            TL_AddReachedCells(*group, m_project, *m_iterator, scene->GetDopeSheetId(), entry.index, *other,
                               factor > 1.0, fromStart, first, newLast);
    }
    if (!group->IsEmpty())
        DC_ExecuteAndAddUndo(*group, *m_project->GetUndoRedoManager(),
                             TL_TimingLabel("IDS_TL_CHANGE_DURATION"));
}

// Carries the start frame the track now shows into the scene, in the way each kind of level needs.
// With a group the commands are only collected and the caller executes them; without one they
// become an undo step of their own.
void TL_PallixLayerList::UpdateInternalBarFirstFrame(int row, UT_ComplexCommand* group)
{
    AS_DopeSheetLevelObj* level = LevelOfRow(row);
    TL_Layer* layer = GetInternalLayer(row);
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!level || !layer || !scene || !m_iterator)
        return;
    const int newStart = layer->GetTrack().GetStartFrame();
    const UT_String label = TL_TimingLabel("IDS_TL_CHANGE_START_FRAME");
    UT_UndoRedoManager& undo = *m_project->GetUndoRedoManager();
    auto own = std::make_unique<UT_ComplexCommand>();
    UT_ComplexCommand* into = group ? group : own.get();
    const AS_COVisIdx column(AS_COVisIdx::eTimeline, row);
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(level)) {
        const bool timed = element->GetPegDuration() > 0;
        const bool exposed = element->LastFrame() >= element->FirstFrame();
        // An element may have a motion and cells that begin at different frames; the earlier one
        // counts as the start of its bar. With neither, the bar starts at 0.
        const int oldFirst = timed && exposed ? std::min(element->GetStartFrame(), int(element->FirstFrame()))
                             : timed          ? element->GetStartFrame()
                             : exposed        ? int(element->FirstFrame())
                                              : 0;
        const int shift = newStart - oldFirst;
        AS_CellIterator cells(*m_iterator);
        if (shift > 0) {
            // The empty cells go in at frame 0 of the row, wherever the
            // program's frame is.
            cells.SetSelection(AS_COVisIdx::eTimeline, 0, row, 0, row);
            cells.SetCurrentPos(0, column);
            into->AddCommand(new DC_CreateCellsCommand(m_project, true, unsigned(shift), false, cells,
                                                       DD_DropMode(), scene->GetDopeSheetId()));
            if (timed) {
                PegData data;
                // Keeps the distance between motion and cells. With cells from 4, a motion from 6
                // and a new start of 9, 5 empty cells go in and the motion starts at 9 + 6 - 4 =
                // 11.
                data.startFrame = newStart + element->GetStartFrame() - oldFirst;
                data.duration = element->GetPegDuration();
                data.value = element->GetPegDuration();
                data.loopType = AS_PegLevelBase::kFixedLength;
                into->AddCommand(new DC_UpdatePegCommand(m_project, level->GetLevelId(),
                                                         DC_UpdatePegCommand::ePegStartAndDuration, data,
                                                         scene->GetDopeSheetId()));
            }
        } else if (shift < 0) {
            // Moving left takes frames out in front of the bar and closes the gap. From 9 to 4 the
            // shift is -5, so frames 0 to 4 are removed. As the new start is not negative, the
            // range ends before the old start and holds no cells of the element.
            cells.SetSelection(AS_COVisIdx::eTimeline, 0, row, -shift - 1, row);
            DD_DropMode options;
            options.m_removeMode = DD_DropMode::kRemoveAndClose;
            options.m_createKeyframe = true;
            into->AddCommand(
                new DC_RemoveCellsCommand(m_project, true, cells, options, scene->GetDopeSheetId(), -1));
        }
    } else if (auto* peg = dynamic_cast<AS_PegLevelObj*>(level)) {
        // A peg without a duration has no motion to move, so no command is added. Otherwise the
        // length and the loop value are sent again unchanged, because the timing command carries
        // them along with the start.
        if (peg->GetPegDuration() > 0) {
            PegData data;
            data.startFrame = newStart;
            data.duration = peg->GetPegDuration();
            data.value = peg->GetLoopFlag() ? peg->GetLoopValue() : peg->GetPegDuration();
            data.loopType = AS_PegLevelBase::kFixedLength;
            into->AddCommand(new DC_UpdatePegCommand(m_project, level->GetLevelId(),
                                                     DC_UpdatePegCommand::ePegTiming, data,
                                                     scene->GetDopeSheetId()));
        }
    } else if (dynamic_cast<AS_CameraLevelObj*>(level)) {
        DC_UpdateCameraCommand::stCAMERA_DATA_t data;
        // This kind of camera command is given the new start in the duration field.
        data.duration = newStart;
        into->AddCommand(new DC_UpdateCameraCommand(m_project, level->GetLevelId(),
                                                    DC_UpdateCameraCommand::eCameraFirstFrame, data,
                                                    scene->GetDopeSheetId()));
    } else if (dynamic_cast<AS_SoundLevel*>(level)) {
        const long first = level->FirstFrame();
        const long last = level->LastFrame();
        AS_CellIterator cells(*m_iterator);
        // The whole sound is selected and moved by the difference: from 12 to 40 with a new start
        // of 20, the shift is 8.
        cells.SetSelection(AS_COVisIdx::eTimeline, int(first), row, int(last), row);
        cells.SetCurrentPos(int(first), column);
        into->AddCommand(new DC_ShiftSoundCommand(m_project, true, cells, newStart - first, first, last,
                                                  scene->GetDopeSheetId()));
    } else if (auto* effect = dynamic_cast<AS_EffectLevel*>(level)) {
        // A step of its own, before any group it was moved with.
        TL_RetimeEffect(m_project, *level, newStart, layer->GetTrack().GetNumberOfFrames(),
                        effect->GetFunctionDuration(), *scene, label);
    }
    // For an effect the own group is still empty here, since TL_RetimeEffect has made its step
    // already, so no second one is added.
    if (!group && !own->IsEmpty())
        DC_ExecuteAndAddUndo(*own, undo, label);
}

/*
 * Lays named drawings out along one column and returns the command that undoes it. The names are
 * flattened into one sequence, so that the walk from the first to the last drawing is plain index
 * arithmetic, even across names. The reverse is prepared before the first cell is written, then
 * the loop hands each drawing its run of frames until frameCount is used up. The hub is told once,
 * at the end.
 */
#include "DC_AdvancedColumnate.h"

#include "AS_CellIterator.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_NamedCellLevelInterface.h"
#include "CAnimationSetObj.h"
#include "DC_AddCellsCommand.h"
#include "DC_CellSelection.h"
#include "DC_RemoveCellsCommand.h"
#include "DD_DragMode.h"
#include "GUT_CommandContext.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace {

// The names' drawings as one sequence of (name, drawing) positions.
std::vector<std::pair<unsigned int, unsigned int>> FlatDrawings(const std::vector<AS_MediaName>& names)
{
    // Names with two and one drawings give (0,0), (0,1), (1,0). A name without drawings adds no
    // position.
    std::vector<std::pair<unsigned int, unsigned int>> flat;
    for (unsigned int n = 0; n < names.size(); ++n)
        for (unsigned int d = 0; d < names[n].cellNames.size(); ++d)
            flat.emplace_back(n, d);
    return flat;
}

long FlatIndex(const std::vector<std::pair<unsigned int, unsigned int>>& flat, unsigned int name,
               unsigned int drawing)
{
    // Returns -1 for a pair that is not in the sequence, which the caller takes as a reason to
    // change nothing.
    const auto it = std::find(flat.begin(), flat.end(), std::make_pair(name, drawing));
    return it == flat.end() ? -1 : long(it - flat.begin());
}

} // namespace

UT_Command* DC_AdvancedColumnate(CAnimationSetObj* project, const AS_CellIterator& iterator,
                                 const std::vector<AS_MediaName>& names, unsigned int fromName,
                                 unsigned int fromDrawing, unsigned int toName, unsigned int toDrawing,
                                 unsigned int exposure, unsigned int lastExposure, unsigned int frameCount,
                                 unsigned int pingPong, bool insert, const GUT_CommandContext& context)
{
    AS_NamedCellLevelInterface* named = iterator.GetNamedCellLevel();
    const int current = iterator.GetCurrentFrame();
    const auto flat = FlatDrawings(names);
    const long start = FlatIndex(flat, fromName, fromDrawing);
    const long end = FlatIndex(flat, toName, toDrawing);
    // These checks come before any change, so a null result means an untouched column. The last
    // frame is computed in 64 bits, because current + frameCount - 1 may not fit an int.
    if (!named || current < 0 || frameCount == 0 || (long long)current + frameCount - 1 > INT_MAX ||
        start < 0 || end < 0 || (exposure == 0 && lastExposure == 0))
        return nullptr;

    const AS_COVisIdx column = iterator.GetCurrentPos().GetVisIdx();
    AS_CellIterator selection(iterator);
    selection.SetSelection(current, column, int(current + frameCount - 1), column);
    selection.SetCurrentPos(current, column);
    // Cells only: the element's motion stays as it is.
    std::unique_ptr<UT_Command> reverse;
    if (insert) {
        reverse = std::make_unique<DC_RemoveCellsCommand>(
            project, true, selection, DC_CellsOnlyOptions(DD_DropMode::kInsert, DD_DropMode::kRemoveAndClose),
            context.GetSceneId(), -1);
        named->CreateCells(current, true, int(frameCount));
    } else {
        // Has to be made before the loop: DC_AddCellsCommand stores the cells in its constructor,
        // and later it would store the new ones.
        reverse = std::make_unique<DC_AddCellsCommand>(
            project, true, selection, DC_CellsOnlyOptions(DD_DropMode::kOverwrite, DD_DropMode::kClear),
            DD_DragMode(true), context.GetSceneId());
    }

    const long size = long(flat.size());
    const auto step = [size](long index, int direction) {
        return ((index + direction) % size + size) % size;
    };
    // With a single drawing there is nothing to go back and forth between, so it is simply
    // repeated, each time for lastExposure frames.
    const bool alternate = pingPong != 0 && start != end;
    // A start behind the end walks the sequence backwards: from index 4 to 1 the step is -1.
    int direction = start <= end ? 1 : -1;
    bool towardsEnd = true;
    bool laidSinceEnd = false;
    long at = start;
    unsigned int frame = unsigned(current);
    unsigned int remaining = frameCount;
    while (remaining > 0) {
        const bool isEnd = at == end;
        // The last run is cut to what remains: with one frame left and an exposure of 2, the
        // drawing gets 1.
        const unsigned int n = std::min(remaining, isEnd ? lastExposure : exposure);
        if (n > 0) {
            const auto& [name, drawing] = flat[std::size_t(at)];
            named->SetCellName(names[name], int(drawing), frame, n);
            frame += n;
            remaining -= n;
            laidSinceEnd = true;
        }
        // A pass is judged only on reaching the end drawing. If start and end are the same and
        // lastExposure is 0, n is 0 at once and the loop stops here, although exposure may be
        // positive.
        if (towardsEnd && isEnd) {
            // A whole pass that laid out nothing would never end.
            if (!laidSinceEnd)
                break;
            laidSinceEnd = false;
            // For drawings A, B, C with exposure 2, lastExposure 1 and 10 frames, this gives A2 B2
            // C1 A2 B2 C1. With pingPong the walk turns instead and gives A2 B2 C1 B2 A2 B1. The
            // continue skips the step below, which would otherwise pass over the start.
            if (!alternate) {
                at = start;
                continue;
            }
            towardsEnd = false;
            direction = -direction;
        } else if (!towardsEnd && at == start) {
            towardsEnd = true;
            direction = -direction;
        }
        at = step(at, direction);
    }
    if (AS_DopeSheetNotifProxy* hub = project ? project->GetDopeSheetNotifProxy() : nullptr)
        hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, selection);
    return reverse.release();
}

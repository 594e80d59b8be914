/*
 * Execute works in two ways, told apart by whether the command holds stored commands. Empty, it
 * settles a target frame, asking when an element at the current frame calls for it, and runs one
 * timing command per column; the reverses go into a second DC_ExtendLevels. That one, when run,
 * finds its list filled and replays it, gathering reverses in turn, so undo and redo share one
 * path.
 */
#include "DC_ExtendLevels.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ExtendExposureLink.h"
#include "DC_RestoreTimingCommand.h"

namespace {

AS_DopeSheetLevelObj* ElementAt(AS_COVisIdx column)
{
    // Columns are kept as indexes, so each is checked against the composition order at the time of
    // use. Callers must cope with null.
    const AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    return order && order->checkVisibilityIndex(column) ? order->GetLevelVisiblePtr(column) : nullptr;
}

// Asks for the frame with the exposure starting at start; frame is the
// current one, from 0, and becomes the chosen one (or -1).
bool AskFrame(int start, int& frame)
{
    DC_ExtendExposureLink* asker = UT_Link<DC_ExtendExposureLink>::Get();
    int chosen = 0;
    // The dialog counts frames from 1 and the code from 0: frame 11 is shown as 12, and a choice
    // of 20 comes back as 19.
    if (asker && asker->AskExtendExposure(start, frame + 1, chosen)) {
        frame = chosen - 1;
        return true;
    }
    frame = -1;
    return false;
}

} // namespace

DC_ExtendLevels::DC_ExtendLevels(CAnimationSetObj* project, const AS_COVisIdxCol& columns,
                                 const AS_CellIterator& iterator)
    : m_columns(columns), m_project(project), m_iterator(iterator)
{
}

DC_ExtendLevels::~DC_ExtendLevels() = default;

void DC_ExtendLevels::Add(UT_Command* command)
{
    if (command)
        m_commands.emplace_back(command);
}

unsigned int DC_ExtendLevels::GetSize()
{
    unsigned int size = 100;
    for (const auto& command : m_commands)
        size += command->GetSize();
    return size;
}

UT_Command* DC_ExtendLevels::Execute()
{
    auto reverse = std::make_unique<DC_ExtendLevels>(m_project, m_columns, m_iterator);
    if (!m_commands.empty()) {
        // Newest first, so that each reverse meets the timing as it stood just after the change it
        // undoes.
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
            (*it)->RestoreContext();
            reverse->Add((*it)->Execute());
        }
    } else {
        int frame = 0;
        // A column without an element also gets past the peg test, since a dynamic_cast of null
        // gives null. ExtendExposure makes its own tests, and Add drops the null it returns.
        if (getNewExposure(frame))
            for (const AS_COVisIdx& column : m_columns)
                if (!dynamic_cast<AS_PegLevelObj*>(ElementAt(column)))
                    reverse->Add(ExtendExposure(column, frame));
    }
    // ExtendExposure builds its commands with notify false; this single notification covers the
    // columns from first to last instead.
    if (!m_columns.empty() && m_project) {
        AS_CellIterator changed(m_iterator);
        changed.SetSelection(AS_GlobalCellIteratorObservable.GetCurrentFrame(), m_columns.front(),
                             m_iterator.GetBottomFrame(), m_columns.back());
        if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
            hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, changed);
    }
    if (reverse->IsEmpty())
        return nullptr;
    return reverse.release();
}

// The first column that fits decides, and later ones are not looked at. A peg fits from its start
// through start + duration - 1: start 10 and duration 5 cover frames 10 to 14.
bool DC_ExtendLevels::getNewExposure(int& frame) const
{
    frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    for (const AS_COVisIdx& column : m_columns) {
        AS_DopeSheetLevelObj* element = ElementAt(column);
        if (!element)
            continue;
        if (auto* peg = dynamic_cast<AS_PegLevelObj*>(element)) {
            const int start = peg->GetStartFrame();
            if (frame >= start && frame <= start + peg->GetPegDuration() - 1)
                return AskFrame(start, frame);
            continue;
        }
        if (dynamic_cast<AS_NamedCellLevelInterface*>(element) && !element->IsEmpty(frame, frame))
            return AskFrame(frame, frame);
    }
    // Nothing lies at the current frame, so it stays the target without a question, and earlier
    // exposures are carried up to it.
    return true;
}

UT_Command* DC_ExtendLevels::ExtendExposure(AS_COVisIdx column, int frame) const
{
    AS_CellIterator selection(m_iterator);
    int current = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    selection.SetSelection(current, column, current, column);
    selection.SetCurrentPos(current, column);
    AS_NamedCellLevelInterface* named = selection.GetNamedCellLevel();
    AS_DopeSheetLevelObj* element = selection.GetCurrentLevelPtr();
    // The walk back below stops at frame 0, so a negative frame must not enter it.
    if (!named || !element || current < 0)
        return nullptr;
    int start = current;
    // With frames 5 to 7 empty and a drawing at 4, a current frame of 7 leads to start 4. Reaching
    // frame 0 without a drawing means there is nothing to extend.
    while (element->IsEmpty(start, start)) {
        if (start == 0)
            return nullptr;
        --start;
    }
    named->GetCurrentExposure(start);
    selection.SetSelection(start, column, current, column);
    selection.SetCurrentPos(start, column);
    std::vector<int> timings;
    named->GetRangeTiming(start, start, timings);
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    // Both ends count: start 4 and target 9 give a length of 6. The old length in timings is not
    // what is laid out here, as a length of 0 or more takes precedence over the stored ones.
    DC_RestoreTimingCommand extension(m_project, false, true, frame - start + 1, timings, 1, selection,
                                      scene ? scene->GetDopeSheetId() : AS_DopeSheetId());
    return extension.Execute();
}

/*
 * Sets the exposure length at the selection's top frame through its named cell level, tells the
 * hub when asked, and returns the same kind of command with old and new length exchanged.
 */
#include "DC_RestoreTimingCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_NamedCellLevelInterface.h"
#include "CAnimationSetObj.h"

DC_RestoreTimingCommand::DC_RestoreTimingCommand(CAnimationSetObj* project, bool announce,
                                                 bool wholeExposures, int length, std::vector<int> lengths,
                                                 bool keepSelection, AS_CellIterator selection,
                                                 AS_DopeSheetId scene)
    : m_project(project), m_announce(announce), m_wholeExposures(wholeExposures), m_length(length),
      m_lengths(std::move(lengths)), m_keepSelection(keepSelection), m_selection(std::move(selection)),
      m_scene(scene)
{
}

UT_Command* DC_RestoreTimingCommand::Execute()
{
    AS_NamedCellLevelInterface* level = m_selection.GetNamedCellLevel();
    const int frame = m_selection.GetTopFrame();
    // Without an old length the reverse could not be built, so an empty list stops the command
    // before it changes the timing.
    if (!level || frame < 0 || m_lengths.empty())
        return nullptr;
    int first = -1;
    int end = -1;
    level->SetTiming(static_cast<unsigned>(frame), 1, m_length, first, end);
    if (m_announce && m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged,
                                                          m_selection);
    // With length 5 and lengths {2}, the reverse gets length 2 and lengths {5}; running that gives
    // 5 and {2} again.
    return new DC_RestoreTimingCommand(m_project, m_announce, m_wholeExposures, m_lengths.front(), {m_length},
                                       m_keepSelection, m_selection, m_scene);
}

/*
 * Swaps a media element's sequences with a stored copy: the constructor takes the copy and Execute
 * writes it back.
 */
#include "DC_MediaCommand.h"

#include "AS_MediaLinkLevelObj.h"

DC_MediaCommand::DC_MediaCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                                 const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene)
{
    if (const AS_MediaLinkLevelObj* media = m_iterator.GetCurrentMediaLinkLevelPtr())
        m_sequences = media->GetSequences();
}

UT_Command* DC_MediaCommand::Execute()
{
    // Made before ReplaceSequences, because its constructor reads the sequences the element has at
    // that moment; made later, it would hold the new ones.
    auto* reverse = new DC_MediaCommand(m_project, m_notify, m_iterator, GetSceneId());
    if (AS_MediaLinkLevelObj* media = m_iterator.GetCurrentMediaLinkLevelPtr()) {
        media->ReplaceSequences(m_sequences);
        AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    }
    return reverse;
}

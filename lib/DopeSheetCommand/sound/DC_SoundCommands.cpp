/*
 * Places, removes and shifts sounds on the sound element under an iterator, each change returning
 * its reverse. Import and removal undo one another: a removal copies the sound's bytes and
 * description into an import command, and that import recreates the sound through the sound file
 * manager and returns a removal. DC_ImportSoundFile does its work at once and enters the same
 * cycle through its reverse. A shift is reversed by another shift.
 */
#include "DC_SoundCommands.h"

#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "MMX_SoundData.h"
#include "MMX_SoundPlayer.h"
#include "PL_FileSpec.h"

UT_Command* DC_ImportSoundFile(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                               const PL_FileSpec& file, const AS_DopeSheetId& scene)
{
    AS_SoundLevel* sound = iterator.GetCurrentSoundLevelPtr();
    const int frame = iterator.GetCurrentFrame();
    // The checks run left to right, so the file is imported only when there is an element and the
    // frame is not negative. A result of zero or less counts as a failed import.
    if (!sound || frame < 0 || sound->Import(file, frame) <= 0)
        return nullptr;
    auto* reverse = new DC_RemoveSoundCommand(project, notify, iterator, frame, scene);
    // This is a free function without the command base class, so it looks up the hub and announces
    // the change itself.
    if (notify && project)
        if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
            hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, iterator);
    return reverse;
}

DC_ImportSoundCommand::DC_ImportSoundCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, int frame, MMX_SoundData* sound,
                                             MMX_SoundBufferDesc* description, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_frame(frame)
{
    // The bytes are copied so that the command does not depend on the sound object, which may be
    // gone by the time an undo runs. With no sound or no data the vector stays empty and Execute
    // does nothing.
    if (sound) {
        m_name = sound->GetName();
        unsigned long count = 0;
        if (const unsigned char* bytes = sound->GetSoundDataPtr(count); bytes && count > 0)
            m_bytes.assign(bytes, bytes + count);
    }
    if (description)
        m_description = *description;
}

UT_Command* DC_ImportSoundCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    if (!sound || m_bytes.empty())
        return nullptr;
    // The project's own manager is used when there is a project; the shared instance serves only
    // when there is none.
    AS_SoundFileManager* files =
        m_project ? m_project->GetSoundFileManager() : AS_SoundFileManager::GetInstance();
    if (!files)
        return nullptr;
    UT_SharedPtr<MMX_SoundData> data =
        files->CreateWithPtr(m_name, m_bytes.data(), static_cast<unsigned long>(m_bytes.size()));
    if (!data)
        return nullptr;
    // The description, when kept, decides the import in place of the bare frame. The frame still
    // goes to the reverse, so it has to lie inside the sound for the removal to find it.
    const long covered = m_description ? sound->Import(data, *m_description) : sound->Import(data, m_frame);
    if (covered <= 0)
        return nullptr;
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return new DC_RemoveSoundCommand(m_project, m_notify, m_iterator, m_frame, GetSceneId());
}

DC_RemoveSoundCommand::DC_RemoveSoundCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, int frame,
                                             const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_frame(frame)
{
}

UT_Command* DC_RemoveSoundCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    if (!sound)
        return nullptr;
    // The frame may be anywhere in the sound, so its start is looked up: frame 25 in a sound that
    // begins at 20 gives 20. A negative result means no sound covers the frame.
    const long start = sound->FindSoundStartFrame(m_frame);
    if (start < 0)
        return nullptr;
    MMX_SoundBufferDesc description;
    const bool described = sound->GetSoundDesc(m_frame, &description);
    // The shared pointer keeps the data alive while the constructor below copies it.
    UT_SharedPtr<MMX_SoundData> data = sound->GetSoundData(static_cast<int>(start));
    // Built before Remove, while the sound can still be read, and given the start frame so that
    // the sound returns to its beginning.
    auto* reverse = new DC_ImportSoundCommand(m_project, m_notify, m_iterator, static_cast<int>(start),
                                              data.get(), described ? &description : nullptr, GetSceneId());
    sound->Remove(static_cast<int>(start));
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse;
}

DC_ShiftSoundCommand::DC_ShiftSoundCommand(CAnimationSetObj* project, bool notify,
                                           const AS_CellIterator& iterator, long shift, long first, long last,
                                           const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_shift(shift), m_first(first), m_last(last)
{
}

UT_Command* DC_ShiftSoundCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    if (!sound)
        return nullptr;
    // The reverse range is where the cells end up: frames 10 to 20 shifted by 5 are undone by
    // shifting 15 to 25 by -5.
    auto* reverse = new DC_ShiftSoundCommand(m_project, m_notify, m_iterator, -m_shift, m_first + m_shift,
                                             m_last + m_shift, GetSceneId());
    sound->MoveAllSoundCellAfterFrame(static_cast<int>(m_first), static_cast<int>(m_last),
                                      static_cast<int>(m_shift));
    // Playback is stopped before observers hear of the new timing.
    MMX_SoundPlayer::PlayerStopAll();
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse;
}

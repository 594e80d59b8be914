#pragma once
// Sounds imported, removed and shifted on the sound element at the
// iterator's position, at its current frame. Each gives none when there is
// no sound element there (or nothing to do); an import keeps the sound's
// bytes, so the removal's undo puts the same sound back where it was.

#include "DC_IteratorCommand.h"

#include "MMX_SoundBufferDesc.h"
#include "UT_String.h"

#include <memory>
#include <optional>
#include <vector>

class MMX_SoundData;
class PL_FileSpec;

// Imports the file at once; the reverse, or none.
UT_Command* DC_ImportSoundFile(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                               const PL_FileSpec& file, const AS_DopeSheetId& scene);

class DC_ImportSoundCommand : public DC_IteratorCommand
{
public:
    // Copies the sound's name and bytes, and the description when given.
    DC_ImportSoundCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator, int frame,
                          MMX_SoundData* sound, MMX_SoundBufferDesc* description,
                          const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 200 + static_cast<unsigned>(m_bytes.size()); }

private:
    int m_frame;
    UT_String m_name;
    std::vector<unsigned char> m_bytes;
    std::optional<MMX_SoundBufferDesc> m_description;
};

// The whole sound covering the frame goes.
class DC_RemoveSoundCommand : public DC_IteratorCommand
{
public:
    DC_RemoveSoundCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator, int frame,
                          const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    int m_frame;
};

// The sound cells from first to last move by shift frames.
class DC_ShiftSoundCommand : public DC_IteratorCommand
{
public:
    DC_ShiftSoundCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator, long shift,
                         long first, long last, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    long m_shift;
    long m_first;
    long m_last;
};

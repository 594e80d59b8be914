/*
 * Reads a sprite's tags into frames and writes those frames back as one definition tag.
 * Characters, sounds and the unsupported list are reached through the parent movie, which must be
 * non-null and outlive the sprite's use. The reading constructor parses first and then measures
 * nesting and placements from the finished frames.
 */
#include "flaSprite.h"

#include "flaDump.h"
#include "flaRead.h"

#include <algorithm>

flaSprite::flaSprite(int id, flaMovie* parent) : flaCharacter(id), m_parent(parent) {}

flaSprite::flaSprite(int id, flaMovie* parent, flaRead& reader) : flaCharacter(id), m_parent(parent)
{
    // The declared count is kept as read even if fewer frames are asked for: 1000 declared with 40
    // bytes left asks for 20.
    m_declaredFrameCount = reader.GetWord();
    // Frames are bounded by the tag's bytes: a frame's ShowFrame alone takes two.
    CreateFrames(std::min<int>(m_declaredFrameCount, static_cast<int>(reader.BytesLeftInTag() / 2)));
    ParseTags(reader);
    // A sprite that places one of nesting 2 gets nesting 3; a result of 64 passes and 65 throws.
    for (auto const& frame : m_frames) {
        for (auto const& [depth, info] : frame->GetPlacements())
            if (info.GetCharacter() && info.GetCharacter()->IsSprite())
                m_nesting = std::max(m_nesting, static_cast<flaSprite*>(info.GetCharacter())->m_nesting + 1);
        m_walkedPlacements = std::max(m_walkedPlacements, WalkedPlacements(*frame));
    }
    if (m_nesting > kMaxNesting)
        throw flaRead::readError();
}

flaSprite::~flaSprite()
{
    m_characters.ReleaseAll();
}

void flaSprite::ParseTags(flaRead& reader)
{
    // Saved before the loop, because after GetTag the reader's tag end is that of the inner tag.
    const std::uint32_t spriteEnd = reader.GetTagEnd();
    while (reader.GetPosition() < spriteEnd) {
        const int code = reader.GetTag();
        const std::uint32_t end = reader.GetTagEnd();
        if (end > spriteEnd)
            throw flaRead::readError();
        if (code == 0)
            return;
        // The handlers run in turn until one takes the tag; an action tag (12) that neither takes
        // is recorded, and other codes are skipped.
        if (!ParseDisplayListTag(code, reader) && !ParseSoundTag(code, reader) && code == 12)
            AddToUnsupportedList(flaUnsupported::eAction);
        // Goes to the tag's end however much a handler read, so the next tag header is read from
        // the right place.
        reader.SetPosition(end);
    }
}

void flaSprite::SetTransformation(flaMatrix const& m)
{
    for (auto const& frame : m_frames)
        frame->TransformAllPlaceObjects(m);
}

flaCharacter* flaSprite::GetCharacter(int id) const
{
    return m_parent->GetCharacter(id);
}

flaSound* flaSprite::GetSound(int id) const
{
    return m_parent->GetSound(id);
}

flaUnsupported& flaSprite::GetUnsupported()
{
    return m_parent->GetUnsupported();
}

void flaSprite::DumpCharacterInFile(flaDump& writer) const
{
    DumpSpriteInFile(writer);
}

void flaSprite::DumpSpriteInFile(flaDump& writer) const
{
    // A definition tag cannot hold definitions: what the frames use comes first.
    for (auto const& frame : m_frames) {
        for (unsigned int i = 0; i < frame->GetSoundCount(); ++i)
            if (flaSound* sound = GetSound(frame->GetSound(i)->GetSoundId()))
                sound->DumpSoundInFile(writer);
        frame->DumpAllCharactersInFile(writer);
    }
    writer.SetCostCode(GetCostCode());
    const int start = writer.GetCurrentPosition();
    // 39 * 64 + 63: the DefineSprite code with a 32-bit length after it, left 0 until the body is
    // written.
    writer.DataU16(2559);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(GetId()));
    writer.DataU16(static_cast<unsigned short>(m_frames.size()));
    m_streamedSound.DumpHeader(writer);
    flaFrame const* previous = nullptr;
    for (auto const& frame : m_frames) {
        if (m_streamedSound.IsActive() && frame->GetStreamedSound())
            m_streamedSound.DumpBlock(writer, *frame->GetStreamedSound());
        for (unsigned int i = 0; i < frame->GetSoundCount(); ++i)
            frame->GetSound(i)->DumpSoundStartInFile(writer);
        frame->DumpFrameInFile(writer, previous, false);
        // The frame writer leaves the cost code at 0; the sprite's tag goes on.
        writer.SetCostCode(GetCostCode());
        previous = frame.get();
    }
    writer.DataU16(0);
    // The length leaves out the 2-byte tag word and itself: a start of 100 and an end of 150 store
    // 44 at 102.
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
    writer.SetCostCode(0);
}

/*
 * Keeps what one frame shows, looked up by depth, and writes it as the difference from the frame
 * before. DumpFrameInFile drives the writing: definitions ahead of the placements that use them,
 * then removals of vanished depths, the background, the sprite actions and the closing tag.
 * SetSpriteFrame and BuiltAndDumpDoAction only queue records in the flaAction it passes along.
 * Sound and matrix gathering descend into sprites, and the pointers they hand out refer to data
 * held by the frames, which must outlive them.
 */
#include "flaFrame.h"

#include "flaAction.h"
#include "flaActionGotoFrame.h"
#include "flaActionPlay.h"
#include "flaActionSetTarget.h"
#include "flaCharacterMatrices.h"
#include "flaDump.h"
#include "flaSprite.h"

#include <cstring>
#include <set>
#include <string>

void flaFrame::PlaceNewCharacterInFrame(flaCharacterInfo const& info)
{
    m_placements.emplace(info.GetDepth(), info);
}

flaCharacterInfo const* flaFrame::GetCharacterByDepth(int depth) const
{
    auto const found = m_placements.find(depth);
    return found == m_placements.end() ? nullptr : &found->second;
}

flaCharacterInfo* flaFrame::GetCharacterByDepth(int depth)
{
    auto const found = m_placements.find(depth);
    return found == m_placements.end() ? nullptr : &found->second;
}

flaMatrix const* flaFrame::GetMatrixByDepth(int depth) const
{
    flaCharacterInfo const* info = GetCharacterByDepth(depth);
    return info ? &info->GetMatrix() : nullptr;
}

flaColorXForm const* flaFrame::GetColorXFormByDepth(int depth) const
{
    flaCharacterInfo const* info = GetCharacterByDepth(depth);
    return info ? &info->GetColorTransform() : nullptr;
}

// An empty frame also gives 0, so the result alone does not tell it from a placement at depth 0.
int flaFrame::GetMinDepth() const
{
    return m_placements.empty() ? 0 : m_placements.begin()->first;
}

flaSoundInfo const* flaFrame::GetSound(unsigned int index) const
{
    return index < m_sounds.size() ? &m_sounds[index] : nullptr;
}

// Appends without clearing the list: the frame's own sounds first, then those of the frame each
// sprite shows. A frame counter of 5 in a sprite of 4 frames picks frame 1.
void flaFrame::GetAllSoundEvent(std::vector<flaSoundInfo const*>& list) const
{
    for (flaSoundInfo const& sound : m_sounds)
        list.push_back(&sound);
    for (auto const& [depth, info] : m_placements) {
        flaCharacter* character = info.GetCharacter();
        if (!character || !character->IsSprite())
            continue;
        auto const* sprite = static_cast<flaSprite const*>(character);
        const int count = sprite->GetFrameCount();
        if (count > 0)
            sprite->GetFrame(info.GetFrameCounter() % count)->GetAllSoundEvent(list);
    }
}

void flaFrame::SetBackGroundColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_background[0] = r;
    m_background[1] = g;
    m_background[2] = b;
    m_background[3] = a;
}

void flaFrame::PlaceNewActionInFrame(flaActionRecord* record)
{
    if (record)
        m_actions.emplace_back(record);
}

void flaFrame::DumpActionsToBuffer(flaDump& writer)
{
    for (auto const& record : m_actions)
        record->DumpActionRecordInFile(writer);
}

void flaFrame::TransformAllPlaceObjects(flaMatrix const& m)
{
    for (auto& [depth, info] : m_placements) {
        flaMatrix result;
        // m goes second, where flaCharacterInfoIterator::GetMatrix puts the enclosing matrix, so
        // it acts outside the placement's own matrix.
        result.Multiply(info.GetMatrix(), m);
        info.SetMatrix(result);
    }
}

void flaFrame::AssociateCharacterMatrices(flaCharacterMatrices& matrices, int level)
{
    for (auto& [depth, info] : m_placements)
        if (info.GetCharacter())
            matrices.Add(info.GetCharacter(), &info.GetMatrix(), level);
}

void flaFrame::RemoveOneCharacter(flaDump& writer, int depth) const
{
    // 1794 is 28 * 64 + 2: the low six bits hold the body's length, here the two bytes of the
    // depth.
    writer.DataU16(1794);
    writer.DataU16(static_cast<unsigned short>(depth));
}

void flaFrame::DumpBGColourInFile(flaDump& writer) const
{
    // 579 is 9 * 64 + 3, so exactly three bytes must follow; the fourth background byte is not
    // written.
    writer.DataU16(579);
    writer.DataU8(m_background[0]);
    writer.DataU8(m_background[1]);
    writer.DataU8(m_background[2]);
}

void flaFrame::DumpAllCharactersInFile(flaDump& writer) const
{
    for (auto const& [depth, info] : m_placements)
        if (info.GetCharacter())
            info.GetCharacter()->DumpInFile(writer);
}

void flaFrame::DumpMatrixCharacterInFrame(flaDump& writer, flaCharacterInfo const* info, bool move,
                                          bool forceColorTransform) const
{
    flaCharacter const* character = info->GetCharacter();
    const bool isSprite = character && character->IsSprite();
    // A move changes the character already at that depth and so carries no id. A new sprite
    // placement with a clip depth ends up with 2 + 4 + 64 + 32 = 102. The fields below must follow
    // in the order the format fixes, whatever the order of the flag bits.
    unsigned char flags = move ? (1 | 4) : (2 | 4);
    if (info->GetClipDepth() != 0)
        flags |= 64;
    flaColorXForm const& colorTransform = info->GetColorTransform();
    if (forceColorTransform || colorTransform.hasMultiply || colorTransform.hasAdd)
        flags |= 8;
    if (isSprite)
        flags |= 32;

    // The body goes to a scratch writer first, so that the header's form can
    // follow its length: the short form whenever it fits, as players expect.
    flaDump body(writer.GetScale(), nullptr);
    body.DataU8(flags);
    body.DataU16(static_cast<unsigned short>(info->GetDepth()));
    if (!move)
        body.DataU16(static_cast<unsigned short>(character ? character->GetId() : 0));
    info->GetMatrix().DumpInFile(body);
    if (flags & 8)
        colorTransform.DumpInFile(body);
    // The sprite is named after its depth, and SetSpriteFrame targets it by the same text; the two
    // must stay alike or the actions miss the sprite.
    if (isSprite)
        body.StringPrint(std::to_string(info->GetDepth()));
    // Without a clip depth the body may end in bit-packed fields, so it is padded to a whole byte
    // before its length is taken.
    if (info->GetClipDepth() != 0)
        body.DataU16(static_cast<unsigned short>(info->GetClipDepth()));
    else
        body.WriteZeroToAlignBlock();

    const std::vector<unsigned char>& bytes = body.GetBytes();
    // A body of 62 bytes gets the header 1726 alone. One of 63 gets 1727, whose six low bits are
    // all set to announce the 32-bit length that follows.
    if (bytes.size() < 63) {
        writer.DataU16(static_cast<unsigned short>(1664 + bytes.size()));
    } else {
        writer.DataU16(1664 + 63);
        writer.DataU32(static_cast<unsigned long>(bytes.size()));
    }
    writer.ChunkDump(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

void flaFrame::BuiltAndDumpDoAction(flaAction& actions, int spriteFrame, std::string const& name)
{
    // The target must come first, because the jump and the play act on whichever target is set.
    auto* target = new flaActionSetTarget;
    target->SetTargetName(name);
    actions.AddActionRecord(target);
    actions.AddActionRecord(new flaActionGotoFrame(spriteFrame));
    actions.AddActionRecord(new flaActionPlay);
}

void flaFrame::SetSpriteFrame(flaCharacterInfo const& info, flaCharacterInfo const* previous,
                              flaAction& actions)
{
    if (!info.GetCharacter() || !info.GetCharacter()->IsSprite())
        return;
    // A value no sprite frame takes, so that a new placement always gets actions.
    const int expected = previous ? previous->GetSpriteFrame() + 1 : -2147483646;
    // A sprite that simply plays on needs no actions: frame 4 before and 5 now queue nothing,
    // while 4 again or 0 queue a jump.
    if (info.GetSpriteFrame() != expected)
        BuiltAndDumpDoAction(actions, info.GetSpriteFrame(), std::to_string(info.GetDepth()));
}

// With depths 1 and 3 in the previous frame and 1 and 2 in this one, depth 1 is compared, 2 is
// placed and 3 is removed. Without a previous frame everything is placed anew.
void flaFrame::DumpFrameInFile(flaDump& writer, flaFrame const* previous, bool writeBackground) const
{
    std::set<int> present;
    flaAction actions;
    for (auto const& [depth, info] : m_placements) {
        if (info.GetCharacter())
            info.GetCharacter()->DumpInFile(writer);
        // Set after the definition, since DumpInFile leaves the writer's cost code at 0.
        writer.SetCostCode(m_costCode);
        flaCharacterInfo const* earlier = previous ? previous->GetCharacterByDepth(depth) : nullptr;
        if (!earlier) {
            DumpMatrixCharacterInFrame(writer, &info, false, false);
            SetSpriteFrame(info, nullptr, actions);
        } else {
            const int earlierId = earlier->GetCharacter() ? earlier->GetCharacter()->GetId() : -1;
            const int id = info.GetCharacter() ? info.GetCharacter()->GetId() : -1;
            // Only a changed matrix can be written as a move here. A different character, clip
            // depth or colour transform takes a removal and a new placement, which also restarts
            // the sprite's actions.
            if (earlierId == id && earlier->GetClipDepth() == info.GetClipDepth() &&
                earlier->GetColorTransform().Equal(info.GetColorTransform())) {
                if (earlier->GetMatrix() != info.GetMatrix())
                    DumpMatrixCharacterInFrame(writer, &info, true, false);
                SetSpriteFrame(info, earlier, actions);
            } else {
                RemoveOneCharacter(writer, depth);
                DumpMatrixCharacterInFrame(writer, &info, false, false);
                SetSpriteFrame(info, nullptr, actions);
            }
        }
        if (previous)
            present.insert(depth);
        writer.SetCostCode(0);
    }
    writer.SetCostCode(m_costCode);
    if (previous)
        for (auto const& [depth, info] : previous->m_placements)
            if (!present.count(depth))
                RemoveOneCharacter(writer, depth);
    // All four bytes are compared, so a change in the fourth alone writes the colour again.
    if (writeBackground) {
        if (!previous || std::memcmp(previous->m_background, m_background, sizeof(m_background)) != 0)
            DumpBGColourInFile(writer);
    }
    // The actions follow the placements, so that the sprites they name are already on stage. 64 is
    // 1 * 64 + 0, a tag without a body that ends the frame and so has to come last.
    actions.DumpDoActionTag(writer);
    writer.DataU16(64);
    writer.SetCostCode(0);
}

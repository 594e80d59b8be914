#pragma once
// A sprite: a character that is a movie of its own. Its frames are read and
// written with the movie's frame machinery; its dictionary, sounds and
// unsupported list are those of the movie that contains it.

#include "flaCharacter.h"
#include "flaMovie.h"

class flaSprite : public flaCharacter, public flaMovie
{
public:
    // Sprites nested deeper than this in a read file are refused.
    static constexpr int kMaxNesting = 64;

    // An empty sprite for export.
    flaSprite(int id, flaMovie* parent);
    // Reads a DefineSprite body after its id; throws flaRead::readError on damage.
    flaSprite(int id, flaMovie* parent, flaRead& reader);
    ~flaSprite() override;

    bool IsSprite() const override { return true; }
    // Every frame's placements are followed by m.
    void SetTransformation(flaMatrix const& m) override;
    void DumpCharacterInFile(flaDump& writer) const override;
    void DumpSpriteInFile(flaDump& writer) const;

    flaCharacter* GetCharacter(int id) const override;
    flaSound* GetSound(int id) const override;
    flaUnsupported& GetUnsupported() override;
    void PreProsessStaticCharacters() override {}
    void CountReadPlacements(long long count) override { m_parent->CountReadPlacements(count); }

    // The frame count of the DefineSprite tag (read sprites only).
    int GetDeclaredFrameCount() const { return m_declaredFrameCount; }
    flaMovie* GetParent() const { return m_parent; }
    // 1 for a sprite that shows no sprite, one more per level of sprites inside.
    int GetNesting() const { return m_nesting; }
    // The placements a walk of the sprite's largest frame passes (read
    // sprites; 0 for a sprite of no frames, which walks pass over).
    long long GetWalkedPlacements() const { return m_walkedPlacements; }

private:
    void ParseTags(flaRead& reader);

    int m_declaredFrameCount = 0;
    flaMovie* m_parent;
    int m_nesting = 1;
    long long m_walkedPlacements = 0;
};

#pragma once
// One frame of a movie or sprite: the placements by depth, the sound events,
// the stream block, the background colour and the action records. The frame
// writer turns two consecutive frames into place and remove tags.

#include "flaActionRecord.h"
#include "flaBuffer.h"
#include "flaCharacterInfo.h"
#include "flaSoundInfo.h"

#include <map>
#include <memory>
#include <vector>

class flaAction;
class flaCharacterMatrices;
class flaDump;

class flaFrame
{
public:
    using Placements = std::map<int, flaCharacterInfo>;
    struct IterPair
    {
        Placements::const_iterator begin;
        Placements::const_iterator end;
    };

    flaFrame(int = 0, double = 0.0) {}
    flaFrame(flaFrame const&) = delete;
    flaFrame& operator=(flaFrame const&) = delete;

    // A copy at its depth unless the depth is taken (the earlier stays).
    void PlaceNewCharacterInFrame(flaCharacterInfo const& info);
    flaCharacterInfo const* GetCharacterByDepth(int depth) const;
    flaCharacterInfo* GetCharacterByDepth(int depth);
    flaMatrix const* GetMatrixByDepth(int depth) const;
    flaColorXForm const* GetColorXFormByDepth(int depth) const;
    int GetCharacterCount() const { return static_cast<int>(m_placements.size()); }
    // The smallest depth, 0 for an empty frame.
    int GetMinDepth() const;
    IterPair CharacterBeginIter() const { return {m_placements.begin(), m_placements.end()}; }
    Placements const& GetPlacements() const { return m_placements; }

    void PlaceSoundInFrame(flaSoundInfo const& info) { m_sounds.push_back(info); }
    flaSoundInfo const* GetSound(unsigned int index) const;
    unsigned int GetSoundCount() const { return static_cast<unsigned int>(m_sounds.size()); }
    // The frame's sound events, then those of the sprites it shows, recursively.
    void GetAllSoundEvent(std::vector<flaSoundInfo const*>& list) const;

    void SetBackGroundColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    unsigned char const* GetBackGroundColor() const { return m_background; }
    // Takes ownership; a second call replaces the first.
    void PlaceStreamedSoundInFrame(flaBuffer const* block) { m_streamBlock.reset(block); }
    flaBuffer const* GetStreamedSound() const { return m_streamBlock.get(); }

    // Takes ownership; written in order by the preloader writer.
    void PlaceNewActionInFrame(flaActionRecord* record);
    void DumpActionsToBuffer(flaDump& writer);
    std::size_t GetActionCount() const { return m_actions.size(); }

    unsigned int GetCostCode() const { return m_costCode; }
    void SetCostCode(unsigned int costCode) { m_costCode = costCode; }

    // Every placement's matrix becomes the placement's followed by m.
    void TransformAllPlaceObjects(flaMatrix const& m);
    void AssociateCharacterMatrices(flaCharacterMatrices& matrices, int level);

    // The frame's tags after previous (none for the first frame written).
    void DumpFrameInFile(flaDump& writer, flaFrame const* previous, bool writeBackground) const;
    // PlaceObject2, new or a move.
    void DumpMatrixCharacterInFrame(flaDump& writer, flaCharacterInfo const* info, bool move,
                                    bool forceColorTransform) const;
    void RemoveOneCharacter(flaDump& writer, int depth) const;
    void DumpBGColourInFile(flaDump& writer) const;
    // The definitions of every placed character, in depth order.
    void DumpAllCharactersInFile(flaDump& writer) const;

    // Sends a sprite to its frame when it did not simply advance by one.
    static void SetSpriteFrame(flaCharacterInfo const& info, flaCharacterInfo const* previous,
                               flaAction& actions);
    static void BuiltAndDumpDoAction(flaAction& actions, int spriteFrame, std::string const& name);

private:
    Placements m_placements;
    std::unique_ptr<flaBuffer const> m_streamBlock;
    std::vector<flaSoundInfo> m_sounds;
    // Opaque white until the export or a SetBackgroundColor tag sets it.
    unsigned char m_background[4] = {255, 255, 255, 255};
    unsigned int m_costCode = 0;
    flaActionRecordList m_actions;
};

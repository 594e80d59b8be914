#pragma once
// The sounds of an imported movie as clips of sound elements: each event
// sound becomes one sound file (however often it starts), each run of
// stream blocks its own file; a clip starts at the frame of its start, and
// sounds that overlap go to different sound elements.

#include "AS_LevelIds.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <map>
#include <queue>
#include <set>
#include <utility>
#include <vector>

class AS_SoundLevel;
class CDopeSheetObj;
class MMX_SoundData;
class flaBuffer;
class flaFrame;
class flaMovie;
class flaSound;
class flaSoundInfo;

class FL_ImportLevelSound
{
public:
    FL_ImportLevelSound(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie);

    // The sounds that start in the frame (the previous frame is taken from the movie).
    void ImportFrame(flaFrame const& frame, flaFrame const* previous, int index);
    void GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const;

    // Sample frames per channel an ADPCM block of that size holds: the
    // 2-bit code size first, then packets of a raw frame and 4095 codes.
    static unsigned AdpcmSampleCount(unsigned char const* data, unsigned size, unsigned channels);

    UT_SharedPtr<MMX_SoundData> ImportSound(flaSound const& sound, int index);

private:
    AS_SoundLevel* FindLevelForSound(int index);
    AS_SoundLevel* CreateMainLevel(const UT_String& name, int frameCount);
    void PlaceSound(AS_SoundLevel* element, flaSound const* sound, int index);
    void PlaceEventSound(AS_SoundLevel* element, flaSoundInfo const& start, int index);
    // The stream blocks from the frame on, until a frame has none.
    std::vector<flaBuffer const*> StreamBlocks(int first) const;

    // The element chosen last goes back among the busy ones with the last
    // frame its new clip gave it.
    void SettleChosen();

    CDopeSheetObj& m_scene;
    flaMovie const& m_movie;
    UT_String m_name;
    int m_counter = 1;
    std::vector<DopeSheetLevelId> m_levels;
    std::vector<AS_SoundLevel*> m_elements;
    std::map<flaSound const*, UT_SharedPtr<MMX_SoundData>> m_cache;
    // Which created elements are free at the frame being imported, by
    // creation order, and when each busy one ends: many starts in one frame
    // cost a logarithm each, not a pass over every element.
    using Busy = std::pair<long, std::size_t>;
    std::set<std::size_t> m_free;
    std::priority_queue<Busy, std::vector<Busy>, std::greater<Busy>> m_busy;
    std::size_t m_chosen = kNone;
    int m_lastIndex = 0;
    int m_sceneSounds = 0;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

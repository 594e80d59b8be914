/*
 * Checks how sound clips are gathered into a collection and placed on scene frames. An element
 * pairs a clip with a skip, a start, a stop and an offset; a collection shifts and merges such
 * elements and reports their last frame; the collector fills one from a cell iterator. Elements
 * hold plain pointers to their clips, so the tests keep the clips or the project alive for as long
 * as a collection is read.
 */
#include "AS_CellIterator.h"
#include "AS_CollectSound.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

UT_SharedPtr<MMX_SoundData> Sound(double seconds)
{
    const std::string wave = MMX_MakeWave(seconds);
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    sound->ImportFile_priv(wave.data(), static_cast<unsigned long>(wave.size()), UT_String("s.wav"));
    return sound;
}

} // namespace

TEST(AS_SoundColElem, a_media_clip_is_placed_through_the_sequence_that_shows_it)
{
    struct Case
    {
        // The clip limits are media frames, start and stop are scene frames. Media frame 10 falls
        // on scene frame 100, a shift of 90. A clip from 4 to 40 begins 6 frames too early, so
        // skip is 6, start 100 and stop 40 + 90 = 130. A clip from 20 to 90 starts at 110 and
        // would end at 180, which the sequence cuts to 150.
        std::uint32_t clipStart, clipStop;
        int skip, start, stop;
    };
    // The sequence shows media frame 10 at scene frame 100 and stops at 150.
    for (const Case& c : {Case{4, 40, 6, 100, 130}, Case{20, 90, 0, 110, 150}}) {
        MMX_SoundBufferDesc desc;
        desc.start = c.clipStart;
        desc.stop = c.clipStop;
        std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(Sound(0.1), desc));
        const AS_SoundColElem element(clip.get(), 10, 100, 150);
        EXPECT_EQ(element.skip, c.skip);
        EXPECT_EQ(element.start, c.start);
        EXPECT_EQ(element.stop, c.stop);
        EXPECT_EQ(element.offset, 0);
    }
}

TEST(AS_SoundCol, the_last_frame_counts_offsets_and_never_falls_below_zero)
{
    MMX_SoundBufferDesc desc;
    desc.start = 5;
    desc.stop = 20;
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(Sound(0.1), desc));
    AS_SoundCol collection;
    EXPECT_EQ(collection.GetLastFrame(), 0);
    collection.push_back(AS_SoundColElem(clip.get()));
    // The clip stops at 20, and 20 - 30 = -10 is reported as 0, the same as for an empty
    // collection. The merged element ends at 20 + 7 = 27, so the later of the two ends counts.
    collection.AddOffset(-30);
    EXPECT_EQ(collection.GetLastFrame(), 0);
    AS_SoundCol more;
    more.push_back(AS_SoundColElem(clip.get()));
    more.AddOffset(7);
    collection.Merge(more);
    EXPECT_EQ(collection.GetLastFrame(), 27);
}

TEST(AS_SoundCol, collecting_streamed_sounds_skips_other_elements_and_those_hidden_in_the_scene)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String());
    CAnimationSetObj::s_pAS = &project;
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    std::vector<AS_SoundLevel*> levels;
    for (const char* name : {"streamed", "plain", "hidden"}) {
        AS_SoundLevel* level = AS_SoundLevel::BuildLevel(UT_String(name), scene.GetNextLevelId());
        scene.AddLevel(level);
        level->Import(Sound(1.0), 0);
        level->SetStreamed(std::string(name) != "plain");
        levels.push_back(level);
    }
    AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
    // This level is streamed, so only its visibility in the scene can keep it out of both passes
    // below.
    order.SetSceneVisible(order.GetIdxFromLevelId(levels[2]->GetLevelId()), false);

    for (bool onlyStreamed : {true, false}) {
        AS_CellIterator iterator;
        iterator.Initialize(&scene, &order);
        iterator.BeginFullIteration(true);
        AS_SoundCol collection;
        AS_CollectSound(iterator, onlyStreamed, true, collection, 5);
        std::vector<MMX_SoundBuffer*> clips;
        for (const AS_SoundColElem& element : collection) {
            clips.push_back(element.clip);
            EXPECT_EQ(element.offset, 5);
        }
        std::vector<MMX_SoundBuffer*> expected{levels[0]->GetBufferAt(0)};
        if (!onlyStreamed)
            expected.push_back(levels[1]->GetBufferAt(0));
        // Both sides are sorted by address because the order in which clips are collected is not
        // part of the check.
        std::sort(clips.begin(), clips.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(clips, expected) << onlyStreamed;
    }
    // The project is a local object, so the global pointer is cleared before it is destroyed.
    CAnimationSetObj::s_pAS = nullptr;
}

/*
 * Checks which sound clips an export collects for a range of frames and at which frame offset they
 * play. The fixture publishes its project through the static CAnimationSetObj::s_pAS and clears
 * that pointer when the test ends. The first test hands a cell iterator narrowed to a range
 * straight to BuildSoundTrackForOneScene, while the others run DoExport over a scene iterator,
 * which also covers emptying the collection and adding up the lengths of earlier scenes.
 */
#include "MMX_SoundTrackExporter.h"
#include "AS_CellIterator.h"
#include "AS_SceneExportIterator.h"
#include "AS_SoundCol.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_TestLevels.h"
#include "AS_TestSoundClip.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

namespace {

// A project whose current scene has one sound level with a clip on frames
// 5 to 15.
class SoundTrackTest : public ::testing::Test
{
protected:
    SoundTrackTest()
    {
        m_project.InitializeEmptyAnim(UT_String());
        CAnimationSetObj::s_pAS = &m_project;
        CDopeSheetObj& scene = *m_project.GetCurrentDopeSheet();
        m_level = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene.GetNextLevelId());
        scene.AddLevel(m_level);
        // Ten frames, from 5 up to but not including 15, last 10/12 of a second at 12 frames a
        // second.
        AS_ImportTestClip(m_project, *m_level, 5, 15, 10.0f / 12.0f);
    }
    // The body runs before m_project is destroyed, so the static pointer never outlives the
    // project.
    ~SoundTrackTest() override { CAnimationSetObj::s_pAS = nullptr; }

    AS_CellIterator Range(int top, int bottom)
    {
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        AS_CellIterator iterator;
        iterator.Initialize(scene, scene->GetSPCompositionOrder());
        iterator.BeginFullIteration(true);
        iterator.SetSelection(iterator.GetSelectionGroup(), top, 0, bottom, 0);
        return iterator;
    }

    CAnimationSetObj m_project;
    AS_SoundLevel* m_level = nullptr;
};

} // namespace

// A clip sounds in a range when it starts inside it, ends inside it or
// covers it.
TEST_F(SoundTrackTest, a_clip_is_kept_for_the_ranges_it_sounds_in)
{
    struct Case
    {
        int top, bottom;
        bool kept;
    };
    // The end of the clip and the bottom of the range are both exclusive: 15..30 and 0..5 only
    // touch the clip and drop it, while 5..6 shares the single frame 5 and keeps it.
    for (const Case& c : {Case{10, 20, true}, Case{0, 10, true}, Case{8, 12, true}, Case{15, 30, false},
                          Case{0, 5, false}, Case{5, 6, true}, Case{16, 40, false}}) {
        SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
        AS_CellIterator scene = Range(c.top, c.bottom);
        // Confirms that the selection took effect, as the result below means nothing for another
        // range.
        ASSERT_EQ(scene.GetTopFrame(), c.top);
        ASSERT_EQ(scene.GetBottomFrame(), c.bottom);
        AS_SoundCol sounds;
        MMX_SoundTrackExporter::BuildSoundTrackForOneScene(scene, 7, sounds);
        ASSERT_EQ(sounds.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            // A range that cuts the clip does not trim it: for 8..12 the entry still says 5 and
            // 15. The offset 7 is stored beside these frames, not added to them.
            EXPECT_EQ(sounds[0].clip, m_level->GetBufferAt(5));
            EXPECT_EQ(sounds[0].start, 5);
            EXPECT_EQ(sounds[0].stop, 15);
            EXPECT_EQ(sounds[0].offset, 7);
        }
    }
}

// An export walks a copy of the scenes and empties the collection first: a
// scene with nothing drawn exports frame 0 alone, where the clip does not sound.
TEST_F(SoundTrackTest, an_export_starts_from_an_empty_collection)
{
    AS_SoundCol sounds;
    AS_CellIterator range = Range(0, 10);
    MMX_SoundTrackExporter::BuildSoundTrackForOneScene(range, 0, sounds);
    // The collection must hold something here, or finding it empty after DoExport would prove
    // nothing.
    ASSERT_EQ(sounds.size(), 1u);
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&m_project, false, 1, 20);
    MMX_SoundTrackExporter::DoExport(scenes, sounds);
    EXPECT_TRUE(sounds.empty());
    AS_CellIterator scene;
    ASSERT_TRUE(scenes.GetNextIterator(scene));
    EXPECT_EQ(scene.GetBottomFrame(), 0);
}

// Two scenes of 24 drawn frames each, both with a clip on frames 5 to 15: the
// second scene's clip sounds 24 frames later in the exported sequence.
TEST(MMX_SoundTrackExporter, a_later_scene_sounds_after_the_frames_before_it)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String());
    CAnimationSetObj::s_pAS = &project;
    const std::string wave = MMX_MakeWave(2.0);
    auto sound = project.GetSoundFileManager()->CreateWithPtr(
        UT_String("voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
        static_cast<unsigned long>(wave.size()));
    std::vector<MMX_SoundBuffer*> clips;
    for (int i = 0; i < 2; ++i) {
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        if (i == 1) {
            scene = new CDopeSheetObj;
            scene->Initialize(project.GetNextDopeSheetId(), UT_String("Two"), project.GetMainPaletteList());
            project.AddDopeSheet(scene, -1);
        }
        // Drawing frames 0 to 23 gives the scene its 24 exported frames; a scene with only the
        // sound level would export frame 0 alone and lose the clip.
        scene->AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, scene->GetNextLevelId(), 0, 23));
        AS_SoundLevel* level = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene->GetNextLevelId());
        scene->AddLevel(level);
        MMX_SoundBufferDesc desc;
        desc.out = 10.0f / 12.0f;
        desc.start = 5;
        desc.stop = 15;
        level->Import(sound, desc);
        clips.push_back(level->GetBufferAt(5));
    }
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&project);
    AS_SoundCol sounds;
    MMX_SoundTrackExporter::DoExport(scenes, sounds);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, clips[0]);
    EXPECT_EQ(sounds[0].offset, 0);
    EXPECT_EQ(sounds[1].clip, clips[1]);
    EXPECT_EQ(sounds[1].offset, 24);
    // The second clip stops at frame 15 of its own scene, which is 24 + 15 = 39 in the sequence.
    EXPECT_EQ(sounds.GetLastFrame(), 39);
    CAnimationSetObj::s_pAS = nullptr;
}

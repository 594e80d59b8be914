// The sound of a media link played for the dope sheet: from the top of the
// selection in the media's own frames, stopping by itself at the end of the
// selection or, for one cell, of the media's sequence.

#include "MMX_MediaSoundPlayer.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DD_DropMode.h"
#include "MMX_TestWave.h"
#include "Media/AS_TestTemplateLibrary.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>

namespace {

class MediaSoundTest : public testing::Test
{
protected:
    MediaSoundTest()
    {
        m_project.InitializeEmptyAnim(UT_String());
        CAnimationSetObj::s_pAS = &m_project;
        m_walk = m_library.Item(UT_Id(11), u"Walk", 24, m_project.GetMediaManager());
        m_media = m_project.GetMediaManager()->FindOrAddTemplate(*m_walk);
        EXPECT_TRUE(m_media->Load());
        m_scene = m_project.GetCurrentDopeSheet();
        m_link = AS_MediaLinkLevelObj::BuildLevel(u"Link", m_scene->GetNextLevelId());
        m_scene->AddLevel(m_link);
    }
    ~MediaSoundTest() override { CAnimationSetObj::s_pAS = nullptr; }

    // The media's scene gets a sound of the given bytes from its frame 0.
    void GiveTheMediaASound(const std::string& wave, const char16_t* name = u"v.wav")
    {
        CDopeSheetObj& mediaScene = *m_media->GetDopeSheet();
        AS_SoundLevel* sound = AS_SoundLevel::BuildLevel(u"Voice", mediaScene.GetNextLevelId());
        mediaScene.AddLevel(sound);
        UT_SharedPtr<MMX_SoundData> data(new MMX_SoundData);
        ASSERT_TRUE(data->ImportFile_priv(wave.data(), static_cast<unsigned long>(wave.size()), name));
        MMX_SoundBufferDesc desc;
        desc.out = 2.5f;
        desc.start = 0;
        desc.stop = 30;
        sound->Import(data, desc);
    }
    void DropTheMedia(int frame)
    {
        DD_DropMode mode;
        mode.m_pasteMode = DD_DropMode::kOverwrite;
        unsigned int length = 0;
        ASSERT_TRUE(m_link->DropMedia(*m_walk, frame, mode, length));
    }
    // The position on the link at frame top, with top to bottom selected.
    AS_CellIterator Position(int top, int bottom)
    {
        AS_CellIterator position(m_scene, m_scene->GetSPCompositionOrder());
        position.BeginFullIteration(true);
        position.SetSelection(position.GetSelectionGroup(), top, 0, bottom, 0);
        position.SetCurrentFrame(top);
        return position;
    }
    // Milliseconds until the player stops by itself, or -1.
    static qint64 UntilItStops(MMX_MediaSoundPlayer& player)
    {
        QElapsedTimer clock;
        clock.start();
        while (player.IsPlaying() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return player.IsPlaying() ? -1 : clock.elapsed();
    }

    AS_TestTemplateLibrary m_library;
    CAnimationSetObj m_project;
    TB_TemplateNode* m_walk = nullptr;
    AS_MediaObj* m_media = nullptr;
    CDopeSheetObj* m_scene = nullptr;
    AS_MediaLinkLevelObj* m_link = nullptr;
};

} // namespace

TEST_F(MediaSoundTest, one_cell_plays_to_the_end_of_its_sequence_and_stops_by_itself)
{
    GiveTheMediaASound(MMX_MakeWave(2.5, 22050, 2));
    // The sound makes the media 30 frames long: media frames 0 to 29 on
    // scene frames 0 to 29.
    DropTheMedia(0);
    MMX_MediaSoundPlayer player(Position(27, 27));
    player.PlayMedia(12);
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.GetCurrentPlayTime(), 27.0f / 12.0f, 0.05f);
    EXPECT_FLOAT_EQ(player.GetStopTime(), 2.5f) << "the sequence stops at frame 30";
    player.PlayMedia(12); // already playing: the same play goes on
    const qint64 took = UntilItStops(player);
    ASSERT_GE(took, 0) << "stops by itself";
    EXPECT_GE(took, 200) << "a quarter of a second";
    EXPECT_EQ(player.GetCurrentPlayTime(), -1.0f);
}

TEST_F(MediaSoundTest, a_range_plays_to_the_end_of_its_last_frame_in_the_media_frames)
{
    GiveTheMediaASound(MMX_MakeWave(2.5, 22050, 2));
    DropTheMedia(4); // media frame 0 at scene frame 4
    MMX_MediaSoundPlayer range(Position(6, 7));
    range.PlayMedia(12);
    ASSERT_TRUE(range.IsPlaying());
    EXPECT_NEAR(range.GetCurrentPlayTime(), 2.0f / 12.0f, 0.05f);
    EXPECT_FLOAT_EQ(range.GetStopTime(), 4.0f / 12.0f);
    EXPECT_GE(UntilItStops(range), 0);

    // A cell holding media frame 9 at scene frame 30 plays that frame.
    m_link->SetCellName(m_media, 9, 30, 1);
    MMX_MediaSoundPlayer held(Position(30, 30));
    held.PlayMedia(12);
    ASSERT_TRUE(held.IsPlaying());
    EXPECT_NEAR(held.GetCurrentPlayTime(), 9.0f / 12.0f, 0.05f);
    EXPECT_FLOAT_EQ(held.GetStopTime(), 10.0f / 12.0f);
    held.StopMedia();
    EXPECT_FALSE(held.IsPlaying());
}

TEST_F(MediaSoundTest, nothing_plays_without_a_media_a_sound_or_a_readable_sound)
{
    MMX_MediaSoundPlayer empty(Position(0, 0));
    empty.PlayMedia(12);
    EXPECT_FALSE(empty.IsPlaying()) << "no sequence under the cell";

    DropTheMedia(0);
    MMX_MediaSoundPlayer silent(Position(2, 2));
    silent.PlayMedia(12);
    EXPECT_FALSE(silent.IsPlaying()) << "a media without sound";

    GiveTheMediaASound("RIFF and nothing a decoder can read", u"broken.wav");
    MMX_MediaSoundPlayer broken(Position(2, 2));
    broken.PlayMedia(12);
    EXPECT_FALSE(broken.IsPlaying()) << "a sound that cannot be decoded plays nothing";
}

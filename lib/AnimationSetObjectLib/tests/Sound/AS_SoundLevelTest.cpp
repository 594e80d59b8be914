/*
 * Checks a sound level of the dope sheet: importing, splitting, merging, deleting and dragging its
 * cells, and what it derives from them, such as lip sync codes, exposure texts and waveforms. A
 * cell covers a run of scene frames and plays its sound from an in time to an out time in seconds,
 * so edits have to keep frames and seconds in step at the project's frame rate. Sounds come from
 * the project's file manager, and the global project pointer is set for as long as a fixture
 * lives.
 */
#include "AS_SoundLevel.h"
#include "AS_SoundFileManager.h"
#include "AS_TestStream.h"
#include "CAnimationSetObj.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBankList.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A project at 12 frames a second; its sounds are made from waves in memory.
class SoundLevelTest : public ::testing::Test
{
protected:
    SoundLevelTest()
    {
        m_project.InitializeEmptyAnim(UT_String());
        CAnimationSetObj::s_pAS = &m_project;
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // m_project still exists. m_level is declared after m_project and is therefore destroyed
    // before it.
    ~SoundLevelTest() override { CAnimationSetObj::s_pAS = nullptr; }

    // 2.05 seconds: 24.6 frames, so a whole clip covers 25 frames.
    UT_SharedPtr<MMX_SoundData> Sound(const char* name, double seconds = 2.05, double frequency = 440.0)
    {
        const std::string wave = MMX_MakeWave(seconds, 8000, 1, frequency);
        // The manager shares sounds by their bytes, so equal waves give one sound even under two
        // names. A test that needs two different sounds has to vary the length or the frequency.
        return m_project.GetSoundFileManager()->CreateWithPtr(
            UT_String(name), reinterpret_cast<const unsigned char*>(wave.data()),
            static_cast<unsigned long>(wave.size()));
    }
    // The stop frame is exclusive: {10, 35} covers frames 10 to 34.
    static std::pair<long, long> Frames(const AS_DopeSheetSoundCell& cell)
    {
        return {cell.GetStartFrame(), cell.GetStopFrame()};
    }
    std::vector<std::pair<long, long>> CellFrames() const
    {
        std::vector<std::pair<long, long>> frames;
        for (const AS_DopeSheetSoundCell& cell : m_level->GetCells())
            frames.push_back(Frames(cell));
        return frames;
    }
    using Runs = std::vector<std::pair<long, long>>;

    CAnimationSetObj m_project;
    std::unique_ptr<AS_SoundLevel> m_level{
        AS_SoundLevel::BuildLevel(UT_String("Voice"), DopeSheetLevelId(2001))};
};

} // namespace

TEST_F(SoundLevelTest, an_import_covers_the_sound_from_its_frame_up_to_the_next_cell)
{
    ASSERT_EQ(m_project.GetFrameRate(), 12);
    // Import returns the number of frames the new cell covers, or 0 when it adds no cell.
    EXPECT_EQ(m_level->Import(Sound("a.wav"), 10), 25);
    EXPECT_EQ(CellFrames(), (Runs{{10, 35}}));
    EXPECT_EQ(m_level->FirstFrame(), 10);
    EXPECT_EQ(m_level->LastFrame(), 34);
    EXPECT_EQ(m_level->Range(), 25);

    EXPECT_EQ(m_level->Import(Sound("b.wav", 1.0), 20), 0); // a cell is there
    EXPECT_EQ(m_level->Import(Sound("b.wav", 1.0), 4), 6);  // stops where the next cell starts
    EXPECT_EQ(CellFrames(), (Runs{{4, 10}, {10, 35}}));
    EXPECT_EQ(m_level->Import(nullptr, 50), 0);
    UT_String name;
    EXPECT_TRUE(m_level->GetCellName(12, name));
    EXPECT_EQ(name, UT_String("a.wav"));
    EXPECT_EQ(m_level->GetSoundCellType(40), 2);
}

TEST_F(SoundLevelTest, a_split_cell_plays_on_from_its_new_in_point_and_merges_back_whole)
{
    m_level->Import(Sound("a.wav"), 10);
    // The second cell starts 10 frames into the sound, so its in point becomes 10 / 12 = 0.833 s.
    // Because both cells share the sound and the second goes on where the first ends, in frames
    // and in time, the merge can restore one cell.
    m_level->SplitSoundCell(m_level->GetSoundCellAt(20), 20);
    ASSERT_EQ(CellFrames(), (Runs{{10, 20}, {20, 35}}));
    MMX_SoundBufferDesc second;
    m_level->GetSoundDesc(20, &second);
    EXPECT_FLOAT_EQ(second.in, 10.0f / 12.0f);
    m_level->MergeSoundCells();
    EXPECT_EQ(CellFrames(), (Runs{{10, 35}}));
}

TEST_F(SoundLevelTest, touching_cells_of_different_sounds_stay_apart_even_when_their_times_continue)
{
    auto a = Sound("a.wav");
    // The length is the same as for the first sound, so the frequency must differ: equal bytes
    // would make both handles one sound, and the cells could then merge.
    auto b = Sound("b.wav", 2.05, 660.0);
    MMX_SoundBufferDesc first;
    first.out = 10.0f / 12.0f;
    first.stop = 10;
    MMX_SoundBufferDesc next = first;
    // The second cell continues at 0.833 s and at frame 10, exactly where the first one ends, so
    // the sound is all that keeps them apart.
    next.in = first.out;
    next.out = 2.0f;
    next.start = 10;
    next.stop = 20;
    ASSERT_EQ(m_level->Import(a, first), 10);
    ASSERT_EQ(m_level->Import(b, next), 10);
    m_level->MergeSoundCells();
    EXPECT_EQ(CellFrames(), (Runs{{0, 10}, {10, 20}}));
}

TEST_F(SoundLevelTest, mouths_follow_trims_and_moves_of_the_in_point)
{
    m_level->Import(Sound("a.wav"), 10);
    AS_DopeSheetSoundCell* cell = m_level->GetSoundCellAt(10);
    // As the engine computes them: cleared valid, then one code a frame.
    cell->ClearLipSync(true);
    for (long f = 10; f < 35; ++f)
        cell->SetLipSyncInfo(f, int(f % 8), false);
    ASSERT_TRUE(cell->LipSyncIsValid());
    EXPECT_EQ(m_level->GetLipSyncInfo(16), 8); // code 0 reads as mouth X

    // The codes of frames 10 to 12 are dropped, 25 - 3 = 22, and the cell counts as invalid until
    // ValidateLipSync accepts what is left.
    cell->TrimFrameAtStart(3);
    EXPECT_EQ(cell->CountLipSyncCodes(), 22u);
    EXPECT_FALSE(cell->LipSyncIsValid());
    cell->ValidateLipSync();
    EXPECT_TRUE(cell->LipSyncIsValid());

    MMX_SoundBufferDesc desc;
    cell->GetProperties(&desc);
    // One second is 12 frames: the codes set for frames 13 to 24 go, and the 10 set for frames 25
    // to 34 remain.
    desc.in += 1.0f;
    cell->SetProperties(&desc);
    EXPECT_EQ(cell->CountLipSyncCodes(), 10u); // 12 codes fewer at 12 frames a second
    // Moving back half a second uncovers 6 frames whose codes were already dropped, so they return
    // empty, not with their old values.
    desc.in -= 0.5f;
    cell->SetProperties(&desc);
    EXPECT_EQ(cell->CountLipSyncCodes(), 16u); // 6 empty codes in front
    // Offset 5 is the last empty code, which reads as 8. Offset 6 is the first code kept, the one
    // set for frame 25, and 25 % 8 = 1.
    EXPECT_EQ(m_level->GetLipSyncInfo(cell->GetStartFrame() + 5), 8);
    EXPECT_EQ(m_level->GetLipSyncInfo(cell->GetStartFrame() + 6), 25 % 8);
    EXPECT_FALSE(cell->LipSyncIsValid());
}

TEST_F(SoundLevelTest, without_a_lip_sync_engine_a_computed_cell_is_left_invalid)
{
    m_level->Import(Sound("a.wav"), 0);
    // Switching the mode on takes effect by itself; whether its codes are valid is a separate
    // state, which stays false here.
    m_level->SetActiveLipSync(3, true);
    EXPECT_TRUE(m_level->InLipSyncMode(3));
    EXPECT_FALSE(m_level->IsLipSyncValid(3));
    EXPECT_FALSE(m_level->ContainLipSync());
    EXPECT_FALSE(m_level->CheckLipSync());
}

TEST_F(SoundLevelTest, exposure_texts_name_the_sound_where_each_pass_begins)
{
    // The number is the in point in frames, plus the frames since the cell's start, plus 1. With
    // in at frame 6 and start 5, frame 6 gives 6 + 1 + 1 = 8 and frame 15 gives 6 + 10 + 1 = 17.
    // It keeps counting through the passes and does not wrap, and the name returns at 15 and 25,
    // where a pass begins. The first frame shows the loop count instead, and only when there is
    // more than one pass.
    struct Case
    {
        float in, out;
        unsigned loops;
        unsigned long frame;
        const char* text;
    };
    // One pass of 10 frames (in 0.5 s, out 1.333 s at 12 a second) from frame 5.
    for (const Case& c :
         {Case{0.5f, 0.5f + 10.0f / 12.0f, 3, 5, "a.wav x3"}, Case{0.5f, 0.5f + 10.0f / 12.0f, 3, 6, " 8"},
          Case{0.5f, 0.5f + 10.0f / 12.0f, 3, 15, "a.wav 17"},
          Case{0.5f, 0.5f + 10.0f / 12.0f, 3, 25, "a.wav 27"},
          Case{0.5f, 0.5f + 10.0f / 12.0f, 1, 5, "a.wav"},
          // A clip without length names its sound on its first frame only.
          Case{0.5f, 0.5f, 3, 5, "a.wav x3"}, Case{0.5f, 0.5f, 3, 9, " 11"}}) {
        MMX_SoundBufferDesc desc;
        desc.in = c.in;
        desc.out = c.out;
        desc.loopCount = c.loops;
        desc.start = 5;
        desc.stop = 35;
        AS_DopeSheetSoundCell cell(MMX_SoundBuffer::Create(Sound("a.wav"), desc));
        EXPECT_EQ(cell.GetExposureSymbole(c.frame, 12).utf8(), c.text) << c.frame;
        // The test owns the buffer made for this cell and deletes it here, while the cell itself
        // is still in scope.
        delete cell.GetSoundBuffer();
    }
}

TEST_F(SoundLevelTest, a_clip_without_length_has_a_silent_waveform)
{
    MMX_SoundBufferDesc desc;
    // Equal in and out times leave nothing to play although the cell covers 12 frames. The range
    // still yields a full second of pairs, 1500, all zero.
    desc.in = desc.out = 0.5f;
    desc.start = 0;
    desc.stop = 12;
    m_level->Import(Sound("a.wav"), desc);
    AS_SoundLevel::WaveForm pairs;
    // Starts as true so that the false expected below must have been written by the call.
    bool stereo = true;
    m_level->GetWaveFormAmplitude(0, 11, pairs, stereo);
    EXPECT_EQ(pairs.size(), 1500u);
    EXPECT_TRUE(
        std::all_of(pairs.begin(), pairs.end(), [](auto p) { return p.first == 0 && p.second == 0; }));
    EXPECT_FALSE(stereo);
}

TEST_F(SoundLevelTest, the_waveform_of_a_range_has_1500_pairs_a_second_with_gaps_silent)
{
    m_level->Import(Sound("a.wav"), 12); // one second of silence before
    // Waveforms are computed before they are shown.
    AS_SoundLevel::WaveForm pairs;
    bool none = true;
    // Nothing has been computed yet, so even the half covered by the cell reads as silence.
    m_level->GetWaveFormAmplitude(0, 23, pairs, none);
    EXPECT_TRUE(
        std::all_of(pairs.begin(), pairs.end(), [](auto p) { return p.first == 0 && p.second == 0; }));
    MMX_SoundBuffer::ComputeAllWaveForm(nullptr);
    bool stereo = true;
    m_level->GetWaveFormAmplitude(0, 23, pairs, stereo);
    // Frames 0 to 23 are two seconds, 2 * 1500 = 3000 pairs. The cell starts at frame 12, so its
    // part begins at pair 1500, and pair 100 lies in the gap.
    ASSERT_EQ(pairs.size(), 3000u);
    EXPECT_EQ(pairs[100], (std::pair<char, char>(0, 0)));
    EXPECT_GT(std::max_element(pairs.begin() + 1500, pairs.end(),
                               [](auto a, auto b) { return a.second < b.second; })
                  ->second,
              40);
    EXPECT_FALSE(stereo);
}

TEST_F(SoundLevelTest, deleting_frames_with_closing_up_moves_later_cells_and_merges_continuous_ones)
{
    m_level->Import(Sound("a.wav"), 10);
    // The sound lasts exactly 12 frames but its cell covers 13, [40, 53), which is why it reads
    // {37, 50} after moving up by 3.
    m_level->Import(Sound("b.wav", 1.0), 40);
    DD_DropMode close;
    close.m_removeMode = DD_DropMode::kRemoveAndClose;
    // Frames 15 to 17 are cut out of [10, 35). The rest, [18, 35), moves up to [15, 32) and
    // touches the first piece, but 3 frames of sound are missing between them, so they stay two
    // cells.
    m_level->DeleteCells(15, 3, close);
    EXPECT_EQ(CellFrames(), (Runs{{10, 15}, {15, 32}, {37, 50}}));

    DD_DropMode clear;
    // The default mode leaves a hole at frames 20 and 21, and the later cells keep their places.
    m_level->DeleteCells(20, 2, clear);
    EXPECT_EQ(CellFrames(), (Runs{{10, 15}, {15, 20}, {22, 32}, {37, 50}}));

    // Cutting whole frames out of a continuous run and closing up leaves
    // pieces that no longer continue each other.
    MMX_SoundBufferDesc before;
    m_level->GetSoundDesc(22, &before);
    // Frames 32 to 36 hold no cell, so closing up only pulls the last cell from 37 to 32, with its
    // 13 frames intact.
    m_level->DeleteCells(32, 5, close);
    EXPECT_EQ(CellFrames(), (Runs{{10, 15}, {15, 20}, {22, 32}, {32, 45}}));
}

TEST_F(SoundLevelTest, a_looped_cell_is_edited_only_as_a_whole)
{
    MMX_SoundBufferDesc desc;
    // One pass lasts 12 frames, and three passes fill 36 frames, from 10 to 46.
    desc.out = 1.0f;
    desc.start = 10;
    desc.stop = 46;
    desc.loopCount = 3;
    m_level->Import(Sound("a.wav"), desc);
    // The last frame is inclusive here, so 10 to 45 is the whole cell. The next two ranges cut
    // into the loop at its start or its end, and the last one touches no cell.
    EXPECT_TRUE(m_level->IsEditable(10, 45));
    EXPECT_FALSE(m_level->IsEditable(12, 45));
    EXPECT_FALSE(m_level->IsEditable(0, 20));
    EXPECT_TRUE(m_level->IsEditable(50, 60));
}

TEST_F(SoundLevelTest, a_dragged_range_carries_the_part_of_each_cell_inside_it)
{
    m_level->Import(Sound("a.wav"), 0);               // [0, 25)
    m_level->Import(Sound("b.wav", 2.05, 660.0), 30); // [30, 55)
    DB_RegisterObjList registered;
    // The range [20, 40): the end of the first cell and the start of the second.
    std::unique_ptr<CPersistentObjBase> data(
        m_level->CreateSequence(20, 20, registered, DD_DragMode(), AS_DopeSheetId(1)));
    ASSERT_TRUE(data);

    std::unique_ptr<AS_SoundLevel> target(
        AS_SoundLevel::BuildLevel(UT_String("Copy"), DopeSheetLevelId(2002)));
    DD_SharedCellsBankList banks;
    DB_RegisterObjList read;
    // Dropping at 100 what was taken from 20 shifts the cells by 80: frames 20 to 24 land on 100
    // to 104, and the cell that began at 30 begins at 110. The first piece has lost its first 20
    // frames, so its in point moves to 20 / 12 s.
    target->DropSequence(100, 20, *data, DD_DropMode(), banks, read, false, AS_DopeSheetId(1));
    ASSERT_EQ(target->GetCells().size(), 2u);
    MMX_SoundBufferDesc end, start;
    target->GetSoundDesc(100, &end);
    target->GetSoundDesc(110, &start);
    EXPECT_EQ(std::make_pair(end.start, end.stop), std::make_pair(100u, 105u));
    EXPECT_FLOAT_EQ(end.in, 20.0f / 12.0f);
    EXPECT_EQ(std::make_pair(start.start, start.stop), std::make_pair(110u, 120u));
    EXPECT_FLOAT_EQ(start.in, 0.0f);
    // A cell that starts inside the range keeps its own length: 10 frames.
    EXPECT_FLOAT_EQ(start.out, 10.0f / 12.0f);
    EXPECT_EQ(target->GetSoundData(110), m_level->GetSoundData(30)); // the same project sound
}

TEST_F(SoundLevelTest, an_element_reads_back_its_cells_from_memory_and_from_a_file)
{
    m_level->Import(Sound("a.wav"), 4);
    m_level->SetStreamed(true);
    m_level->SetLipSyncInfo(5, 3);
    m_level->SetLipSyncName(5, UT_String("ah"));
    // The level is not changed between the passes, so both ways of storing it must give the same
    // cell, from 4 to 4 + 25 = 29, the same project sound and the same lip sync entry.
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory);
        auto read = AS_ReadBack<AS_SoundLevel>(*m_level, CPersistentStore::kCurrentVersion, inMemory);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsStreamed());
        ASSERT_EQ(read->GetCells().size(), 1u);
        EXPECT_EQ(Frames(read->GetCells().front()), std::make_pair(4L, 29L));
        EXPECT_EQ(read->GetSoundData(4), m_level->GetSoundData(4));
        UT_String name;
        EXPECT_TRUE(read->GetLipSyncName(5, name));
        EXPECT_EQ(name, UT_String("ah"));
        EXPECT_EQ(read->GetLipSyncInfo(5), 3);
    }
}

/*
 * Exercises a link level, which keeps a list of sequences that map its own frames to frames of a
 * media. The tests drop, retime, delete, merge, extend, drag, clone and store these sequences and
 * compare them as spans of start, stop and offset. The fixture offers two templates, Walk with 10
 * frames and Run with 6. Media objects are looked up in a project's media manager, so tests that
 * read a stream depend on which project is current.
 */
#include "AS_CellIterator.h"
#include "AS_CollectSound.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SoundLevel.h"
#include "AS_TestLevels.h"
#include "AS_TestStream.h"
#include "AS_TestTemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBankList.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using Span = std::tuple<unsigned int, unsigned int, unsigned int>; // start, stop, link offset

class MediaLinkTest : public testing::Test
{
protected:
    MediaLinkTest()
    {
        CAnimationSetObj::s_pAS = &m_project;
        m_walk = m_library.Item(UT_Id(11), u"Walk", 10, Manager());
        m_run = m_library.Item(UT_Id(12), u"Run", 6, Manager());
        m_link.reset(AS_MediaLinkLevelObj::BuildLevel(u"Link", DopeSheetLevelId(2001)));
        m_link->SetMediaManager(Manager());
    }
    ~MediaLinkTest() override
    {
        // The link goes first, while the current project is still set. Left to the member
        // destructors, it would go only after the pointer had been cleared.
        m_link.reset();
        CAnimationSetObj::s_pAS = nullptr;
    }

    AS_MediaManager* Manager() { return m_project.GetMediaManager(); }
    // Asking twice for the same template gives the same media object, so pointers can be compared.
    // Load has to succeed on a repeated call as well.
    AS_MediaObj* Media(TB_TemplateNode* node)
    {
        AS_MediaObj* media = Manager()->FindOrAddTemplate(*node);
        EXPECT_TRUE(media->Load());
        return media;
    }
    void Drop(TB_TemplateNode* node, int frame, int pasteMode = DD_DropMode::kOverwrite)
    {
        // The media is added and loaded beforehand, since DropMedia is handed only the template.
        Media(node);
        DD_DropMode mode;
        mode.m_pasteMode = pasteMode;
        unsigned int length = 0;
        EXPECT_TRUE(m_link->DropMedia(*node, frame, mode, length));
    }
    // The stop is one past the last frame shown, and frame f shows media frame f - start + offset,
    // counted from 0. In the span 7, 14, 3, frame 8 shows media frame 4.
    std::vector<Span> Runs(const AS_MediaLinkLevelObj& link) const
    {
        std::vector<Span> runs;
        for (const AS_MediaSequence& s : link.GetSequences())
            runs.emplace_back(s.GetStart(), s.GetStop(), s.GetLinkOffset());
        return runs;
    }
    std::vector<Span> Runs() const { return Runs(*m_link); }
    static DD_DropMode Removal(int removeMode)
    {
        DD_DropMode mode;
        mode.m_removeMode = removeMode;
        // With the peg functions off, the mode is about the cells alone.
        mode.m_velocity = mode.m_motion = mode.m_scaling = mode.m_rotation = mode.m_skew = mode.m_pivotPath =
            false;
        return mode;
    }

    AS_TestTemplateLibrary m_library;
    CAnimationSetObj m_project;
    TB_TemplateNode* m_walk = nullptr;
    TB_TemplateNode* m_run = nullptr;
    std::unique_ptr<AS_MediaLinkLevelObj> m_link;
};

} // namespace

// Ten frames dropped at 4 reach up to 14, which is not covered itself, so the last frame is 13 and
// frames 0 to 3 stay a gap.
TEST_F(MediaLinkTest, a_media_dropped_into_an_empty_element_covers_its_frames_after_a_gap)
{
    Drop(m_walk, 4);
    EXPECT_EQ(Runs(), (std::vector<Span>{{4, 14, 0}}));
    EXPECT_TRUE(m_link->IsEmpty(0, 3));
    EXPECT_FALSE(m_link->IsEmpty(0, 4));
    EXPECT_EQ(m_link->FirstFrame(), 4);
    EXPECT_EQ(m_link->LastFrame(), 13);
    EXPECT_EQ(m_link->Range(), 10);
    // The second argument is a number of frames. Four frames from 0 end at frame 3 and miss the
    // sequence, five reach its first frame, and frame 14 is already past it.
    EXPECT_EQ(m_link->GetMediaSequenceUnderSeq(0, 4), nullptr);
    EXPECT_EQ(m_link->GetMediaSequenceUnderSeq(0, 5), &m_link->GetSequences()[0]);
    EXPECT_EQ(m_link->GetMediaSequenceUnderSeq(14, 1), nullptr);
    int mediaFrame = 0;
    // Frame 6 lies two frames into the sequence; media frames are reported from 1, which makes it
    // 3.
    EXPECT_TRUE(m_link->GetCellFrameSequence(6, mediaFrame));
    EXPECT_EQ(mediaFrame, 3);
    UT_String name;
    EXPECT_TRUE(m_link->GetCellName(4, name));
    EXPECT_EQ(name, u"Walk");
    EXPECT_TRUE(m_link->GetCellName(5, name));
    // Only the first cell of the sequence shows the media's name; the next one shows its media
    // frame behind a bar.
    EXPECT_EQ(name, u"| 2");
    EXPECT_FALSE(m_link->GetCellName(3, name));
    EXPECT_EQ(m_link->GetMediaAnnotation(5),
              u"Walk (Walk): frames 5 to 14 (10 frames) from media frame 1; media length: 10");
    EXPECT_EQ(m_link->GetMediaAnnotation(2), u"");
}

// Frame 6 shows media frame 2, which is then held over frames 6 to 8. A sequence always runs on by
// one media frame per frame, so the hold needs new sequences starting at 7 and 8 with offset 2.
// The end moves from 14 to 16.
TEST_F(MediaLinkTest, retiming_holds_a_media_frame_and_moves_the_rest_down)
{
    Drop(m_walk, 4);
    int first = 0;
    int last = 0;
    m_link->SetTiming(6, 1, 3, first, last);
    EXPECT_EQ(Runs(), (std::vector<Span>{{4, 7, 0}, {7, 8, 2}, {8, 16, 2}}));
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, 9);
    // The call moves its argument back to the first frame of the hold, here from 7 to 6, so the
    // variable is set again before each further call.
    int frame = 7;
    EXPECT_EQ(m_link->GetCurrentExposure(frame), 3);
    EXPECT_EQ(frame, 6);
    frame = 5;
    EXPECT_EQ(m_link->GetCurrentExposure(frame), 1);
    EXPECT_EQ(frame, 5);
    frame = 1;
    EXPECT_EQ(m_link->GetCurrentExposure(frame), 3); // the gap up to frame 4
    std::vector<int> lengths;
    // The lengths cover frame 4, frame 5, the hold from 6 to 8 and frame 9. The result is the
    // frame after them, 10.
    EXPECT_EQ(m_link->GetRangeTiming(4, 9, lengths), 10);
    EXPECT_EQ(lengths, (std::vector<int>{1, 1, 3, 1}));
    // Frame 20 lies beyond the last sequence, so nothing is retimed and both results are -1.
    m_link->SetTiming(20, 1, 2, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

// Removing frames 5 and 6 takes out media frames 1 and 2. Both modes leave a rest of seven frames
// from media frame 3; closing up starts it at 5, clearing leaves it at 7.
TEST_F(MediaLinkTest, deleting_frames_closes_up_or_leaves_a_gap_as_the_removal_mode_says)
{
    struct Case
    {
        int removeMode;
        std::vector<Span> runs;
    };
    for (const Case& c : {Case{DD_DropMode::kRemoveAndClose, {{4, 5, 0}, {5, 12, 3}}},
                          Case{DD_DropMode::kClear, {{4, 5, 0}, {7, 14, 3}}}}) {
        // A new link for each case, so that the second does not start from the runs left by the
        // first.
        m_link.reset(AS_MediaLinkLevelObj::BuildLevel(u"Link", DopeSheetLevelId(2001)));
        m_link->SetMediaManager(Manager());
        Drop(m_walk, 4);
        m_link->DeleteCells(5, 2, Removal(c.removeMode));
        EXPECT_EQ(Runs(), c.runs) << c.removeMode;
    }
    // Removing whole sequences lets the manager drop the media nothing shows.
    m_link->DeleteCells(0, 20, Removal(DD_DropMode::kRemoveAndClose));
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(Manager()->Find(UT_Id(11)), nullptr);
}

TEST_F(MediaLinkTest, drops_that_continue_each_other_merge_and_a_drop_stops_at_the_next_sequence)
{
    AS_MediaObj* walk = Media(m_walk);
    m_link->SetCellName(walk, 0, 0, 1);
    // Media frame 1 directly follows media frame 0 in time and in the media, so the two cells
    // become one sequence.
    m_link->SetCellName(walk, 1, 1, 1);
    EXPECT_EQ(Runs(), (std::vector<Span>{{0, 2, 0}}));
    // Holding media frame 1 makes one-frame sequences that stay apart.
    m_link->SetCellName(walk, 1, 2, 2);
    EXPECT_EQ(Runs(), (std::vector<Span>{{0, 2, 0}, {2, 3, 1}, {3, 4, 1}}));
    // The exposure is counted across sequences: media frame 1 is shown at frames 1, 2 and 3, and
    // frame 1 is the end of the first sequence.
    int frame = 3;
    EXPECT_EQ(m_link->GetCurrentExposure(frame), 3);
    EXPECT_EQ(frame, 1);

    Drop(m_run, 8);
    unsigned int length = 0;
    DD_DropMode overwrite;
    overwrite.m_pasteMode = DD_DropMode::kOverwrite;
    // Walk has ten frames, but Run begins at 8, so only frames 5 to 7 are filled and the length is
    // 3.
    EXPECT_TRUE(m_link->DropMedia(*m_walk, 5, overwrite, length));
    EXPECT_EQ(length, 3u);
    // Frame 9 is already covered by Run. The drop is accepted, but places nothing and leaves the
    // sequences as they were.
    EXPECT_TRUE(m_link->DropMedia(*m_walk, 9, overwrite, length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(Runs(), (std::vector<Span>{{0, 2, 0}, {2, 3, 1}, {3, 4, 1}, {5, 8, 0}, {8, 14, 0}}));
    // Inserting moves the later sequences down by the media's length.
    EXPECT_TRUE(m_link->DropMedia(*m_run, 5, DD_DropMode(), length));
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(Runs(),
              (std::vector<Span>{{0, 2, 0}, {2, 3, 1}, {3, 4, 1}, {5, 11, 0}, {11, 14, 0}, {14, 20, 0}}));

    std::vector<AS_MediaName> names;
    m_link->GetNameCol(names);
    // One entry per media, however many sequences show it, with one cell name for each frame of
    // the media.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].name, u"Walk");
    EXPECT_EQ(names[0].cellNames.size(), 10u);
    EXPECT_EQ(names[1].cellNames.back(), u"6");
    AS_MediaName cell;
    // Frame 2 shows media frame 1, which is named from 1 as "2".
    m_link->GetCellName(2u, cell);
    EXPECT_EQ(cell.cellNames, std::vector<UT_String>{u"2"});
}

TEST_F(MediaLinkTest, an_element_and_its_media_travel_through_a_stream_and_take_the_managers_media)
{
    Drop(m_walk, 4);
    const auto read = AS_ReadBack<AS_MediaLinkLevelObj>(*m_link, CPersistentStore::kCurrentVersion, false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Runs(*read), Runs());
    // The media object read is the manager's one of that template.
    EXPECT_EQ(read->GetSequences()[0].GetMediaObj(), Manager()->Find(UT_Id(11)));

    // A project that does not know the media yet takes the one read.
    CAnimationSetObj other;
    // The lookup goes through the current project, so the switch must come before the read.
    CAnimationSetObj::s_pAS = &other;
    const auto fresh = AS_ReadBack<AS_MediaLinkLevelObj>(*m_link, CPersistentStore::kCurrentVersion, false);
    AS_MediaObj* media = fresh->GetSequences()[0].GetMediaObj();
    EXPECT_EQ(other.GetMediaManager()->Find(UT_Id(11)), media);
    EXPECT_NE(media, m_link->GetSequences()[0].GetMediaObj());
    EXPECT_EQ(media->GetDopeSheetId(), AS_DopeSheetId(2147483647));
    // Switched back before the other project goes out of scope, so the global does not point to a
    // destroyed object.
    CAnimationSetObj::s_pAS = &m_project;
}

// Frames 6 to 9 show media frames 2 to 5. Dropped at 20 they keep those media frames, giving the
// span 20, 24, 2.
TEST_F(MediaLinkTest, dragged_cells_drop_back_relative_to_the_first_frame)
{
    Drop(m_walk, 4);
    DB_RegisterObjList registered;
    std::unique_ptr<CPersistentObjBase> data(
        m_link->CreateSequence(6, 4, registered, DD_DragMode(), AS_DopeSheetId(1)));
    ASSERT_NE(data, nullptr);
    std::unique_ptr<AS_MediaLinkLevelObj> target(
        AS_MediaLinkLevelObj::BuildLevel(u"Target", DopeSheetLevelId(2002)));
    target->SetMediaManager(Manager());
    DD_DropMode mode = Removal(DD_DropMode::kClear);
    mode.m_pasteMode = DD_DropMode::kOverwrite;
    DD_SharedCellsBankList banks;
    DB_RegisterObjList dropped;
    EXPECT_TRUE(target->DropSequence(20, 4, *data, mode, banks, dropped, false, AS_DopeSheetId(1)));
    EXPECT_EQ(Runs(*target), (std::vector<Span>{{20, 24, 2}}));
    EXPECT_EQ(target->GetSequences()[0].GetMediaObj(), m_link->GetSequences()[0].GetMediaObj());
    // Without a media manager nothing is taken.
    target->SetMediaManager(nullptr);
    EXPECT_FALSE(target->DropSequence(0, 4, *data, mode, banks, dropped, false, AS_DopeSheetId(1)));
    // This time the target has a manager, so the refusal comes from the paste mode.
    mode.m_pasteMode = DD_DropMode::kReflectedInsert;
    EXPECT_FALSE(m_link->DropSequence(0, 4, *data, mode, banks, dropped, false, AS_DopeSheetId(1)));
}

TEST_F(MediaLinkTest, clones_share_media_and_elements_start_where_told)
{
    Drop(m_walk, 4);
    std::unique_ptr<AS_ClonableLevel> clone(m_link->Clone(DopeSheetLevelId(2005), true));
    auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(clone.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetCommon(), m_link->GetCommon());
    EXPECT_EQ(link->GetSequences()[0].GetMediaObj(), m_link->GetSequences()[0].GetMediaObj());
    EXPECT_EQ(link->GetMediaManager(), Manager());
    // Sequences belong to each clone: moving this one to frame 1 leaves the original at frame 4,
    // as the last check shows.
    link->SetElementStartFrame(1);
    EXPECT_EQ(Runs(*link), (std::vector<Span>{{1, 11, 0}}));
    EXPECT_EQ(m_link->GetExtension(), u"med");
    EXPECT_EQ(m_link->GetSubDir(), u"Sound");
    EXPECT_EQ(m_link->FindDrawing(u"1"), DopeSheetDrawingId(-1));
    EXPECT_FALSE(m_link->CanCreateDrawing());
    // Extending stretches a sequence over its whole media again.
    m_link->DeleteCells(6, 2, Removal(DD_DropMode::kRemoveAndClose));
    EXPECT_TRUE(m_link->ExtendSequenceUnderSeq(6, 0));
    EXPECT_EQ(Runs(), (std::vector<Span>{{4, 6, 0}, {6, 16, 0}}));
}

TEST_F(MediaLinkTest, the_sounds_of_a_media_play_through_the_links_that_show_it)
{
    AS_MediaObj* walk = Media(m_walk);
    // The sound is placed in the scene of the media, not in the outer one, so it can only be
    // reached through the link.
    CDopeSheetObj& mediaScene = *walk->GetDopeSheet();
    AS_SoundLevel* sound = AS_SoundLevel::BuildLevel(u"Voice", mediaScene.GetNextLevelId());
    mediaScene.AddLevel(sound);
    const std::string wave = MMX_MakeWave(0.5);
    UT_SharedPtr<MMX_SoundData> data(new MMX_SoundData);
    ASSERT_TRUE(data->ImportFile_priv(wave.data(), static_cast<unsigned long>(wave.size()), u"v.wav"));
    ASSERT_GT(sound->Import(data, 2), 0);

    CDopeSheetObj scene;
    scene.Initialize(AS_DopeSheetId(1), u"Scene", nullptr);
    scene.SetMediaManager(Manager());
    auto* link = AS_MediaLinkLevelObj::BuildLevel(u"Link", scene.GetNextLevelId());
    scene.AddLevel(link);
    link->SetCellName(walk, 0, 10, 1);
    for (const bool withLinks : {true, false}) {
        // Iterator and collection are made anew for each pass, so nothing found with links on is
        // carried into the pass without them.
        AS_CellIterator iterator(&scene, scene.GetSPCompositionOrder());
        iterator.BeginFullIteration(true);
        AS_SoundCol collection;
        AS_CollectSound(iterator, false, withLinks, collection, 3);
        ASSERT_EQ(collection.size(), withLinks ? 1u : 0u);
        if (withLinks) {
            // The clip is the very buffer of the sound level, not a copy, and its offset equals
            // the 3 passed as the last argument.
            EXPECT_EQ(collection[0].clip, sound->GetBufferAt(2));
            EXPECT_EQ(collection[0].offset, 3);
        }
    }
}

// The project being read must use its own manager throughout, although the global still points to
// the first project. Otherwise its links would share media objects with the first project.
TEST(MediaProjectFile, a_project_read_while_another_is_current_keeps_its_media_in_its_own_manager)
{
    AS_TestCameraBuilder cameras;
    AS_TestTemplateLibrary library;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(u"P");
    CAnimationSetObj::s_pAS = &project;
    TB_TemplateNode* walk = library.Item(UT_Id(11), u"Walk", 10, project.GetMediaManager());
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    auto* link = AS_MediaLinkLevelObj::BuildLevel(u"Link", scene->GetNextLevelId());
    scene->AddLevel(link);
    // The link was given no manager directly; it has the project's after being added to the scene.
    EXPECT_EQ(link->GetMediaManager(), project.GetMediaManager());
    DD_DropMode mode;
    unsigned int length = 0;
    ASSERT_TRUE(project.GetMediaManager()->FindOrAddTemplate(*walk)->Load());
    ASSERT_TRUE(link->DropMedia(*walk, 0, mode, length));

    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store.StoreObject(&project);
    store.Rewind();
    CAnimationSetObj read;
    store.LoadObject(&read);
    EXPECT_EQ(project.GetMediaManager()->Find(UT_Id(11)), link->GetSequences()[0].GetMediaObj());
    AS_MediaObj* media = read.GetMediaManager()->Find(UT_Id(11));
    ASSERT_NE(media, nullptr);
    const auto* readLink = dynamic_cast<const AS_MediaLinkLevelObj*>(
        read.GetCurrentDopeSheet()->GetLevelPtr(link->GetLevelId()));
    ASSERT_NE(readLink, nullptr);
    EXPECT_EQ(readLink->GetSequences()[0].GetMediaObj(), media);
    EXPECT_EQ(readLink->GetMediaManager(), read.GetMediaManager());
    // Reading the second project must not have added its media to the first one's manager.
    EXPECT_EQ(std::distance(project.GetMediaManager()->Begin(), project.GetMediaManager()->End()), 1);
    CAnimationSetObj::s_pAS = nullptr;
}

// Iterating the scenes and frames of a project for export.

#include "AS_SceneExportIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_TestLevels.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a small project in memory and checks which scenes an export iterator hands out, and over
// which frames. The fixture fills the project, then a test initialises an exporter on it and pulls
// cell iterators until GetNextIterator returns false. Frame numbers passed to InitIterator count
// from 1, while the frames read back from a cell iterator count from 0. The dope sheet test also
// depends on the global selection, which it sets before it initialises the exporter.
constexpr AS_COVisIdx::eVisGroup kExportedTimeline = AS_COVisIdx::eTimeline;

// Three scenes; each draws on frames 0 .. last (a drawing-like level) and
// has a peg of 60 frames that draws nothing.
class ExportTest : public ::testing::Test
{
protected:
    ExportTest()
    {
        m_project.InitializeEmptyAnim(UT_String("Project"));
        m_scenes.push_back(m_project.GetCurrentDopeSheet());
        // The second argument is the last frame, not a count: 30 gives 31 frames and the 10 used
        // below gives 11, the numbers behind the totals in the counting test.
        Fill(m_scenes[0], 30);
        for (const char* name : {"Two", "Three"}) {
            auto* scene = new CDopeSheetObj;
            scene->Initialize(m_project.GetNextDopeSheetId(), UT_String(name),
                              m_project.GetMainPaletteList());
            m_project.AddDopeSheet(scene, -1);
            Fill(scene, 10);
            m_scenes.push_back(scene);
        }
    }

    void Fill(CDopeSheetObj* scene, int last)
    {
        // With a last frame of -1 the peg reports a Range of 0, so the vector level alone decides
        // how far the scene draws.
        scene->AddLevel(new AS_TestLevel(AS_PEG_LEVEL, scene->GetNextLevelId(), 0, -1));
        scene->AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, scene->GetNextLevelId(), 0, last));
    }

    CAnimationSetObj m_project;
    // In project order; the first entry is the scene that InitializeEmptyAnim made current, which
    // the single-scene tests expect to get.
    std::vector<CDopeSheetObj*> m_scenes;
};

TEST_F(ExportTest, the_whole_project_yields_each_visible_scene_once)
{
    // Hiding the middle scene shows that it is skipped without ending the iteration: the third
    // scene must still come out.
    m_scenes[1]->SetVisible(false);
    AS_SceneExportIterator exporter;
    exporter.InitIterator(&m_project);
    EXPECT_TRUE(exporter.ExportFullAnimation());
    std::vector<CDopeSheetObj*> yielded;
    std::vector<int> bottoms;
    AS_CellIterator it;
    while (exporter.GetNextIterator(it)) {
        yielded.push_back(it.GetDopeSheet());
        bottoms.push_back(it.GetBottomFrame());
        EXPECT_EQ(it.GetTopFrame(), 0);
        EXPECT_TRUE(it.IsAtTopLeft());
    }
    EXPECT_EQ(yielded, (std::vector<CDopeSheetObj*>{m_scenes[0], m_scenes[2]}));
    EXPECT_EQ(bottoms, (std::vector<int>{30, 10}));
    // A call after the last scene must return false and leave the caller's iterator where it was.
    const CSelection before = it.GetCurrentPos();
    EXPECT_FALSE(exporter.GetNextIterator(it));
    EXPECT_EQ(it.GetCurrentPos(), before);
}

TEST_F(ExportTest, the_current_scene_is_yielded_once_over_the_frames_asked)
{
    struct Case
    {
        int first;
        int last;
        int top;
        int bottom;
    };
    // Frames counted from 1; nothing is drawn after frame 30.
    const Case cases[] = {{5, 10, 4, 9}, {-1, 0, 0, 30}, {20, 50, 19, 30}, {40, 50, 0, 0}};
    for (const Case& c : cases) {
        // A new exporter for each case, because one exporter yields the current scene a single
        // time.
        AS_SceneExportIterator exporter;
        exporter.InitIterator(&m_project, true, c.first, c.last);
        EXPECT_FALSE(exporter.ExportFullAnimation());
        AS_CellIterator it;
        ASSERT_TRUE(exporter.GetNextIterator(it));
        EXPECT_EQ(it.GetDopeSheet(), m_scenes[0]);
        EXPECT_EQ(it.GetTopFrame(), c.top) << c.first;
        EXPECT_EQ(it.GetBottomFrame(), c.bottom) << c.first;
        EXPECT_EQ(it.GetCurrentFrame(), c.top) << c.first;
        EXPECT_FALSE(exporter.GetNextIterator(it));
    }
}

TEST_F(ExportTest, scene_planning_exports_only_what_the_scene_shows_and_leaves_the_scene_alone)
{
    AS_SPCompositionOrder& order = *m_scenes[0]->GetSPCompositionOrder();
    const int drawing = 0;
    order.SetLevelVisible(drawing, false);
    AS_SceneExportIterator exporter;
    exporter.InitIterator(&m_project, true, -1, 0);
    AS_CellIterator it;
    ASSERT_TRUE(exporter.GetNextIterator(it));
    // The iterator must carry a composition order of its own: entry 0 reads as visible there while
    // the scene's order still has it hidden, so preparing the export has not written back to the
    // scene.
    EXPECT_NE(it.GetSPCompositionOrder(), &order);
    EXPECT_TRUE(it.GetSPCompositionOrder()->IsLevelVisible(drawing));
    EXPECT_FALSE(order.IsLevelVisible(drawing));
}

TEST_F(ExportTest, the_dope_sheet_export_takes_the_global_selection_or_a_range_of_it)
{
    // Selects frames 3 to 6, already 0-based, in the timeline group; the exported iterator must
    // nevertheless report the dope sheet group.
    AS_GlobalCellIteratorObservable.SetSelection(kExportedTimeline, 3, 0, 6, 0);
    AS_SceneExportIterator asSelected;
    asSelected.InitIterator(&m_project, false, 0, 0);
    AS_CellIterator it;
    ASSERT_TRUE(asSelected.GetNextIterator(it));
    EXPECT_EQ(it.GetSelectionGroup(), AS_COVisIdx::eDopeSheet);
    EXPECT_EQ(it.GetTopFrame(), 3);
    EXPECT_EQ(it.GetBottomFrame(), 6);
    EXPECT_FALSE(asSelected.GetNextIterator(it));

    AS_SceneExportIterator range;
    // An explicit range replaces the selected frames: 2 to 100 gives 1 to 30, wider than the
    // selection of 3 to 6, with the end cut at the last drawn frame.
    range.InitIterator(&m_project, false, 2, 100);
    ASSERT_TRUE(range.GetNextIterator(it));
    EXPECT_EQ(it.GetTopFrame(), 1);
    EXPECT_EQ(it.GetBottomFrame(), 30);
    EXPECT_EQ(it.GetCurrentFrame(), 1);
}

TEST_F(ExportTest, counting_the_frames_does_not_move_the_iterator)
{
    AS_SceneExportIterator exporter;
    exporter.InitIterator(&m_project);
    EXPECT_EQ(exporter.GetTotalNbOfFrames(), 31 + 11 + 11);
    AS_CellIterator it;
    ASSERT_TRUE(exporter.GetNextIterator(it));
    EXPECT_EQ(it.GetDopeSheet(), m_scenes[0]);
    // The total covers the scenes still to come, so it falls from 53 to 22 once the first scene of
    // 31 frames has been handed out.
    EXPECT_EQ(exporter.GetTotalNbOfFrames(), 11 + 11);

    // An exporter that was never initialised acts as an empty one instead of failing.
    AS_SceneExportIterator none;
    EXPECT_FALSE(none.GetNextIterator(it));
    EXPECT_EQ(none.GetTotalNbOfFrames(), 0);
}

} // namespace

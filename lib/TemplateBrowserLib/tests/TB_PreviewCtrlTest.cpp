// The Library window's preview: what it shows of each kind of entry, the
// camera-shaped picture, playback and the enable box.
#include "TB_PreviewCtrl.h"
#include "AS_SPCompositionOrder.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "EX_TestProject.h"
#include "MMX_TestWave.h"
#include "TB_FileNodes.h"
#include "TB_ItemCol.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TestLibrary.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Shows entries of an item collection in a real preview window and reads the result back from its
// child widgets. SelectItem takes an id from items and sets up the picture, the slider and the
// play button; an entry that cannot be shown leaves the selected id at 0. Playback is advanced by
// calling OnTimeout by hand, one call for each tick, so the tests don't wait for a timer. Counting
// red pixels tells a drawn picture from an empty one.
class TB_Preview : public ::testing::Test, public TB_LibraryFixture
{
protected:
    void SetUp() override
    {
        root = RootIn(*Manager());
        preview.SetAnimationSet(&scenes.project);
        preview.resize(300, 200);
        preview.show();
        // Pixels and geometry mean little before the window is on screen. A failure here is fatal,
        // so the test body is then skipped.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    AS_MediaManager* Manager() { return scenes.project.GetMediaManager(); }
    // The controls are found by object name. If a name changes in the preview, findChild returns
    // null and the tests dereference it.
    QSlider* Slider() { return preview.findChild<QSlider*>(QStringLiteral("frame slider")); }
    QToolButton* Button() { return preview.findChild<QToolButton*>(QStringLiteral("Play-Stop")); }
    QCheckBox* Box() { return preview.findChild<QCheckBox*>(QStringLiteral("enable button")); }
    QLabel* Picture() { return preview.findChild<QLabel*>(QStringLiteral("preview label")); }
    // Pixels of the shown picture that are mostly red.
    int RedPixels() { return TB_RedPixels(Picture()->pixmap()); }
    // A level id of 0 makes the entry stand for the whole scene, not for one of its elements.
    TB_ItemId SceneItem()
    {
        return items.Add(TB_ItemElem(&scenes.project, scenes.first->GetDopeSheetId(), UT_Id(0)));
    }

    // Members are destroyed in reverse order, so the preview goes first, while the items, the
    // catalog root and the project it was given still exist.
    extest::TestProject scenes;
    std::unique_ptr<TB_CatalogRootNode> root;
    TB_ItemCol items;
    TB_PreviewCtrl preview{items, nullptr};
};

TEST_F(TB_Preview, a_scene_plays_from_the_start_to_its_last_frame_and_stops)
{
    const TB_ItemId id = SceneItem();
    preview.SelectItem(id);
    EXPECT_EQ(preview.GetSelectedItemId(), id);
    EXPECT_EQ(preview.GetFrameCount(), 10u);
    EXPECT_TRUE(Slider()->isEnabled());
    // Frames count from 0, so ten frames give a last position of 9.
    EXPECT_EQ(Slider()->maximum(), 9);
    EXPECT_TRUE(Button()->isEnabled());
    EXPECT_GT(RedPixels(), 0);
    EXPECT_FALSE(Picture()->autoFillBackground());

    // At the last frame, play starts again at frame 0.
    Slider()->setValue(9);
    EXPECT_EQ(preview.GetCurrentFrame(), 9u);
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_TRUE(preview.IsPlaying());
    EXPECT_TRUE(Button()->isChecked());
    EXPECT_EQ(preview.GetCurrentFrame(), 0u);
    // Nine ticks lead from frame 0 to frame 9, and playback is still on when the last frame
    // appears.
    for (int i = 0; i < 9; ++i)
        preview.OnTimeout();
    EXPECT_EQ(preview.GetCurrentFrame(), 9u);
    EXPECT_EQ(Slider()->value(), 9);
    EXPECT_TRUE(preview.IsPlaying());
    // It does not loop: the next tick stops it and the button pops out.
    preview.OnTimeout();
    EXPECT_FALSE(preview.IsPlaying());
    EXPECT_FALSE(Button()->isChecked());
    EXPECT_EQ(preview.GetCurrentFrame(), 9u);
    // Frames are cached as they are drawn.
    EXPECT_EQ(preview.GetCachedFrameCount(), 10u);
}

TEST(TB_PreviewCache, it_starts_over_past_twenty_million_bytes)
{
    // The expected values follow from frames times width times height times four bytes a pixel.
    // Five frames of 1000 x 1000 give exactly 20,000,000, which still fits; six give 24,000,000.
    // One frame of 2236 x 2236 gives 19,998,784, and one more row gives 20,007,728. With no frames
    // the size does not matter.
    const struct
    {
        std::size_t frames;
        int width, height;
        bool full;
    } cases[] = {{0, 5000, 5000, false}, {5, 1000, 1000, false}, {6, 1000, 1000, true},
                 {1, 2236, 2236, false}, {1, 2236, 2237, true},  {500, 100, 100, false},
                 {501, 100, 100, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TB_PreviewCtrl::IsCacheFull(c.frames, c.width, c.height), c.full)
            << c.frames << " frames of " << c.width << " x " << c.height;
}

TEST_F(TB_Preview, a_frame_rate_below_one_does_not_play)
{
    scenes.project.SettingsChanged(0, scenes.project.GetCameraWidth(), scenes.project.GetCameraHeight());
    preview.SelectItem(SceneItem());
    // Makes sure the project accepted a rate of 0; otherwise the test would prove nothing.
    ASSERT_EQ(scenes.project.GetFrameRate(), 0);
    // Called directly and not through the button, so the check inside OnPlay is what is tested.
    preview.OnPlay();
    EXPECT_FALSE(preview.IsPlaying());
}

TEST_F(TB_Preview, a_drawing_shows_one_frame_without_playback)
{
    const TB_ItemId level = items.Add(
        TB_ItemElem(&scenes.project, scenes.first->GetDopeSheetId(), scenes.firstLevel->GetCommonLevelId()));
    // A drawing's entry is built from its element's entry plus the drawing id, so the element has
    // to be added first.
    const TB_ItemId drawing =
        items.Add(TB_ItemElem(items.At(level), scenes.firstLevel->GetDrawing(0u)->GetDrawingId()));
    preview.SelectItem(drawing);
    EXPECT_EQ(preview.GetSelectedItemId(), drawing);
    EXPECT_EQ(preview.GetFrameCount(), 1u);
    EXPECT_FALSE(Slider()->isEnabled());
    EXPECT_FALSE(Button()->isEnabled());
    EXPECT_EQ(Slider()->minimum(), 0);
    // The range is 0 to 1 even for a single frame, so the maximum is not the last frame index
    // here. The slider is disabled anyway.
    EXPECT_EQ(Slider()->maximum(), 1);
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_GT(RedPixels(), 0);
    // A drawing is square whatever the camera.
    EXPECT_EQ(preview.GetPictureWidth(), preview.GetPictureHeight());

    // An element itself is not shown.
    preview.SelectItem(level);
    EXPECT_EQ(preview.GetSelectedItemId(), 0);
    EXPECT_TRUE(Picture()->pixmap().isNull());
    EXPECT_TRUE(Picture()->autoFillBackground());
}

TEST_F(TB_Preview, the_enable_box_empties_the_picture_and_shows_the_same_element_again)
{
    const TB_ItemId id = SceneItem();
    preview.SelectItem(id);
    ASSERT_GT(RedPixels(), 0);
    Box()->setChecked(false);
    // The id survives while the box is off, which is how checking it again can bring back the same
    // element.
    EXPECT_EQ(preview.GetSelectedItemId(), id);
    EXPECT_EQ(preview.GetFrameCount(), 0u);
    EXPECT_TRUE(Picture()->pixmap().isNull());
    EXPECT_FALSE(Slider()->isEnabled());
    EXPECT_FALSE(Button()->isEnabled());
    Box()->setChecked(true);
    EXPECT_EQ(preview.GetSelectedItemId(), id);
    EXPECT_EQ(preview.GetFrameCount(), 10u);
    EXPECT_GT(RedPixels(), 0);
}

TEST_F(TB_Preview, the_picture_keeps_the_camera_shape_and_hides_below_its_minimum_size)
{
    scenes.project.SettingsChanged(scenes.project.GetFrameRate(), 640, 480);
    preview.SelectItem(SceneItem());
    preview.resize(400, 150);
    QApplication::processEvents();
    // Five pixels are kept free on the left and on the right.
    const int available = 400 - 10;
    // The label is one pixel smaller each way than the area fitted to the camera, so 1 is added
    // back before the shape is compared. If the area were 90 high, it would be 120 wide, and x
    // would be (390 - 120) / 2 + 5 = 140.
    const int high = Picture()->height() + 1;
    const int wide = Picture()->width() + 1;
    EXPECT_EQ(wide, static_cast<int>(high * 4.0 / 3.0));
    // Height is the limit in this wide window, so the picture leaves room at the sides.
    EXPECT_LT(wide, available);
    // Centred horizontally, as high as the room left above the controls.
    EXPECT_EQ(Picture()->x(), (available - wide) / 2 + 5);
    EXPECT_EQ(Picture()->y(), 5);
    EXPECT_EQ(preview.GetPictureWidth(), Picture()->width());
    EXPECT_GT(RedPixels(), 0);

    // Too narrow, though the height of 150 was enough a moment ago. The next size is wide enough
    // but too low, so each limit is tested alone.
    preview.resize(74, 150);
    // Pending resize and layout events have to run before the widgets' state is read.
    QApplication::processEvents();
    EXPECT_TRUE(Picture()->isHidden());
    EXPECT_TRUE(Slider()->isHidden());
    EXPECT_FALSE(Button()->isEnabled());
    preview.resize(300, 59);
    QApplication::processEvents();
    EXPECT_TRUE(Picture()->isHidden());
    preview.resize(300, 200);
    QApplication::processEvents();
    EXPECT_FALSE(Picture()->isHidden());
    // Growing the window again restores the controls without a new selection.
    EXPECT_TRUE(Slider()->isEnabled());
    EXPECT_GT(RedPixels(), 0);
}

TEST_F(TB_Preview, library_items_play_through_their_media_and_sounds_show_nothing)
{
    // The payload covers frames 0 to 9, hence the ten frames expected below.
    DD_CellItrDragAdapter payload(*scenes.first, *scenes.first->GetSPCompositionOrder(),
                                  AS_COVisIdxCol{scenes.first->GetSPCompositionOrder()->GetVisIdxFromLevelId(
                                      AS_COVisIdx::eTimeline, scenes.firstLevel->GetLevelId())},
                                  0, 9, DD_DragMode());
    auto* walk = new TB_QuorrelTemplate(root.get(), UT_String("Walk.zqv"), payload);
    root->AddChild(walk);
    // The preview plays a template through the media manager, which finds it by node id, so the
    // node is registered there as well as added to its catalog.
    Manager()->InsertTemplateNode(walk);
    // The sound node gets real wave data, so the empty preview comes from the kind of item and not
    // from missing content.
    const std::string wave = MMX_MakeWave(0.5, 8000);
    std::unique_ptr<DD_DragDataStore> content(StoreOf(std::vector<unsigned char>(wave.begin(), wave.end())));
    auto* tone = new TB_SoundFileNode(root.get(), UT_String("Tone.wav"), content.get(), true);
    root->AddChild(tone);
    Manager()->InsertTemplateNode(tone);

    const TB_ItemId walkId = items.Add(TB_ItemElem(walk));
    preview.SelectItem(walkId);
    EXPECT_EQ(preview.GetSelectedItemId(), walkId);
    EXPECT_EQ(preview.GetFrameCount(), 10u);
    AS_MediaObj* media = Manager()->Find(walk->GetId());
    // The media object can be found while the template is selected; the same lookup gives null
    // once the selection has moved on.
    ASSERT_NE(media, nullptr);
    EXPECT_GT(RedPixels(), 0);
    preview.OnPlay();
    EXPECT_TRUE(preview.IsPlaying());

    // Another selection stops playback and gives the media object back.
    preview.SelectItem(items.Add(TB_ItemElem(tone)));
    EXPECT_EQ(preview.GetSelectedItemId(), 0);
    EXPECT_FALSE(preview.IsPlaying());
    EXPECT_EQ(preview.GetFrameCount(), 0u);
    EXPECT_TRUE(Picture()->pixmap().isNull());
    EXPECT_EQ(Manager()->Find(walk->GetId()), nullptr);
    // A catalog is not shown either, so the selected id stays 0.
    preview.SelectItem(items.Add(TB_ItemElem(root.get())));
    EXPECT_EQ(preview.GetSelectedItemId(), 0);
}

} // namespace

// The camera view's pictures of frames, on the QPainter back end: a frame
// shown from its picture looks as the view draws it, overlays included; an
// edit makes only the frames it changes draw again; frames that look alike
// share a picture; the pictures keep within their budget, dropping what
// playback needs last; frames the workers cannot draw are left to the view.

#include "XRV_PicturesScene.h"
#include "XRV_SceneEditors.h"

#include "AS_BitmapLevelObj.h"
#include "AS_DopeSheetDrawingObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "GR_BitmapDrawingObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

class PlaybackPictures : public XRV_PicturesScene<XRV_SceneEditors>
{
protected:
    void SetUp() override
    {
        XRV_PicturesScene<XRV_SceneEditors>::SetUp();
        SetUpScene();
    }
    std::vector<int> AllFrames() const
    {
        std::vector<int> frames(kFrames);
        std::iota(frames.begin(), frames.end(), 0);
        return frames;
    }
};

TEST_F(PlaybackPictures, a_frame_from_its_picture_looks_as_the_view_draws_it_with_its_overlays)
{
    struct Case
    {
        char const* name;
        int frame;
        AS_DopeSheetLevelObj* current;
    };
    Case const cases[] = {
        {"the first drawing, its element selected", 0, m_drawing},
        {"the element moved along", 3, m_drawing},
        {"the second drawing", 7, m_drawing},
        {"the peg selected, its path and frame mark shown", 8, m_peg},
        {"the moving element selected", 4, m_moved},
    };
    for (Case const& c : cases) {
        QImage const live = ShowLive(c.frame, c.current);
        EXPECT_FALSE(Adapter().DrewPicture()) << c.name;
        ASSERT_TRUE(DrawAhead({c.frame}, c.current)) << c.name;
        QImage const pictured = Show(c.frame, c.current);
        ASSERT_TRUE(Adapter().DrewPicture()) << c.name << ": not drawn from its picture";
        EXPECT_EQ(DifferAwayFromEdges(pictured, live, 3), 0) << c.name;
        EXPECT_LT(Differ(pictured, live, 3), kWidth * kHeight / 20) << c.name << ": edges only";
    }
}

TEST_F(PlaybackPictures, an_edit_draws_again_only_the_frames_it_changes)
{
    ASSERT_TRUE(DrawAhead(AllFrames()));
    long const drawn = Pictures().GetCache().GetPicturesDrawn();
    // The second drawing, shown on frames 5 to 9, gains a stroke.
    auto* second = static_cast<GR_VectorDrawingObj*>(m_drawing->GetDrawing(m_second)->GetDrawingObj());
    vectortest::AddStroke(vectortest::AddLayer(*second), vectortest::Square(-900, 700, 100));
    second->UpdateModificationFlags();
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(Pictures().IsFrameReady(frame), frame < 5) << frame;
    ASSERT_TRUE(DrawAhead(AllFrames()));
    EXPECT_EQ(Pictures().GetCache().GetPicturesDrawn() - drawn, 5) << "frames 5 to 9 only";
    // The edit shows.
    QImage const pictured = Show(6);
    ASSERT_TRUE(Adapter().DrewPicture());
    EXPECT_EQ(DifferAwayFromEdges(pictured, ShowLive(6), 3), 0);
}

TEST_F(PlaybackPictures, frames_that_look_alike_share_one_picture)
{
    // Without the moving element the first drawing's five frames look alike.
    m_scene->GetSPCompositionOrder()->SetSceneVisible(
        m_scene->GetSPCompositionOrder()->GetIdxFromLevelId(m_moved->GetLevelId()), false);
    ASSERT_TRUE(DrawAhead(AllFrames()));
    EXPECT_EQ(Pictures().GetCache().GetPicturesDrawn(), 2) << "one picture for each drawing";
    EXPECT_EQ(Pictures().GetCache().GetPictureCount(), kFrames);
    EXPECT_LE(Pictures().GetCache().GetBytes(), 2u * kWidth * kHeight * 4 + 4096)
        << "the shared pictures counted once";
}

TEST_F(PlaybackPictures, within_the_budget_the_frames_needed_last_are_dropped_first)
{
    ASSERT_TRUE(ShowAndPaint(kCamera));
    std::size_t const frameBytes = Pictures().FrameBytes();
    ASSERT_GT(frameBytes, 0u);
    Pictures().GetCache().SetBudget(frameBytes * 3 + frameBytes / 2);
    XRV_PlaybackFrames::Range const loop{0, kFrames - 1, true};
    auto const drawAheadOf = [&](int head) {
        QElapsedTimer clock;
        clock.start();
        do {
            Pictures().RenderAhead(head, loop);
            Pictures().GetCache().WaitForPicture(50);
        } while (
            (Pictures().GetCache().GetPendingCount() > 0 || Pictures().GetCache().GetPictureCount() < 3) &&
            clock.elapsed() < 60000);
    };
    drawAheadOf(0);
    EXPECT_LE(Pictures().GetCache().GetBytes(), Pictures().GetCache().GetBudget());
    EXPECT_EQ(Pictures().GetCache().GetPictureCount(), 3);
    for (int frame : {1, 2, 3})
        EXPECT_TRUE((Pictures().GetCache().GetPicture(frame) != nullptr)) << frame;
    // The play head moves on to frame 2: the frame behind it is needed
    // last, once the loop comes round; the one shown is kept.
    drawAheadOf(2);
    EXPECT_LE(Pictures().GetCache().GetBytes(), Pictures().GetCache().GetBudget());
    for (int frame : {2, 3, 4})
        EXPECT_TRUE((Pictures().GetCache().GetPicture(frame) != nullptr)) << frame;
    for (int frame : {1, 5})
        EXPECT_FALSE((Pictures().GetCache().GetPicture(frame) != nullptr)) << frame;
}

TEST_F(PlaybackPictures, a_frame_with_an_image_is_left_to_the_view)
{
    auto* bitmaps = AS_BitmapLevelObj::BuildLevel(UT_String("B"), m_scene->GetNextLevelId());
    m_scene->AddLevel(bitmaps);
    bitmaps->SetCellDrawingId(bitmaps->CreateDrawing(), 0, 2);
    auto* pixels = new BM_PixelMap<BM_PixelRgba32>(8, 8);
    bitmaps->GetDrawing(bitmaps->GetCellDrawingId(0))
        ->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(pixels)));
    ASSERT_TRUE(ShowAndPaint(kCamera));
    EXPECT_TRUE(Pictures().IsFrameReady(1)) << "the view draws it itself";
    EXPECT_FALSE((Pictures().GetCache().GetPicture(1) != nullptr));
    EXPECT_EQ(Pictures().GetCache().GetPendingCount(), 0);
    Show(1);
    EXPECT_FALSE(Adapter().DrewPicture());
    // Frames without the image are drawn ahead.
    ASSERT_TRUE(DrawAhead({3}));
    Show(3);
    EXPECT_TRUE(Adapter().DrewPicture());
}

TEST_F(PlaybackPictures, pictures_of_another_size_or_an_onion_skin_are_not_shown)
{
    ASSERT_TRUE(DrawAhead({2}));
    Show(2);
    ASSERT_TRUE(Adapter().DrewPicture());
    m_link.onionSkin = true;
    m_link.previous = 1;
    Show(2);
    EXPECT_FALSE(Adapter().DrewPicture()) << "the onion skin's frames are drawn by the view";
    m_link.previous = 0;
    VS_Canvas* canvas = Window(kCamera)->GetVisualCanvas();
    auto const width = [canvas] {
        int x = 0, y = 0;
        unsigned w = 0, h = 0;
        canvas->GetWindowPos(x, y, w, h);
        return w;
    };
    unsigned const before = width();
    long const drawn = Pictures().GetCache().GetPicturesDrawn();
    Window(kCamera)->resize(kWidth + 40, kHeight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return width() != before; }, 5000));
    // The picture of the old size is never shown: the frame is drawn again
    // at the new one.
    ASSERT_TRUE(DrawAhead({2}));
    EXPECT_GT(Pictures().GetCache().GetPicturesDrawn(), drawn);
    QImage const pictured = Show(2);
    EXPECT_TRUE(Adapter().DrewPicture());
    EXPECT_EQ(DifferAwayFromEdges(pictured, ShowLive(2), 3), 0);
}

} // namespace

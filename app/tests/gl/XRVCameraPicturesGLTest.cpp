// The camera view's pictures of frames on a display (a virtual X server),
// through both back ends: a frame shown from its picture, with the
// scene-planning drawing over it, looks as the view draws the frame itself,
// away from shape edges, where the software renderer and the back end may
// round differently; and a frame played from pictures shows an edit made
// since.

#include "XRV_PicturesScene.h"
#include "XRV_SceneEditorsGL.h"

#include <gtest/gtest.h>

namespace {

class CameraPicturesGL : public XRV_PicturesScene<XRV_SceneEditorsGL>
{
protected:
    void SetUpEditors() override { SetUpScene(); }
};

TEST_P(CameraPicturesGL, a_frame_from_its_picture_looks_as_the_view_draws_it)
{
    char const* backEnd = GetParam() ? "OpenGL" : "QPainter";
    for (int const frame : {0, 4, 8}) {
        for (AS_DopeSheetLevelObj* current :
             {static_cast<AS_DopeSheetLevelObj*>(m_drawing), static_cast<AS_DopeSheetLevelObj*>(m_peg)}) {
            QImage const live = ShowLive(frame, current);
            ASSERT_FALSE(live.isNull());
            ASSERT_TRUE(DrawAhead({frame}, current)) << backEnd;
            QImage const pictured = Show(frame, current);
            ASSERT_TRUE(Adapter().DrewPicture()) << backEnd << ", frame " << frame;
            EXPECT_EQ(DifferAwayFromEdges(pictured, live, 4), 0) << backEnd << ", frame " << frame;
            EXPECT_LT(Differ(pictured, live, 4), pictured.width() * pictured.height() / 20)
                << backEnd << ", frame " << frame << ": edges only";
        }
    }
}

TEST_P(CameraPicturesGL, an_edit_shows_in_the_frames_played_from_pictures)
{
    ASSERT_TRUE(DrawAhead({2, 3}));
    QImage const before = Show(2);
    ASSERT_TRUE(Adapter().DrewPicture());
    // A large square added to the first drawing.
    auto* first = static_cast<GR_VectorDrawingObj*>(m_drawing->GetDrawing(m_first)->GetDrawingObj());
    GR_Layer& layer = vectortest::AddLayer(*first);
    vectortest::AddStroke(layer, vectortest::Square(-2000, -1800, 900));
    layer.FindContainingContour({-1900, -1700})->SetContourColor(GR_Color::CreateWith(m_red));
    first->UpdateModificationFlags();
    EXPECT_FALSE(Pictures().IsFrameReady(2)) << "drawn again";
    ASSERT_TRUE(DrawAhead({2}));
    QImage const after = Show(2);
    ASSERT_TRUE(Adapter().DrewPicture());
    EXPECT_GT(Differ(before, after), 100) << "the edit shows";
    EXPECT_EQ(DifferAwayFromEdges(after, ShowLive(2), 4), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CameraPicturesGL, testing::Values(false, true),
                         [](testing::TestParamInfo<bool> const& info) {
                             return std::string(info.param ? "OpenGL" : "QPainter");
                         });

} // namespace

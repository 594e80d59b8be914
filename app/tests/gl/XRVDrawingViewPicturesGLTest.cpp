// The drawing view's layer pictures on a display (a virtual X server),
// through both back ends: the light table's elements behind the current
// drawing come from pictures while only the drawing changes.

#include "XRV_DrawingViewPictures.h"
#include "XRV_SceneEditorsGL.h"

#include <gtest/gtest.h>

namespace {

using DrawingViewPicturesGL = XRV_DrawingViewPictures<XRV_SceneEditorsGL>;

TEST_P(DrawingViewPicturesGL, a_stroke_added_to_the_current_drawing_redraws_only_that_drawing)
{
    ExpectAStrokeRedrawsOnlyTheCurrentDrawing();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, DrawingViewPicturesGL, testing::Values(false, true));

} // namespace

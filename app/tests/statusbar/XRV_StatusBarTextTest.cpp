// The status bar's description of the current selection.

#include "XRV_StatusBarText.h"
#include "XRV_SceneEditors.h"

#include <gtest/gtest.h>

namespace {

using StatusBarText = XRV_SceneEditors;

TEST_F(StatusBarText, a_selected_drawing_element_is_named_with_its_kind)
{
    // The expected text takes its first part from the string table, so the check follows the
    // table's wording; just the " : D" ending is spelled out.
    EXPECT_EQ(XRV_StatusBarText::LongMessage(AS_GlobalCellIteratorObservable).ToQString(),
              UT_LoadString(UT_String("IDS_ZQV_DRAWING"), nullptr).ToQString() + " : D");
}

TEST_F(StatusBarText, without_a_current_level_the_message_is_empty_and_no_point_leaves_the_text_alone)
{
    // A default iterator stands for having no current level.
    AS_CellIterator nowhere;
    EXPECT_TRUE(XRV_StatusBarText::LongMessage(nowhere).empty());
    // Seeded with a word so that clearing or overwriting it would show.
    UT_String text("kept");
    XRV_StatusBarText::GetSplinePointPos(AS_GlobalCellIteratorObservable, text, UT_String("D"));
    EXPECT_EQ(text, UT_String("kept"));
}

TEST(StatusBarFrameText, whole_frames_show_no_decimals_and_others_two)
{
    // 12.5 and 3.25 are exact as floats, so no rounding error can reach the two decimals.
    const struct
    {
        float frame;
        const char* text;
    } cases[] = {{1.0f, "1"}, {12.0f, "12"}, {12.5f, "12.50"}, {3.25f, "3.25"}};
    for (const auto& c : cases)
        EXPECT_EQ(XRV_StatusBarText::FrameText(c.frame), UT_String(c.text)) << c.frame;
}

} // namespace

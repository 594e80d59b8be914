/*
 * Checks the settings a paste or drop starts from, the two presets that change them, and how the
 * peg function flags are judged together.
 */
#include "DD_DropMode.h"

#include <gtest/gtest.h>

namespace {

TEST(DropMode, the_defaults_insert_clear_and_touch_every_peg_function)
{
    const DD_DropMode mode;
    EXPECT_FALSE(mode.IsDrop());
    EXPECT_EQ(mode.m_pasteMode, DD_DropMode::kInsert);
    EXPECT_EQ(mode.m_removeMode, DD_DropMode::kClear);
    EXPECT_EQ(mode.m_drawingMode, DD_DropMode::kDecidePerElement);
    EXPECT_EQ(mode.m_hasTemplateSource, 0);
    EXPECT_TRUE(mode.IsAllPegFunctions());
    EXPECT_TRUE(mode.IsAnyPegFunction());
    EXPECT_TRUE(mode.m_drawingTiming);
    EXPECT_FALSE(mode.m_autoExtendExposure || mode.m_keyFrameMode || mode.m_createKeyframe ||
                 mode.IsPegToVec());
}

TEST(DropMode, presets_and_peg_function_tests)
{
    const DD_DropMode sp = DD_DropMode::GetSPDefault();
    EXPECT_TRUE(sp.m_keyFrameMode && sp.m_autoExtendExposure);
    EXPECT_EQ(sp.m_pasteMode, DD_DropMode::kOverwrite);
    const DD_DropMode clipboard = DD_DropMode::GetClipBoardDefault();
    EXPECT_TRUE(clipboard.m_copy && clipboard.IsDrop());
    EXPECT_EQ(clipboard.m_pasteMode, DD_DropMode::kOverwrite);

    DD_DropMode mode;
    mode.m_motion = false;
    EXPECT_FALSE(mode.IsAllPegFunctions());
    mode.m_motion = true;
    // Switching these two off does not disturb the "all" test, which depends on motion, scaling,
    // rotation and skew.
    mode.m_velocity = mode.m_pivotPath = false;
    EXPECT_TRUE(mode.IsAllPegFunctions());
    // Velocity and pivot path are still off from above, so now no peg function is left. Pivot path
    // alone is then enough for the "any" test, though it did not count for "all".
    mode.m_motion = mode.m_scaling = mode.m_rotation = mode.m_skew = false;
    EXPECT_FALSE(mode.IsAnyPegFunction());
    mode.m_pivotPath = true;
    EXPECT_TRUE(mode.IsAnyPegFunction());

    mode.SetTemplateSource(UT_Id(7), UT_Id(9));
    EXPECT_EQ(mode.m_hasTemplateSource, 1);
    EXPECT_EQ(mode.m_templateId, UT_Id(7));
    EXPECT_EQ(mode.m_templateVersionId, UT_Id(9));
}

} // namespace

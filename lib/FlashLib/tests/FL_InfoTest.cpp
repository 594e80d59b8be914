// Export entries: the SWF colour transform of an entry (multipliers times
// 256 and offsets toward zero, stopped at the ends of 16 bits rather than
// wrapped), and a list of entries deleting the entries it holds.

#include "FL_Info.h"

#include <gtest/gtest.h>

TEST(FL_Info, TheColourTransformTakesMultipliersTimes256AndOffsets)
{
    FL_Info const plain({0, 0, 0, 0}, {1, 1, 1, 1}, VS_Matrix(), nullptr, AS_DopeSheetId(1), 3, 0, nullptr);
    flaColorXForm const identity = plain.GetFlaColorTransform();
    EXPECT_FALSE(identity.hasMultiply);
    EXPECT_FALSE(identity.hasAdd);
    EXPECT_EQ(plain.GetFrame(), 3);

    FL_Info const tinted({10.7f, -20.7f, 0, 255}, {0.5f, 0.999f, -0.25f, 1.5f}, VS_Matrix(), nullptr,
                         AS_DopeSheetId(1), 0, 0, nullptr);
    flaColorXForm const x = tinted.GetFlaColorTransform();
    EXPECT_TRUE(x.hasMultiply);
    EXPECT_TRUE(x.hasAdd);
    EXPECT_EQ(x.multiplyRed, 128);
    EXPECT_EQ(x.multiplyGreen, 255) << "toward zero";
    EXPECT_EQ(x.multiplyBlue, -64);
    EXPECT_EQ(x.multiplyAlpha, 384);
    EXPECT_EQ(x.addRed, 10);
    EXPECT_EQ(x.addGreen, -20);
    EXPECT_EQ(x.addAlpha, 255);

    // A multiplier of 200 would wrap to a negative 16-bit value.
    FL_Info const bright({0, 0, 0, 40000}, {200, -200, 1, 1}, VS_Matrix(), nullptr, AS_DopeSheetId(1), 0, 0,
                         nullptr);
    flaColorXForm const b = bright.GetFlaColorTransform();
    EXPECT_EQ(b.multiplyRed, 32767);
    EXPECT_EQ(b.multiplyGreen, -32768);
    EXPECT_EQ(b.addAlpha, 32767);
}

TEST(FL_Info, ListsOwnTheirEntriesAndEffectsTheirChildren)
{
    auto* children = new FL_Info::LevelList;
    children->emplace_back(nullptr, new FL_Info({0, 0, 0, 0}, {1, 1, 1, 1}, VS_Matrix(), nullptr,
                                                AS_DopeSheetId(1), 0, 0, nullptr));
    FL_Info::LevelList list;
    list.emplace_back(nullptr, new FL_Info({0, 0, 0, 0}, {1, 1, 1, 1}, VS_Matrix(), nullptr,
                                           AS_DopeSheetId(1), 0, 2, children));
    ASSERT_EQ(list.front().second->GetChildren(), children);
    EXPECT_EQ(list.front().second->GetMaskCount(), 2);
    EXPECT_EQ(children->size(), 1u);
    list.DeleteAllInfoPtrs();
    EXPECT_TRUE(list.empty());
}

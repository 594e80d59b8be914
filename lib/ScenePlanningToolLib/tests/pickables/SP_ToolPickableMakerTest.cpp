/*
 * Checks the maker of pick targets on its own, with a single peg and no scene or tool. While the
 * maker lives it is the linked one, and a level target is asked for through the static Make, the
 * others directly from the maker. Each result is cast to its expected type and asked for the value
 * it was made with. The maker's scope then ends, and the same request must no longer give a tool
 * target.
 */
#include "SP_ToolPickableMaker.h"

#include "AS_PegLevelObj.h"
#include "SP_PickableFramePointObj.h"
#include "SP_PickableGhostSpline.h"
#include "SP_PickableHandle.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_PickableSplinePointObj.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ToolPickableMaker, makes_each_kind_of_pick_target_with_what_it_names_while_installed)
{
    std::unique_ptr<AS_PegLevelObj> peg(AS_PegLevelObj::BuildPeg(UT_String("Peg"), 2001, 10));
    {
        SP_ToolPickableMaker maker;
        ASSERT_EQ(UT_Link<SP_PickableMaker>::Get(), &maker);
        std::unique_ptr<GR_PickableObj> level(
            SP_PickableMaker::Make([&](const SP_PickableMaker& m) { return m.MakeLevel(peg.get()); }));
        EXPECT_EQ(dynamic_cast<SP_PickableObject&>(*level).GetLevel(), peg.get());

        std::unique_ptr<GR_PickableObj> pivot(maker.MakePegPath(peg.get(), true));
        EXPECT_TRUE(dynamic_cast<SP_PickablePegLevelObj&>(*pivot).IsPivotPath());
        std::unique_ptr<GR_PickableObj> key(maker.MakeSplinePoint(peg.get(), 3));
        EXPECT_EQ(dynamic_cast<SP_PickableSplinePointObj&>(*key).GetPointNumber(), 3);
        // Frame points and ghost paths are made here with a null element, which the maker has to
        // accept.
        std::unique_ptr<GR_PickableObj> ring(maker.MakeFramePoint(peg.get(), -2, nullptr));
        EXPECT_EQ(dynamic_cast<SP_PickableFramePointObj&>(*ring).GetFrame(), -2);
        std::unique_ptr<GR_PickableObj> ghost(maker.MakeGhostSpline(peg.get(), nullptr));
        EXPECT_EQ(dynamic_cast<SP_PickableGhostSpline&>(*ghost).GetLevel(), peg.get());
        std::unique_ptr<GR_PickableObj> handle(maker.MakeHandle(0, 0.0));
        EXPECT_EQ(dynamic_cast<SP_PickableHandle&>(*handle).GetHandle(), 0);
    }
    EXPECT_EQ(UT_Link<SP_PickableMaker>::Get(), nullptr);
    std::unique_ptr<GR_PickableObj> bare(
        SP_PickableMaker::Make([&](const SP_PickableMaker& m) { return m.MakeLevel(peg.get()); }));
    EXPECT_EQ(dynamic_cast<SP_PickableObject*>(bare.get()), nullptr);
}

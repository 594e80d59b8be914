// The values recorded per element and frame: matrices as offsets, scales
// and angles, stacking as small front-back offsets, colour transforms
// kept only where they change the colour.

#include "FL_ImportPeg.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "CInterpolation.h"
#include "SP_StartUpLinks.h"
#include "VS_Matrix.h"
#include "flaMatrix.h"
#include "flaMovie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Objects at positions 4 and 9 of every frame, on elements 0 and 1.
class TwoObjects : public FL_FrameDepthObjects
{
public:
    void ListObjects(std::vector<ObjectDepthTag>& tags, flaFrame const&) const override
    {
        tags.push_back({1, 4});
        tags.push_back({2, 9});
    }
    // Has to agree with the number of tags ListObjects adds.
    unsigned ObjectCount(flaFrame const&) const override { return 2; }
};

class FL_ImportPegTest : public ::testing::Test
{
protected:
    FL_ImportPegTest()
    {
        project.InitializeEmptyAnim(UT_String("Pegs"));
        scene = project.GetCurrentDopeSheet();
        // The frames must exist before frame 0 is handed to the depth table. Three frames also
        // give each value list its length of three in the cases below.
        movie.CreateFrames(3);
        depth.PrepareFrameDepth(*movie.GetFrame(0), objects);
    }

    // Members are built in this order and destroyed in reverse, so the links outlive the project.
    SP_StartUpLinks links;
    CAnimationSetObj project;
    // Points into the project, which keeps ownership.
    CDopeSheetObj* scene = nullptr;
    flaMovie movie;
    std::vector<DopeSheetLevelId> elements{DopeSheetLevelId(3001), DopeSheetLevelId(3002)};
    // Built from elements, so it has to be declared after it.
    FL_FrameDepth depth{elements};
    TwoObjects objects;
};

TEST_F(FL_ImportPegTest, MatricesGiveOffsetsScalesAndAngles)
{
    struct Case
    {
        flaMatrix m;
        double ew, ns, angle;
    };
    // A mirrored matrix puts the minus sign on the east-west scale and lets the angle absorb the
    // rest: (2, 0, 0, -3) becomes scales -2 and 3 turned by 180, which gives 2 and -3 again.
    const Case cases[] = {
        {flaMatrix(1, 0, 0, 1, 0, 0), 1, 1, 0},     {flaMatrix(-1, 0, 0, 1, 0, 0), -1, 1, 0},
        {flaMatrix(0, 1, -1, 0, 0, 0), 1, 1, 90},   {flaMatrix(0, 1, 1, 0, 0, 0), -1, 1, -90},
        {flaMatrix(2, 0, 0, -3, 0, 0), -2, 3, 180},
    };
    // The negative y scale turns the movie's downward y into the scene's upward y.
    const VS_Matrix view = VS_Matrix::CreateScale(VS_Vector(5000, -5000, 0));
    FL_ImportPeg peg(*scene, UT_String("P"), movie, elements, depth);
    for (Case const& c : cases) {
        // Position 9 resolves to element 1. Each case overwrites the same cell, frame 0.
        peg.ApplyMatrix(c.m, 9, 0, view);
        EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kScaleEW, 1, 0), c.ew);
        EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kScaleNS, 1, 0), c.ns);
        // 180 and -180 are the same turn, so the sign is checked only for the other angles.
        EXPECT_NEAR(std::abs(peg.Get(FL_ImportPeg::kAngle, 1, 0)), std::abs(c.angle), 1e-9);
        if (c.angle != 180)
            EXPECT_NEAR(peg.Get(FL_ImportPeg::kAngle, 1, 0), c.angle, 1e-9);
    }
    // The translation in scene units, y up.
    peg.ApplyMatrix(flaMatrix(1, 0, 0, 1, 0.25f, 0.1f), 4, 1, view);
    // 0.25 * 5000 is exact, while 0.1f is not a round binary fraction, so y needs a tolerance.
    EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kX, 0, 1), 1250.0);
    EXPECT_NEAR(peg.Get(FL_ImportPeg::kY, 0, 1), -500.0, 1e-3);
    // With no compactor involved, z is the bare position, 4.
    EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kZ, 0, 1), 4.0);
}

TEST_F(FL_ImportPegTest, FramesCarryValuesAndStackingIsCompacted)
{
    const VS_Matrix view = VS_Matrix::CreateScale(VS_Vector(5000, -5000, 0));
    FL_ImportPeg peg(*scene, UT_String("P"), movie, elements, depth);
    const flaMatrix right(1, 0, 0, 1, 0.5f, 0);
    FL_ValueCompactor first;
    peg.ImportFrame({{&right, 9}, {&right, 4}}, 0, first, view);
    first.Compact();
    // Compacting replaces positions 4 and 9 by their rank: 0 for the rearmost, then one step of
    // 1/256.
    EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kZ, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kZ, 1, 0), 0.00390625);
    // Frame 1 shows only the object of element 1: element 0 keeps its values.
    const flaMatrix left(1, 0, 0, 1, -0.5f, 0);
    FL_ValueCompactor second;
    peg.ImportFrame({{&left, 9}}, 1, second, view);
    second.Compact();
    // Element 0 still has 0.5 * 5000 from frame 0, and element 1 takes the new -0.5 * 5000.
    EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kX, 0, 1), 2500.0);
    EXPECT_DOUBLE_EQ(peg.Get(FL_ImportPeg::kX, 1, 1), -2500.0);
    FL_ValueCompactor third;
    peg.ImportFrame({}, 2, third, view);
    third.Compact();
    // With the empty frame 2 carried over, element 0 holds x at 2500 throughout, while element 1
    // went from 2500 to -2500.
    EXPECT_FALSE(peg.ContainsMotion(0));
    EXPECT_TRUE(peg.ContainsMotion(1));
    // NaN equals nothing, so a list holding one counts as moving; an empty list does not.
    EXPECT_TRUE(
        FL_ImportPeg::ContainsMotion(FL_ImportPeg::ListValue{1.0, std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_FALSE(FL_ImportPeg::ContainsMotion(FL_ImportPeg::ListValue{}));
}

TEST_F(FL_ImportPegTest, ColourTransformsAreKeptWhereTheyChangeTheColour)
{
    FL_ImportColourTrans colour(*scene, UT_String("C"), movie, elements, depth);
    FL_ImportColourTrans::ObjectTag identity;
    identity.position = 4;
    FL_ImportColourTrans::ObjectTag half;
    half.position = 9;
    half.factors[0] = 0.5;
    EXPECT_TRUE(identity.IsIdentity());
    EXPECT_FALSE(half.IsIdentity());
    // Only frame 1 is imported. Unlike peg values, the colour is not carried on: frames 0 and 2
    // read as the neutral factor 1.
    colour.ImportFrame({identity, half}, 1);
    ASSERT_EQ(colour.GetTransforms().size(), 2u);
    // The result keeps a slot per element, and an identity transform leaves its lists empty.
    EXPECT_TRUE(colour.GetTransforms()[0].lists[0].empty());
    EXPECT_EQ(colour.GetTransforms()[1].lists[0], (std::vector<double>{1.0, 0.5, 1.0}));
    // Once one factor differs, the unchanged lists are filled too, here with neutral terms of 0.
    EXPECT_EQ(colour.GetTransforms()[1].lists[4], (std::vector<double>{0.0, 0.0, 0.0}));
    FL_ImportColourTrans::ObjectTag nan;
    nan.terms[2] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan.IsIdentity());

    // One value is held over two frames.
    CInterpolation function(1.0f, 0, 1.0, 19, 1.0);
    FL_ImportColourTrans::BuildFunction(&function, {0.25});
    EXPECT_DOUBLE_EQ(function.ValueAt(0), 0.25);
    EXPECT_DOUBLE_EQ(function.ValueAt(1), 0.25);
    // Building again on the same function replaces the held value; the list index is the frame.
    FL_ImportColourTrans::BuildFunction(&function, {0.0, 1.0, 2.0});
    EXPECT_DOUBLE_EQ(function.ValueAt(2), 2.0);
}

} // namespace

#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace vectortest;

namespace {

// Coordinates of a small grid, both zeros among them: ends land on one
// another often, and the zeros meet at one joint as the ordered set had it.
double Coordinate(std::mt19937& random)
{
    static double const values[] = {-0.0, 0.0, 1.0, 2.0, -3.0, 4.5};
    return values[std::uniform_int_distribution<int>(0, 5)(random)];
}

// Strokes come and go on a small grid; after every step the joints are the
// points holding ends, each with as many ends as the reference counts, walked
// in the reference's order, and a joint that stays keeps its address.
TEST(GR_JointSet, joints_follow_the_ends_of_a_random_run_and_never_move)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    std::mt19937 random(27);
    std::vector<GR_VectorStroke*> strokes;
    std::map<GR_Point2d, unsigned, GR_Point2d::PointLessXY> ends;
    std::map<GR_Point2d, GR_Joint const*, GR_Point2d::PointLessXY> seen;
    for (int step = 0; step < 3000; ++step) {
        if (strokes.empty() || random() % 5 < 3) {
            GR_Point2d const a(Coordinate(random), Coordinate(random));
            GR_Point2d const b(Coordinate(random), Coordinate(random));
            GR_Point2d const middle(7.0 + random() % 5, 7.0 + random() % 3);
            GR_VectorStroke* stroke = AddStroke(layer, Polyline({a, middle, b}));
            ASSERT_NE(stroke, nullptr);
            strokes.push_back(stroke);
            ++ends[a];
            ++ends[b];
        } else {
            std::size_t const i = random() % strokes.size();
            GR_VectorStroke* stroke = strokes[i];
            for (GR_Point2d const& p : {stroke->Head(), stroke->Tail()})
                if (--ends[p] == 0) {
                    ends.erase(p);
                    seen.erase(p);
                }
            layer.Erase(stroke);
            delete stroke;
            strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ASSERT_EQ(layer.GetJoints().size(), ends.size()) << "step " << step;
        auto expected = ends.begin();
        for (GR_Joint const& joint : layer.GetJoints()) {
            ASSERT_FALSE(GR_Point2d::PointLessXY()(joint.GetJointPosition(), expected->first) ||
                         GR_Point2d::PointLessXY()(expected->first, joint.GetJointPosition()))
                << "step " << step;
            EXPECT_EQ(joint.GetJointDegree(), expected->second);
            auto const [known, fresh] = seen.emplace(expected->first, &joint);
            EXPECT_EQ(known->second, &joint) << "step " << step;
            EXPECT_EQ(layer.FindJoint(expected->first), &joint);
            ++expected;
        }
    }
    EXPECT_EQ(layer.FindJoint({100.0, 100.0}), nullptr);
    layer.FreeStrokes();
    EXPECT_TRUE(layer.GetJoints().empty());
    EXPECT_EQ(layer.FindJoint({0.0, 0.0}), nullptr);
}

// The ring at every joint, as positions in the stroke list and extremities.
std::map<std::pair<double, double>, std::vector<std::pair<int, int>>>
Rings(GR_Layer const& layer, std::vector<GR_VectorStroke*> const& strokes)
{
    std::map<GR_VectorStroke const*, int> number;
    for (std::size_t i = 0; i < strokes.size(); ++i)
        number[strokes[i]] = static_cast<int>(i);
    std::map<std::pair<double, double>, std::vector<std::pair<int, int>>> rings;
    for (GR_Joint const& joint : layer.GetJoints()) {
        auto& ring = rings[{joint.GetJointPosition().x, joint.GetJointPosition().y}];
        GR_StrokeAccess end = joint.GetFirst();
        do {
            ring.emplace_back(number.at(end.GetStroke()), static_cast<int>(end.GetExtremity()));
            end = end.GetRightTurn();
        } while (end != joint.GetFirst() && ring.size() <= 2 * strokes.size());
    }
    return rings;
}

// Strokes inserted at once (as a layer is read) ring every joint as inserting
// them one by one does: joints of one end, of a few, and stars past the
// degree where a joint starts halving, with ends leaving in one direction.
TEST(GR_JointSet, strokes_inserted_at_once_ring_as_one_by_one)
{
    std::mt19937 random(64);
    std::vector<GR_BezierPath2d> paths;
    for (int i = 0; i < 400; ++i) {
        GR_Point2d const a(random() % 3, random() % 3);
        GR_Point2d const far(random() % 9 - 4.0, random() % 9 - 4.0);
        GR_Point2d const b = i % 4 == 0 ? GR_Point2d(20.0 + i, 0.0) : GR_Point2d(random() % 3, random() % 3);
        if (far.x == a.x && far.y == a.y)
            continue;
        paths.push_back(i % 2 == 0 ? Polyline({a, far, b}) : Polyline({b, far, a}));
    }
    GR_VectorDrawingObj drawing;
    GR_Layer& oneByOne = AddLayer(drawing);
    GR_Layer& atOnce = AddLayer(drawing);
    std::vector<GR_VectorStroke*> first;
    for (GR_BezierPath2d const& path : paths)
        first.push_back(new GR_VectorStroke(Data(path), &oneByOne));
    std::vector<GR_VectorStroke*> second;
    for (GR_BezierPath2d const& path : paths)
        second.push_back(new GR_VectorStroke(Data(path), &atOnce));
    for (GR_VectorStroke* stroke : first)
        ASSERT_TRUE(oneByOne.Insert(stroke));
    std::vector<GR_VectorStroke*> refused;
    atOnce.InsertAll(second, refused);
    ASSERT_TRUE(refused.empty());

    auto const expected = Rings(oneByOne, first);
    ASSERT_GT(expected.size(), 10u);
    std::size_t largest = 0;
    for (auto const& [at, ring] : expected)
        largest = std::max(largest, ring.size());
    EXPECT_GT(largest, 16u);
    EXPECT_EQ(Rings(atOnce, second), expected);
}

} // namespace

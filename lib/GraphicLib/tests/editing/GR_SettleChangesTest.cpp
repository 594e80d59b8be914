// Settling only what a batch changed gives the drawing settling the whole
// layer gives: every edit of a script is made twice, once settling changes
// and once whole layers, and the drawings' records (strokes, sides, colour
// objects shared) and topologies must agree after every step.

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Paint.h"
#include "PaintBucketTestUtil.h"
#include "PaletteTestUtil.h"
#include "TopologyTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vectortest;
using namespace painttest;

namespace {

// One drawing with palettes, edited as the tools edit it.
class Editor
{
public:
    // The members are built in declaration order, so the palettes exist before the access is given
    // a pointer to their ops, and the drawing exists before it becomes current. Moving m_access
    // above them would break that order here and in the destructor.
    Editor()
    {
        m_access.SetGrOps(&m_palettes.ops);
        m_access.SetCurrentDrawing(&m_drawing);
    }
    // Runs before any member is destroyed, so the access lets go of the drawing while the drawing
    // still exists.
    ~Editor() { m_access.SetCurrentDrawing(nullptr); }

    GR_VectorDrawingObj& Drawing() { return m_drawing; }
    GR_DrawingAccess& Access() { return m_access; }
    // Layers are counted from the bottom, so 0 is the lowest, and an index past the top gives
    // null. The index is a position and not an identity: when a lower layer goes, the same number
    // means another layer. The callers here use the result unchecked, so they must pass an index
    // that exists.
    GR_Layer* Layer(std::size_t i)
    {
        std::size_t k = 0;
        for (GR_LayerNode* node = m_drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode(), ++k)
            if (k == i)
                return node->GetLayer();
        return nullptr;
    }

    // Inserts all the paths in one batch, so they are settled together when the batch ends and not
    // one by one. A script that needs a separate settling between strokes must call this again.
    void Draw(std::size_t layer, std::vector<GR_BezierPath2d> const& paths,
              UT_SharedPtr<GR_Color> const& inside = UT_SharedPtr<GR_Color>())
    {
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (GR_BezierPath2d const& path : paths) {
            GR_StrokeData data = vectortest::Data(path);
            data.m_lineStyle = painttest::Line();
            // Only side 0 is given the colour, and every path of the call shares the one colour
            // object. The default empty pointer gives the strokes no colour.
            data.m_colors[0] = inside;
            m_access.Insert(data, Layer(layer));
        }
        m_access.EndOperations(true);
    }

    // A paint-bucket click, then the tool's colouring of the zone.
    bool Paint(GR_Point2d const& at, std::size_t layer, double gap, CM_ColorId_t colour)
    {
        GR_Contour* zone = nullptr;
        {
            // A gap of 0 switches gap closing off, and a positive one switches it on with that
            // distance. The inner scope ends the GR_Paint before the colouring batch begins; only
            // the contour it found is carried out.
            GR_Paint paint(m_access, gap > 0.0, gap, 100.0);
            zone = paint.Paint(at, Layer(layer));
        }
        // A click that finds no zone colours nothing. Most scripts ignore the result on purpose: a
        // miss is also an edit on which both ways of settling must agree.
        if (!zone)
            return false;
        UT_SharedPtr<GR_Color> color = GR_Color::CreateWith(colour, GR_Matrix2x3());
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        m_access.SetContourAndChildrenColor(zone, color);
        m_access.EndOperations(true);
        return true;
    }

    // The predicate is asked as the loop reaches a stroke, in the layer's own order, so it may
    // keep a count of its calls. The erasures form one batch.
    void Erase(std::size_t layer, std::function<bool(GR_VectorStroke const*)> const& which)
    {
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (GR_VectorStroke* stroke : Layer(layer)->GetStrokes())
            if (which(stroke))
                m_access.Erase(stroke);
        m_access.EndOperations(true);
    }

    // The drawing as it stands: its record and its layers' topologies.
    std::string State()
    {
        DB_MemFile file;
        {
            // Without the palettes: their records carry ids of their own.
            CPersistentStore store(file, true);
            m_drawing.Store(store);
        }
        // The record is binary and may hold zero bytes, so the string is built with an explicit
        // length; without it, the text would stop at the first zero and later differences would go
        // unnoticed.
        std::string state(reinterpret_cast<char const*>(file.GetBuffer()), file.GetLength());
        for (GR_LayerNode* node = m_drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
            for (std::string const& line : TopologyOf(*node->GetLayer()))
                state += "\n" + line;
        return state;
    }

private:
    palettetest::Palettes m_palettes;
    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access;
};

// Sets the settling mode for a scope and puts the former one back, even if the script throws. The
// mode is static, shared by all GR_DrawingAccess objects, so without the restore one run would
// change the mode of the tests after it. The initializer reads the old value before the body
// overwrites it.
struct WholeSettling
{
    explicit WholeSettling(bool whole) : previous(GR_DrawingAccess::IsWholeSettling())
    {
        GR_DrawingAccess::SetWholeSettling(whole);
    }
    ~WholeSettling() { GR_DrawingAccess::SetWholeSettling(previous); }
    bool previous;
};

// Runs the script settling changes and settling whole layers; each call of
// step records the drawing's state.
using Script = std::function<void(Editor&, std::function<void()> const& step)>;

// What one run of a script leaves: one state for each call of step, in order, and the access's
// work counters read once the script is over.
struct Outcome
{
    std::vector<std::string> states;
    GR_DrawingAccess::SettleWork work;
};

// The mode is set before the editor is built and restored after it is destroyed, since locals go
// in reverse order. The editor thus spends its whole life in one mode.
Outcome Run(Script const& script, bool whole)
{
    WholeSettling const settling(whole);
    Editor editor;
    Outcome outcome;
    script(editor, [&] { outcome.states.push_back(editor.State()); });
    outcome.work = editor.Access().GetSettleWork();
    return outcome;
}

// Checks the counters as well as the states. Whole settling must count no layer settled over its
// changes, and the other run at least one; otherwise two runs that both settled whole layers would
// agree and prove nothing.
Outcome ExpectSettlingChangesAsWhole(Script const& script)
{
    Outcome const changes = Run(script, false);
    Outcome const whole = Run(script, true);
    EXPECT_EQ(whole.work.changedLayers, 0u);
    EXPECT_GT(changes.work.changedLayers, 0u) << "some layer was settled over its changes";
    EXPECT_EQ(changes.states.size(), whole.states.size());
    // If the step counts differ, the line above has already failed, and the smaller count keeps
    // the index inside both vectors. Comparing inside EXPECT_TRUE reports just the step number,
    // where EXPECT_EQ would print both long binary records.
    for (std::size_t i = 0; i < std::min(changes.states.size(), whole.states.size()); ++i)
        EXPECT_TRUE(changes.states[i] == whole.states[i]) << "after step " << i;
    return changes;
}

// Lays the squares out row by row on a pitch of 20. With size 12 that leaves 8 between neighbours,
// far more than the 1.5 the clicks close, so a click closes the gap in a square and does not join
// it to the next.
std::vector<GR_BezierPath2d> GapSquares(int columns, int rows, double gap)
{
    std::vector<GR_BezierPath2d> paths;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (GR_BezierPath2d const& path : SquareWithGap(column * 20.0, row * 20.0, 12.0, gap))
                paths.push_back(path);
    return paths;
}

UT_SharedPtr<GR_Color> Colour(CM_ColorId_t id)
{
    return GR_Color::CreateWith(id, GR_Matrix2x3());
}

CM_ColorId_t const kBlue(7);

} // namespace

// Every script is run twice on a fresh editor, so it must make the same edits each time and keep
// nothing between runs. Each starts from an empty drawing and adds its own layers before drawing.
TEST(SettleChanges, edits_settled_over_their_changes_leave_what_whole_settling_leaves)
{
    struct Case
    {
        char const* name;
        Script script;
    };
    std::vector<Case> const cases = {
        {"gaps closed among other squares, then each zone coloured again",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             e.Draw(0, GapSquares(6, 4, 0.5));
             for (int i = 0; i < 24; ++i) {
                 // The index runs along the rows: i = 7 gives column 1, row 1 and a click at (26,
                 // 25), inside the square that starts at (20, 20).
                 e.Paint({(i % 6) * 20.0 + 6, (i / 6) * 20.0 + 5}, 0, 1.5, palettetest::kRed);
                 step();
             }
             // Visits squares 0, 5, 10, 15 and 20 with gap closing off, so these clicks rely on
             // what the first pass left closed.
             for (int i = 0; i < 24; i += 5) {
                 e.Paint({(i % 6) * 20.0 + 6, (i / 6) * 20.0 + 5}, 0, 0.0, palettetest::kLinear);
                 step();
             }
         }},
        {"zones bounded by many lines of a layer above",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             AddLayer(e.Drawing());
             e.Draw(0, {Square(0, 0, 200)});
             std::vector<GR_BezierPath2d> lines;
             // Nineteen lines overshoot the square by 10 at both ends and cut it into twenty
             // strips. Each leans by 3 over its height, so at y = 100 line i stands at 10i + 1.5,
             // and the clicks at 10i + 5 fall between two lines.
             for (int i = 1; i < 20; ++i)
                 lines.push_back(Polyline({{i * 10.0, -10}, {i * 10.0 + 3, 210}}));
             e.Draw(1, lines);
             for (int i = 0; i < 20; i += 3) {
                 e.Paint({i * 10.0 + 5, 100}, 0, 0.0, i % 2 ? palettetest::kRed : kBlue);
                 step();
             }
         }},
        {"squares at the layer's edge painted and taken away",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             std::vector<GR_BezierPath2d> squares;
             for (int i = 0; i < 5; ++i)
                 for (int j = 0; j < 5; ++j)
                     squares.push_back(Square(i * 20.0, j * 20.0, 12));
             e.Draw(0, squares);
             e.Paint({2, 2}, 0, 0.0, palettetest::kRed);
             e.Paint({90, 90}, 0, 0.0, kBlue);
             step();
             // The squares of the last column span x from 80 to 92, so this takes that whole
             // column, the blue square included, and no other: the column before it ends at 72.
             e.Erase(0, [](GR_VectorStroke const* s) { return s->GetBox().GetMax().x > 90; });
             step();
             // Lands where a square of the erased column stood, from (80, 40) to (92, 52), so the
             // click is now in open space.
             e.Paint({82, 50}, 0, 0.0, palettetest::kCircular);
             e.Erase(0, [](GR_VectorStroke const* s) { return s->GetBox().GetMin().y < 1; });
             step();
         }},
        {"zones nested in zones painted from the inside out and the outside in",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             std::vector<GR_BezierPath2d> paths = {Square(-10, -10, 120), Square(-5, -5, 110)};
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j) {
                     paths.push_back(Square(i * 35.0, j * 35.0, 30));
                     paths.push_back(Square(i * 35.0 + 10, j * 35.0 + 10, 10));
                 }
             e.Draw(0, paths);
             e.Paint({15, 15}, 0, 0.0, palettetest::kRed);     // innermost
             e.Paint({3, 3}, 0, 0.0, kBlue);                   // around it
             e.Paint({-2, 50}, 0, 0.0, palettetest::kTexture); // the frame round them all
             step();
             // The band between the two outer squares: x = -7 lies between their left edges at -10
             // and -5.
             e.Paint({-7, 50}, 0, 0.0, palettetest::kLinear);
             step();
             // A middle square taken away: its inner square falls into the frame.
             e.Erase(0, [](GR_VectorStroke const* s) {
                 return s->GetBox().GetMin() == GR_Point2d(35, 35) &&
                        s->GetBox().GetMax() == GR_Point2d(65, 65);
             });
             step();
             // This point lay in the middle square's ring, which began at 35. With that square
             // gone it belongs to the frame, so the click recolours the frame.
             e.Paint({36, 36}, 0, 0.0, palettetest::kRed);
             step();
         }},
        {"a line drawn across painted zones, then erased again",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             std::vector<GR_BezierPath2d> squares;
             for (int i = 0; i < 4; ++i)
                 squares.push_back(Square(i * 20.0, 0, 15));
             e.Draw(0, squares, Colour(palettetest::kRed));
             e.Paint({5, 5}, 0, 0.0, kBlue);
             step();
             e.Draw(0, {Polyline({{-5, 7}, {80, 7}})});
             step();
             // The line at y = 7 has cut the second square in two, and this click colours just the
             // part above it. Erasing the line then joins a red part to a gradient one, so
             // settling has to choose between their colours.
             e.Paint({25, 10}, 0, 0.0, palettetest::kLinear);
             e.Erase(0, [](GR_VectorStroke const* s) { return s->GetBox().GetHeight() == 0.0; });
             step();
         }},
        {"loops drawn inside a painted zone, clear of its border, and a frame round it all",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             e.Draw(0, {Square(0, 0, 60), Square(100, 0, 20)});
             e.Paint({2, 2}, 0, 0.0, palettetest::kRed);
             e.Paint({102, 2}, 0, 0.0, palettetest::kLinear);
             step();
             // The loops' inside takes the colour of the zone they are in.
             e.Draw(0, {Square(10, 10, 10), Polyline({{30, 30}, {40, 30}, {40, 40}})});
             step();
             e.Draw(0, {Square(-20, -20, 160)});
             step();
             e.Paint({-10, -10}, 0, 0.0, kBlue);
             e.Draw(0, {Square(12, 12, 4)});
             step();
         }},
        {"colours without a placement, textures round holes, look-alike halves joined",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             e.Draw(0,
                    {Square(0, 0, 30), Square(40, 0, 30), Square(80, 0, 30), Polyline({{15, 0}, {15, 30}})});
             step();
             // Drawn with colour objects that have no placement: each region
             // gets one of its own.
             e.Draw(0, {Square(5, 5, 5), Square(45, 45, 10)}, GR_Color::CreateWith(palettetest::kLinear));
             step();
             // The texture is painted while the zone is still whole; the two squares drawn next
             // cut holes in a zone that already has its colour.
             e.Paint({42, 2}, 0, 0.0, palettetest::kTexture);
             e.Draw(0, {Square(50, 10, 5), Square(60, 10, 5)});
             step();
             e.Paint({2, 20}, 0, 0.0, palettetest::kRed);
             e.Paint({20, 20}, 0, 0.0, palettetest::kRed);
             // The wall between the two red halves hidden: it separates
             // nothing and goes, and the joined zone takes one colour object.
             e.Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
             for (GR_VectorStroke* s : e.Layer(0)->GetStrokes())
                 if (s->GetBox().GetWidth() == 0.0 && s->GetBox().GetMin().x == 15.0)
                     e.Access().SetLineStyle(s, GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f));
             e.Access().EndOperations(true);
             step();
         }},
        {"a zone painted with the eraser",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             e.Draw(0, {Square(0, 0, 20), Square(30, 0, 20), Square(5, 5, 5)}, Colour(palettetest::kRed));
             e.Paint({2, 2}, 0, 0.0, CM_ColorId_t(1));
             step();
             e.Paint({7, 7}, 0, 0.0, CM_ColorId_t(1));
             step();
         }},
        {"strokes moved into a layer from another and the two merged",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             AddLayer(e.Drawing());
             e.Draw(0, {Square(0, 0, 40), Square(60, 0, 40)}, Colour(palettetest::kRed));
             e.Draw(1, {Square(10, 10, 40), Square(100, 50, 10)}, Colour(kBlue));
             e.Paint({70, 10}, 0, 0.0, palettetest::kLinear);
             step();
             e.Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
             // Of the two squares in layer 1 only the one starting at x = 100 passes; the one
             // starting at 10 stays to overlap the red square when the layers are merged.
             for (GR_VectorStroke* s : e.Layer(1)->GetStrokes())
                 if (s->GetBox().GetMin().x > 50)
                     e.Access().Move(s, e.Layer(0));
             e.Access().EndOperations(true);
             step();
             e.Paint({105, 55}, 0, 0.0, palettetest::kRed);
             e.Access().Merge();
             step();
             // After the merge, (45, 45) lies inside the square from 10 to 50 but outside the one
             // from 0 to 40, so the click falls in the part where they do not overlap.
             e.Paint({45, 45}, 0, 0.0, kBlue);
             step();
         }},
        {"a layer settled by most votes between paints",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             e.Draw(0, {Square(0, 0, 30), Square(40, 0, 30), Polyline({{15, -5}, {15, 35}})});
             e.Paint({5, 5}, 0, 0.0, palettetest::kRed);
             // The one batch here that ends under the other voting rule. The line it adds halves
             // the second square at y = 15, and the next click colours the half below.
             e.Access().BeginOperations(GR_DrawingAccess::TopologicalMostVotes);
             e.Access().Insert(vectortest::Data(Polyline({{40, 15}, {70, 15}})), e.Layer(0));
             e.Access().EndOperations(true);
             step();
             e.Paint({50, 5}, 0, 0.0, kBlue);
             step();
         }},
        {"a drawing read back, as undo puts it back, then painted",
         [](Editor& e, auto const& step) {
             AddLayer(e.Drawing());
             e.Draw(0, GapSquares(3, 3, 0.5));
             DB_MemFile before;
             {
                 CPersistentStore store(before, true);
                 e.Drawing().Store(store);
             }
             e.Paint({6, 5}, 0, 1.5, palettetest::kRed);
             step();
             // Undone: the layer as it was, read into new layers.
             e.Access().SetCurrentDrawing(nullptr);
             before.Reset();
             {
                 CPersistentStore store(before, true);
                 // The bytes were written a moment ago by this same program, so they are read as
                 // the current version.
                 store.SetFileVersion(CPersistentStore::kCurrentVersion);
                 e.Drawing().Load(store);
             }
             e.Access().SetCurrentDrawing(&e.Drawing());
             step();
             e.Paint({26, 5}, 0, 1.5, kBlue);
             e.Paint({46, 25}, 0, 1.5, palettetest::kRed);
             step();
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSettlingChangesAsWhole(c.script);
    }
}

// A face coloured without the islands in it: entering an island, its old
// colour competes with the face's new one in one layer, and which wins
// depends on the order the whole layer's walk met them in.
TEST(SettleChanges, colours_competing_in_a_changed_face_settle_the_whole_layer)
{
    Outcome const outcome = ExpectSettlingChangesAsWhole([](Editor& e, auto const& step) {
        AddLayer(e.Drawing());
        e.Draw(0, {Square(0, 0, 40), Square(10, 10, 10), Square(60, 0, 10)});
        e.Paint({2, 2}, 0, 0.0, palettetest::kRed);
        e.Paint({62, 2}, 0, 0.0, kBlue);
        step();
        GR_Contour* face = e.Layer(0)->FindContainingContour({2, 2});
        // Inside a lambda a failed ASSERT leaves just the lambda, so the checks after the script
        // still run on the steps recorded so far.
        ASSERT_NE(face, nullptr);
        UT_SharedPtr<GR_Color> blue = Colour(kBlue);
        e.Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        e.Access().SetContourColor(face, blue);
        e.Access().EndOperations(true);
        step();
    });
    // The counters come from the run that settles changes, so this shows that the competing
    // colours were met there; equal states alone would not.
    EXPECT_GT(outcome.work.contested, 0u);
}

// Random strokes, paints (gap closing on and off, on and off a layer),
// colourings and erasures in two layers.
TEST(SettleChanges, random_edits_settled_over_their_changes_leave_what_whole_settling_leaves)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ExpectSettlingChangesAsWhole([seed](Editor& e, auto const& step) {
            // The generator starts afresh inside the script, so both runs draw the same sequence.
            // Declared outside, the second run would go on where the first stopped and make other
            // edits.
            std::uint32_t state = seed;
            // Gives a number from 0 to n - 1, so n must be above 0. The unsigned state wraps on
            // overflow, and the shift drops the low bits, which repeat soonest in such a
            // generator. With seed 1 the first state is 1015568748; shifted it is 3967065, so
            // next(2) gives 1.
            auto next = [&state](int n) {
                state = state * 1664525u + 1013904223u;
                return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
            };
            // Points fall on a grid of 2.5 from 0 to 117.5, coarse enough for strokes to share
            // corners and run along one another.
            auto coordinate = [&] { return 2.5 * next(48); };
            AddLayer(e.Drawing());
            AddLayer(e.Drawing());
            CM_ColorId_t const colours[] = {palettetest::kRed, kBlue, palettetest::kLinear, CM_ColorId_t(1)};
            // Erasing can leave a drawing with no layer. The count is tested before each edit
            // because next(0) would divide by zero, and the layer is picked from those that
            // remain.
            for (int i = 0; i < 30 && e.Drawing().GetLayerCount() > 0; ++i) {
                std::size_t const layer =
                    static_cast<std::size_t>(next(static_cast<int>(e.Drawing().GetLayerCount())));
                switch (next(5)) {
                case 0:
                case 1: {
                    std::vector<GR_BezierPath2d> paths;
                    // Counts down to 0 inclusive, so a batch holds one to three paths.
                    for (int k = next(3); k >= 0; --k) {
                        GR_Point2d const a(coordinate(), coordinate());
                        paths.push_back(
                            next(2)
                                ? Square(a.x, a.y, 5.0 + 5.0 * next(6))
                                : Polyline({a, {coordinate(), coordinate()}, {coordinate(), coordinate()}}));
                    }
                    e.Draw(layer, paths, next(3) == 0 ? Colour(colours[next(3)]) : UT_SharedPtr<GR_Color>());
                    break;
                }
                case 2:
                case 3:
                    // Square edges lie on multiples of 2.5, so the offsets 0.3 and 0.7 keep a
                    // click off them. The gap is either 0, with closing off, or 1.5.
                    e.Paint({coordinate() + 0.3, coordinate() + 0.7}, layer, next(2) * 1.5, colours[next(4)]);
                    break;
                default: {
                    // The step is 2 to 6 and the count starts at 0, so the first stroke is always
                    // taken: with 3, strokes 0, 3 and 6 go.
                    int const every = 2 + next(5);
                    int k = 0;
                    e.Erase(layer, [&k, every](GR_VectorStroke const*) { return k++ % every == 0; });
                    break;
                }
                }
                step();
            }
        });
    }
}

// A click closing a gap settles the squares it touches, however many others
// the layer holds: the components gone over are those of the zone.
TEST(SettleChanges, a_click_closing_a_gap_settles_the_components_of_its_zone_alone)
{
    std::vector<std::uint64_t> perClick;
    for (int rows : {3, 48}) {
        SCOPED_TRACE(rows);
        Editor e;
        AddLayer(e.Drawing());
        e.Draw(0, GapSquares(20, rows, 0.5));
        // A copy of the running totals, taken after the drawing is built, so the differences below
        // count the click alone.
        GR_DrawingAccess::SettleWork const before = e.Access().GetSettleWork();
        // Clicks in column 10 of the middle row, away from the edges: (206, 25) with 3 rows and
        // (206, 485) with 48.
        ASSERT_TRUE(e.Paint({10 * 20.0 + 6, (rows / 2) * 20.0 + 5}, 0, 1.5, palettetest::kRed));
        GR_DrawingAccess::SettleWork const after = e.Access().GetSettleWork();
        EXPECT_GT(after.changedLayers, before.changedLayers);
        // No colours may compete here, as that would settle the whole layer and make the count
        // grow with its size.
        EXPECT_EQ(after.contested, before.contested);
        perClick.push_back(after.components - before.components);
        EXPECT_LE(perClick.back(), 8u);
    }
    EXPECT_EQ(perClick[0], perClick[1]) << "as many components for 60 squares as for 960";
}

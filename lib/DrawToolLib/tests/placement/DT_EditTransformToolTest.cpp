// The placement tool in the paint tools' drawing view, driven with the mouse:
// choosing textured and gradient zones, the handle drags with their undo
// steps and Shift constraints, the cursors, and the placement copied and
// pasted between zones through the system clipboard, damaged payloads
// pasting nothing.

#include "DT_EditTransformTool.h"
#include "CPersistentStore.h"
#include "DB_Clipboard.h"
#include "DB_MemFile.h"
#include "DT_LinearGradientManipulator.h"
#include "DT_RadialGradientManipulator.h"
#include "DT_TextureManipulator.h"
#include "GUT_CmdUI.h"
#include "RM_CursorManager.h"
#include "paint/DT_PaintToolFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <typeinfo>

using namespace palettetest;

namespace {

// Zone A fills (40, 30) to (140, 120); its placement has its origin at
// (60, 100) and both axes 40 pixels long, so the handles lie at these pixels.
const QPoint kTransformInside(130, 40);
const QPoint kOrigin(60, 100);
const QPoint kXEnd(100, 100);
const QPoint kYEnd(60, 60);
// The corner is the x end plus the y end less the origin: 100 + 60 - 60 across and 100 + 60 - 100
// down. The two middles lie halfway along the edges that meet in it.
const QPoint kCornerHandle(100, 60);
const QPoint kTopMiddle(80, 60);
const QPoint kRightMiddle(100, 80);
// On the x axis's line, 15 pixels beyond its end and so 55 from the origin.
const QPoint kKnob(115, 100);
// A linear gradient's bar has its move handle in its middle.
const QPoint kBarMiddle(80, 100);

class EditTransformToolTest : public DT_PaintToolFixture
{
protected:
    void SetUp() override
    {
        DT_PaintToolFixture::SetUp();
        // The system clipboard outlives a test, so a placement copied by an earlier one could
        // otherwise still be pasted here.
        QGuiApplication::clipboard()->clear();
    }

    // The placement whose unit points lie under the three pixels.
    GR_Matrix2x3 Frame(QPoint origin, QPoint xEnd, QPoint yEnd) const
    {
        // The axes are passed as differences from the origin and the origin as the translation, so
        // (0, 0) maps under the origin pixel, (1, 0) under xEnd and (0, 1) under yEnd.
        const GR_Point2d o = Under(origin);
        return GR_Matrix2x3(Under(xEnd) - o, Under(yEnd) - o, o);
    }
    GR_Matrix2x3 FrameA() const { return Frame(kOrigin, kXEnd, kYEnd); }
    // A box whose inside is filled with the colour placed by the matrix.
    void AddPlacedBox(QPoint a, QPoint b, CM_ColorId_t const& colour, GR_Matrix2x3 const& placement)
    {
        GR_StrokeData data = Box(a, b);
        data.m_colors[1] = GR_Color::CreateWith(colour, placement);
        AddLayer({data});
    }
    void AddZoneA(CM_ColorId_t const& colour)
    {
        AddPlacedBox(QPoint(40, 30), QPoint(140, 120), colour, FrameA());
    }
    GR_Matrix2x3 Placement(QPoint at) const
    {
        UT_SharedPtr<GR_Color> fill = FillAt(at);
        return fill ? fill->GetMatrix() : GR_Matrix2x3();
    }
    DT_EditTransformTool& Tool() const
    {
        return *static_cast<DT_EditTransformTool*>(
            m_manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kEditTexture));
    }
    GR_Point2d Mapped(GR_Matrix2x3 const& m, double x, double y) const
    {
        return m.Transform(GR_Point2d(x, y));
    }
    static void ExpectSame(GR_Matrix2x3 const& a, GR_Matrix2x3 const& b, double tolerance = 1e-3)
    {
        EXPECT_NEAR(a.m00, b.m00, tolerance);
        EXPECT_NEAR(a.m01, b.m01, tolerance);
        EXPECT_NEAR(a.m10, b.m10, tolerance);
        EXPECT_NEAR(a.m11, b.m11, tolerance);
        EXPECT_NEAR(a.tx, b.tx, tolerance);
        EXPECT_NEAR(a.ty, b.ty, tolerance);
    }
    // The result lies between -180 and 180, so subtracting two of them gives the turn only while
    // it does not cross that seam.
    static double Degrees(GR_Vector2d const& v) { return std::atan2(v.y, v.x) * 180.0 / std::numbers::pi; }
    // Each zone A goes on top of those before it.
    void ChooseZoneA(CM_ColorId_t const& colour)
    {
        // The click comes after the tool is chosen and at a pixel clear of zone A's handles, so it
        // chooses the zone instead of starting a handle drag.
        AddZoneA(colour);
        Choose(DT_ToolEnum::kEditTexture);
        Click(kTransformInside);
    }
};

TEST_F(EditTransformToolTest, a_click_on_a_textured_or_gradient_zone_shows_its_placement)
{
    struct Case
    {
        CM_ColorId_t colour;
        char const* manipulator; // none for a solid colour
    };
    for (Case const& c :
         {Case{kTexture, typeid(DT_TextureManipulator).name()},
          Case{kLinear, typeid(DT_LinearGradientManipulator).name()},
          Case{kCircular, typeid(DT_RadialGradientManipulator).name()}, Case{kRed, nullptr}}) {
        SCOPED_TRACE(c.colour.AsInt64());
        ChooseZoneA(c.colour);
        DT_TransformManipulator const* shown = Tool().GetManipulator();
        EXPECT_EQ(Tool().SelectionExist(), c.manipulator != nullptr);
        GUT_CmdUI copy;
        m_manager->updateCopy(&copy);
        EXPECT_EQ(copy.IsEnabled(), c.manipulator != nullptr);
        if (c.manipulator) {
            // Stops the test on null, since typeid of a dereferenced null pointer throws
            // std::bad_typeid.
            ASSERT_NE(shown, nullptr);
            EXPECT_STREQ(typeid(*shown).name(), c.manipulator);
            EXPECT_EQ(shown->GetMatrix(), FrameA());
            ASSERT_NE(Tool().GetDragCopy(), nullptr);
            EXPECT_EQ(Tool().GetDragCopy()->GetMatrix(), FrameA());
            EXPECT_EQ(copy.GetText(), Label("IDS_DT_COPY_TEXTURE_MAPPING"));
        } else {
            EXPECT_EQ(shown, nullptr);
        }
        // Empty space forgets the zone; Escape does too.
        Click(QPoint(10, 10));
        EXPECT_FALSE(Tool().SelectionExist());
        // The zone is chosen again first, because the click on empty space has already dropped it
        // and Escape would have nothing to forget.
        Click(kTransformInside);
        KeyDown(Qt::NoModifier, Qt::Key_Escape);
        EXPECT_FALSE(Tool().SelectionExist());
        EXPECT_EQ(Tool().GetChosenZone(), nullptr);
    }
}

TEST_F(EditTransformToolTest, each_texture_handle_drag_is_one_undo_step_placing_the_handle_under_the_pointer)
{
    struct Case
    {
        char const* name;
        QPoint press;
        QPoint release;
        // Where the fill-space point ends on the screen, and a point that stays.
        GR_Point2d handle;
        QPoint lands;
        GR_Point2d fixed;
        QPoint stays;
    };
    // The x end stays on the line through the origin: a release at (80, 90) lands at (80, 100),
    // leaving 20 of its 40 pixels, and one at (40, 110) lands at (40, 100), 20 pixels on the other
    // side, so the axis is flipped. The knob goes from 55 pixels right of the origin to 55 above
    // it, a quarter turn that carries the x end to where the y end was.
    for (Case const& c : {
             // In the move row the origin serves as both checked points, since no point of the
             // placement stays where it was.
             Case{"move", kOrigin, QPoint(70, 95), {0, 0}, QPoint(70, 95), {0, 0}, QPoint(70, 95)},
             Case{"x axis off its line", kXEnd, QPoint(80, 90), {1, 0}, QPoint(80, 100), {0, 1}, kYEnd},
             Case{"x axis flipped", kXEnd, QPoint(40, 110), {1, 0}, QPoint(40, 100), {0, 1}, kYEnd},
             Case{"y axis", kYEnd, QPoint(70, 40), {0, 1}, QPoint(60, 40), {1, 0}, kXEnd},
             Case{"corner", kCornerHandle, QPoint(120, 40), {1, 1}, QPoint(120, 40), {0, 0}, kOrigin},
             Case{"top middle", kTopMiddle, QPoint(90, 50), {0.5, 1}, QPoint(90, 50), {1, 0}, kXEnd},
             Case{"right middle", kRightMiddle, QPoint(110, 85), {1, 0.5}, QPoint(110, 85), {0, 1}, kYEnd},
             Case{"knob a quarter turn", kKnob, QPoint(60, 45), {1, 0}, kYEnd, {0, 0}, kOrigin},
         }) {
        SCOPED_TRACE(c.name);
        ChooseZoneA(kTexture);
        const int steps = Undo().GetUndoCount();

        Drag({c.press, QPoint((c.press.x() + c.release.x()) / 2, (c.press.y() + c.release.y()) / 2),
              c.release});

        const GR_Matrix2x3 m = Placement(kTransformInside);
        ExpectNear(Mapped(m, c.handle.x, c.handle.y), Under(c.lands));
        ExpectNear(Mapped(m, c.fixed.x, c.fixed.y), Under(c.stays));
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_EDIT_TRANSFORM_TOOL"));
        // The manipulator follows the committed placement.
        ASSERT_NE(Tool().GetManipulator(), nullptr);
        EXPECT_EQ(Tool().GetManipulator()->GetMatrix(), m);
        EXPECT_FALSE(Tool().IsDragging());

        // Undo gives the placement back, shown by the manipulator.
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Placement(kTransformInside), FrameA());
        ASSERT_NE(Tool().GetManipulator(), nullptr);
        // The undo changes the fill without a mouse event reaching the tool, so the manipulator
        // has to take up the restored matrix by itself; a stale one would show its handles in the
        // wrong place.
        EXPECT_EQ(Tool().GetManipulator()->GetMatrix(), FrameA());
        ASSERT_TRUE(Undo().Redo());
        EXPECT_EQ(Placement(kTransformInside), m);
        ASSERT_TRUE(Undo().Undo());
    }
}

TEST_F(EditTransformToolTest, shift_keeps_the_corner_proportional_and_turns_in_15_degree_steps)
{
    ChooseZoneA(kTexture);
    Hold(Qt::ShiftModifier);
    // Half as wide, one and a half times as high: both become 1.5.
    Drag({kCornerHandle, QPoint(85, 50), QPoint(80, 40)});
    GR_Matrix2x3 m = Placement(kTransformInside);
    // 1.5 times 40 is 60 pixels each way from (60, 100), so the corner ends at (120, 40) although
    // the pointer was released at (80, 40).
    ExpectNear(Mapped(m, 1, 1), Under(QPoint(120, 40)));
    ExpectNear(Mapped(m, 0, 0), Under(kOrigin));

    // The knob swept 20 degrees on the screen from the x axis: 15 degrees.
    const GR_Vector2d before = Mapped(m, 1, 0) - Mapped(m, 0, 0);
    UT_Point knob;
    // The corner drag has lengthened the x axis from 40 to 60 pixels and moved the knob with it,
    // so kKnob no longer holds and the manipulator is asked for the position. The axis is still
    // level, so the radius is the horizontal distance alone.
    Ops().ModelToDevice(Tool().GetManipulator()->KnobPosition(Mapped(m, 0, 0), Ops()), knob);
    const double radius = knob.x - kOrigin.x();
    const double angle = 20.0 * std::numbers::pi / 180.0;
    // The sine is subtracted because pixel rows count downwards, which makes this a
    // counter-clockwise turn. Rounding to whole pixels leaves the sweep only close to 20 degrees,
    // but the turn snaps to 15, so the check below can be as tight as 1e-6.
    Drag({QPoint(knob.x, knob.y),
          QPoint(kOrigin.x() + static_cast<int>(std::lround(radius * std::cos(angle))),
                 kOrigin.y() - static_cast<int>(std::lround(radius * std::sin(angle))))});
    Release();
    m = Placement(kTransformInside);
    const GR_Vector2d after = Mapped(m, 1, 0) - Mapped(m, 0, 0);
    EXPECT_NEAR(Degrees(after) - Degrees(before), 15.0, 1e-6);
    EXPECT_NEAR(after.GetLength(), before.GetLength(), 1e-6);
    ExpectNear(Mapped(m, 0, 0), Under(kOrigin));
}

TEST_F(EditTransformToolTest, a_linear_gradient_turns_about_its_middle_and_keeps_its_width_square)
{
    ChooseZoneA(kLinear);
    // The end handle off the bar's line: the bar ends under the projection,
    // its width square to it and as long.
    Drag({kXEnd, QPoint(110, 95), QPoint(120, 90)});
    GR_Matrix2x3 m = Placement(kTransformInside);
    // The release at (120, 90) projects to (120, 100), so the bar grows from 40 to 60 pixels and
    // its width follows, from (60, 100) up to (60, 40).
    ExpectNear(Mapped(m, 1, 0), Under(QPoint(120, 100)));
    ExpectNear(Mapped(m, 0, 1), Under(QPoint(60, 40)));
    ASSERT_TRUE(Undo().Undo());

    // A quarter turn about the bar's middle.
    Drag({kKnob, QPoint(100, 80), QPoint(80, 65)});
    m = Placement(kTransformInside);
    // The knob is dragged from 35 pixels right of the middle to 35 above it. The x end, 20 pixels
    // right of the middle, therefore ends 20 above it at (80, 80). A turn about the origin would
    // carry the middle away from kBarMiddle.
    ExpectNear(Mapped(m, 0.5, 0), Under(kBarMiddle));
    ExpectNear(Mapped(m, 1, 0), Under(QPoint(80, 80)));
    ASSERT_TRUE(Undo().Undo());

    // The middle moves the bar; the other texture handles are not there.
    Drag({kBarMiddle, QPoint(85, 95), QPoint(90, 90)});
    ExpectNear(Mapped(Placement(kTransformInside), 0.5, 0), Under(QPoint(90, 90)));
    ASSERT_TRUE(Undo().Undo());
    const int steps = Undo().GetUndoCount();
    Drag({kCornerHandle, QPoint(120, 40)});
    EXPECT_EQ(Placement(kTransformInside), FrameA());
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(EditTransformToolTest, drags_that_would_change_nothing_or_collapse_the_placement_add_no_step)
{
    ChooseZoneA(kTexture);
    const int steps = Undo().GetUndoCount();
    // Within 2 pixels of the press.
    Drag({kCornerHandle, QPoint(101, 61), QPoint(102, 62)});
    // The x axis pulled square to itself: no length left.
    Drag({kXEnd, QPoint(80, 80), QPoint(60, 50)});
    // The corner onto the y axis: no width.
    Drag({kCornerHandle, QPoint(80, 50), QPoint(60, 40)});
    // None of the three drags is undone in between, so a change or a step left by any one of them
    // shows up here.
    EXPECT_EQ(Placement(kTransformInside), FrameA());
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    ASSERT_NE(Tool().GetManipulator(), nullptr);
    EXPECT_EQ(Tool().GetManipulator()->GetMatrix(), FrameA());
}

TEST_F(EditTransformToolTest, the_cursor_names_the_handle_under_the_pointer)
{
    // No zone is chosen yet, so even the origin's pixel gives the same cursor as the empty space
    // at (20, 10) below.
    EXPECT_EQ(Tool().GetCursor(UT_Point(kOrigin.x(), kOrigin.y())), 2);
    ChooseZoneA(kTexture);
    struct Case
    {
        QPoint at;
        RM_CursorManager::Cursor cursor;
    };
    // The directional cursors follow the handle's direction from the origin, with up counted as
    // positive: 0 for the x end, 90 for the y end, 45 for the corner. The y end is probed 2 pixels
    // right of its centre and 3 above it, so a handle must answer a little around its pixel too.
    for (Case const& c :
         {Case{kOrigin, 3}, Case{kKnob, 5}, Case{kTopMiddle, 29}, Case{kRightMiddle, 29},
          Case{QPoint(20, 10), 2}, Case{kXEnd, RM_CursorManager::GetClosestDirectionnalCursor(0.0)},
          Case{QPoint(kYEnd.x() + 2, kYEnd.y() - 3), RM_CursorManager::GetClosestDirectionnalCursor(90.0)},
          Case{kCornerHandle, RM_CursorManager::GetClosestDirectionnalCursor(45.0)}}) {
        EXPECT_EQ(Tool().GetCursor(UT_Point(c.at.x(), c.at.y())), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(EditTransformToolTest, a_copied_placement_pastes_onto_another_zone_as_one_step)
{
    // The copied axes are neither square to each other nor equally long, (20, -10) and (10, -30)
    // in pixels, so a paste that lost the skew would not compare equal.
    AddPlacedBox(QPoint(20, 30), QPoint(90, 120), kTexture,
                 Frame(QPoint(30, 110), QPoint(50, 100), QPoint(40, 80)));
    AddPlacedBox(QPoint(110, 30), QPoint(180, 120), kCircular,
                 Frame(QPoint(150, 80), QPoint(170, 80), QPoint(150, 60)));
    const GR_Matrix2x3 a = Placement(QPoint(80, 40));
    const GR_Matrix2x3 b = Placement(QPoint(170, 40));
    Choose(DT_ToolEnum::kEditTexture);

    Click(QPoint(80, 40));
    m_manager->copy();
    EXPECT_TRUE(DB_Clipboard::IsDataAvailable(UT_String("Celvane Texture Mapping 3.5")));
    Click(QPoint(170, 40));
    GUT_CmdUI paste;
    m_manager->updatePaste(&paste);
    EXPECT_TRUE(paste.IsEnabled());
    EXPECT_EQ(paste.GetText(), Label("IDS_DT_PASTE_TEXTURE_MAPPING"));
    const int steps = Undo().GetUndoCount();

    m_manager->paste();
    EXPECT_EQ(Placement(QPoint(170, 40)), a);
    EXPECT_EQ(Placement(QPoint(80, 40)), a);
    // Only the placement travels: the target keeps its own gradient although the copy came from a
    // texture.
    EXPECT_EQ(FillIdAt(QPoint(170, 40)), kCircular);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_EDIT_TRANSFORM_TOOL"));
    ASSERT_NE(Tool().GetManipulator(), nullptr);
    EXPECT_EQ(Tool().GetManipulator()->GetMatrix(), a);

    // The same placement again records nothing.
    m_manager->paste();
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);

    // One undo is enough to restore b, because the second paste left no step to take back first.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Placement(QPoint(170, 40)), b);
}

TEST_F(EditTransformToolTest, a_paste_needs_a_chosen_zone)
{
    ChooseZoneA(kTexture);
    m_manager->copy();
    Click(QPoint(10, 10));
    // The payload is taken from the clipboard and handed to the tool itself, so the refusal is
    // seen in AddFromStore's return value without going through the manager's paste.
    DB_MemFile file;
    ASSERT_TRUE(DB_Clipboard::GetData(file, UT_String("Celvane Texture Mapping 3.5")));
    file.Reset();
    CPersistentStore store(&file, true);
    EXPECT_FALSE(Tool().AddFromStore(store));
}

TEST_F(EditTransformToolTest, damaged_or_foreign_payloads_paste_nothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        char const* name;
        char const* tag;
        int present;
        std::vector<double> values;
    };
    // The singular row has the determinant 1 * 4 - 2 * 2 = 0. With 1e-200 on both axes it is
    // 1e-400 on paper, which underflows to 0 in a double. The infinite row spoils only the
    // translation, so a check of the axes alone would let it through. The empty row writes no
    // bytes at all.
    for (Case const& c : {
             Case{"another tag", "DT_SelectTool", 1, {2, 0, 0, 2, 5, 5}},
             Case{"no placement", "xrv/texturematrix", 0, {2, 0, 0, 2, 5, 5}},
             Case{"present is not 1", "xrv/texturematrix", 7, {2, 0, 0, 2, 5, 5}},
             Case{"cut short", "xrv/texturematrix", 1, {2, 0, 0}},
             Case{"not a number", "xrv/texturematrix", 1, {2, 0, 0, nan, 5, 5}},
             Case{"infinite", "xrv/texturematrix", 1, {2, 0, 0, 2, inf, 5}},
             Case{"singular", "xrv/texturematrix", 1, {1, 2, 2, 4, 5, 5}},
             Case{"no inverse in doubles", "xrv/texturematrix", 1, {1e-200, 0, 0, 1e-200, 0, 0}},
             Case{"empty", nullptr, 0, {}},
         }) {
        SCOPED_TRACE(c.name);
        ChooseZoneA(kTexture);
        const int steps = Undo().GetUndoCount();
        DB_MemFile file;
        {
            CPersistentStore store(&file, true);
            if (c.tag) {
                // The cast fixes this field at 32 bits, the width in which the payload test below
                // reads it back.
                store << UT_String(c.tag) << static_cast<std::int32_t>(c.present);
                for (double v : c.values)
                    store << v;
            }
        }
        file.Reset();
        ASSERT_TRUE(DB_Clipboard::SetData(file, UT_String("Celvane Texture Mapping 3.5")));

        m_manager->paste();
        EXPECT_EQ(Placement(kTransformInside), FrameA());
        EXPECT_EQ(Undo().GetUndoCount(), steps);
        // The same bytes go to the tool a second time, rewound, because the paste above only shows
        // that nothing changed; here the tool's own refusal is checked.
        file.Reset();
        CPersistentStore store(&file, true);
        EXPECT_FALSE(Tool().AddFromStore(store));
        ASSERT_NE(Tool().GetManipulator(), nullptr);
        EXPECT_EQ(Tool().GetManipulator()->GetMatrix(), FrameA());
    }
}

TEST_F(EditTransformToolTest, the_payload_is_the_tag_and_the_six_values)
{
    ChooseZoneA(kTexture);
    DB_MemFile file;
    {
        CPersistentStore store(&file, true);
        Tool().SerializeToStore(store);
    }
    file.Reset();
    CPersistentStore store(&file, true);
    UT_String tag;
    std::int32_t present = 0;
    GR_Matrix2x3 m;
    store >> tag >> present >> m.m00 >> m.m01 >> m.m10 >> m.m11 >> m.tx >> m.ty;
    EXPECT_EQ(tag, UT_String("xrv/texturematrix"));
    EXPECT_EQ(present, 1);
    EXPECT_EQ(m, FrameA());
    // Nothing may follow the six values.
    EXPECT_EQ(store.GetBytesLeft(), 0u);
    EXPECT_EQ(Tool().GetSupportedClipboardNames(), std::vector<UT_String>{UT_String("xrv/texturematrix")});
    EXPECT_EQ(Tool().GetClipboardFormat(), DT_EditTransformTool::GetTextureClipboardFormat());
}

} // namespace

namespace {

TEST_F(EditTransformToolTest, the_view_draws_the_manipulator_of_the_chosen_zone_only)
{
    AddZoneA(kCircular);
    Choose(DT_ToolEnum::kEditTexture);
    auto drawn = [this] {
        // Both records are cleared first, so that the count and the colours searched by used()
        // belong to this one repaint.
        m_view->BackEnd().colours.clear();
        m_view->BackEnd().primitives = 0;
        m_view->repaint();
        return m_view->BackEnd().primitives;
    };
    auto used = [this](VS_RGBA const& colour) {
        auto const& colours = m_view->BackEnd().colours;
        return std::find(colours.begin(), colours.end(), colour) != colours.end();
    };
    // The baseline is counted with zone A drawn but not chosen. used() looks at what the last
    // drawn() recorded, so it has to be called after it.
    const int plain = drawn();
    EXPECT_FALSE(used(VS_RGBA(64, 128, 255, 255)));

    Click(kTransformInside);
    EXPECT_GT(drawn(), plain);
    EXPECT_TRUE(used(VS_RGBA(64, 128, 255, 255)));
    EXPECT_TRUE(used(VS_RGBA(255, 255, 255, 255)));

    KeyDown(Qt::NoModifier, Qt::Key_Escape);
    // Equal to the baseline, not merely smaller: forgetting the zone must take away all that the
    // manipulator added.
    EXPECT_EQ(drawn(), plain);
}

} // namespace

// The peg drawing object: repetitions of a looped path, ticks, key boxes,
// the current-frame ring, and pickable pieces.

#include "SP_PegDrawingObj.h"

#include "AS_PegLevelObj.h"
#include "C3DFunction.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_PickingColorTransform.h"
#include "SP_TestPickableMaker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// With loops at 0 the loop settings stay as BuildPeg left them. Otherwise the peg repeats that
// many times, and neighbouring repetitions share a frame: duration 5 with 3 loops spans 5 + 4 + 4
// = 13 frames.
std::unique_ptr<AS_PegLevelObj> Peg(int duration, int loops)
{
    std::unique_ptr<AS_PegLevelObj> peg(AS_PegLevelObj::BuildPeg(UT_String("Peg"), 2001, duration));
    if (loops > 0) {
        peg->SetLoopFlag(true);
        peg->SetLoopType(AS_PegLevelBase::kRepeatCount);
        peg->SetLoopValue(loops);
    }
    return peg;
}

TEST(PegDrawing, a_looped_path_is_drawn_once_per_repetition_with_the_last_one_cut_short)
{
    struct Case
    {
        int duration;
        int range;
        std::vector<int> frames;
    };
    // Because of the shared frames the counts add up to more than the range: 5 + 5 + 5 - 2 = 13,
    // and 5 + 3 - 1 = 7. Durations 0 and 1 must still give one repetition.
    for (const Case& c :
         {Case{1, 1, {1}}, Case{0, 0, {0}}, Case{5, 5, {5}}, Case{5, 13, {5, 5, 5}}, Case{5, 7, {5, 3}}}) {
        auto peg = Peg(c.duration, 0);
        // Looping to a fixed length stretches the peg to the wanted range. The assertion on
        // PegRange checks this setup before the drawing object is tested.
        peg->SetLoopFlag(c.range != c.duration);
        peg->SetLoopType(AS_PegLevelBase::kFixedLength);
        peg->SetLoopValue(c.range);
        ASSERT_EQ(peg->PegRange(), c.range) << c.duration;
        SP_PegDrawingObj drawing(peg.get());
        std::vector<int> frames;
        for (int k = 0; k < drawing.RepetitionCount(); ++k)
            frames.push_back(drawing.RepetitionFrames(k, drawing.RepetitionCount()));
        EXPECT_EQ(frames, c.frames) << c.duration << " " << c.range;
    }
}

class PegView : public testing::Test
{
protected:
    PegView()
    {
        m_ops.SetVisualCanvas(&m_canvas);
        m_ops.SetRenderMode(false);
        m_ops.SetWindowCoord(0, 0, 200, 100);
    }
    int Count(const std::string& kind) const
    {
        int n = 0;
        for (const auto& p : m_canvas.primitives)
            n += p.kind == kind;
        return n;
    }
    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

TEST_F(PegView, ticks_mark_every_looped_frame_but_the_keys_and_a_ring_the_current_one)
{
    auto peg = Peg(5, 3); // 13 frames
    SP_PegDrawingObj drawing(peg.get());
    // The flags are, in order, pivot path, ghosts and ticks, then the frame, then motion points
    // and highlight. Here only the ticks are on, at frame 2.
    drawing.DrawCatmullCurve(m_ops, false, false, true, 2, false, false);
    // Three repetitions, thirteen ticks, all polylines; the ring is a strip.
    EXPECT_EQ(Count("polyline"), 3 + 13);
    EXPECT_EQ(Count("strip"), 1);
    // The repetitions come first in the recording, so index 0 is the first run and index 1 the
    // second, which has a colour of its own.
    const auto& first = m_canvas.primitives[0];
    EXPECT_EQ(first.colour, VS_RGBA(0x64, 0x4B, 0x28, 255));
    EXPECT_EQ(m_canvas.primitives[1].colour, VS_RGBA(0, 0, 0x40, 255));

    // With the key boxes drawn, no tick stands on a key of the first run.
    m_canvas.primitives.clear();
    drawing.DrawCatmullCurve(m_ops, false, false, true, 2, true, false);
    const int keys = static_cast<int>(peg->GetPegMotionPath()->GetPointList().size());
    ASSERT_GT(keys, 0);
    EXPECT_EQ(Count("polyline"), 3 + 13 - keys);
}

TEST_F(PegView, picking_makes_the_path_its_own_pickable_and_restores_the_picking_colour)
{
    auto peg = Peg(5, 0);
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    m_ops.m_pickingMode = 1;
    SP_PegDrawingObj drawing(peg.get());
    drawing.SetPicking(true);
    const VS_RGBA before = picking.GetCurrentColor();
    {
        // The maker is installed only for this block. The target it made is looked up after the
        // block, so it must outlive its maker.
        SP_TestPickableMaker maker;
        drawing.DrawCatmullCurve(m_ops, false, false, true, 0, true, false);
    }
    auto* path = dynamic_cast<SP_TestPickable*>(picking.At(GR_PickingColorTransform::CodeOf(1)));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->level, peg.get());
    EXPECT_EQ(path->kind, "motion path");
    // The path has to end its pickable, or whatever is drawn next would carry the path's code.
    EXPECT_EQ(picking.GetCurrentColor(), before);
    EXPECT_EQ(m_canvas.primitives[0].lineWidth, 3.0f);
    // Without the tools' maker the path still takes a pick target of its own.
    GR_PickingColorTransform plain;
    m_ops.SetColorTransform(&plain);
    drawing.DrawCatmullCurve(m_ops, false, false, true, 0, true, false);
    const GR_PickableObj* bare = plain.At(GR_PickingColorTransform::CodeOf(1));
    EXPECT_NE(bare, nullptr);
    EXPECT_EQ(dynamic_cast<const SP_TestPickable*>(bare), nullptr);
    // Both transforms are locals that go before the fixture's drawing context does, so the context
    // must let go of them here.
    m_ops.SetColorTransform(nullptr);
}

} // namespace

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CCanvasObjFunctionAdapter.h"
#include "CGraphicOps.h"
#include "GR_ComplexCanvasObj.h"
#include "GR_GraphicOpsCanvas.h"
#include "GR_Layer.h"
#include "VS_Canvas.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A window canvas that logs its frames and can refuse them.
class LoggingCanvas : public VS_Canvas
{
public:
    explicit LoggingCanvas(Log& log) : m_log(log) {}

    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override
    {
        // Logged before the answer is given, so a refused frame still leaves its "begin" entry; a
        // missing "end" then shows that the list stopped there.
        m_log.push_back(clear ? "begin clear" : "begin keep");
        return accept;
    }
    void EndDraw(bool) override { m_log.push_back("end"); }
    bool IsBackEqFront() override { return backEqFront; }
    void SetWindowPos(int x, int y, unsigned width, unsigned height) override
    {
        m_log.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(width) + " " + std::to_string(height));
    }
    // Sets the inherited flag directly, since no real window is bound here. Together with
    // backEqFront it decides whether DrawObject may draw an object alone over the kept picture.
    void MarkCreated() { m_created = true; }

    void RenderVertices(unsigned, unsigned, unsigned, VS_TextureCoord const*,
                        VS_CanvasTextureObj const*) override
    {
    }
    void SetProjectionMatrixImpl(VS_Matrix const&) override {}
    void SetModelMatrixImpl(VS_Matrix const&) override {}
    double GetZProjected() override { return 0.0; }

    // Tests flip these two between calls: accept is BeginDraw's answer, backEqFront is what
    // IsBackEqFront reports.
    bool accept = true;
    bool backEqFront = false;

private:
    Log& m_log;
};

// Logs its name and whether the context drawing it had a canvas attached.
class LoggingObj : public CCanvasObj
{
public:
    LoggingObj(Log& log, std::string name, int* deletions = nullptr)
        : m_log(log), m_name(std::move(name)), m_deletions(deletions)
    {
    }
    ~LoggingObj() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    void Draw(CGraphicOps& ops) override
    {
        // The suffix makes the attachment visible in the log: "grid" means a canvas was set at the
        // time of drawing, "grid unattached" that there was none.
        m_log.push_back(m_name + (ops.GetVisualCanvas() ? "" : " unattached"));
    }

private:
    Log& m_log;
    std::string m_name;
    int* m_deletions;
};

struct CanvasFixture : ::testing::Test
{
    CanvasFixture()
    {
        list.SetWindow(PL_Window(), &canvas);
        list.AddCanvasObj(new LoggingObj(log, "grid"));
        // The null entry keeps a position of its own: grid is 0, null 1, drawing 2 and feedback 3.
        // The indexes passed in the tests below count on this.
        list.AddCanvasObj(nullptr);
        list.AddCanvasObj(new LoggingObj(log, "drawing"));
        list.AddCanvasObj(new LoggingObj(log, "feedback"));
    }

    // The log has to be declared first: both canvases bind a reference to it while they are
    // constructed, and it must outlive them and the list.
    Log log;
    LoggingCanvas canvas{log};
    LoggingCanvas other{log};
    CGraphicOps ops{nullptr};
    CCanvas list;
};

} // namespace

TEST_F(CanvasFixture, drawing_from_the_start_clears_and_later_positions_draw_over_the_picture)
{
    list.Draw(ops);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "end"}));
    EXPECT_EQ(ops.GetVisualCanvas(), &canvas);

    log.clear();
    list.DrawFrom(ops, 2);
    EXPECT_EQ(log, (Log{"begin keep", "drawing", "feedback", "end"}));

    log.clear();
    // Position 4 is one past the last entry and 40 is far beyond it; both still open and close a
    // frame that keeps the picture, with nothing drawn in between.
    list.DrawFrom(ops, 4);
    EXPECT_EQ(log, (Log{"begin keep", "end"}));
    log.clear();
    list.DrawFrom(ops, 40);
    EXPECT_EQ(log, (Log{"begin keep", "end"}));
}

TEST_F(CanvasFixture, the_frame_renderer_draws_the_objects_after_the_first_inside_its_own_frame)
{
    AS_EditingCanvas& editing = list;
    // This call opens no frame and attaches no canvas, hence "unattached" and no "begin" or "end".
    // Starting at 1 it meets the null entry first and passes over it.
    editing.DrawAllCanvasObj(ops, 1);
    EXPECT_EQ(log, (Log{"drawing unattached", "feedback unattached"}));
}

TEST_F(CanvasFixture, a_refused_frame_draws_nothing_and_is_not_ended)
{
    canvas.accept = false;
    CCanvasObj* extra = new LoggingObj(log, "extra");
    list.Draw(ops);
    list.Draw(ops, *extra);
    list.DrawObject(ops, *extra, false);
    list.DrawOverlay(ops, ops, *extra, false);
    EXPECT_EQ(log, (Log{"begin clear", "begin clear", "begin clear", "begin clear"}));
    // The canvas attached by Draw stays attached.
    EXPECT_EQ(ops.GetVisualCanvas(), &canvas);
    // The object was passed in for drawing but not added to the list, so the test still owns it.
    delete extra;
}

TEST_F(CanvasFixture, an_extra_object_is_drawn_on_top_of_the_whole_list)
{
    LoggingObj extra(log, "extra");
    list.Draw(ops, extra);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "extra", "end"}));
}

TEST_F(CanvasFixture, redrawing_an_object_of_the_list_on_a_separate_back_buffer_redraws_the_list_once)
{
    // A different canvas is attached beforehand to show that DrawObject puts back what it found,
    // whereas Draw leaves the list's canvas attached.
    ops.SetVisualCanvas(&other);
    LoggingObj layer(log, "layer");
    // The flag says the object is already in the list. This layer is not, so its absence from the
    // log shows that the flag alone decides; with false it is drawn last, on top.
    list.DrawObject(ops, layer, true);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "end"}));
    EXPECT_EQ(ops.GetVisualCanvas(), &other);

    log.clear();
    list.DrawObject(ops, layer, false);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "layer", "end"}));

    // A canvas that shares its buffers but was never bound to its window
    // still gets a whole frame.
    log.clear();
    canvas.backEqFront = true;
    list.DrawObject(ops, layer, true);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "end"}));
}

TEST_F(CanvasFixture, a_window_canvas_sharing_its_buffers_gets_the_object_alone_over_its_picture)
{
    canvas.MarkCreated();
    canvas.backEqFront = true;
    LoggingObj layer(log, "layer");
    list.DrawObject(ops, layer, true);
    EXPECT_EQ(log, (Log{"begin keep", "layer", "end"}));
    EXPECT_EQ(ops.GetVisualCanvas(), nullptr);

    // The live redraw then repaints the tool feedback above it.
    log.clear();
    // Index 3 is the feedback entry, so the redraw leaves out grid and drawing and keeps the layer
    // just drawn beneath it.
    list.SetOverlayStartIndex(3);
    list.DrawFrom(ops, static_cast<unsigned>(list.GetOverlayStartIndex()));
    EXPECT_EQ(log, (Log{"begin keep", "feedback", "end"}));
}

TEST_F(CanvasFixture, an_overlay_is_drawn_with_its_own_context_unless_it_is_in_the_list)
{
    CGraphicOps overlayOps(nullptr);
    overlayOps.SetVisualCanvas(&other);
    LoggingObj rubberBand(log, "rubber band");
    list.DrawOverlay(ops, overlayOps, rubberBand, false);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "rubber band", "end"}));
    EXPECT_EQ(ops.GetVisualCanvas(), nullptr);
    EXPECT_EQ(overlayOps.GetVisualCanvas(), &other);

    log.clear();
    list.DrawOverlay(ops, overlayOps, rubberBand, true);
    EXPECT_EQ(log, (Log{"begin clear", "grid", "drawing", "feedback", "end"}));
    EXPECT_TRUE(list.BeginOverlay());
    EXPECT_TRUE(list.EndOverlay());
}

TEST_F(CanvasFixture, the_viewport_goes_to_the_canvas)
{
    list.SetViewport(0, 10, 640, 480);
    EXPECT_EQ(log, (Log{"viewport 0 10 640 480"}));
    list.Invalidate(); // a list without a widget has nothing to repaint
}

TEST(CCanvas, deleting_the_list_deletes_each_object_once)
{
    Log log;
    // Declared outside the inner block because the objects still write to the counter while the
    // list is being destroyed.
    int deletions = 0;
    {
        CCanvas list;
        list.AddCanvasObj(new LoggingObj(log, "a", &deletions));
        list.AddCanvasObj(nullptr);
        auto* group = new GR_ComplexCanvasObj;
        group->Append(new LoggingObj(log, "b", &deletions));
        group->Append(nullptr);
        group->Append(new LoggingObj(log, "c", &deletions));
        list.AddCanvasObj(group);

        CGraphicOps ops(nullptr);
        list.DrawAllCanvasObj(ops, 0);
        EXPECT_EQ(log, (Log{"a unattached", "b unattached", "c unattached"}));
        // Clear deletes b and c, which makes 2, and the group can be filled again. The end of the
        // block then deletes a and, through the group, d: 4 in total, and a double deletion would
        // raise the count.
        group->Clear();
        EXPECT_EQ(deletions, 2);
        group->Append(new LoggingObj(log, "d", &deletions));
    }
    EXPECT_EQ(deletions, 4);
}

TEST(CCanvasObjAdapter, draws_its_object_and_nothing_without_one)
{
    Log log;
    LoggingObj target(log, "layer");
    CGraphicOps ops(nullptr);
    CCanvasObjAdapter<LoggingObj>(&target).Draw(ops);
    CCanvasObjAdapter<LoggingObj>(nullptr).Draw(ops);
    EXPECT_EQ(log, (Log{"layer unattached"}));
    // The drawing tools wrap the layer they edit.
    CCanvasObjAdapter<GR_Layer>(nullptr).Draw(ops);
}

// Something drawn in two places of a list, under and over the drawing.
struct TwoPlaces
{
    void Under(CGraphicOps&) { log.push_back("under"); }
    void Over(CGraphicOps&) { log.push_back("over"); }
    Log log;
};

TEST(CCanvasObjFunctionAdapter, draws_the_bound_member_and_nothing_without_an_object)
{
    TwoPlaces target;
    CGraphicOps ops(nullptr);
    // The member pointer picks what is drawn: Over is bound first and logs first, although it is
    // declared second. The null target adds no entry.
    CCanvasObjFunctionAdapter<TwoPlaces>(&target, &TwoPlaces::Over).Draw(ops);
    CCanvasObjFunctionAdapter<TwoPlaces>(&target, &TwoPlaces::Under).Draw(ops);
    CCanvasObjFunctionAdapter<TwoPlaces>(nullptr, &TwoPlaces::Over).Draw(ops);
    EXPECT_EQ(target.log, (Log{"over", "under"}));
}

TEST(GR_GraphicOpsCanvas, puts_back_the_canvas_attached_before_also_none)
{
    Log log;
    LoggingCanvas first(log), second(log), third(log);
    CGraphicOps ops(nullptr);
    {
        GR_GraphicOpsCanvas scope(ops, &first);
        EXPECT_EQ(ops.GetVisualCanvas(), &first);
    }
    EXPECT_EQ(ops.GetVisualCanvas(), nullptr);

    ops.SetVisualCanvas(&first);
    {
        GR_GraphicOpsCanvas scope;
        scope.Attach(ops, &second);
        // Had this second Attach counted, the context would now hold third, and Detach might give
        // back second instead of first.
        scope.Attach(ops, &third); // ignored
        EXPECT_EQ(ops.GetVisualCanvas(), &second);
        scope.Detach();
        EXPECT_EQ(ops.GetVisualCanvas(), &first);
        // Changing the canvas after the Detach exposes a repeated restore: if the second Detach or
        // the destructor acted again, first would replace third.
        ops.SetVisualCanvas(&third);
        scope.Detach(); // nothing more
        EXPECT_EQ(ops.GetVisualCanvas(), &third);
    }
    EXPECT_EQ(ops.GetVisualCanvas(), &third);
}

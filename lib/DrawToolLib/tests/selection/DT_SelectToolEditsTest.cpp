// The select tool's edits called as the manager calls them: pen style and
// colour on the selection (texture placement kept, thickness 0 giving line
// type 2, a series of changes one undo step, a series cut short closed by a
// tool reset, a locked drawing or an empty selection), smoothing, and the
// deletion of strokes and text blocks in one step.

#include "DT_SelectToolFixture.h"
#include "GR_Color.h"
#include "GR_TextLayer.h"
#include "GR_VectorStroke.h"
#include "OB_PenStyleUpdateData.h"

namespace {

// Each test starts with one filled square, alone in its layer and already selected, and calls the
// select tool directly with a pen and an update record. Results are read back from the top layer's
// strokes, the undo count and label, or the drawing's stored bytes. Building the square must leave
// no undo step, because the tests expect totals such as 1 that count their own edits alone.
class SelectToolEditsTest : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        // A filled square with a zero-width line, which pen styles change.
        GR_StrokeData square = Rectangle({20, 20}, {60, 60}, true);
        square.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
        m_layer = AddLayer({square});
        Selection().AddToSelection(*m_layer);
    }
    // The phase places a change within a series: 0 is a change complete in itself, 1 opens a
    // series, 2 continues it and 3 closes it.
    static OB_PenStyleUpdateData Update(OB_PenStyleUpdateData::Status kind, int phase)
    {
        OB_PenStyleUpdateData data;
        data.m_status = kind;
        data.m_flag = true;
        data.m_phase = phase;
        return data;
    }
    // The size is set as the pen's maximum size, which comes back as the line's thickness: Pen(6)
    // is read as 6.0f. The default colour 9 differs from the square's line colour 1.
    static CPenStyle Pen(std::uint32_t size, int colour = 9)
    {
        CPenStyle pen;
        pen.SetMaximumSize(size);
        pen.SetColor(CM_ColorId_t(colour));
        return pen;
    }
    // Looks the top layer and its first stroke up anew on each call, so the tests need no layer or
    // stroke pointer to survive an edit. The drawing must hold at least one layer with a stroke.
    GR_LineStyle FirstLine() const
    {
        GR_Layer* top = TopLevelLayers().back();
        return top->GetStrokes().front()->GetLineStyle();
    }

    GR_Layer* m_layer = nullptr;
};

TEST_F(SelectToolEditsTest, APenStyleOfThicknessZeroGivesLineTypeTwoAndAnyOtherThicknessTypeFour)
{
    Select().SetPenStyle(Pen(0), Update(OB_PenStyleUpdateData::kSettingsChanged, 0));
    EXPECT_EQ(FirstLine().GetLineType(), GR_LineStyle::ZeroWidthLine);
    // The square's line was of the zero-width type from the start, so it is the label that shows
    // an edit was recorded.
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_SET_PENSTYLE"));
    Select().SetPenStyle(Pen(6), Update(OB_PenStyleUpdateData::kSettingsChanged, 0));
    EXPECT_EQ(FirstLine().GetLineType(), GR_LineStyle::ThickLine);
    EXPECT_FLOAT_EQ(FirstLine().GetThickness(), 6.0f);
    // Both changes had phase 0, so each is a step of its own.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
}

TEST_F(SelectToolEditsTest, AColourChangeOnAFillKeepsItsTexturePlacement)
{
    // A fill whose colour carries a placement, as a texture does.
    const GR_Matrix2x3 placement = GR_Matrix2x3::CreateScale(GR_Vector2d(2.0, 3.0));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
    GR_Layer* layer = AddLayer({Rectangle({100, 20}, {150, 70}, false)});
    // The placed colour replaces the fill on the side that holds it, so that
    // no other colour object competes for the zone.
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_VectorStroke* stroke : layer->GetStrokes()) {
        const auto side =
            stroke->GetColor(GR_VectorStroke::Side0) ? GR_VectorStroke::Side0 : GR_VectorStroke::Side1;
        access.SetColor(stroke, GR_Color::CreateWith(CM_ColorId_t(5), placement), side);
    }
    access.EndOperations(true);
    // Drops the square selected in SetUp, leaving the placed fill as the only target of the colour
    // change.
    m_manager->FlushSelection();
    Selection().AddToSelection(*layer);
    Select().SetPenStyle(Pen(3, 11), Update(OB_PenStyleUpdateData::kColorChanged, 0));
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_SET_COLOR"));
    GR_VectorStroke const* stroke = TopLevelLayers().back()->GetStrokes().front();
    // The fill may lie on either side of the outline, so Side1 is tried first and Side0 after it.
    UT_SharedPtr<GR_Color> fill = stroke->GetColor(GR_VectorStroke::Side1);
    if (!fill)
        fill = stroke->GetColor(GR_VectorStroke::Side0);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->GetColorID(), CM_ColorId_t(11));
    // Colour 5 has become 11 while the scale by (2, 3) is unchanged.
    EXPECT_TRUE(fill->GetMatrix() == placement);
}

TEST_F(SelectToolEditsTest, ASeriesOfPenStyleChangesChangesTheStrokesEachTimeAndMakesOneStep)
{
    Select().SetPenStyle(Pen(4), Update(OB_PenStyleUpdateData::kSettingsChanged, 1));
    EXPECT_FLOAT_EQ(FirstLine().GetThickness(), 4.0f);
    Select().SetPenStyle(Pen(5), Update(OB_PenStyleUpdateData::kSettingsChanged, 2));
    EXPECT_FLOAT_EQ(FirstLine().GetThickness(), 5.0f);
    // The middle phase has changed the strokes but must leave the bracket open for the next
    // change.
    EXPECT_TRUE(Select().IsPenStyleSeriesOpen());
    Select().SetPenStyle(Pen(7), Update(OB_PenStyleUpdateData::kSettingsChanged, 3));
    EXPECT_FLOAT_EQ(FirstLine().GetThickness(), 7.0f);
    EXPECT_FALSE(Select().IsPenStyleSeriesOpen());
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

// The series' bracket is closed whatever cuts the series short, and a step
// is recorded for what changed.
TEST_F(SelectToolEditsTest, ASeriesCutShortIsClosedByAToolResetAChangeOfDrawingOrItsLastPhase)
{
    struct Case
    {
        char const* name;
        std::function<void()> interrupt;
    };
    // The last two cases send phase 3 where it can change no stroke; the bracket must close all
    // the same.
    const std::vector<Case> cases = {
        {"tool reset", [this] { m_manager->ResetCurrentTool(); }},
        {"change of drawing", [this] { m_manager->ChangeToolContext(); }},
        {"last phase on a locked drawing",
         [this] {
             m_manager->GetCurrentDrawing()->LockDrawing(true);
             Select().SetPenStyle(Pen(8), Update(OB_PenStyleUpdateData::kSettingsChanged, 3));
             // Unlocked again so that the edit after the interruption, and the cases that follow,
             // can change the drawing.
             m_manager->GetCurrentDrawing()->LockDrawing(false);
         }},
        {"last phase with nothing selected",
         [this] {
             m_manager->FlushSelection();
             Select().SetPenStyle(Pen(8), Update(OB_PenStyleUpdateData::kSettingsChanged, 3));
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager->RestoreSelection();
        // The cases share one drawing, and an earlier one may leave nothing selected; phase 1
        // needs strokes to open a series on.
        if (Selection().IsEmpty())
            Select().SelectAll();
        // Steps pile up from case to case, two for each, so the counts are compared with this
        // starting value: 0, 2, 4, then 6.
        const std::size_t steps = Undo().GetUndoCount();
        Select().SetPenStyle(Pen(4), Update(OB_PenStyleUpdateData::kSettingsChanged, 1));
        ASSERT_TRUE(Select().IsPenStyleSeriesOpen());
        c.interrupt();
        EXPECT_FALSE(Select().IsPenStyleSeriesOpen());
        // The one step holds the change to thickness 4 made by phase 1, kept although the series
        // never ran its normal course.
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        // A later edit records a step of its own, not inside the old bracket.
        Select().SelectAll();
        // Thickness 2 also makes the next case's change to 4 a real one.
        Select().SetPenStyle(Pen(2), Update(OB_PenStyleUpdateData::kSettingsChanged, 0));
        EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
    }
}

TEST_F(SelectToolEditsTest, AStrokeWithThreeCornersSmoothsIntoTwoStrokesInANewLayerAbove)
{
    // Without this the square would be smoothed along with the vee.
    m_manager->FlushSelection();
    GR_StrokeData vee = vectortest::Data(vectortest::Polyline({{0, 0}, {40, 60}, {80, 0}}));
    vee.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
    GR_Layer* layer = AddLayer({vee});
    Selection().AddToSelection(*layer);
    const std::vector<unsigned char> before = Bytes();
    const std::size_t layers = TopLevelLayers().size();
    Select().SmoothSelection();
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_SMOOTH_SELECTION"));
    // The result adds nothing to the layer count, so the vee's old layer does not stay behind
    // beside it.
    ASSERT_EQ(TopLevelLayers().size(), layers);
    EXPECT_EQ(StrokeCount(TopLevelLayers().back()), 2);
    // The smoothed strokes are left selected, ready for a further edit.
    EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers().back()));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(SelectToolEditsTest, DeletingStrokesAndTextTogetherIsOneStep)
{
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_TextLayer* text = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    access.EndOperations(true);
    text->insertString(UT_String("Hi"));
    m_manager->FlushSelection();
    ASSERT_TRUE(Select().SelectAll());
    // Taken after the text is inserted, so the comparison after the undo covers the text as well
    // as the square.
    const std::vector<unsigned char> before = Bytes();
    Select().DeleteSelection(UT_String(Label("IDS_DT_DELETE_OBJECT").c_str()));
    EXPECT_EQ(Drawing().GetBottomTextNode(), nullptr);
    EXPECT_TRUE(Selection().IsEmpty());
    // A count of 1 shows that strokes and text went in the same step, and that adding the text
    // block recorded none.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_DELETE_OBJECT"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

// The selection is the square from SetUp, with no text to take the bold property, so not even an
// empty step may be recorded.
TEST_F(SelectToolEditsTest, FontChangesWithOnlyStrokesSelectedChangeNothing)
{
    OB_FontPropUpdateData data;
    data.property = OB_FontPropUpdateData::Bold;
    Select().SetFontProperties(data);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

} // namespace

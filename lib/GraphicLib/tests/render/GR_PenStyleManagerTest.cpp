/*
 * Checks how a manager keeps its brush and eraser pens in step with the current pen of the one
 * global observable. A fixture test starts with a manager already initialised and a listener that
 * has recorded its announcements. The test then changes a pen, or makes one of its own current,
 * and sends a status; the manager takes the new values from the current pen. The observable
 * outlives the tests, so observers and the current pen have to be taken out of it again.
 */
#include "GR_PenStyleManager.h"
#include "CPenStyle.h"
#include "GR_PenStyleObservable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Listener : public GR_PenStyleObserverInterface
{
public:
    Listener() { GR_GlobalPenStyleObservable.AddObserver(this); }
    ~Listener() override { GR_GlobalPenStyleObservable.RemoveObserver(this); }
    void OnUpdatePenstyleEditor(OB_PenStyleUpdateData const& data) override { heard.push_back(data); }
    std::vector<OB_PenStyleUpdateData> heard;
};

void Tell(OB_PenStyleUpdateData::Status status, GR_PenStyleObserverInterface* sender = nullptr)
{
    OB_PenStyleUpdateData data;
    data.m_status = status;
    GR_GlobalPenStyleObservable.UpdateAllObserver(sender, data);
}

CPenStyle Named(char const* name, unsigned minimum, unsigned maximum)
{
    CPenStyle pen;
    pen.SetName(UT_String(name));
    pen.SetMinimumSize(minimum);
    pen.SetMaximumSize(maximum);
    return pen;
}

// A manager of its own, registered with the global observable while it lives.
class PenStyleManager : public ::testing::Test
{
protected:
    PenStyleManager()
    {
        // InitPenStyles resets the sizes but keeps the name: the brush goes in as 7 to 30 and
        // comes out as 3 to 12, still called "Brush".
        manager.GetBrushPen() = Named("Brush", 7, 30);
        manager.InitPenStyles();
    }
    // The global pointer may refer to a pen of the manager or to a local of the test body. This
    // body runs before the members are destroyed, so the manager's pens still exist while the
    // pointer is cleared.
    ~PenStyleManager() override { GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr); }

    CPenStyle* Current() const { return GR_GlobalPenStyleObservable.GetCurrentPenStyle(); }

    // Declared before the manager so that it is already registered when InitPenStyles makes its
    // announcement. In the other order the starting test would hear nothing.
    Listener listener;
    GR_PenStyleManager manager;
};

TEST_F(PenStyleManager, starting_makes_the_reset_brush_pen_current_and_announces_it)
{
    EXPECT_EQ(Current(), &manager.GetBrushPen());
    EXPECT_EQ(manager.GetBrushPen().GetMinimumSize(), 3u);
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 12u);
    EXPECT_EQ(manager.GetBrushPen().GetName(), UT_String("Brush"));
    EXPECT_TRUE(manager.GetEraserPen().IsSameSettings(manager.GetBrushPen()));
    EXPECT_TRUE(manager.IsBrushMode() && manager.BrushMatches() && manager.EraserMatches());
    ASSERT_EQ(listener.heard.size(), 1u);
    OB_PenStyleUpdateData const& data = listener.heard[0];
    EXPECT_EQ(data.m_status, OB_PenStyleUpdateData::kSettingsChanged);
    EXPECT_TRUE(data.m_flag);
    EXPECT_EQ(data.m_phase, 0);
    EXPECT_EQ(data.m_value, 1);
    // A second start does not register twice: one status 2 recolours once.
    std::size_t const observers = GR_GlobalPenStyleObservable.CountObservers();
    manager.InitPenStyles();
    EXPECT_EQ(GR_GlobalPenStyleObservable.CountObservers(), observers);
}

TEST_F(PenStyleManager, switching_pens_is_announced_once_per_change)
{
    // Drops the announcement made while the fixture was built.
    listener.heard.clear();
    manager.switchToBrushStyle();
    EXPECT_TRUE(listener.heard.empty());
    manager.switchToEraserStyle();
    EXPECT_EQ(Current(), &manager.GetEraserPen());
    EXPECT_FALSE(manager.IsBrushMode());
    manager.switchToEraserStyle();
    manager.switchToBrushStyle();
    EXPECT_EQ(Current(), &manager.GetBrushPen());
    // Four calls but two changes: asking for the brush at the start and for the eraser a second
    // time find that pen already current.
    ASSERT_EQ(listener.heard.size(), 2u);
    for (OB_PenStyleUpdateData const& data : listener.heard) {
        EXPECT_EQ(data.m_status, OB_PenStyleUpdateData::kBrushEraserSwitched);
        EXPECT_FALSE(data.m_flag);
    }
}

TEST_F(PenStyleManager, a_colour_change_recolours_both_working_pens_whichever_is_current)
{
    manager.switchToEraserStyle();
    // The status carries no colour, so 77 can reach the brush pen just by being read from the
    // current eraser pen.
    Current()->SetColor(CM_ColorId_t(77));
    Tell(OB_PenStyleUpdateData::kColorChanged);
    EXPECT_EQ(manager.GetBrushPen().GetColor(), CM_ColorId_t(77));
    EXPECT_EQ(manager.GetEraserPen().GetColor(), CM_ColorId_t(77));
}

TEST_F(PenStyleManager, edits_of_the_current_pen_reach_the_working_pen_of_the_same_name)
{
    manager.switchToEraserStyle();
    manager.GetEraserPen().SetMaximumSize(40);
    Tell(OB_PenStyleUpdateData::kSettingsChanged);
    EXPECT_EQ(manager.GetEraserPen().GetMaximumSize(), 40u);
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 40u); // same name, so both match

    // "Fine" is the name of neither working pen, so its maximum of 4 is not taken over and 40
    // stays.
    CPenStyle listPen = Named("Fine", 1, 4);
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&listPen);
    Tell(OB_PenStyleUpdateData::kSelectionSettingsFollow);
    EXPECT_FALSE(manager.BrushMatches());
    EXPECT_FALSE(manager.EraserMatches());
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 40u);

    CPenStyle brushLike = Named("Brush", 2, 9);
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&brushLike);
    Tell(OB_PenStyleUpdateData::kTookSelectionSettings);
    EXPECT_TRUE(manager.BrushMatches());
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 9u);
    EXPECT_EQ(manager.GetEraserPen().GetMaximumSize(), 9u);
    EXPECT_TRUE(manager.isBrushPenStyle(brushLike));
    // The sizes agree with the brush here; the name differs in case alone, and that is enough for
    // no match.
    EXPECT_FALSE(manager.isBrushPenStyle(Named("brush", 2, 9)));
}

TEST_F(PenStyleManager, renaming_follows_only_matching_pens_and_other_statuses_change_nothing)
{
    CPenStyle listPen = Named("Brush", 3, 12);
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&listPen);
    // When the status arrives the current pen is already called "Ink" while the working pens are
    // still "Brush", so comparing names at that moment could not find them.
    listPen.SetName(UT_String("Ink"));
    Tell(OB_PenStyleUpdateData::kRenamed);
    EXPECT_EQ(manager.GetBrushPen().GetName(), UT_String("Ink"));
    EXPECT_EQ(manager.GetEraserPen().GetName(), UT_String("Ink"));

    listPen.SetMaximumSize(99);
    // The names still match, so 99 would be copied if status 9 were one that the manager follows.
    Tell(OB_PenStyleUpdateData::Status(9));
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 12u);
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
    Tell(OB_PenStyleUpdateData::kSettingsChanged); // no current pen: nothing to follow
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 12u);
}

TEST_F(PenStyleManager, deleting_the_list_pen_named_like_a_working_pen_gives_it_the_others_settings)
{
    manager.GetEraserPen() = Named("Rubber", 20, 50);
    // The pen passed in serves for its name; its sizes of 1 are not copied. The brush takes over
    // the eraser's settings, the name included, so both are "Rubber" afterwards.
    manager.styleWasDelete(Named("Brush", 1, 1));
    EXPECT_TRUE(manager.GetBrushPen().IsSameSettings(manager.GetEraserPen()));
    EXPECT_EQ(manager.GetBrushPen().GetName(), UT_String("Rubber"));

    // Gives the two pens different names again, for the same check in the other direction.
    manager.GetBrushPen() = Named("Brush", 4, 8);
    manager.styleWasDelete(Named("Rubber", 0, 0));
    EXPECT_EQ(manager.GetEraserPen().GetName(), UT_String("Brush"));
    manager.styleWasDelete(Named("Other", 0, 0));
    EXPECT_EQ(manager.GetBrushPen().GetMaximumSize(), 8u);
}

// Does without the fixture, whose own manager and listener would be registered during the count.
TEST(PenStyleManagerLife, a_manager_leaves_the_observable_when_it_ends)
{
    std::size_t const before = GR_GlobalPenStyleObservable.CountObservers();
    {
        GR_PenStyleManager manager;
        manager.InitPenStyles();
        EXPECT_EQ(GR_GlobalPenStyleObservable.CountObservers(), before + 1);
    }
    EXPECT_EQ(GR_GlobalPenStyleObservable.CountObservers(), before);
    // InitPenStyles made a pen of the inner manager current; clearing the pointer keeps later
    // tests from starting with it.
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
}

} // namespace

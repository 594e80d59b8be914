// The motion-point panel loaded from its form over the test peg (start 10,
// 20 frames, path points at 0, 8 and 19), driven as a user does: what each
// point shows and allows, the commits of each field, selecting by frame,
// adding points through the dialog, locking in time; then tension,
// continuity and bias by slider and by typing.

#include "CSplineTabDlg.h"
#include "AddControlPointDlg.h"
#include "CCatmullPoint.h"
#include "SUI_PanelFixture.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

class SplinePanel : public SUI_PanelFixture<CSplineTabDlg>
{
protected:
    void SetUp() override
    {
        SUI_PanelFixture::SetUp();
        Load("forms/SplineTabDlgForm.ui");
        Select(1);
    }
    AS_PegLevelObj& Peg() const { return *m_scene.peg; }
    C3DFunction& Path() const { return *Peg().GetPegMotionPath(); }
    CCatmullPoint& Point(short number) const
    {
        return *dynamic_cast<CCatmullPoint*>(Path().GetFunctionPoint(number));
    }
    void Select(short number)
    {
        AS_GlobalCellIteratorObservable.SelectSplinePoint(m_scene.peg, number);
        m_panel->Refresh();
    }
    short Selected() const { return short(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex()); }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }
    // A point not locked in time, at a fractional frame of the path.
    short AddLoosePoint(double frame)
    {
        short number = -1;
        Path().AddPoint(false, Peg().GetPegMotionPathValueAt(Peg().GetStartFrame() + frame), frame, number,
                        false, false, 0.0);
        return number;
    }
    // Runs the add-point dialog once per answer (frame text, kind), then
    // cancels; returns the warnings shown.
    std::vector<std::string> AddThrough(const std::vector<std::pair<QString, int>>& answers)
    {
        // The answers outlive no call: a timer still pending afterwards finds
        // them finished.
        struct Answers
        {
            std::vector<std::pair<QString, int>> left;
            bool finished = false;
        };
        auto state = std::make_shared<Answers>();
        state->left = answers;
        struct Answerer
        {
            std::shared_ptr<Answers> state;
            void operator()() const
            {
                if (state->finished)
                    return;
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog) {
                    QTimer::singleShot(10, *this);
                    return;
                }
                if (state->left.empty()) {
                    dialog->reject();
                    return;
                }
                const auto [text, kind] = state->left.front();
                state->left.erase(state->left.begin());
                dialog->findChild<QLineEdit*>("frame")->setText(text);
                dialog->findChild<QComboBox*>("type")->setCurrentIndex(kind);
                QTimer::singleShot(10, *this);
                dialog->accept();
            }
        };
        QTimer::singleShot(0, Answerer{state});
        const std::size_t before = m_messages.boxes.size();
        Find<QPushButton>("addPoint")->click();
        state->finished = true;
        std::vector<std::string> texts;
        for (std::size_t i = before; i < m_messages.boxes.size(); ++i)
            texts.push_back(m_messages.boxes[i].text.ToQString().toStdString());
        return texts;
    }
    static std::string Warning(const char* id)
    {
        return UT_LoadString(UT_String(id), "SceneUI_Strings").ToQString().toStdString();
    }
};

TEST_F(SplinePanel, a_point_shows_its_frame_from_one_its_place_and_what_it_allows)
{
    // Point 1 at path frame 8 of a peg starting at 10: scene frame 18.
    EXPECT_EQ(Text("frame"), "19");
    EXPECT_EQ(Find<QLabel>("name")->text(), Peg().GetDecoratedLevelName().ToQString());
    const C3DPoint at = Point(1).GetPosition();
    EXPECT_EQ(Text("offsetEW"), QString::number(at.GetX() + Peg().GetOffsetEW()));
    EXPECT_TRUE(Point(1).GetLockedInTime());
    for (const char* name :
         {"rotation", "pivotNS", "pivotEW", "scaleNS", "scaleEW", "removePoint", "lockInTime",
          "constantKeyFrame", "previousPoint", "nextPoint", "tensionSlider", "bias"})
        EXPECT_TRUE(Enabled(name)) << name;

    // A point between whole frames, not locked in time.
    const short loose = AddLoosePoint(11.5);
    Select(loose);
    EXPECT_EQ(Text("frame"), "22.50");
    for (const char* name : {"rotation", "pivotNS", "pivotEW", "scaleNS", "scaleEW", "constantKeyFrame"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("offsetNS"));

    // The ends: neither deleted nor locked, and no tension, continuity or bias.
    Select(0);
    EXPECT_EQ(Text("frame"), "11");
    EXPECT_FALSE(Enabled("previousPoint"));
    EXPECT_TRUE(Enabled("nextPoint"));
    const short last = short(Path().GetPointList().size() - 1);
    Select(last);
    EXPECT_TRUE(Enabled("previousPoint"));
    EXPECT_FALSE(Enabled("nextPoint"));
    for (const char* name : {"removePoint", "lockInTime", "tensionSlider", "continuitySlider", "biasSlider",
                             "tension", "continuity", "bias"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("constantKeyFrame"));
    EXPECT_TRUE(Enabled("addPoint"));
}

TEST_F(SplinePanel, typed_frames_select_the_nearest_point_and_never_move_one)
{
    struct Case
    {
        const char* typed;
        short selected;
    };
    // Points at scene frames 10, 18 and 29 (shown 11, 19 and 30).
    const Case cases[] = {{"11", 0}, {"14", 0}, {"15", 1},  {"20", 1},
                          {"25", 2}, {"24", 1}, {"500", 2}, {"0", 0}};
    const std::vector<DC_PathKeyDump> before = DC_PathKeys(&Path());
    for (const Case& c : cases) {
        Type("frame", QString::fromLatin1(c.typed));
        EXPECT_EQ(Selected(), c.selected) << c.typed;
    }
    // Exactly half-way (scene frame 14 between 10 and 18: shown 15) goes to
    // the later point, as the case above shows; nothing was recorded.
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(DC_PathKeys(&Path()), before);
}

TEST_F(SplinePanel, offsets_rotation_and_scales_commit_one_command_each)
{
    const C3DPoint at = Point(1).GetPosition();
    Type("offsetNS", QString::number(at.GetY() + Peg().GetOffsetNS() + 0.0005));
    EXPECT_EQ(UndoCount(), 0u) << "within a thousandth";
    Type("offsetNS", "70");
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_FLOAT_EQ(Point(1).GetY(), float(70.0 - Peg().GetOffsetNS()));
    EXPECT_FLOAT_EQ(Point(1).GetX(), at.GetX()) << "the other coordinates stay";
    EXPECT_EQ(Text("offsetNS"), "70");

    // A static rotation of 10: typing 30 keys 20 and shows 30.
    Peg().SetPegStaticRotation(10.0);
    m_panel->Refresh();
    Type("rotation", "30");
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_NEAR(Peg().GetPegRotationAngleValueAt(18), 20.0, 1e-6);
    EXPECT_TRUE(Text("rotation").startsWith("30")) << Text("rotation").toStdString();

    // With proportional scaling the east-west scale is read-only and a
    // north-south entry sets both axes.
    Peg().SetProportionalScaling(true);
    m_panel->Refresh();
    EXPECT_FALSE(Enabled("scaleEW"));
    Type("scaleNS", "3");
    ASSERT_EQ(UndoCount(), 3u);
    EXPECT_NEAR(Peg().GetPegStaticScaleNS() * Peg().GetPegScaleNSValueAt(18), 3.0, 1e-6);
    EXPECT_NEAR(Peg().GetPegStaticScaleEW() * Peg().GetPegScaleEWValueAt(18),
                3.0 * Peg().GetPegStaticScaleEW(), 1e-6);
    EXPECT_EQ(Text("scaleNS"), "3");
}

TEST_F(SplinePanel, the_units_show_field_directions_on_offsets_and_pivots_alike)
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    preferences.m_coordinateUnit = 3;
    preferences.m_showUnits = true;
    m_panel->Refresh();
    EXPECT_TRUE(Text("offsetFB").endsWith(" F") || Text("offsetFB").endsWith(" B"))
        << Text("offsetFB").toStdString();
    EXPECT_TRUE(Text("pivotEW").endsWith(" E") || Text("pivotEW").endsWith(" W"))
        << Text("pivotEW").toStdString();
    EXPECT_TRUE(Text("pivotNS").endsWith(" N") || Text("pivotNS").endsWith(" S"))
        << Text("pivotNS").toStdString();
}

TEST_F(SplinePanel, points_are_added_through_the_dialog_which_refuses_and_reopens)
{
    // Outside the peg's frames, a key frame between whole frames, a control
    // point on an existing point; then a key frame at scene frame 15 (shown 16).
    const std::vector<std::string> warnings = AddThrough({{"5", 1}, {"12.5", 1}, {"19", 0}, {"16", 1}});
    EXPECT_EQ(warnings, (std::vector<std::string>{Warning("IDS_SUI_VALID_FRAME_NUMBER"),
                                                  Warning("IDS_SUI_FRAME_NUMBER_INTEGER"),
                                                  Warning("IDS_SUI_KEY_FRAME_ALREADY_EXIST")}));
    ASSERT_EQ(UndoCount(), 1u);
    const short added = Path().GetKeyPointNumber(5);
    ASSERT_GE(added, 0);
    EXPECT_TRUE(Path().GetFunctionPoint(added)->GetLockedInTime()) << "a key frame is locked in time";
    EXPECT_EQ(Selected(), added);
    EXPECT_EQ(Text("frame"), "16");

    // A control point between whole frames; cancelling adds nothing.
    EXPECT_TRUE(AddThrough({{"13.25", 0}}).empty());
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_FALSE(Path().GetFunctionPoint(Selected())->GetLockedInTime());
    EXPECT_TRUE(AddThrough({}).empty());
    EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(SplinePanel, a_refused_point_selects_the_first_point_before_the_dialog_reopens)
{
    Select(2);
    AddThrough({{"19", 0}});
    EXPECT_EQ(Selected(), 0);
}

TEST_F(SplinePanel, locking_in_time_takes_a_free_whole_frame_next_to_the_point_or_beeps)
{
    // Scene frame 17.5 (path frame 7.5): 18 is taken by point 1, so 17.
    Select(AddLoosePoint(7.5));
    Find<QCheckBox>("lockInTime")->click();
    ASSERT_EQ(UndoCount(), 1u);
    const short locked = Path().GetKeyPointNumber(7);
    ASSERT_GE(locked, 0);
    EXPECT_TRUE(Path().GetFunctionPoint(locked)->GetLockedInTime());
    EXPECT_EQ(Selected(), locked);

    // Scene frame 22.5 between points at 22 and 23: a beep, nothing changes.
    for (double frame : {12.0, 13.0}) {
        short number = -1;
        Path().AddPoint(false, Peg().GetPegMotionPathValueAt(10 + frame), frame, number, true, false, 0.0);
    }
    Select(AddLoosePoint(12.5));
    Find<QCheckBox>("lockInTime")->click();
    EXPECT_EQ(g_suiBeeps, 1);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_FALSE(Find<QCheckBox>("lockInTime")->isChecked()) << "the refresh shows the point unlocked";

    // A point already on a whole frame stays there when locked again.
    const short onEight = Path().GetKeyPointNumber(8);
    Select(onEight);
    Find<QCheckBox>("lockInTime")->click();
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_FALSE(Point(onEight).GetLockedInTime());
    Find<QCheckBox>("lockInTime")->click();
    ASSERT_EQ(UndoCount(), 3u);
    EXPECT_EQ(Path().GetKeyPointNumber(8), onEight);
    EXPECT_TRUE(Point(onEight).GetLockedInTime());
}

TEST_F(SplinePanel, constant_key_frame_is_one_step)
{
    const bool before = Point(1).GetConstantInterval();
    Find<QCheckBox>("constantKeyFrame")->click();
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_NE(Point(1).GetConstantInterval(), before);
}

// Tension, continuity and bias.

TEST_F(SplinePanel, a_slider_drag_previews_and_commits_one_step_that_undo_takes_back)
{
    QSlider* bias = Find<QSlider>("biasSlider");
    ASSERT_EQ(bias->value(), 500);
    bias->setSliderDown(true);
    for (int position : {550, 600, 700, 750}) {
        bias->setSliderPosition(position);
        EXPECT_FLOAT_EQ(Point(1).GetBias(), CSplineTabDlg::SliderValue(position)) << "previewed live";
        EXPECT_EQ(UndoCount(), 0u);
    }
    bias->setSliderDown(false);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), UT_LoadString(UT_String("IDS_SC_CHANGE_BIAS"), "SceneCmd_Strings"));
    EXPECT_FLOAT_EQ(Point(1).GetBias(), 0.5f);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_FLOAT_EQ(Point(1).GetBias(), 0.0f);
    EXPECT_EQ(bias->value(), 500);
}

TEST_F(SplinePanel, a_click_on_the_track_is_one_step_whose_undo_restores_the_value)
{
    QSlider* tension = Find<QSlider>("tensionSlider");
    const float before = Point(1).GetTension();
    const int position = tension->value();
    ASSERT_EQ(position, CSplineTabDlg::SliderPosition(before));
    tension->triggerAction(QAbstractSlider::SliderPageStepSub);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_FLOAT_EQ(Point(1).GetTension(), CSplineTabDlg::SliderValue(position - 100));
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_FLOAT_EQ(Point(1).GetTension(), before);
    EXPECT_EQ(tension->value(), position);
}

TEST_F(SplinePanel, shift_sets_every_point_and_letting_go_of_it_first_puts_them_back)
{
    QSlider* continuity = Find<QSlider>("continuitySlider");
    QWidget keys;
    const auto shift = [&](bool down) {
        if (down)
            QTest::keyPress(&keys, Qt::Key_Shift, Qt::ShiftModifier);
        else
            QTest::keyRelease(&keys, Qt::Key_Shift, Qt::NoModifier);
    };
    Point(0).SetContinuity(0.1f);
    Point(2).SetContinuity(0.2f);

    // Committed with Shift held: one step over every point.
    continuity->setSliderDown(true);
    shift(true);
    continuity->setSliderPosition(750);
    for (short n : {0, 1, 2})
        EXPECT_FLOAT_EQ(Point(n).GetContinuity(), 0.5f) << n;
    continuity->setSliderDown(false);
    shift(false);
    ASSERT_EQ(UndoCount(), 1u);
    for (short n : {0, 1, 2})
        EXPECT_FLOAT_EQ(Point(n).GetContinuity(), 0.5f) << n;
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_FLOAT_EQ(Point(0).GetContinuity(), 0.1f);
    EXPECT_FLOAT_EQ(Point(1).GetContinuity(), 0.0f);
    EXPECT_FLOAT_EQ(Point(2).GetContinuity(), 0.2f);

    // Shift let go before the button: the others come back, the selected
    // point alone changes.
    continuity->setSliderDown(true);
    shift(true);
    continuity->setSliderPosition(250);
    shift(false);
    continuity->setSliderPosition(300);
    continuity->setSliderDown(false);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_FLOAT_EQ(Point(0).GetContinuity(), 0.1f);
    EXPECT_FLOAT_EQ(Point(1).GetContinuity(), CSplineTabDlg::SliderValue(300));
    EXPECT_FLOAT_EQ(Point(2).GetContinuity(), 0.2f);
}

TEST_F(SplinePanel, typed_values_outside_minus_one_to_one_warn_and_change_nothing)
{
    const float before = Point(1).GetTension();
    const QString shown = Text("tension");
    Type("tension", "1.5");
    EXPECT_EQ(UndoCount(), 0u);
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    EXPECT_EQ(m_messages.boxes[0].text,
              UT_FormatMessage(UT_LoadString(UT_String("IDS_SUI_MAX_VALUE"), "SceneUI_Strings"), 1.0));
    EXPECT_FLOAT_EQ(Point(1).GetTension(), before);
    EXPECT_EQ(Text("tension"), shown);
    EXPECT_TRUE(Find<QLineEdit>("tension")->hasSelectedText()) << "the field is selected for correction";
    Type("bias", "-2");
    ASSERT_EQ(m_messages.boxes.size(), 2u);
    EXPECT_EQ(m_messages.boxes[1].text,
              UT_FormatMessage(UT_LoadString(UT_String("IDS_SUI_MIN_VALUE"), "SceneUI_Strings"), -1.0));

    Type("tension", "-1");
    ASSERT_EQ(UndoCount(), 1u) << "the limits are allowed";
    EXPECT_FLOAT_EQ(Point(1).GetTension(), -1.0f);
    EXPECT_EQ(Find<QSlider>("tensionSlider")->value(), 0);
    EXPECT_EQ(UndoLabel(), UT_LoadString(UT_String("IDS_SC_CHANGE_TENSION"), "SceneCmd_Strings"));
}

TEST(SplinePanelSlider, positions_and_values_map_as_the_sliders_of_zero_to_one_thousand)
{
    const std::pair<float, int> cases[] = {
        {-1.0f, 0}, {0.0f, 500}, {1.0f, 1000}, {0.25f, 625}, {-0.3333f, 333}};
    for (const auto& [value, position] : cases)
        EXPECT_EQ(CSplineTabDlg::SliderPosition(value), position) << value;
    EXPECT_FLOAT_EQ(CSplineTabDlg::SliderValue(625), 0.25f);
}

// The panel keeps its peg by id: once the peg is removed the handlers do
// nothing (under the sanitizers, nothing touches freed memory).
TEST_F(SplinePanel, handlers_after_the_peg_was_removed_do_nothing)
{
    m_scene.scene->DeleteLevel(m_scene.peg->GetLevelId(), false);
    Type("offsetEW", "40");
    Type("frame", "12");
    Find<QCheckBox>("constantKeyFrame")->click();
    Find<QSlider>("biasSlider")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(UndoCount(), 0u);
}

} // namespace

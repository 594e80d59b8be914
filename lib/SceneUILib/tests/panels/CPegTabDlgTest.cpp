// The peg panel loaded from its form over the test peg (start 10, 20
// frames, looping over 30): what it shows, each edit as one peg command,
// scales held to their range and away from zero, and the flags.

#include "CPegTabDlg.h"
#include "DC_UpdatePegCommand.h"
#include "SUI_PanelFixture.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The test peg is edited through the panel, and the results are read from the peg, the undo stack
// and the field text. Most tests chain their edits on one peg and check a running undo count, so
// the order of the steps matters: an edit put in the middle shifts the counts expected after it.
// The setters on Peg() change the peg directly and make no step, while edits through the panel
// must go through commands. The fixture selects the peg before the refresh so that the panel has a
// level to show.
class PegPanel : public SUI_PanelFixture<CPegTabDlg>
{
protected:
    void SetUp() override
    {
        SUI_PanelFixture::SetUp();
        Load("forms/PegTabDlgForm.ui");
        AS_GlobalCellIteratorObservable.SetSelection(static_cast<AS_DopeSheetLevelObj*>(m_scene.peg));
        m_panel->Refresh();
    }
    AS_PegLevelObj& Peg() const { return *m_scene.peg; }
    QString Label(const char* name) const { return Find<QLabel>(name)->text(); }
    static UT_String String(const char* id) { return UT_LoadString(UT_String(id), "SceneUI_Strings"); }
};

TEST_F(PegPanel, shows_the_peg_its_frames_from_one_and_its_looping)
{
    EXPECT_EQ(Label("name"), Peg().GetDecoratedLevelName().ToQString());
    // The peg starts at 10 counted from zero, so the label reads 10 + 1 = 11.
    EXPECT_EQ(Label("start"), "11");
    EXPECT_EQ(Label("duration"), "20");
    EXPECT_EQ(Label("looped"), UT_FormatMessage(String("IDS_SUI_LOOP_OVER"), Peg().PegRange()).ToQString());
    EXPECT_EQ(Text("scaleEW"), "1.5");
    EXPECT_TRUE(Find<QRadioButton>("radioButton1")->isChecked());

    Peg().SetLoopFlag(false);
    Peg().SetStartFrame(0);
    // The two setters above go past the panel, so it is told to read the peg again.
    m_panel->Refresh();
    EXPECT_EQ(Label("start"), "1");
    EXPECT_EQ(Label("looped"), String("IDS_SUI_NOT_LOOP").ToQString());
    EXPECT_EQ(UndoCount(), 0u) << "a refresh issues no command";
}

TEST_F(PegPanel, each_field_commits_one_step_and_scales_are_held_to_their_range)
{
    struct Case
    {
        const char* field;
        const char* typed;
        // A pointer to a member function. It is called as (Peg().*c.value)(), where the outer
        // parentheses are needed because the call binds tighter than the .* operator.
        double (AS_PegLevelBase::*value)() const;
        double expected;
    };
    // The rows build on each other. An east-west 1.5 is also the value the peg starts with, yet it
    // makes a step because the row before left -0.001. It then serves as the value that undoing
    // the last row, 2.25, must bring back.
    const Case cases[] = {
        {"rotation", "30", &AS_PegLevelBase::GetPegStaticRotation, 30.0},
        {"skewing", "-15", &AS_PegLevelBase::GetPegStaticSkewing, -15.0},
        {"scaleNS", "20000", &AS_PegLevelBase::GetPegStaticScaleNS, 9999.0},
        {"scaleNS", "-20000", &AS_PegLevelBase::GetPegStaticScaleNS, -9999.0},
        // A zero scale would make the peg's matrix singular.
        {"scaleNS", "0", &AS_PegLevelBase::GetPegStaticScaleNS, 0.001},
        {"scaleEW", "-0.0001", &AS_PegLevelBase::GetPegStaticScaleEW, -0.001},
        {"scaleEW", "1.5", &AS_PegLevelBase::GetPegStaticScaleEW, 1.5},
        {"scaleEW", "2.25", &AS_PegLevelBase::GetPegStaticScaleEW, 2.25},
    };
    std::size_t steps = 0;
    for (const Case& c : cases) {
        Type(c.field, QString::fromLatin1(c.typed));
        // EXPECT_EQ evaluates each argument once, so the increment inside it counts one step for
        // each row.
        EXPECT_EQ(UndoCount(), ++steps) << c.field << " " << c.typed;
        EXPECT_DOUBLE_EQ((Peg().*c.value)(), c.expected) << c.field << " " << c.typed;
    }
    // Within a thousandth: no command, and the field shows the value again.
    Type("rotation", "30.0008");
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(Text("rotation").startsWith("30")) << Text("rotation").toStdString();
    // The undo takes back the 2.25 scale, which shows that the refused rotation entry left nothing
    // on the stack above it.
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_DOUBLE_EQ(Peg().GetPegStaticScaleEW(), 1.5);
    EXPECT_EQ(Text("scaleEW"), "1.5");
}

TEST_F(PegPanel, proportional_scaling_disables_the_east_west_scale_and_is_one_step)
{
    auto* proportional = Find<QCheckBox>("propScale");
    proportional->click();
    ASSERT_EQ(UndoCount(), 1u);
    // This command is built with no data and is not executed; it serves only to supply the
    // expected label.
    EXPECT_EQ(UndoLabel(),
              DC_UpdatePegCommand(&m_scene.project, Peg().GetLevelId(),
                                  DC_UpdatePegCommand::ePegKeepProportions, {}, m_scene.SceneId())
                  .GetLabel());
    EXPECT_TRUE(Peg().GetProportionalScaling());
    EXPECT_FALSE(Find<QLineEdit>("scaleEW")->isEnabled());

    // A north-south entry shows in the east-west field as typed (the form's
    // connection) and changes both scales.
    QLineEdit* northSouth = Find<QLineEdit>("scaleNS");
    // The keys are sent one by one instead of through Type, because the east-west field has to be
    // looked at before Return commits. Selecting all first makes the 4 replace the old text.
    northSouth->setFocus();
    northSouth->selectAll();
    QTest::keyClicks(northSouth, "4");
    EXPECT_EQ(Text("scaleEW"), "4");
    QTest::keyClick(northSouth, Qt::Key_Return);
    // Both scales change under one command, so a single undo can take them back together.
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_DOUBLE_EQ(Peg().GetPegStaticScaleNS(), 4.0);
    EXPECT_DOUBLE_EQ(Peg().GetPegStaticScaleEW(), 4.0);

    proportional->click();
    ASSERT_EQ(UndoCount(), 3u);
    EXPECT_FALSE(Peg().GetProportionalScaling());
    EXPECT_TRUE(Find<QLineEdit>("scaleEW")->isEnabled());
}

TEST_F(PegPanel, the_flags_are_one_step_each)
{
    Find<QRadioButton>("radioButton2")->click();
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_TRUE(Peg().GetPivotAppliesToScaling());
    Find<QRadioButton>("radioButton1")->click();
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_FALSE(Peg().GetPivotAppliesToScaling());

    Find<QCheckBox>("orientRotation")->click();
    ASSERT_EQ(UndoCount(), 3u);
    EXPECT_TRUE(Peg().IsRotationOrientedToPath());
    EXPECT_TRUE(Find<QCheckBox>("orientRotation")->isChecked());

    const auto* curve = dynamic_cast<const CCatmullCurve*>(Peg().GetPegMotionPath());
    ASSERT_NE(curve, nullptr);
    // The flag is remembered first because the test only requires that the click flips it,
    // whichever way it stood.
    const bool constant = curve->IsConstantZ();
    Find<QCheckBox>("constantZ")->click();
    ASSERT_EQ(UndoCount(), 4u);
    // The path is fetched again instead of using curve, so the check holds even if the command put
    // another curve object in its place.
    EXPECT_NE(dynamic_cast<const CCatmullCurve*>(Peg().GetPegMotionPath())->IsConstantZ(), constant);

    // These two flags are set by calling the panel's handlers directly. Each adds one step, which
    // takes the count from 4 to 6.
    m_panel->OnGroupOnExport(true);
    EXPECT_TRUE(Peg().GetGroupOnExport());
    m_panel->OnAddCompositeForGroup(true);
    EXPECT_TRUE(Peg().GetAddCompositeForGroup());
    EXPECT_EQ(UndoCount(), 6u);
}

TEST_F(PegPanel, edits_after_the_peg_was_removed_do_nothing)
{
    // The peg is removed without a command, so the count stays at 0. The three edits that follow
    // try a text field, a check box and a radio button, and Peg() is not used again.
    m_scene.scene->DeleteLevel(m_scene.peg->GetLevelId(), false);
    Type("rotation", "12");
    Find<QCheckBox>("propScale")->click();
    Find<QRadioButton>("radioButton2")->click();
    EXPECT_EQ(UndoCount(), 0u);
}

} // namespace

// The camera panel and the add-point dialog, loaded from their forms and
// driven as a user does: each commit is one camera command, nothing within a
// thousandth commits, and the field-of-view mode switches once.

#include "CCameraTabDlg.h"
#include "AddControlPointDlg.h"
#include "SUI_PanelFixture.h"
#include "UT_LoadString.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

namespace {

// Edits go in through the real widgets, and the camera, the undo stack and the text shown are
// checked afterwards. The fixture gives the scene camera offsets 1, 2 and 3 and an angle of 45,
// loads the form, selects the camera and refreshes, so the panel tests start from those numbers
// with nothing to undo. An entry made with Type is already committed when the call returns, which
// is why the counts are read straight after it. The add-point dialog needs no scene: its test runs
// it modally and closes it from a timer.
class CameraPanel : public SUI_PanelFixture<CCameraTabDlg>
{
protected:
    void SetUp() override
    {
        SUI_PanelFixture::SetUp();
        m_scene.camera->SetOffsetEW(1.0);
        m_scene.camera->SetOffsetNS(2.0);
        m_scene.camera->SetOffsetFB(3.0);
        m_scene.camera->SetStaticAngle(45.0);
        Load("forms/CameraTabDlgForm.ui");
        // The selection is global state through which the panel learns its camera, so it is set
        // before the refresh that fills the fields.
        AS_GlobalCellIteratorObservable.SetSelection(static_cast<AS_DopeSheetLevelObj*>(m_scene.camera));
        m_panel->Refresh();
    }
    static UT_String Label(const char* id, const char* table) { return UT_LoadString(UT_String(id), table); }
};

TEST_F(CameraPanel, shows_the_current_camera_and_commits_one_offset_once_with_the_others_from_the_camera)
{
    EXPECT_EQ(Find<QLabel>("name")->text(), m_scene.camera->GetDecoratedLevelName().ToQString());
    EXPECT_EQ(Find<QLabel>("resolution")->text().toStdString(), "Resolution: 640 × 480");
    EXPECT_EQ(Text("offsetEW"), "1");
    EXPECT_EQ(Text("offsetNS"), "2");
    EXPECT_EQ(Text("offsetFB"), "3");
    EXPECT_FALSE(Find<QLineEdit>("staticFOV")->isEnabled()) << "the test camera's field of view is animated";

    // The camera moved since the panel showed it: the other offsets come from
    // the camera, not from the fields.
    m_scene.camera->SetOffsetNS(5.0);
    // Typing commits and leaving the field could commit again. One step in total is expected,
    // because the field already agrees with the camera when the focus goes.
    Type("offsetEW", "12");
    LeaveField("offsetEW");
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_SC_MOVE_CAMERA", "SceneCmd_Strings"));
    EXPECT_DOUBLE_EQ(m_scene.camera->GetOffsetEW(), 12.0);
    // The field still showed 2 when the command was made. A command built from the fields would
    // have written that 2 over the 5.
    EXPECT_DOUBLE_EQ(m_scene.camera->GetOffsetNS(), 5.0);
    EXPECT_DOUBLE_EQ(m_scene.camera->GetOffsetFB(), 3.0);
    EXPECT_EQ(Text("offsetEW"), "12");
    EXPECT_EQ(Text("offsetNS"), "5") << "the refresh after the command shows the camera";

    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_DOUBLE_EQ(m_scene.camera->GetOffsetEW(), 1.0);
    // No Refresh is called after the undo; the panel has to follow the change by itself.
    EXPECT_EQ(Text("offsetEW"), "1");
}

TEST_F(CameraPanel, a_change_within_a_thousandth_or_an_unreadable_entry_makes_no_step)
{
    Type("offsetFB", "3.0005");
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(Text("offsetFB"), "3") << "the field shows the entry in its display format";
    Type("offsetFB", "3.002");
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_NEAR(m_scene.camera->GetOffsetFB(), 3.002, 1e-9);
    // The field shows 3 (two decimals at most); leaving it keeps 3.002.
    LeaveField("offsetFB");
    // The shown 3 is 0.002 away from the stored 3.002, which is more than the tolerance. Comparing
    // the rounded text with the camera here would commit 3 and lose the digits.
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_NEAR(m_scene.camera->GetOffsetFB(), 3.002, 1e-9);

    Type("offsetNS", "7 parsecs");
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(m_messages.boxes.size(), 1u) << "the coordinate reports the unit it does not know";
    // The refused entry is replaced by the camera's value, so the text the user typed does not
    // stay in the field.
    EXPECT_EQ(Text("offsetNS"), "2");
}

TEST_F(CameraPanel, the_units_preferences_choose_what_the_fields_show)
{
    // The preferences are one shared object that the panel reads when it refreshes, so each change
    // below needs a Refresh before the text is looked at.
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    preferences.m_coordinateUnit = 3;
    preferences.m_showUnits = true;
    // In this unit the sign of an offset shows as a direction letter: -1 east-west must contain W,
    // and the fixture's 2 north-south must contain N.
    m_scene.camera->SetOffsetEW(-1.0);
    m_panel->Refresh();
    EXPECT_TRUE(Text("offsetEW").contains('W')) << Text("offsetEW").toStdString();
    EXPECT_TRUE(Text("offsetNS").contains('N')) << Text("offsetNS").toStdString();
    EXPECT_TRUE(Text("offsetFB").contains('F') || Text("offsetFB").contains('B'))
        << Text("offsetFB").toStdString();

    preferences.m_coordinateUnit = 0;
    preferences.m_showUnits = false;
    m_panel->Refresh();
    EXPECT_FALSE(Text("offsetEW").contains(QRegularExpression("[A-Za-z]")))
        << "no unit text with showUnits off";
    preferences.m_showUnits = true;
    m_panel->Refresh();
    EXPECT_TRUE(Text("offsetEW").contains(QRegularExpression("[A-Za-z]"))) << Text("offsetEW").toStdString();
    // The angle shows its unit whatever showUnits says.
    preferences.m_showUnits = false;
    m_panel->Refresh();
    // The pattern takes any character other than a digit, a point or a space, so a degree sign
    // passes as well as a written unit.
    EXPECT_TRUE(Text("staticFOV").contains(QRegularExpression("[^0-9. ]")))
        << Text("staticFOV").toStdString();
}

TEST_F(CameraPanel, switching_the_field_of_view_mode_is_one_step_and_keeps_the_angle)
{
    auto* staticButton = Find<QRadioButton>("radioButton1");
    auto* animatedButton = Find<QRadioButton>("radioButton2");
    EXPECT_TRUE(animatedButton->isChecked());
    // Qt emits clicked even for a radio button that is already checked, so a handler on that
    // signal has to compare with the camera's mode before it issues a command.
    animatedButton->click();
    EXPECT_EQ(UndoCount(), 0u) << "the mode in force makes no step";

    staticButton->click();
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_SUI_CAMERA_MODE", "SceneUI_Strings"));
    EXPECT_TRUE(m_scene.camera->IsStaticFOV());
    EXPECT_DOUBLE_EQ(m_scene.camera->GetStaticAngle(), 45.0);
    EXPECT_TRUE(Find<QLineEdit>("staticFOV")->isEnabled());

    // The angle can be typed only now, as the field is disabled while the field of view is
    // animated.
    Type("staticFOV", "60");
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_EQ(UndoLabel(), Label("IDS_SC_ZOOM_CAMERA", "SceneCmd_Strings"));
    EXPECT_DOUBLE_EQ(m_scene.camera->GetStaticAngle(), 60.0);

    animatedButton->click();
    ASSERT_EQ(UndoCount(), 3u);
    EXPECT_FALSE(m_scene.camera->IsStaticFOV());
    // The typed 60 outlives the switch back to the animated mode, so a later return to the static
    // mode finds it.
    EXPECT_DOUBLE_EQ(m_scene.camera->GetStaticAngle(), 60.0);
    EXPECT_FALSE(Find<QLineEdit>("staticFOV")->isEnabled());
}

// The panel keeps the camera by id: once it is removed, an edit commits
// nothing (the level it showed is not touched again).
TEST_F(CameraPanel, an_edit_after_the_camera_was_removed_does_nothing)
{
    // The camera goes straight from the scene without a command, so the count stays at 0. From
    // here on the test leaves m_scene.camera alone and judges by the undo count.
    m_scene.scene->DeleteLevel(m_scene.camera->GetLevelId(), false);
    Type("offsetEW", "99");
    Find<QRadioButton>("radioButton1")->click();
    EXPECT_EQ(UndoCount(), 0u);
}

// The add-point dialog: the default frame with up to six digits, the
// validator's two decimals, and OK reading the text with no other check.
TEST(AddControlPointDialog, shows_the_default_frame_and_reads_frame_and_kind_on_ok)
{
    struct Case
    {
        double frame;
        const char* shown;
        // Null leaves the default text as it is, while an empty string clears the field. The two
        // must stay distinct: the first row reads back 11, the last reads 0.
        const char* typed;
        int kind;
        double read;
    };
    // Six significant digits turn 1234567 into 1.23457e+06. That row then types 25.5, so its
    // result does not depend on the shortened text.
    const Case cases[] = {
        {11.0, "11", nullptr, 0, 11.0},
        {1234567.0, "1.23457e+06", "25.5", 1, 25.5},
        {3.0, "3", "", 0, 0.0},
    };
    for (const Case& c : cases) {
        AddControlPointDlg dialog(nullptr, c.frame);
        ASSERT_NE(dialog.GetDialog(), nullptr);
        QLineEdit* field = dialog.GetFrameField();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(dialog.GetTypeBox(), nullptr);
        EXPECT_EQ(field->text().toStdString(), c.shown);
        EXPECT_EQ(dialog.GetTypeBox()->count(), 2);
        QString three = "2.125";
        // The validator takes the text and the cursor position by reference and may change them,
        // so both have to be variables.
        int at = 0;
        EXPECT_NE(field->validator()->validate(three, at), QValidator::Acceptable) << "two decimals at most";
        // Exec blocks until the dialog closes, so the user's part is queued first and runs inside
        // the dialog's own event loop. The captured references stay valid because Exec returns
        // before these locals go.
        QTimer::singleShot(0, [&] {
            if (c.typed)
                field->setText(QString::fromLatin1(c.typed));
            dialog.GetTypeBox()->setCurrentIndex(c.kind);
            // Calling accept directly, after setText, which does not consult the validator, lets
            // even the empty text through to be read as 0.
            dialog.GetDialog()->accept();
        });
        EXPECT_EQ(dialog.Exec(), 1);
        EXPECT_DOUBLE_EQ(dialog.GetFrame(), c.read);
        EXPECT_EQ(dialog.GetType(), c.kind);
    }
}

} // namespace

// The motion-point paste-special dialog: its first choices, OK only with a
// box checked, choices remembered on Cancel too, what a point not locked in
// time cannot take, and the pivot box the peg's pivot type decides.

#include "CPasteSpecialDlg.h"
#include "DC_TestScene.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// The dialog is opened modally and worked from inside its own event loop. Run queues a callback,
// then blocks in Exec; the callback records the state of the boxes listed here in m_seen and hands
// the dialog to the test's function, which clicks and closes it. The choices live in static
// members of the dialog class, so they outlast a dialog and would leak from one test into the next
// if SetUp did not reset them. Tests on remembered choices rely on this by calling Run twice and
// looking at what the second dialog shows.
const char* const kBoxes[] = {"m_chMotionEW",      "m_chMotionNS",         "m_chMotionFB",
                              "m_chMotionTension", "m_chMotionContinuity", "m_chMotionBias",
                              "m_chRotationAngle", "m_chRotationPivot",    "m_chScaleNS",
                              "m_chScaleEW",       "m_chScalePivot"};

struct BoxState
{
    bool checked;
    bool enabled;
    // Lets EXPECT_EQ compare one state, or a whole map of them, member by member.
    bool operator==(const BoxState&) const = default;
};

class PasteSpecial : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The run's choices as at program start.
        CPasteSpecialDlg::m_shouldPasteMotionX = CPasteSpecialDlg::m_shouldPasteMotionY =
            CPasteSpecialDlg::m_shouldPasteMotionZ = true;
        CPasteSpecialDlg::m_shouldPasteTension = CPasteSpecialDlg::m_shouldPasteContinuity =
            CPasteSpecialDlg::m_shouldPasteBias = CPasteSpecialDlg::m_shouldPastePivotPoint = false;
        CPasteSpecialDlg::m_shouldPasteRotation = CPasteSpecialDlg::m_shouldPasteScaleX =
            CPasteSpecialDlg::m_shouldPasteScaleY = true;
    }
    // Runs a dialog; act sees its boxes, then presses OK or Cancel; returns
    // what Exec returned and the boxes as act first saw them.
    int Run(bool keyPoint, SP_SplinePointPasteSpec& spec,
            const std::function<void(QDialog&, std::map<std::string, BoxState>&)>& act)
    {
        CPasteSpecialDlg dialog(spec, m_scene.peg, keyPoint, nullptr);
        EXPECT_NE(dialog.GetDialog(), nullptr);
        QTimer::singleShot(0, [&] {
            QDialog& shown = *dialog.GetDialog();
            // Drops what an earlier Run saw, so after two runs m_seen describes the second dialog
            // alone.
            m_seen.clear();
            for (const char* name : kBoxes) {
                const QCheckBox* box = shown.findChild<QCheckBox*>(name);
                EXPECT_NE(box, nullptr) << name;
                // EXPECT_NE reports a missing box but does not stop, so the pointer is tested
                // again before it is used.
                if (box)
                    m_seen[name] = {box->isChecked(), box->isEnabled()};
            }
            // The states are recorded before this call, so m_seen holds the boxes as the dialog
            // opened, whatever is clicked now. The function must end by closing the dialog, or
            // Exec does not return.
            act(shown, m_seen);
        });
        return dialog.Exec();
    }
    static QPushButton* OK(QDialog& dialog)
    {
        // The button is found by its text, so a mnemonic mark as in &OK does no harm. The result
        // is null when no button matches.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().contains("OK", Qt::CaseInsensitive))
                return button;
        return nullptr;
    }

    DC_TestScene m_scene;
    std::map<std::string, BoxState> m_seen;
};

TEST_F(PasteSpecial, the_first_dialog_for_a_key_point_checks_the_motion_rotation_and_scales)
{
    SP_SplinePointPasteSpec spec;
    EXPECT_EQ(Run(true, spec, [](QDialog& dialog, auto&) { OK(dialog)->click(); }), 1);
    // The whole map is compared, so a box that was not found fails the test too. The scaling pivot
    // box is the one disabled box, because the test peg's pivot does not apply to scaling.
    const std::map<std::string, BoxState> expected = {
        {"m_chMotionEW", {true, true}},          {"m_chMotionNS", {true, true}},
        {"m_chMotionFB", {true, true}},          {"m_chMotionTension", {false, true}},
        {"m_chMotionContinuity", {false, true}}, {"m_chMotionBias", {false, true}},
        {"m_chRotationAngle", {true, true}},     {"m_chRotationPivot", {false, true}},
        {"m_chScaleNS", {true, true}},           {"m_chScaleEW", {true, true}},
        {"m_chScalePivot", {false, false}}};
    EXPECT_EQ(m_seen, expected);
    EXPECT_TRUE(spec.shouldPasteMotionX && spec.shouldPasteMotionY && spec.shouldPasteMotionZ);
    EXPECT_FALSE(spec.shouldPasteTension || spec.shouldPasteContinuity || spec.shouldPasteBias);
    EXPECT_FALSE(spec.shouldPastePivotPoint);
    EXPECT_TRUE(spec.shouldPasteRotation && spec.shouldPasteScaleX && spec.shouldPasteScaleY);
}

TEST_F(PasteSpecial, with_no_box_checked_ok_is_off_and_an_accept_keeps_the_dialog_open)
{
    SP_SplinePointPasteSpec spec;
    const int result = Run(true, spec, [](QDialog& dialog, auto&) {
        // The boxes are cleared with click, which emits clicked as a user's press does; setChecked
        // would not, and a handler on that signal would miss the change.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isChecked())
                box->click();
        QPushButton* ok = OK(dialog);
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled());
        // Return is the keyboard's way to press a dialog's default button, so it has to be refused
        // just as the disabled OK is.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "nothing to paste: the dialog stays";
        // One checked box is enough to enable OK again, whichever group it belongs to.
        dialog.findChild<QCheckBox*>("m_chMotionBias")->click();
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(spec.shouldPasteBias);
    EXPECT_FALSE(spec.shouldPasteMotionX);
}

TEST_F(PasteSpecial, cancel_remembers_the_boxes_but_fills_nothing)
{
    SP_SplinePointPasteSpec spec;
    EXPECT_EQ(Run(true, spec,
                  [](QDialog& dialog, auto&) {
                      dialog.findChild<QCheckBox*>("m_chMotionTension")->click();
                      dialog.findChild<QCheckBox*>("m_chMotionEW")->click();
                      dialog.reject();
                  }),
              0);
    EXPECT_FALSE(spec.shouldPasteTension) << "the result is filled only on OK";
    // A second dialog is opened only to record its boxes. Tension started unchecked and east-west
    // motion checked, so both must now show the opposite.
    Run(true, spec, [](QDialog& dialog, auto&) { dialog.reject(); });
    EXPECT_TRUE(m_seen["m_chMotionTension"].checked);
    EXPECT_FALSE(m_seen["m_chMotionEW"].checked);
}

TEST_F(PasteSpecial, a_point_not_locked_in_time_takes_no_transform_and_clears_those_choices)
{
    SP_SplinePointPasteSpec spec;
    Run(false, spec, [](QDialog& dialog, auto&) { dialog.reject(); });
    for (const char* name :
         {"m_chRotationAngle", "m_chRotationPivot", "m_chScaleNS", "m_chScaleEW", "m_chScalePivot"})
        EXPECT_EQ(m_seen[name], (BoxState{false, false})) << name;
    // Rotation and both scales were set to true in SetUp, so finding them unchecked for a key
    // point shows that the earlier dialog cleared the remembered choices, although it was
    // cancelled. The pivot boxes are left out of the check below because their choice was false
    // from the start.
    Run(true, spec, [](QDialog& dialog, auto&) { dialog.reject(); });
    for (const char* name : {"m_chRotationAngle", "m_chScaleNS", "m_chScaleEW"})
        EXPECT_FALSE(m_seen[name].checked) << name << " is remembered unchecked";
}

TEST_F(PasteSpecial, with_the_pivot_applying_to_scaling_the_scaling_pivot_box_carries_the_choice)
{
    // Set before Run, because the dialog is built from the peg inside it.
    m_scene.peg->SetPivotAppliesToScaling(true);
    SP_SplinePointPasteSpec spec;
    Run(true, spec, [](QDialog& dialog, auto&) {
        dialog.findChild<QCheckBox*>("m_chScalePivot")->click();
        OK(dialog)->click();
    });
    EXPECT_FALSE(m_seen["m_chRotationPivot"].enabled);
    EXPECT_TRUE(m_seen["m_chScalePivot"].enabled);
    // Both pivot boxes feed this one flag. The rotation pivot box is disabled here, so the click
    // on the scaling pivot box must be what set it.
    EXPECT_TRUE(spec.shouldPastePivotPoint);
    EXPECT_TRUE(CPasteSpecialDlg::m_shouldPastePivotPoint);
}

} // namespace

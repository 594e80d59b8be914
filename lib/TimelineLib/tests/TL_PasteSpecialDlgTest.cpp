// The paste-special options clicked as the user would: which boxes the
// drawing timing and the three motion functions enable, and the drop options
// the dialog gives back.

#include "TL_PasteSpecialDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Searches the dialog's widget tree by object name and gives null both when the dialog has no
// widget and when no check box bears that name, so a renamed box turns up here as a null pointer.
QCheckBox* Box(TL_PasteSpecialDlg& dialog, const char* name)
{
    return dialog.GetDialog() ? dialog.GetDialog()->findChild<QCheckBox*>(QString::fromLatin1(name))
                              : nullptr;
}

void Click(QCheckBox* box)
{
    // Clicks six pixels in from the left edge at half height, where the check mark is drawn. A
    // check box reacts to its mark and label, not to its whole width, so a click in the centre of
    // a wide box could miss. A disabled box ignores the click.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

TEST(PasteSpecialDialog, titles_by_configuration_and_twelve_boxes)
{
    // Indexed by the numeric value of the configuration, so the order of the titles has to follow
    // the enumerators of Config.
    const char* titles[] = {"Cut Special", "Drag and Drop Options", "Paste Special", "Add Default Keyframe"};
    for (int config = 0; config < 4; ++config) {
        TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::Config(config), nullptr);
        ASSERT_NE(dialog.GetDialog(), nullptr);
        EXPECT_EQ(dialog.GetDialog()->windowTitle(), QString::fromLatin1(titles[config]));
        EXPECT_EQ(dialog.GetDialog()->findChildren<QCheckBox*>().size(), 12);
    }
    // A value past the four known ones still builds a dialog, and its title stays empty.
    TL_PasteSpecialDlg other(TL_PasteSpecialDlg::Config(7), nullptr);
    EXPECT_TRUE(other.GetDialog()->windowTitle().isEmpty());
}

TEST(PasteSpecialDialog, drawing_timing_governs_the_drawing_boxes_and_does_not_check_them_back)
{
    TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::ePasteSpecial, nullptr);
    DD_DropMode mode;
    // All the drawing options start on, so that each uncheck that follows from the click below can
    // be seen. Drawing mode 1 is the value that stands for a checked drawing box.
    mode.m_drawingTiming = true;
    mode.m_autoExtendExposure = true;
    mode.m_keyFrameMode = true;
    mode.m_drawingMode = 1;
    dialog.SetDropMode(mode);
    dialog.GetDialog()->show();
    QCheckBox* timing = Box(dialog, "m_chDrawingTiming");
    QCheckBox* extend = Box(dialog, "m_chAutoExtendExposure");
    QCheckBox* keyMode = Box(dialog, "m_chKeyFrameMode");
    ASSERT_TRUE(timing && extend && keyMode);
    EXPECT_TRUE(extend->isChecked());
    EXPECT_TRUE(keyMode->isChecked());
    EXPECT_TRUE(keyMode->isEnabled());
    // Unchecking the timing takes the dependent boxes with it: they lose their checks and are
    // greyed.
    Click(timing);
    EXPECT_FALSE(timing->isChecked());
    EXPECT_FALSE(extend->isChecked());
    EXPECT_FALSE(keyMode->isChecked());
    for (const char* name : {"m_chDrawing", "m_chAutoExtendExposure", "m_chKeyFrameMode", "m_chUpdateColors"})
        EXPECT_FALSE(Box(dialog, name)->isEnabled()) << name;
    // The second click only frees the boxes. Key frame mode hangs on a chain of two conditions,
    // timing and then extended exposure, so it stays grey until the extend box is clicked as well.
    Click(timing);
    EXPECT_FALSE(extend->isChecked()) << "not checked back";
    EXPECT_TRUE(extend->isEnabled());
    EXPECT_FALSE(keyMode->isEnabled()) << "key frame mode needs the exposures extended";
    Click(extend);
    EXPECT_TRUE(keyMode->isEnabled());
    EXPECT_FALSE(keyMode->isChecked());
}

TEST(PasteSpecialDialog, the_three_motion_functions_carry_pivot_and_velocity_when_cutting_or_dropping)
{
    for (auto config : {TL_PasteSpecialDlg::eCutSpecial, TL_PasteSpecialDlg::eDragAndDrop}) {
        TL_PasteSpecialDlg dialog(config, nullptr);
        DD_DropMode mode;
        // With scaling off, one of the three functions (motion, rotation, scaling) is missing, so
        // the velocity asked for as true is dropped when the mode is set.
        mode.m_scaling = false;
        mode.m_pivotPath = false;
        mode.m_velocity = true;
        dialog.SetDropMode(mode);
        dialog.GetDialog()->show();
        QCheckBox* pivot = Box(dialog, "m_chPivotPath");
        QCheckBox* velocity = Box(dialog, "m_chVelocity");
        EXPECT_FALSE(velocity->isChecked()) << "not all three: unchecked";
        EXPECT_TRUE(velocity->isEnabled());
        // This click completes the three: pivot and velocity become checked and locked, as they
        // now follow from the functions.
        Click(Box(dialog, "m_chScaling"));
        EXPECT_TRUE(pivot->isChecked());
        EXPECT_TRUE(velocity->isChecked());
        EXPECT_FALSE(pivot->isEnabled());
        EXPECT_FALSE(velocity->isEnabled());
        // Taking any one of the three away reverses it. Rotation is used here, not the scaling
        // just clicked, so the rule is seen to depend on the whole set.
        Click(Box(dialog, "m_chRotation"));
        EXPECT_FALSE(pivot->isChecked());
        EXPECT_FALSE(velocity->isChecked());
        EXPECT_TRUE(pivot->isEnabled());
    }
    TL_PasteSpecialDlg paste(TL_PasteSpecialDlg::ePasteSpecial, nullptr);
    DD_DropMode mode;
    mode.m_pivotPath = false;
    paste.SetDropMode(mode);
    EXPECT_FALSE(Box(paste, "m_chPivotPath")->isChecked()) << "pasting keeps the boxes as set";
    EXPECT_TRUE(Box(paste, "m_chPivotPath")->isEnabled());
}

TEST(PasteSpecialDialog, a_default_keyframe_offers_only_the_motion_functions)
{
    TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::eAddDefaultKeyframe, nullptr);
    // The mode is a default one, so what is greyed below comes from the configuration. The dialog
    // needn't be shown, since no box is clicked.
    dialog.SetDropMode(DD_DropMode());
    for (const char* name :
         {"m_chMotion", "m_chRotation", "m_chScaling", "m_chPivotPath", "m_chVelocity", "m_chSkew"})
        EXPECT_TRUE(Box(dialog, name)->isEnabled()) << name;
    for (const char* name : {"m_chCreateKeyframe", "m_chDrawing", "m_chDrawingTiming",
                             "m_chAutoExtendExposure", "m_chKeyFrameMode", "m_chUpdateColors"})
        EXPECT_FALSE(Box(dialog, name)->isEnabled()) << name;
}

TEST(PasteSpecialDialog, gives_back_the_options_it_was_set_with_and_defaults_for_the_rest)
{
    TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::ePasteSpecial, nullptr);
    DD_DropMode mode;
    // True and false alternate through the motion options, so two fields swapped on the way in or
    // out would be noticed. The drawing options are all on, because the timing or the extended
    // exposure being off would clear those that depend on them.
    mode.m_motion = false;
    mode.m_rotation = true;
    mode.m_scaling = false;
    mode.m_pivotPath = true;
    mode.m_velocity = false;
    mode.m_skew = true;
    mode.m_createKeyframe = true;
    mode.m_drawingTiming = true;
    mode.m_drawingMode = 1;
    mode.m_autoExtendExposure = true;
    mode.m_keyFrameMode = true;
    mode.m_updateColors = true;
    // These two have no box in the dialog. They are set here to see that they are not carried
    // through.
    mode.m_copy = true;
    mode.m_pasteMode = DD_DropMode::kOverwrite;
    dialog.SetDropMode(mode);
    const DD_DropMode back = dialog.GetDropMode();
    EXPECT_EQ(back.m_motion, false);
    EXPECT_EQ(back.m_rotation, true);
    EXPECT_EQ(back.m_scaling, false);
    EXPECT_EQ(back.m_pivotPath, true);
    EXPECT_EQ(back.m_velocity, false);
    EXPECT_EQ(back.m_skew, true);
    EXPECT_EQ(back.m_createKeyframe, true);
    EXPECT_EQ(back.m_drawingTiming, true);
    EXPECT_EQ(back.m_drawingMode, 1);
    EXPECT_EQ(back.m_autoExtendExposure, true);
    EXPECT_EQ(back.m_keyFrameMode, true);
    EXPECT_EQ(back.m_updateColors, true);
    // A fresh object is the reference, so the check still holds if the defaults change.
    const DD_DropMode defaults;
    EXPECT_EQ(back.m_copy, defaults.m_copy) << "options the dialog does not show keep their defaults";
    EXPECT_EQ(back.m_pasteMode, defaults.m_pasteMode);
    // The box has two states, so the mode doesn't survive the trip exactly: 0 goes in as
    // unchecked, and unchecked comes out as 2.
    mode.m_drawingMode = 0;
    dialog.SetDropMode(mode);
    EXPECT_EQ(dialog.GetDropMode().m_drawingMode, 2) << "a drawing mode other than 1 reads as unchecked";
}

} // namespace

/*
 * Drives the New Project dialog through its real widgets and checks what it returns. Exec blocks
 * in its own event loop, so each test queues its key presses or clicks with a zero timer
 * beforehand and looks at the results once Exec has returned. The presets have to be in place
 * before a dialog is constructed, which is why the fixture writes them first.
 */
#include "XRV_NewProjectDlg.h"
#include "SU_NewProjectWidget.h"
#include "SU_TestFolder.h"
#include "UI_MessageLog.h"
#include "UI_OKCancelButtons.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class NewProjectDlgTest : public SU_TestFolder
{
protected:
    void SetUp() override
    {
        SU_TestFolder::SetUp();
        WritePresets(PresetA());
    }

    // Collects the messages reported during a test, so that they can be counted.
    UI_MessageLog m_messages;
};

TEST_F(NewProjectDlgTest, return_in_the_name_accepts_with_the_values_of_the_form)
{
    XRV_NewProjectDlg dialog(nullptr);
    ASSERT_NE(dialog.GetNewProjectWidget(), nullptr);
    EXPECT_EQ(dialog.GetDialog()->windowTitle(), QStringLiteral("New Project"));
    EXPECT_EQ(dialog.GetButtons()->getOKButton()->text(), QStringLiteral("Create"));
    // isVisibleTo is asked because the dialog is not shown yet: isVisible would be false for every
    // child, hidden or not.
    EXPECT_FALSE(dialog.GetDialog()
                     ->findChild<QPushButton*>(QStringLiteral("m_btnCreate"))
                     ->isVisibleTo(dialog.GetDialog()));
    QTimer::singleShot(0, [&] {
        auto* name = dialog.GetDialog()->findChild<QLineEdit*>(QStringLiteral("m_projectName"));
        // Selecting first makes the typed text replace the name already in the field instead of
        // adding to it.
        name->selectAll();
        QTest::keyClicks(name, "Short");
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Exec(), 1);
    UT_String name;
    int frameRate = 0, width = 0, height = 0;
    dialog.GetNewProjectParams(name, frameRate, width, height);
    EXPECT_EQ(name, UT_String("Short"));
    EXPECT_EQ(frameRate, 24);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(Preferences().m_lastUsedPresetName, UT_String()) << "the dialog does not remember the preset";
}

TEST_F(NewProjectDlgTest, an_empty_name_disables_ok_and_return_then_does_nothing)
{
    XRV_NewProjectDlg dialog(nullptr);
    ASSERT_NE(dialog.GetNewProjectWidget(), nullptr);
    // Both flags start at the value that fails the checks below, so the test cannot pass if the
    // queued steps never run.
    bool okEnabled = true;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* name = dialog.GetDialog()->findChild<QLineEdit*>(QStringLiteral("m_projectName"));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        okEnabled = dialog.GetButtons()->getOKButton()->isEnabled();
        QTest::keyClick(name, Qt::Key_Return);
        stillOpen = dialog.IsVisible();
        // Ends Exec, which would otherwise keep waiting because Return left the dialog open.
        dialog.GetButtons()->getCancelButton()->click();
    });
    EXPECT_EQ(dialog.Exec(), 0);
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(stillOpen);
}

TEST_F(NewProjectDlgTest, a_malformed_preset_file_is_reported_and_the_dialog_still_works)
{
    WriteResource("projects_presets.xml", "<preset-def><preset>");
    XRV_NewProjectDlg dialog(nullptr);
    ASSERT_NE(dialog.GetNewProjectWidget(), nullptr);
    // Counted before Exec, so the report has to come by the time the dialog is built, and only
    // once.
    EXPECT_EQ(m_messages.texts.size(), 1);
    // One preset is still there to fill the form; the sizes and rate checked below differ from
    // those in the first test.
    EXPECT_EQ(dialog.GetNewProjectWidget()->GetPresets().size(), 1u);
    QTimer::singleShot(0, [&] { dialog.GetButtons()->getOKButton()->click(); });
    EXPECT_EQ(dialog.Exec(), 1);
    UT_String name;
    int frameRate = 0, width = 0, height = 0;
    dialog.GetNewProjectParams(name, frameRate, width, height);
    EXPECT_EQ(frameRate, 12);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 375);
}

} // namespace

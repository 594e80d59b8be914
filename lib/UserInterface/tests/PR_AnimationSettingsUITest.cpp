/*
 * Runs the animation settings dialog modally and checks its values, its refusals and the button
 * that stores them as defaults. Exec blocks until the dialog ends, so each test first queues its
 * clicks with a zero timer, which fires inside the dialog's own event loop. The fixture gives the
 * dialog other values than the preferences, so a test can tell which of the two was read or
 * written.
 */
#include "PR_AnimationSettingsUI.h"
#include "PR_Preferences.h"
#include "UI_MessageLog.h"
#include "UI_OKCancelButtons.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class AnimationSettingsTest : public ::testing::Test
{
protected:
    AnimationSettingsTest()
    {
        m_preferences.m_frameRate = 24;
        m_preferences.m_cameraWidth = 640;
        m_preferences.m_cameraHeight = 480;
        m_dialog.SetFrameRate(12);
        m_dialog.SetCameraWidth(500);
        m_dialog.SetCameraHeight(375);
    }

    QLineEdit* Edit(const char* name) { return m_dialog.GetDialog()->findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return m_dialog.GetDialog()->findChild<QPushButton*>(name); }
    QPushButton* OK() { return m_dialog.GetDialog()->findChild<UI_OKCancelButtons*>()->getOKButton(); }

    // The dialog is declared last and so destroyed first, while the preferences it writes to still
    // exist.
    UI_MessageLog m_warnings;
    PR_Preferences m_preferences;
    PR_AnimationSettingsUI m_dialog{m_preferences, nullptr};
};

TEST_F(AnimationSettingsTest, shows_and_returns_the_values_it_was_given)
{
    ASSERT_NE(m_dialog.GetDialog(), nullptr);
    EXPECT_EQ(Edit("m_frameRateEdit")->text(), QStringLiteral("12"));
    QTimer::singleShot(0, [this] { OK()->click(); });
    EXPECT_EQ(m_dialog.Exec(), 1);
    EXPECT_EQ(m_dialog.GetFrameRate(), 12);
    EXPECT_EQ(m_dialog.GetCameraWidth(), 500);
    EXPECT_EQ(m_dialog.GetCameraHeight(), 375);
    EXPECT_TRUE(m_warnings.texts.isEmpty());
    EXPECT_EQ(m_preferences.m_frameRate, 24) << "OK leaves the defaults alone";
}

TEST_F(AnimationSettingsTest, values_out_of_range_are_refused_and_the_dialog_stays_open)
{
    const struct
    {
        const char* edit;
        const char* text;
    } cases[] = {{"m_frameRateEdit", ""},
                 {"m_frameRateEdit", "0"},
                 {"m_cameraWidthEdit", "0"},
                 {"m_cameraHeightEdit", ""}};
    for (const auto& c : cases) {
        m_warnings.texts.clear();
        // One dialog serves all cases, so the bad value of the previous case must be replaced
        // before the next is typed.
        m_dialog.SetFrameRate(12);
        m_dialog.SetCameraWidth(500);
        m_dialog.SetCameraHeight(375);
        Edit(c.edit)->setText(QString::fromUtf8(c.text));
        bool openAfterRefusal = false;
        QTimer::singleShot(0, [&] {
            OK()->click();
            // Noted here, since the dialog is closed by the time Exec returns. The close is needed
            // because a refused OK leaves Exec waiting; it gives the result 0.
            openAfterRefusal = m_dialog.IsVisible();
            m_dialog.GetDialog()->close();
        });
        EXPECT_EQ(m_dialog.Exec(), 0) << c.edit << " '" << c.text << "'";
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(m_warnings.texts.size(), 1);
    }
    EXPECT_EQ(m_dialog.GetCameraHeight(), 0) << "an empty field reads as 0";
}

TEST_F(AnimationSettingsTest, set_as_default_changes_the_preferences_even_when_cancelled)
{
    Edit("m_frameRateEdit")->setText(QStringLiteral("30"));
    QTimer::singleShot(0, [this] {
        Button("m_setAsDefaultButton")->click();
        EXPECT_TRUE(m_dialog.IsVisible());
        m_dialog.GetDialog()->findChild<UI_OKCancelButtons*>()->getCancelButton()->click();
    });
    EXPECT_EQ(m_dialog.Exec(), 0);
    // The button stores all three values, not just the edited one: 30 was typed, while 500 and 375
    // come from the fixture.
    EXPECT_EQ(m_preferences.m_frameRate, 30);
    EXPECT_EQ(m_preferences.m_cameraWidth, 500);
    EXPECT_EQ(m_preferences.m_cameraHeight, 375);

    // Exec is over, but the button still works on the hidden dialog. 4096 is refused, so the width
    // keeps the 500 stored above, and the one warning shows that the earlier store gave none.
    Edit("m_cameraWidthEdit")->setText(QStringLiteral("4096"));
    Button("m_setAsDefaultButton")->click();
    EXPECT_EQ(m_preferences.m_cameraWidth, 500) << "out of range: refused";
    EXPECT_EQ(m_warnings.texts.size(), 1);
}

} // namespace

// This build reads no movie: the import command says so, changes nothing and
// gives no undo step; its options dialog keeps the alpha off until asked.

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_MovieClipImportCommand.h"
#include "MMX_MovieClipImportOptionDlg.h"
#include "UI_MessageLog.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MMX_MovieClipImportCommand, executing_reports_and_returns_no_reverse_and_no_new_element)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("P"));
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    ASSERT_NE(scene, nullptr);
    const auto levels = scene->GetNumberOfLevel();
    UI_MessageLog log;
    MMX_MovieClipImportCommand import(PL_FileSpec(UT_String("/tmp/clip.mov")), UT_String("clip"), 24, 50.0f,
                                      *scene, &project, nullptr);
    EXPECT_EQ(import.Execute(), nullptr);
    EXPECT_EQ(log.texts.size(), 1);
    EXPECT_EQ(scene->GetNumberOfLevel(), levels);
}

TEST(MMX_MovieClipImportOptionDlg, the_alpha_is_chosen_only_with_its_override_on)
{
    MMX_MovieClipImportOptionDlg options(nullptr);
    auto* override = options.findChild<QCheckBox*>(QStringLiteral("alphaOverride"));
    auto* alpha = options.findChild<QSpinBox*>(QStringLiteral("alpha"));
    ASSERT_NE(override, nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_FALSE(options.IsAlphaOverrideEnabled());
    EXPECT_FALSE(alpha->isEnabled());
    options.show();
    QTest::mouseClick(override, Qt::LeftButton, {}, QPoint(5, override->height() / 2));
    EXPECT_TRUE(options.IsAlphaOverrideEnabled());
    EXPECT_TRUE(alpha->isEnabled());
    alpha->setValue(40);
    EXPECT_EQ(options.GetAlpha(), 40);
}

} // namespace

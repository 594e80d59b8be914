// When the text panel lists the system's fonts: the first panel of a run
// waits until it is painted or its fonts are asked for; a panel made after
// that lists them at once. Which panel is first is a matter of the whole
// process, so each case runs in a fresh copy of this program.
#include "FUI_FontTabDlg.h"
#include "FontManager.h"
#include "RM_ResourcePath.h"
#include "UI_WidgetFactory.h"
#include "test_home.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

std::unique_ptr<FUI_FontTabDlg> MakePanel()
{
    FUI_FontTabDlg::RegisterWithWidgetFactory();
    QFile form(RM_GetResourcePath(UT_String("forms/FUI_FontDlgForm.ui")).ToQString());
    if (!form.open(QIODevice::ReadOnly))
        return nullptr;
    UI_WidgetFactory factory;
    std::unique_ptr<FUI_FontTabDlg> panel(qobject_cast<FUI_FontTabDlg*>(factory.load(&form)));
    if (panel)
        panel->FinishCreate();
    return panel;
}

int ListedFonts(FUI_FontTabDlg& panel)
{
    auto* combo = panel.findChild<QComboBox*>();
    return combo ? combo->count() : -1;
}

// Leaves the copy without running the exit handlers of a program whose
// windows are still up; the message tells the parent what went wrong.
[[noreturn]] void Leave(int code, const char* message)
{
    std::fputs(message, stderr);
    std::fflush(stderr);
    TestHome::RemoveBeforeQuickExit();
    std::_Exit(code);
}

enum class FirstUse { Painted, FontAsked };

struct ListingCase
{
    const char* name;
    FirstUse use;
};

void PrintTo(const ListingCase& listing, std::ostream* out)
{
    *out << listing.name;
}

void RunFirstPanelOfTheRun(FirstUse use)
{
    if (FontManager::availableFontsListed())
        Leave(2, "the fonts were listed before any panel was made\n");
    std::unique_ptr<FUI_FontTabDlg> first = MakePanel();
    if (!first || ListedFonts(*first) < 0)
        Leave(2, "no text panel from its form\n");
    if (ListedFonts(*first) != 0 || FontManager::availableFontsListed())
        Leave(3, "the first panel listed the fonts while it was built\n");
    if (use == FirstUse::Painted) {
        first->show();
        if (!QTest::qWaitForWindowExposed(first.get()))
            Leave(2, "the panel was never shown\n");
        QCoreApplication::processEvents();
    } else {
        first->SetCurrentFontStyle(0);
    }
    if (ListedFonts(*first) <= 0 || !FontManager::availableFontsListed())
        Leave(4, "the first panel did not list the fonts when first used\n");
    std::unique_ptr<FUI_FontTabDlg> later = MakePanel();
    if (!later || ListedFonts(*later) != ListedFonts(*first))
        Leave(5, "a later panel did not list the fonts at once\n");
    Leave(0, "");
}

class FirstTextPanel : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(FirstTextPanel, lists_the_fonts_when_first_used_and_a_later_panel_at_once)
{
    // A fresh copy of the program: the fork of this one would share its
    // fonts, listed by whatever ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunFirstPanelOfTheRun(GetParam().use), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(FontListing, FirstTextPanel,
                         ::testing::Values(ListingCase{"painted", FirstUse::Painted},
                                           ListingCase{"font_asked", FirstUse::FontAsked}),
                         [](const ::testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

} // namespace

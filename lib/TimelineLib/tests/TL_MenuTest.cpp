// Contextual menus built from the toolkit's model: action and plain entries,
// check marks, disabled entries, submenus, the missing-text mark, the choice
// routed back to the window and CloseMenu after every menu. An action the
// program does not have is reported and left out.

#include "FocusSniffer.h"
#include "GUT_Action.h"
#include "GUT_ActionTarget.h"
#include "TL_DockWindowQT.h"
#include "TL_RecordingWindow.h"
#include "TL_TimelineCommandQT.h"
#include "UI_Accelerators.h"
#include "UI_MessageLog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test puts the model it wants into `items`, then calls Show, which opens the menu by mouse
// and hands the popup to a callback. The window records what it is told in `calls`, so a test
// checks the result as an ordered list, such as right, fill, command, close.
class ContextMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TL_CreateWidget(window, 200, 100);
        action = new GUT_Action(QStringLiteral("Test action"), QKeySequence(), nullptr, "actTest");
        only = new GUT_Action(QStringLiteral("Only action"), QKeySequence(), nullptr, "actOnly");
        // An item is tied to its action by name alone: "actTest" here must match the name
        // `actionItem` is built with. `missing` carries a name that is never added, which makes it
        // the undefined case.
        table.Add(QStringLiteral("actTest"), UI_Accelerators::Global, QString(), QString(), action);
        table.Add(QStringLiteral("actOnly"), UI_Accelerators::Global, QString(), QString(), only);
        UI_Accelerators::SetApplicationTable(&table);

        // Both flags are the opposite of the action's own state, so a test can tell whether an
        // entry shows the item's state or the action's.
        actionItem.m_checked = true;
        actionItem.m_disabled = true;
        // `untitled` is given no text here on purpose: it must come up with the missing-text mark.
        seven.m_text = UT_String("Seven");
        nine.m_text = UT_String("Nine");
        more.AddItem(nine);
        actions.AddItem(onlyItem);
        // The list is read when the menu is filled, not now, so a test may change `items` between
        // two Shows and the second menu follows.
        window.fillMenu = [this](TL_Menu& menu) {
            for (const TL_MenuItem* item : items)
                menu.AddItem(*item);
        };
    }
    void TearDown() override
    {
        // The table is a member of this fixture, so the application's pointer to it has to be
        // cleared before the fixture goes. The actions, which the table refers to, are deleted
        // after that.
        UI_Accelerators::SetApplicationTable(nullptr);
        delete action;
        delete only;
    }
    // Right-clicks at (5, 6); `inside` runs with the popup open.
    void Show(const std::function<void(QMenu*)>& inside)
    {
        // Armed before the clicks, because the popup holds control until it is dismissed: code
        // placed after the clicks would find no popup. The callback is captured by value.
        QTimer::singleShot(0, [inside] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failed ASSERT leaves just this lambda and the test goes on. That is why the tests
            // start their flags at the value they do not expect, for example `shown` at false.
            ASSERT_TRUE(popup);
            inside(popup);
            // A chosen entry has normally closed the popup already. When the callback merely
            // looked at it, it must be closed here, or the call that opened it would not return.
            if (popup->isVisible())
                popup->close();
        });
        TL_SendMouse(window.Widget(), QEvent::MouseButtonPress, QPoint(5, 6), Qt::RightButton,
                     Qt::RightButton);
        // On the release no button is down any more, hence NoButton as the state while the button
        // that changed is still the right one.
        TL_SendMouse(window.Widget(), QEvent::MouseButtonRelease, QPoint(5, 6), Qt::RightButton,
                     Qt::NoButton);
    }
    static QAction* Entry(QMenu* popup, const QString& text)
    {
        // Compares the whole text and returns the first match, so entries that share a text cannot
        // be told apart this way.
        for (QAction* entry : popup->actions())
            if (entry->text() == text)
                return entry;
        return nullptr;
    }
    static void Choose(QMenu* popup, QAction* entry)
    {
        // With no such entry the failure is reported and the click skipped; Show then closes the
        // popup, so the test ends instead of hanging.
        ASSERT_TRUE(entry);
        // A real click in the middle of the entry's rectangle, in the popup's own coordinates,
        // takes the same route as a user's choice, closing included.
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(entry).center());
    }

    TL_RecordingWindow window;
    UI_Accelerators table;
    GUT_Action* action = nullptr;
    GUT_Action* only = nullptr;
    TL_SimpleMenuItem actionItem{UT_String("actTest")};
    TL_SimpleMenuItem onlyItem{UT_String("actOnly")};
    TL_SimpleMenuItem missing{UT_String("Nowhere")};
    // An item built from a number is a plain entry: the number comes back to the window as its
    // command, 7 as "command 7". One built from a string names an action.
    TL_SimpleMenuItem seven{7};
    TL_SimpleMenuItem untitled{8};
    TL_SimpleMenuItem nine{9};
    TL_Menu more{UT_String("More")};
    TL_Menu actions{UT_String("Actions")};
    // Plain pointers, not owned: what they point to has to live until Show has returned.
    std::vector<const TL_MenuItem*> items;
};

TEST_F(ContextMenu, is_built_from_the_model_and_closed_after_a_dismissal)
{
    // Has to exist before the menu is built, since the undefined action is reported during the
    // build.
    UI_MessageLog messages;
    const TL_MenuItem& separator = TL_MenuSeparator::GetGlobalInstance();
    // Eight items: two are separators and `missing` is dropped, which leaves the five texts
    // expected below.
    items = {&actionItem, &missing, &seven, &untitled, &separator, &separator, &more, &actions};
    QStringList texts;
    bool actionEnabled = true;
    bool actionChecked = false;
    int separators = 0;
    Show([&](QMenu* popup) {
        for (QAction* entry : popup->actions()) {
            separators += entry->isSeparator();
            if (!entry->isSeparator())
                texts << entry->text();
        }
        QAction* entry = Entry(popup, "Test action");
        ASSERT_TRUE(entry);
        actionEnabled = entry->isEnabled();
        actionChecked = entry->isChecked();
        // Checked before the next line follows the submenu pointer; an entry without a submenu
        // would give null there.
        ASSERT_TRUE(Entry(popup, "More") && Entry(popup, "More")->menu());
        EXPECT_EQ(Entry(popup, "More")->menu()->actions().size(), 1);
    });
    EXPECT_EQ(texts, (QStringList{"Test action", "Seven", "***Missing text***", "More", "Actions"}));
    EXPECT_EQ(separators, 2) << "the shared separator twice gives two lines";
    EXPECT_FALSE(actionEnabled) << "disabled by its owner though the action is enabled";
    EXPECT_TRUE(actionChecked);
    EXPECT_TRUE(action->GetQAction()->isEnabled()) << "the action itself is left as it was";
    EXPECT_FALSE(action->GetQAction()->isChecked());
    EXPECT_EQ(window.calls, (QStringList{"right 5 6", "fill 5 6", "close"}));
    EXPECT_EQ(messages.texts, (QStringList{"Menu element with undefined action \"Nowhere\""}));
    // The search goes down through all descendants, so a submenu left behind under the pane would
    // be found too.
    EXPECT_TRUE(window.Widget()->findChildren<QMenu*>().isEmpty()) << "the popups are deleted";

    // A menu with nothing in it is shown all the same.
    items.clear();
    // The record grows from one Show to the next, so it is emptied to compare the second menu
    // alone.
    window.calls.clear();
    bool shown = false;
    Show([&](QMenu* popup) { shown = popup->actions().isEmpty(); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.calls, (QStringList{"right 5 6", "fill 5 6", "close"}));
}

TEST_F(ContextMenu, a_chosen_plain_entry_reaches_the_window_before_the_menu_closes)
{
    items = {&seven, &more};
    Show([&](QMenu* popup) { Choose(popup, Entry(popup, "Seven")); });
    EXPECT_EQ(window.calls, (QStringList{"right 5 6", "fill 5 6", "command 7", "close"}));

    // One in a submenu is carried out once, by the submenu.
    window.calls.clear();
    Show([&](QMenu* popup) {
        QMenu* submenu = Entry(popup, "More")->menu();
        // Opened directly at the right edge of its entry, with no wait for the delay Qt applies
        // when the pointer hovers over a submenu.
        submenu->popup(popup->mapToGlobal(popup->actionGeometry(Entry(popup, "More")).topRight()));
        Choose(submenu, Entry(submenu, "Nine"));
    });
    // QMenu also emits triggered from the parent menus of a chosen entry, so handling it at both
    // levels would give "command 9" twice.
    EXPECT_EQ(window.Calls("command"), (QStringList{"command 9"}));
}

TEST_F(ContextMenu, a_chosen_action_goes_to_its_handler_and_not_to_the_window)
{
    items = {&actions, &seven};
    int triggered = 0;
    QObject::connect(only->GetQAction(), &QAction::triggered, [&] {
        ++triggered;
        // Written into the window's own record so that its place relative to "close" can be
        // checked: the handler runs while the menu is still open.
        window.calls << "action";
    });
    Show([&](QMenu* popup) {
        QMenu* submenu = Entry(popup, "Actions")->menu();
        submenu->popup(popup->mapToGlobal(popup->actionGeometry(Entry(popup, "Actions")).topRight()));
        Choose(submenu, Entry(submenu, "Only action"));
    });
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(window.calls, (QStringList{"right 5 6", "fill 5 6", "action", "close"}));
}

// A pane that never had the focus, in a window not activated yet (its
// FocusIn comes only later): the menu's actions still start at the pane and
// reach the timeline's handler, so they show enabled.
TEST_F(ContextMenu, the_actions_of_a_pane_never_focused_reach_its_handler)
{
    TL_TimelineCommandQT commands;
    TL_QTDockWnd holder(nullptr, &commands, nullptr);
    QWidget* pane = window.Widget();
    // Puts the pane below the dock window, so that a search for a handler going up from the pane
    // can reach `commands`.
    pane->setParent(&holder);
    GUT_Action lockAll(QStringLiteral("Lock All"), QKeySequence(), nullptr, "actLockAll");
    // The action is given an empty target, so whether it is enabled depends on a handler being
    // found from the pane upwards.
    lockAll.Connect(GUT_ActionTarget(), "OnLockAll()");
    table.Add(QStringLiteral("actLockAll"), UI_Accelerators::Global, QString(), QString(), &lockAll);
    TL_SimpleMenuItem lockItem{UT_String("actLockAll")};
    items = {&lockItem};
    QWidget elsewhere;
    // Moves the focus away first; otherwise the check at the end that it is at the pane could pass
    // without the menu having done anything.
    FocusSniffer::Take(&elsewhere);
    ASSERT_FALSE(holder.isActiveWindow());

    bool enabled = false;
    Show([&](QMenu* popup) { enabled = Entry(popup, "Lock All") && Entry(popup, "Lock All")->isEnabled(); });
    EXPECT_TRUE(enabled) << "the menu's actions were validated away from the pane";
    EXPECT_TRUE(FocusSniffer::GetFocusWidget() == pane) << "commands do not start at the pane";
    // `holder` is a local and a Qt parent deletes its children, so the pane, which belongs to
    // `window`, has to be taken out before the holder goes.
    pane->setParent(nullptr);
}

} // namespace

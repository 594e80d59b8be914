/*
 * Tests how an action gets its enabled, checked and text state, how it runs its handler, and when
 * the two validators ask for a new state. In the first fixture a CutResponder is the active
 * document: its fields feed OnUpdateCut, and OnCut writes to the shared CallLog. The second
 * fixture counts the validate signals that follow input events. The validators, the log and the
 * active document outlive a single test, so the fixtures clear or settle them around each one.
 */
#include "GUT_Action.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CommandResponders.h"
#include "GUT_IdleTimeValidator.h"
#include "GUT_KeyPressValidator.h"
#include "GUT_NullTarget.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the event loop until neither validator waits for its single shot.
void Settle()
{
    // A fixed number of passes instead of waiting for quiet: a validation that keeps queuing the
    // next one then shows up as a wrong count and cannot hang the test.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

class Actions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is a static that still holds the calls of earlier tests.
        CallLog::Calls().clear();
        GUT_NullTarget::SetActiveDocument(&m_document);
        // Lets a validation queued earlier run out before the test makes its action, so that it
        // cannot change the action's state halfway through.
        Settle();
    }
    void TearDown() override { GUT_NullTarget::SetActiveDocument(nullptr); }

    // A null slot leaves the action unconnected. Otherwise it gets a target without a name, and
    // the command finds m_document through the chain.
    std::unique_ptr<GUT_Action> MakeAction(const char* slot = "OnCut()", QKeySequence keys = QKeySequence())
    {
        auto action = std::make_unique<GUT_Action>(QStringLiteral("Cut"), keys, nullptr, "Cut");
        if (slot)
            action->Connect(GUT_ActionTarget(), slot);
        return action;
    }

    CutResponder m_document{"document"};
};

TEST_F(Actions, an_action_without_slot_is_never_changed_and_never_runs)
{
    auto action = MakeAction(nullptr);
    // The state is moved away from enabled first, so that a validation touching the action would
    // be seen.
    action->GetQAction()->setEnabled(false);
    action->validateAction();
    EXPECT_FALSE(action->isEnabled());
    action->activateAction();
    EXPECT_TRUE(CallLog::Calls().empty());
}

TEST_F(Actions, activation_runs_the_handler_only_when_enabled)
{
    auto action = MakeAction();
    int activated = 0;
    QObject::connect(action.get(), &GUT_Action::activated, [&] { ++activated; });
    // Triggering the wrapped QAction, as a menu or toolbar does, must end in the same handler as
    // activateAction.
    action->GetQAction()->trigger();
    EXPECT_EQ(CallLog::Calls(), std::vector<std::string>{"document.OnCut"});
    EXPECT_EQ(activated, 1);

    // The action still shows enabled from before. activateAction therefore has to ask the
    // responder again before it runs, or the log would grow to two calls.
    m_document.enabled = false;
    action->activateAction();
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(CallLog::Calls().size(), 1u);
    EXPECT_EQ(activated, 1);
}

TEST_F(Actions, a_toolbar_check_without_menu_check_shows_only_on_the_toolbar)
{
    auto action = MakeAction();
    m_document.check = true;
    // OnUpdateCut hands both values to SetCheck: checked, but not in menus.
    m_document.checkInMenus = false;
    QMenu menu;
    QToolBar toolBar;
    action->addTo(&menu);
    action->addTo(&toolBar);

    // The two emissions stand for the two places that show the action. They share one QAction, so
    // its check mark is the one set by the last validation: off for the menu, on for the toolbar.
    Q_EMIT menu.aboutToShow();
    EXPECT_FALSE(action->isOn());
    GUT_IdleTimeValidator::GetInstance().OnValidate();
    EXPECT_TRUE(action->isOn());
    EXPECT_TRUE(action->isToggleAction()) << "checking makes the action checkable";
}

TEST_F(Actions, only_a_non_empty_text_relabels_the_action)
{
    auto action = MakeAction();
    action->validateAction();
    // OnUpdateCut passes its text on each validation, set or not, so a text that was not set must
    // leave the label alone.
    EXPECT_EQ(action->text(), QStringLiteral("Cut"));
    m_document.text = UT_String("Cut Drawing");
    action->validateAction();
    EXPECT_EQ(action->text(), QStringLiteral("Cut Drawing"));
}

TEST_F(Actions, an_unregistered_target_shows_disabled_and_does_nothing)
{
    auto action = MakeAction(nullptr);
    // The active document would answer OnCut(). The empty log at the end shows that a named target
    // which cannot be found does not fall back to the chain.
    action->Connect(GUT_ActionTarget(std::string("NoSuchWindow")), "OnCut()");
    action->GetQAction()->setCheckable(true);
    // Enabled and checked beforehand, so that both must be cleared by the validation.
    action->GetQAction()->setChecked(true);
    action->validateAction();
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(action->isOn());
    action->activateAction();
    EXPECT_TRUE(CallLog::Calls().empty());
}

TEST_F(Actions, adding_to_a_plain_widget_adds_nothing_but_resets_the_state)
{
    auto action = MakeAction();
    // Disabled first, so that the enabled state below can only come from addTo.
    action->GetQAction()->setEnabled(false);
    QWidget plain;
    action->addTo(&plain);
    EXPECT_TRUE(plain.actions().isEmpty());
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isOn());
}

TEST_F(Actions, a_destroyed_toolbar_takes_its_actions_off_the_idle_validator)
{
    auto action = MakeAction();
    auto toolBar = std::make_unique<QToolBar>();
    action->addTo(toolBar.get());
    // The first half proves that the toolbar put the action on the idle validator: a validation
    // disables it.
    m_document.enabled = false;
    GUT_IdleTimeValidator::GetInstance().OnValidate();
    EXPECT_FALSE(action->isEnabled());

    toolBar.reset();
    // The document would now enable the action. That it stays disabled shows that nothing
    // validates it once the toolbar is gone.
    m_document.enabled = true;
    GUT_IdleTimeValidator::GetInstance().OnValidate();
    EXPECT_FALSE(action->isEnabled());
}

TEST_F(Actions, shortcut_actions_follow_the_key_press_validator)
{
    // The action is in no menu or toolbar; having a shortcut is enough to be validated by the key
    // press validator.
    auto action = MakeAction("OnCut()", QKeySequence(Qt::CTRL | Qt::Key_X));
    m_document.enabled = false;
    GUT_KeyPressValidator::GetInstance().OnValidate();
    EXPECT_FALSE(action->isEnabled());

    // An empty shortcut takes the action off the validator, so it keeps its disabled state
    // although the document now allows it. The new shortcut below puts it back on.
    action->setAccel(QKeySequence());
    m_document.enabled = true;
    GUT_KeyPressValidator::GetInstance().OnValidate();
    EXPECT_FALSE(action->isEnabled());
    action->setAccel(QKeySequence(Qt::Key_F2));
    GUT_KeyPressValidator::GetInstance().OnValidate();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->accel(), QKeySequence(Qt::Key_F2));
}

TEST_F(Actions, toggle_actions_get_toggle_icon_sets)
{
    std::vector<std::string> loads;
    const GUT_ActionIconLoaders loaders{
        [&](const UT_String& name) {
            loads.push_back("plain " + name.utf8());
            return QIcon();
        },
        [&](const UT_String& name, const UT_String& t) {
            loads.push_back("toggle " + name.utf8() + " " + t.utf8());
            return QIcon();
        },
        [&](const UT_String& name) {
            loads.push_back("derived " + name.utf8());
            return QIcon();
        },
    };
    // Declared after the loaders it points to, so it is destroyed before them.
    UT_Link<const GUT_ActionIconLoaders>::Scope link(&loaders);
    auto action = MakeAction();
    // Four calls give three loads. No name loads nothing; one name on an ordinary action takes the
    // plain loader. Once the action is a toggle, two names take the toggle loader, and one name
    // alone takes the derived one.
    action->SetIconName(UT_String(), UT_String());
    action->SetIconName(UT_String("cut.png"), UT_String());
    action->setToggleAction(true);
    action->SetIconName(UT_String("grid.png"), UT_String("grid_on.png"));
    action->SetIconName(UT_String("grid.png"), UT_String());
    EXPECT_EQ(loads,
              (std::vector<std::string>{"plain cut.png", "toggle grid.png grid_on.png", "derived grid.png"}));
    EXPECT_EQ(action->GetIconName(), UT_String("grid.png"));
}

class Validators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made first, so that whatever their making stirs up is settled.
        GUT_IdleTimeValidator::GetInstance();
        GUT_KeyPressValidator::GetInstance();
        // The first mouse event makes the toolkit's pointing device, a new
        // child of the application.
        Send(&m_receiver, QEvent::MouseMove);
        Settle();
        // Connected only after Settle, so the counts start at zero whatever the set-up caused.
        m_idle = QObject::connect(&GUT_IdleTimeValidator::GetInstance(), &GUT_IdleTimeValidator::validate,
                                  [this] { ++m_idleCount; });
        m_keys = QObject::connect(&GUT_KeyPressValidator::GetInstance(), &GUT_KeyPressValidator::validate,
                                  [this] { ++m_keyCount; });
    }
    void TearDown() override
    {
        // The validators are singletons that outlive the fixture, and the lambdas hold its this
        // pointer, so the connections must be cut here.
        QObject::disconnect(m_idle);
        QObject::disconnect(m_keys);
    }

    // The type decides the class of the event: a key event for KeyPress, a plain one for Paint,
    // and a mouse event for whatever else is passed, so other types do not belong here. sendEvent
    // delivers at once and takes no ownership, so the events can live on the stack.
    static void Send(QObject* receiver, QEvent::Type type)
    {
        if (type == QEvent::KeyPress) {
            QKeyEvent key(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(receiver, &key);
        } else if (type == QEvent::Paint) {
            QEvent paint(type);
            QCoreApplication::sendEvent(receiver, &paint);
        } else {
            QMouseEvent mouse(type, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(receiver, &mouse);
        }
    }

    QObject m_receiver;
    int m_idleCount = 0;
    int m_keyCount = 0;
    QMetaObject::Connection m_idle;
    QMetaObject::Connection m_keys;
};

TEST_F(Validators, a_burst_of_input_validates_once)
{
    Send(&m_receiver, QEvent::MouseButtonPress);
    Send(&m_receiver, QEvent::MouseButtonRelease);
    // Both events ask for a validation, but the second finds one pending, so a single signal
    // follows.
    EXPECT_TRUE(GUT_IdleTimeValidator::GetInstance().IsValidationPending());
    Settle();
    EXPECT_EQ(m_idleCount, 1);
    EXPECT_FALSE(GUT_IdleTimeValidator::GetInstance().IsValidationPending());
}

TEST_F(Validators, motion_and_paint_never_validate)
{
    Send(&m_receiver, QEvent::MouseMove);
    Send(&m_receiver, QEvent::Paint);
    // An event type defined by an application must not start a validation either.
    QEvent user(static_cast<QEvent::Type>(QEvent::User + 5));
    QCoreApplication::sendEvent(&m_receiver, &user);
    EXPECT_FALSE(GUT_IdleTimeValidator::GetInstance().IsValidationPending());
}

TEST_F(Validators, typing_in_a_text_field_does_not_revalidate_shortcuts)
{
    // The receiver makes the difference: the same key press counts as typing in the line edit and
    // as a possible shortcut on the plain widget, which gives the single validation counted below.
    QLineEdit field;
    Send(&field, QEvent::KeyPress);
    EXPECT_FALSE(GUT_KeyPressValidator::GetInstance().IsValidationPending());
    QWidget canvas;
    Send(&canvas, QEvent::KeyPress);
    EXPECT_TRUE(GUT_KeyPressValidator::GetInstance().IsValidationPending());
    Settle();
    EXPECT_EQ(m_keyCount, 1);
}

} // namespace

namespace {
TEST_F(Validators, a_direct_validation_while_one_is_queued_does_not_start_an_endless_chain)
{
    Send(&m_receiver, QEvent::MouseButtonPress);
    // The press has queued one validation; this call signals at once, count 1, and the queued one
    // follows in Settle, count 2. A direct call that queued yet another would push the count
    // higher with each pass.
    GUT_IdleTimeValidator::GetInstance().OnValidate();
    Settle();
    EXPECT_EQ(m_idleCount, 2) << "the direct one and the queued one, nothing after";
    EXPECT_FALSE(GUT_IdleTimeValidator::GetInstance().IsValidationPending());
}
} // namespace

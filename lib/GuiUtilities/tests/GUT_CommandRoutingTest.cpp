/*
 * Tests how a command finds the object that answers it. Without an explicit target the walk starts
 * at the focus widget kept by FocusSniffer, goes through delegates and parents, and ends with the
 * active document and the application. GUT_NullTarget looks along that chain for an object that
 * declares the slot, then asks its update slot or runs it; the responders note their calls in
 * CallLog. Further tests cover undo and redo in text fields and the list of named targets. Focus,
 * active document, log and target list are shared by all tests, so each must leave them without
 * its own objects.
 */
#include "ChainOfCommandIterator.h"
#include "FocusSniffer.h"
#include "GUT_ActionTarget.h"
#include "GUT_ActionTargetList.h"
#include "GUT_BasePanelDlg.h"
#include "GUT_CmdUI.h"
#include "GUT_CommandResponders.h"
#include "GUT_NullTarget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class CommandRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GUT_NullTarget::Init();
        CallLog::Calls().clear();
        GUT_NullTarget::SetActiveDocument(nullptr);
    }
    void TearDown() override
    {
        // The documents are locals of the tests and gone by now; the chain must not meet one of
        // them in the next test.
        GUT_NullTarget::SetActiveDocument(nullptr);
        Unfocus();
    }

    // The tracker sees focus events through the application's filter.
    static void Focus(QWidget* widget, Qt::FocusReason reason = Qt::OtherFocusReason)
    {
        // Sending the event by hand lets a test choose the reason and needs no active window.
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(widget, &in);
    }
    static void Unfocus()
    {
        // The event goes to the widget the tracker holds at the moment; without one there is
        // nothing to undo.
        if (QWidget* widget = FocusSniffer::GetFocusWidget()) {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(widget, &out);
        }
    }

    static std::vector<QObject*> Chain(QObject* start = nullptr)
    {
        std::vector<QObject*> chain;
        // The iterator gives null at its end. The limit of 20 turns a walk that never ends into a
        // failed comparison instead of a hang.
        for (ChainOfCommandIterator it(start); *it && chain.size() < 20; ++it)
            chain.push_back(*it);
        return chain;
    }
};

TEST_F(CommandRouting, update_slot_names_follow_the_prefix_rule)
{
    // The leading 1 is the character that Qt's SLOT macro puts before a signature. "On", "on" and
    // "Do" count as prefixes only if a capital or the end of the name follows, and "Update" goes
    // in behind them. Otherwise it goes in front, in the case of the first letter: "cut" gives
    // "updateCut". "Online" has a small letter after "On", so it becomes "UpdateOnline".
    const std::pair<const char*, const char*> cases[] = {
        {"1OnCut()", "1OnUpdateCut(GUT_CmdUI*)"},   {"1onCut()", "1onUpdateCut(GUT_CmdUI*)"},
        {"1DoIt()", "1DoUpdateIt(GUT_CmdUI*)"},     {"1Cut()", "1UpdateCut(GUT_CmdUI*)"},
        {"1cut()", "1updateCut(GUT_CmdUI*)"},       {"1Do()", "1DoUpdate(GUT_CmdUI*)"},
        {"1Online()", "1UpdateOnline(GUT_CmdUI*)"}, {"", ""},
    };
    for (const auto& [slot, update] : cases)
        EXPECT_EQ(GUT_NullTarget::GenerateUpdateSlotName(slot), update) << slot;
}

TEST_F(CommandRouting, a_slot_responds_only_with_its_code_character_and_exact_signature)
{
    CutResponder responder("r");
    EXPECT_TRUE(GUT_NullTarget::RespondsToSlot(&responder, "1OnCut()"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, "OnCut()"));
    // Signatures are compared as written, with no normalizing: one blank between the parentheses
    // makes it a different slot.
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, "1OnCut( )"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, "1OnPaste()"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(nullptr, "1OnCut()"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, ""));
}

TEST_F(CommandRouting, each_class_answers_for_its_own_slots_however_often_and_in_whatever_order_asked)
{
    CutResponder cut("cut");
    OddResponder odd;
    // Asked again, and of another class between: an answer is its class's.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(GUT_NullTarget::RespondsToSlot(&cut, "1OnCut()")) << round;
        EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&odd, "1OnCut()")) << round;
        EXPECT_TRUE(GUT_NullTarget::RespondsToSlot(&odd, "1OnOdd()")) << round;
        EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&cut, "1OnOdd()")) << round;
        // A longer signature that starts with a declared one is another slot.
        EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&odd, "1OnOdd()x")) << round;
    }
}

TEST_F(CommandRouting, invocation_failures_name_the_class_and_slot)
{
    OddResponder odd;
    try {
        // No slot OnOdd(int) is declared, so the message names the slot without its argument list.
        GUT_NullTarget::PerformSlotWithArg(&odd, "1OnOdd(int)", static_cast<void*>(nullptr));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "OddResponder::OnOdd slot not reconized");
    }
    try {
        // OnOdd() is declared but takes no argument, and here the message keeps the parentheses.
        // Both texts are compared letter by letter, so a change of wording has to be made in both
        // places.
        GUT_NullTarget::PerformSlotWithArg(&odd, "1OnOdd()", true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "OddResponder::OnOdd() slot not reconized");
    }
    GUT_NullTarget::PerformSlotWithArg(&odd, "1OnToggle(bool)", true);
    EXPECT_TRUE(odd.toggled);
    // A null receiver is passed over quietly, unlike a slot that cannot be called.
    EXPECT_NO_THROW(GUT_NullTarget::PerformSlot(nullptr, "1OnOdd()"));
}

TEST_F(CommandRouting, without_focus_or_document_the_chain_is_the_application_alone)
{
    EXPECT_EQ(Chain(), std::vector<QObject*>{qApp});
    CutResponder document("document");
    GUT_NullTarget::SetActiveDocument(&document);
    EXPECT_EQ(Chain(), (std::vector<QObject*>{&document, qApp}));
}

TEST_F(CommandRouting, the_focus_widget_its_delegates_and_parents_come_before_document_and_application)
{
    //  window ─ panel(delegate: view) ─ field (focused)
    CutResponder document("document");
    GUT_NullTarget::SetActiveDocument(&document);
    CutResponder view("view");
    QWidget window;
    DelegatingWidget panel("panel", &view, &window);
    QWidget field(&panel);
    // The window has to be shown, because the tracker does not accept a hidden widget from a focus
    // event.
    window.show();
    Focus(&field);
    ASSERT_EQ(FocusSniffer::GetFocusWidget(), &field);
    // The walk climbs from field to panel, asks the panel's delegate view before going on to its
    // parent window, and adds the document and the application last.
    EXPECT_EQ(Chain(), (std::vector<QObject*>{&field, &panel, &view, &window, &document, qApp}));
}

TEST_F(CommandRouting, a_delegate_names_its_own_delegate_before_the_widgets_parent)
{
    //  window ─ carrier(delegate: view(delegate: tools)) (focused)
    CopyResponder tools("tools");
    DelegatingResponder view("view", &tools);
    QWidget window;
    DelegatingWidget carrier("carrier", &view, &window);
    window.show();
    Focus(&carrier);
    ASSERT_EQ(FocusSniffer::GetFocusWidget(), &carrier);
    EXPECT_EQ(Chain(), (std::vector<QObject*>{&carrier, &view, &tools, &window, qApp}));

    // The view answers what it declares; the rest reaches its delegate.
    GUT_CmdUI cut;
    GUT_NullTarget::ValidateAction(nullptr, "1OnCut()", "1OnUpdateCut(GUT_CmdUI*)", cut);
    EXPECT_TRUE(cut.IsEnabled());
    GUT_NullTarget::PerformAction(nullptr, "1OnCut()");
    GUT_NullTarget::PerformAction(nullptr, "1OnCopy()");
    EXPECT_EQ(CallLog::Calls(), (std::vector<std::string>{"view.OnCut", "tools.OnCopy"}));

    // Delegates that name each other, or themselves, still end the walk.
    DelegatingResponder other("other", &view);
    view.SetDelegate(&other);
    // The view names other, and other names the view again: the walk goes round the pair twice,
    // then returns to the carrier's parent. With itself as delegate, below, the view appears once.
    // The exact lists pin down where the walk stops.
    EXPECT_EQ(Chain(), (std::vector<QObject*>{&carrier, &view, &other, &view, &other, &window, qApp}));
    view.SetDelegate(&view);
    EXPECT_EQ(Chain(), (std::vector<QObject*>{&carrier, &view, &window, qApp}));
}

TEST_F(CommandRouting, an_explicit_target_is_asked_alone)
{
    CutResponder view("view");
    QWidget window;
    DelegatingWidget panel("panel", &view, &window);
    // The panel has both a delegate and a parent, yet neither is asked, nor is the application.
    EXPECT_EQ(Chain(&panel), std::vector<QObject*>{&panel});
}

TEST_F(CommandRouting, menus_popups_and_hidden_widgets_never_start_the_chain)
{
    QWidget window;
    QWidget field(&window);
    window.show();
    Focus(&field);
    QWidget other(&window);
    // Focus gained for a popup does not count, so the field keeps the commands while a menu is
    // open.
    Focus(&other, Qt::PopupFocusReason);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), &field);
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&field, &popupOut);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), &field);
    // The menu bar walked with the keys (Escape out of a menu) keeps the
    // commands for the field.
    QFocusEvent menuBarOut(QEvent::FocusOut, Qt::MenuBarFocusReason);
    QCoreApplication::sendEvent(&field, &menuBarOut);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), &field);
    // An ordinary loss of focus, here by a click, does clear the tracker, unlike the two reasons
    // above.
    QFocusEvent clickedAway(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&field, &clickedAway);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
    Focus(&field);

    // Hiding the widget clears the tracker, and a later focus event for it is refused for as long
    // as it stays hidden.
    field.hide();
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
    Focus(&field);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
    {
        // The inner block destroys the widget while it has the focus; the tracker must then give
        // null and not the old pointer.
        QWidget transient(&window);
        transient.show();
        Focus(&transient);
        EXPECT_EQ(FocusSniffer::GetFocusWidget(), &transient);
    }
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
}

// The tracker belongs to the application object; once it has gone with
// one, taking the focus makes a new one instead of reaching the old.
TEST_F(CommandRouting, the_focus_tracker_gone_with_its_application_is_made_again)
{
    QWidget window;
    QWidget field(&window);
    // Take sets the widget directly. Neither widget here is shown, which a focus event would not
    // get past.
    FocusSniffer::Take(&field);
    auto* tracker = QCoreApplication::instance()->findChild<FocusSniffer*>();
    ASSERT_NE(tracker, nullptr);
    // Stands in for the end of the application object, which deletes its children.
    delete tracker;
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
    FocusSniffer::Take(&window); // reached the freed tracker before
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), &window);
    ASSERT_NE(QCoreApplication::instance()->findChild<FocusSniffer*>(), nullptr);
    // The window is a local, so the tracker is emptied before it goes.
    FocusSniffer::Take(nullptr);
}

TEST_F(CommandRouting, validation_enables_through_the_first_responder_and_its_update_slot)
{
    CutResponder document("document");
    // The document declares the slot, so it is the responder found, but its update slot has the
    // last word and says no.
    document.enabled = false;
    GUT_NullTarget::SetActiveDocument(&document);
    GUT_CmdUI cmdUI;
    GUT_NullTarget::ValidateAction(nullptr, "1OnCut()", "1OnUpdateCut(GUT_CmdUI*)", cmdUI);
    EXPECT_FALSE(cmdUI.IsEnabled());

    document.enabled = true;
    document.check = true;
    document.text = UT_String("Cut Cells");
    // A fresh object, so nothing from the first validation can carry over into the second.
    GUT_CmdUI second;
    GUT_NullTarget::ValidateAction(nullptr, "1OnCut()", "1OnUpdateCut(GUT_CmdUI*)", second);
    EXPECT_TRUE(second.IsEnabled());
    EXPECT_TRUE(second.IsChecked());
    EXPECT_EQ(second.GetText(), UT_String("Cut Cells"));

    GUT_NullTarget::PerformAction(nullptr, "1OnCut()");
    EXPECT_EQ(CallLog::Calls(), std::vector<std::string>{"document.OnCut"});
}

TEST_F(CommandRouting, a_responder_without_update_slot_enables_and_no_responder_leaves_disabled)
{
    CopyResponder copier("copier");
    copier.show();
    Focus(&copier);
    GUT_CmdUI cmdUI;
    // CopyResponder declares no OnUpdateCopy. Declaring OnCopy() is enough to enable the command.
    GUT_NullTarget::ValidateAction(nullptr, "1OnCopy()", "1OnUpdateCopy(GUT_CmdUI*)", cmdUI);
    EXPECT_TRUE(cmdUI.IsEnabled());
    GUT_CmdUI none;
    // Nobody in the chain declares OnPaste(), so the command stays disabled, and performing it
    // below does nothing and raises no error.
    GUT_NullTarget::ValidateAction(nullptr, "1OnPaste()", "1OnUpdatePaste(GUT_CmdUI*)", none);
    EXPECT_FALSE(none.IsEnabled());
    GUT_NullTarget::PerformAction(nullptr, "1OnPaste()");
    EXPECT_TRUE(CallLog::Calls().empty());
}

// A panel field rewritten after its commit has nothing of its own to undo:
// Undo and Redo go on to the project; typing in it makes them the field's.
TEST_F(CommandRouting, a_text_field_answers_undo_and_redo_only_with_typing_of_its_own)
{
    UndoResponder document("document");
    GUT_NullTarget::SetActiveDocument(&document);
    QWidget window;
    QLineEdit field(&window);
    window.show();
    Focus(&field);
    // QLineEdit's setText clears its undo history, so the field starts with no step of its own.
    field.setText(QStringLiteral("0"));
    const std::string undo = "1undo()", redo = "1redo()";
    // Validates and performs a command as a menu would, then tells who answered: the first call in
    // the log if there is one, else "field" if the text changed. The document's slots never touch
    // the text, so the two cannot be confused.
    auto routed = [&](const std::string& slot) {
        CallLog::Calls().clear();
        const QString before = field.text();
        GUT_CmdUI cmdUI;
        GUT_NullTarget::ValidateAction(nullptr, slot, GUT_NullTarget::GenerateUpdateSlotName(slot), cmdUI);
        EXPECT_TRUE(cmdUI.IsEnabled()) << slot;
        GUT_NullTarget::PerformAction(nullptr, slot);
        if (!CallLog::Calls().empty())
            return CallLog::Calls().front();
        return std::string(field.text() != before ? "field" : "nobody");
    };
    EXPECT_EQ(routed(undo), "document.undo");
    EXPECT_EQ(routed(redo), "document.redo");

    field.selectAll();
    // Inserting over the selection counts as an edit by the user: "0" becomes "3", and one undo
    // brings "0" back.
    field.insert(QStringLiteral("3"));
    EXPECT_EQ(routed(undo), "field");
    EXPECT_EQ(field.text(), QStringLiteral("0"));
    EXPECT_EQ(routed(redo), "field");
    EXPECT_EQ(field.text(), QStringLiteral("3"));
    // The field's only step has been redone, so the next redo goes on to the project.
    EXPECT_EQ(routed(redo), "document.redo");

    // The commit rewrites the field: its history is gone.
    field.setText(QStringLiteral("3 E"));
    EXPECT_EQ(routed(undo), "document.undo");

    // The keys follow the same rule.
    const QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    const QKeyEvent ctrlShiftZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // True only for a text field, an undo or redo key, and no such step left in the field. Ctrl+A
    // is neither key, and the window is not a text field, so both give false below.
    EXPECT_TRUE(GUT_NullTarget::IsFieldWithoutStepFor(&field, ctrlZ));
    EXPECT_TRUE(GUT_NullTarget::IsFieldWithoutStepFor(&field, ctrlShiftZ));
    EXPECT_FALSE(GUT_NullTarget::IsFieldWithoutStepFor(&field, ctrlA));
    EXPECT_FALSE(GUT_NullTarget::IsFieldWithoutStepFor(&window, ctrlZ));
    // Typing gives the field an undo step but no redo step, so the two keys now get different
    // answers.
    field.insert(QStringLiteral("x"));
    EXPECT_FALSE(GUT_NullTarget::IsFieldWithoutStepFor(&field, ctrlZ));
    EXPECT_TRUE(GUT_NullTarget::IsFieldWithoutStepFor(&field, ctrlShiftZ));
}

// A panel whose commit leaves the field as typed (no refresh follows):
// committing still ends the field's typing history, so Ctrl+Z and Edit >
// Undo then reach the project.
class CommittingPanel : public GUT_BasePanelDlg
{
public:
    CommittingPanel() : GUT_BasePanelDlg(nullptr, "panel"), field(new QLineEdit(this))
    {
        // Connected to the base class's slot, through which a commit arrives at OnEditLostFocus
        // below.
        connect(field, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);
    }
    // The field is a child, deleted by the QWidget base destructor when the committed list is
    // already gone. Cutting the connection here keeps a late editingFinished from reaching a
    // half-destroyed panel.
    ~CommittingPanel() override { field->disconnect(this); }
    void Refresh() override {}
    void OnEditLostFocus() override { committed << field->text(); }

    QLineEdit* field;
    QStringList committed;
};

TEST_F(CommandRouting, a_committed_panel_field_leaves_undo_to_the_project)
{
    UndoResponder document("document");
    GUT_NullTarget::SetActiveDocument(&document);
    CommittingPanel panel;
    panel.show();
    panel.activateWindow();
    // setFocus takes full effect only in the active window, so the test waits for it. The focus
    // event sent afterwards makes sure that the tracker knows the field too.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.field->setFocus();
    Focus(panel.field);
    QTest::keyClicks(panel.field, QStringLiteral("3"));
    // Checked first, so that the missing undo step further down can only be the work of the
    // commit.
    ASSERT_TRUE(panel.field->isUndoAvailable());
    const QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(GUT_NullTarget::IsFieldWithoutStepFor(panel.field, ctrlZ));

    // Return makes the line edit emit editingFinished. One commit is recorded and the text stays
    // "3", yet the undo step is gone.
    QTest::keyClick(panel.field, Qt::Key_Return);
    EXPECT_EQ(panel.committed, QStringList{QStringLiteral("3")});
    EXPECT_EQ(panel.field->text(), QStringLiteral("3"));
    EXPECT_FALSE(panel.field->isUndoAvailable());
    EXPECT_TRUE(GUT_NullTarget::IsFieldWithoutStepFor(panel.field, ctrlZ));
    CallLog::Calls().clear();
    // The field still has the focus and comes first in the chain, but without a step it lets the
    // command go on to the document.
    GUT_NullTarget::PerformAction(nullptr, "1undo()");
    EXPECT_EQ(CallLog::Calls(), std::vector<std::string>{"document.undo"});
}

TEST_F(CommandRouting, named_targets_resolve_until_unregistered_or_destroyed)
{
    GUT_ActionTargetList& list = GUT_ActionTargetList::GetInstance();
    // A record made from a name holds no object until ResolveTarget finds one registered under it.
    GUT_ActionTarget record(std::string("Timeline"));
    EXPECT_FALSE(list.ResolveTarget(record));

    auto first = std::make_unique<CutResponder>("Timeline");
    // The responder's constructor sets its object name, and that is the name it is registered
    // under.
    list.RegisterTarget(first.get());
    ASSERT_TRUE(list.ResolveTarget(record));
    EXPECT_EQ(record.GetObject(), first.get());

    // Copied while resolved: the copy follows the object's life as well, so both records turn null
    // when it is destroyed.
    GUT_ActionTarget copy = record;
    first.reset();
    EXPECT_EQ(record.GetObject(), nullptr);
    EXPECT_EQ(copy.GetObject(), nullptr);
    EXPECT_FALSE(list.ResolveTarget(record));

    // A window closed and opened again under the same name is found again.
    CutResponder reopened("Timeline");
    list.RegisterTarget(&reopened);
    ASSERT_TRUE(list.ResolveTarget(record));
    EXPECT_EQ(record.GetObject(), &reopened);
    // Unregistering empties a record already resolved, although the object itself is still alive.
    list.UnregisterTarget(&reopened);
    EXPECT_EQ(record.GetObject(), nullptr);
    EXPECT_FALSE(list.IsRegistred(&reopened));
}

TEST_F(CommandRouting, a_second_registration_replaces_the_first_and_either_unregisters_the_name)
{
    GUT_ActionTargetList& list = GUT_ActionTargetList::GetInstance();
    CutResponder first("Library");
    CutResponder second("Library");
    list.RegisterTarget(&first);
    list.RegisterTarget(&second);
    GUT_ActionTarget record(std::string("Library"));
    ASSERT_TRUE(list.ResolveTarget(record));
    EXPECT_EQ(record.GetObject(), &second);
    // Unregistering goes by name: handing in the replaced object removes the entry that now
    // belongs to the second.
    list.UnregisterTarget(&first);
    EXPECT_FALSE(list.IsRegistred(&second));
}

TEST_F(CommandRouting, destroying_a_replaced_window_keeps_the_newer_registration)
{
    GUT_ActionTargetList& list = GUT_ActionTargetList::GetInstance();
    auto older = std::make_unique<CutResponder>("Palette");
    CutResponder newer("Palette");
    list.RegisterTarget(older.get());
    list.RegisterTarget(&newer);
    // Destruction, unlike an explicit UnregisterTarget, removes the name only if it still belongs
    // to the dying object.
    older.reset();
    EXPECT_TRUE(list.IsRegistred(&newer));
    // The list is a singleton and newer is a local, so the name is given back here.
    list.UnregisterTarget(&newer);
}

TEST_F(CommandRouting, empty_names_resolve_to_the_chain_and_qApp_to_the_application)
{
    GUT_ActionTargetList& list = GUT_ActionTargetList::GetInstance();
    // Success with a null object means that the command goes by the chain; a name that is not
    // found gives false instead.
    GUT_ActionTarget chain{std::string()};
    EXPECT_TRUE(list.ResolveTarget(chain));
    EXPECT_EQ(chain.GetObject(), nullptr);
    // The name "qApp" resolves without having been registered here.
    GUT_ActionTarget application(std::string("qApp"));
    EXPECT_TRUE(list.ResolveTarget(application));
    EXPECT_EQ(application.GetObject(), qApp);
}

} // namespace

#include "moc_GUT_CommandResponders.cpp"

#include "ChainOfCommandIterator.h"
#include "FocusSniffer.h"
#include "GUT_ActionTarget.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_CommandResponders.h"
#include "GUT_NullTarget.h"

#include <QApplication>
#include <QFocusEvent>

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
        GUT_NullTarget::SetActiveDocument(nullptr);
        Unfocus();
    }

    // The tracker sees focus events through the application's filter.
    static void Focus(QWidget* widget, Qt::FocusReason reason = Qt::OtherFocusReason)
    {
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(widget, &in);
    }
    static void Unfocus()
    {
        if (QWidget* widget = FocusSniffer::GetFocusWidget()) {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(widget, &out);
        }
    }

    static std::vector<QObject*> Chain(QObject* start = nullptr)
    {
        std::vector<QObject*> chain;
        for (ChainOfCommandIterator it(start); *it && chain.size() < 20; ++it)
            chain.push_back(*it);
        return chain;
    }
};

TEST_F(CommandRouting, update_slot_names_follow_the_prefix_rule)
{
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
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, "1OnCut( )"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, "1OnPaste()"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(nullptr, "1OnCut()"));
    EXPECT_FALSE(GUT_NullTarget::RespondsToSlot(&responder, ""));
}

TEST_F(CommandRouting, invocation_failures_name_the_class_and_slot)
{
    OddResponder odd;
    try {
        GUT_NullTarget::PerformSlotWithArg(&odd, "1OnOdd(int)", static_cast<void*>(nullptr));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "OddResponder::OnOdd slot not reconized");
    }
    try {
        GUT_NullTarget::PerformSlotWithArg(&odd, "1OnOdd()", true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "OddResponder::OnOdd() slot not reconized");
    }
    GUT_NullTarget::PerformSlotWithArg(&odd, "1OnToggle(bool)", true);
    EXPECT_TRUE(odd.toggled);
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
    window.show();
    Focus(&field);
    ASSERT_EQ(FocusSniffer::GetFocusWidget(), &field);
    EXPECT_EQ(Chain(), (std::vector<QObject*>{&field, &panel, &view, &window, &document, qApp}));
}

TEST_F(CommandRouting, an_explicit_target_is_asked_alone)
{
    CutResponder view("view");
    QWidget window;
    DelegatingWidget panel("panel", &view, &window);
    EXPECT_EQ(Chain(&panel), std::vector<QObject*>{&panel});
}

TEST_F(CommandRouting, menus_popups_and_hidden_widgets_never_start_the_chain)
{
    QWidget window;
    QWidget field(&window);
    window.show();
    Focus(&field);
    QWidget other(&window);
    Focus(&other, Qt::PopupFocusReason);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), &field);
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&field, &popupOut);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), &field);

    field.hide();
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
    Focus(&field);
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
    {
        QWidget transient(&window);
        transient.show();
        Focus(&transient);
        EXPECT_EQ(FocusSniffer::GetFocusWidget(), &transient);
    }
    EXPECT_EQ(FocusSniffer::GetFocusWidget(), nullptr);
}

TEST_F(CommandRouting, validation_enables_through_the_first_responder_and_its_update_slot)
{
    CutResponder document("document");
    document.enabled = false;
    GUT_NullTarget::SetActiveDocument(&document);
    GUT_CmdUI cmdUI;
    GUT_NullTarget::ValidateAction(nullptr, "1OnCut()", "1OnUpdateCut(GUT_CmdUI*)", cmdUI);
    EXPECT_FALSE(cmdUI.IsEnabled());

    document.enabled = true;
    document.check = true;
    document.text = UT_String("Cut Cells");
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
    GUT_NullTarget::ValidateAction(nullptr, "1OnCopy()", "1OnUpdateCopy(GUT_CmdUI*)", cmdUI);
    EXPECT_TRUE(cmdUI.IsEnabled());
    GUT_CmdUI none;
    GUT_NullTarget::ValidateAction(nullptr, "1OnPaste()", "1OnUpdatePaste(GUT_CmdUI*)", none);
    EXPECT_FALSE(none.IsEnabled());
    GUT_NullTarget::PerformAction(nullptr, "1OnPaste()");
    EXPECT_TRUE(CallLog::Calls().empty());
}

TEST_F(CommandRouting, named_targets_resolve_until_unregistered_or_destroyed)
{
    GUT_ActionTargetList& list = GUT_ActionTargetList::GetInstance();
    GUT_ActionTarget record(std::string("Timeline"));
    EXPECT_FALSE(list.ResolveTarget(record));

    auto first = std::make_unique<CutResponder>("Timeline");
    list.RegisterTarget(first.get());
    ASSERT_TRUE(list.ResolveTarget(record));
    EXPECT_EQ(record.GetObject(), first.get());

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
    older.reset();
    EXPECT_TRUE(list.IsRegistred(&newer));
    list.UnregisterTarget(&newer);
}

TEST_F(CommandRouting, empty_names_resolve_to_the_chain_and_qApp_to_the_application)
{
    GUT_ActionTargetList& list = GUT_ActionTargetList::GetInstance();
    GUT_ActionTarget chain{std::string()};
    EXPECT_TRUE(list.ResolveTarget(chain));
    EXPECT_EQ(chain.GetObject(), nullptr);
    GUT_ActionTarget application(std::string("qApp"));
    EXPECT_TRUE(list.ResolveTarget(application));
    EXPECT_EQ(application.GetObject(), qApp);
}

} // namespace

#include "moc_GUT_CommandResponders.cpp"

/*
 * Drives a dialog controller with real forms, clicks, keys and focus changes. The test dialog
 * loads its form, installs the button pair and counts the accept and reject calls on their way to
 * the base class. The fixture provides the test resources and collects error messages as text, so
 * a failing form opens no box. Modal tests queue their input first and then call Exec, which
 * returns 1 for an accepted dialog and 0 for a rejected one.
 */
#include "UI_DialogController.h"
#include "GUT_Action.h"
#include "GUT_ActionComboBox.h"
#include "GUT_LineEdit.h"
#include "GUT_SpinBox.h"
#include "TUComboBox.h"
#include "UI_Accelerators.h"
#include "UI_ColorLabel.h"
#include "UI_DragListBox.h"
#include "UI_HotKeyButton.h"
#include "UI_MessageLog.h"
#include "UI_OKCancelButtons.h"
#include "UI_TestResources.h"
#include "UI_WidgetFactory.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both counters run on over repeated Exec calls of the same object, so later expectations are
// totals, not counts for one run.
class TestDialog : public UI_DialogController
{
public:
    explicit TestDialog(const char* form = "forms/UI_TestDlg.ui", bool toolTips = true)
        : UI_DialogController(nullptr, "TestDialog")
    {
        // The form has to be loaded first, because the button pair is looked up by name in the
        // loaded dialog.
        LoadDialog(form, nullptr, toolTips);
        buttons = InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
    }

    // A refused call is counted too. Leaving out the base call is what keeps the dialog open.
    void Accept() override
    {
        ++accepts;
        if (refuse)
            return;
        UI_DialogController::Accept();
    }
    void Reject() override
    {
        ++rejects;
        UI_DialogController::Reject();
    }

    // Gives null both when no dialog was loaded and when it has no child of that name and type. A
    // derived class also matches W.
    template <class W> W* Find(const char* name) const
    {
        return GetDialog() ? GetDialog()->findChild<W*>(QString::fromUtf8(name)) : nullptr;
    }

    // Null when the form could not be loaded.
    UI_OKCancelButtons* buttons = nullptr;
    bool refuse = false;
    int accepts = 0;
    int rejects = 0;
};

// Runs the action from inside the dialog's modal loop.
void WhileModal(std::function<void()> action)
{
    // The timer fires only once an event loop runs, so this must be called before Exec. The
    // actions may capture locals of the test by reference, since they run before Exec returns.
    QTimer::singleShot(0, std::move(action));
}

class DialogControllerTest : public ::testing::Test
{
protected:
    // The resources are in place before the log becomes the current message handler, and outlast
    // it.
    UI_TestResources m_resources{CELVANE_TEST_RESOURCES};
    UI_MessageLog m_errors;
};

TEST_F(DialogControllerTest, a_form_loads_with_the_programs_own_widgets)
{
    // The class must be registered before the dialog is constructed, since the constructor builds
    // the form. It is unregistered at once so that other tests do not see it; the panel already
    // made stays.
    UI_WidgetFactory::RegisterClass(QStringLiteral("XX_RegisteredPanel"),
                                    [](QWidget* parent, const QString& name) {
                                        auto* panel = new QFrame(parent);
                                        panel->setObjectName(name);
                                        // Marks the panel as made by this function; a plain widget
                                        // put in its place would lack the property.
                                        panel->setProperty("registered", true);
                                        return panel;
                                    });
    TestDialog dialog;
    UI_WidgetFactory::UnregisterClass(QStringLiteral("XX_RegisteredPanel"));
    ASSERT_NE(dialog.GetDialog(), nullptr);
    EXPECT_TRUE(m_errors.texts.isEmpty());

    // The search would also accept a plain QLineEdit, so the cast is what proves that the
    // program's own class was made. A missing widget fails as well, since casting null gives null.
    EXPECT_NE(dynamic_cast<GUT_LineEdit*>(dialog.Find<QLineEdit>("m_nameEdit")), nullptr);
    EXPECT_NE(dynamic_cast<GUT_SpinBox*>(dialog.Find<QSpinBox>("m_countSpin")), nullptr);
    EXPECT_NE(dialog.Find<QTextEdit>("m_annotationEdit"), nullptr);
    EXPECT_NE(dialog.Find<QListWidget>("m_list"), nullptr);
    EXPECT_NE(dialog.Find<UI_ColorLabel>("m_colorLabel"), nullptr);
    EXPECT_NE(dialog.Find<UI_HotKeyButton>("m_hotKey"), nullptr);
    EXPECT_NE(dialog.Find<UI_DragListBox>("m_dragList"), nullptr);
    EXPECT_NE(dialog.Find<GUT_ActionComboBox>("m_actionCombo"), nullptr);
    auto* combo = dialog.Find<TUComboBox>("m_combo");
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->IsTextEditable());
    auto* registered = dialog.Find<QWidget>("m_registered");
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->property("registered").toBool());
    EXPECT_NE(dialog.Find<QWidget>("m_unknown"), nullptr) << "an unknown class falls back to the toolkit";
    EXPECT_NE(dialog.buttons, nullptr);

    // An exact comparison: one more hint, such as a close button, would fail it.
    EXPECT_EQ(dialog.GetDialog()->windowFlags(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint);
}

TEST_F(DialogControllerTest, tool_tips_are_string_ids_translated_on_request)
{
    TestDialog translated;
    EXPECT_EQ(translated.Find<QLineEdit>("m_nameEdit")->toolTip(), QStringLiteral("Cut the selection"));
    EXPECT_EQ(translated.Find<QLineEdit>("m_nameEdit")->whatsThis(), QStringLiteral("Cut help"));
    // An id without a string is shown as it is.
    EXPECT_EQ(translated.Find<QSpinBox>("m_countSpin")->toolTip(), QStringLiteral("IDS_MISSING_TIP"));

    TestDialog raw("forms/UI_TestDlg.ui", false);
    EXPECT_EQ(raw.Find<QLineEdit>("m_nameEdit")->toolTip(), QStringLiteral("IDS_CUT_TIP"));
}

TEST_F(DialogControllerTest, ok_accepts_and_cancel_rejects)
{
    TestDialog dialog;
    ASSERT_NE(dialog.buttons, nullptr);
    WhileModal([&] { dialog.buttons->getOKButton()->click(); });
    EXPECT_EQ(dialog.Exec(), 1);
    EXPECT_EQ(dialog.accepts, 1);
    EXPECT_EQ(dialog.rejects, 0);

    // The same dialog runs a second time, so the accept count must stay at 1 while the rejections
    // go to 1.
    WhileModal([&] { dialog.buttons->getCancelButton()->click(); });
    EXPECT_EQ(dialog.Exec(), 0);
    EXPECT_EQ(dialog.accepts, 1);
    EXPECT_EQ(dialog.rejects, 1);
}

TEST_F(DialogControllerTest, the_close_control_and_escape_reject_exactly_once)
{
    TestDialog dialog;
    // QDialog turns both a close and Escape into a rejection of its own; the count shows that the
    // controller hears of each one once.
    WhileModal([&] { dialog.GetDialog()->close(); });
    EXPECT_EQ(dialog.Exec(), 0);
    EXPECT_EQ(dialog.rejects, 1);

    WhileModal([&] { QTest::keyClick(dialog.GetDialog(), Qt::Key_Escape); });
    EXPECT_EQ(dialog.Exec(), 0);
    EXPECT_EQ(dialog.rejects, 2);
    EXPECT_EQ(dialog.accepts, 0);
}

TEST_F(DialogControllerTest, a_refused_accept_keeps_the_dialog_open_for_another_try)
{
    TestDialog dialog;
    dialog.refuse = true;
    // Both clicks happen within one Exec. The first is refused and leaves the dialog visible, the
    // second ends the loop, which gives two accept calls and the result 1.
    WhileModal([&] {
        dialog.buttons->getOKButton()->click();
        EXPECT_TRUE(dialog.IsVisible());
        dialog.refuse = false;
        dialog.buttons->getOKButton()->click();
    });
    EXPECT_EQ(dialog.Exec(), 1);
    EXPECT_EQ(dialog.accepts, 2);
}

TEST_F(DialogControllerTest, the_window_closing_key_closes_a_dialog_as_a_rejection)
{
    UI_Accelerators table;
    // Has no parent, so the test deletes it itself at the end.
    auto* close = new GUT_Action(QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W), nullptr,
                                 "CloseActiveWindow");
    table.Add(QStringLiteral("CloseActiveWindow"), UI_Accelerators::Global, QString(), QString(), close);
    // The table is set only while the dialog is constructed. The key still works after it is
    // withdrawn, so the dialog takes up the shortcut during construction.
    UI_Accelerators::SetApplicationTable(&table);
    TestDialog dialog;
    UI_Accelerators::SetApplicationTable(nullptr);

    WhileModal([&] {
        // Shortcuts are matched against the active window, so the dialog is activated before the
        // key is sent.
        QApplication::setActiveWindow(dialog.GetDialog());
        QTest::keyClick(dialog.GetDialog(), Qt::Key_W, Qt::ControlModifier);
    });
    EXPECT_EQ(dialog.Exec(), 0);
    EXPECT_EQ(dialog.rejects, 1);
    delete close;
}

TEST_F(DialogControllerTest, the_button_pair_has_two_equal_buttons_cancel_on_the_left)
{
    UI_OKCancelButtons pair(nullptr, "pair");
    QPushButton* ok = pair.findChild<QPushButton*>(QStringLiteral("btnOK"));
    QPushButton* cancel = pair.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // Both buttons take the larger of the two preferred widths, here that of Cancel. The pair is
    // exactly twice as wide with no gap, so Cancel starts at 0 and OK at that width.
    const int wider = std::max(ok->sizeHint().width(), cancel->sizeHint().width());
    EXPECT_GT(cancel->sizeHint().width(), ok->sizeHint().width());
    EXPECT_EQ(ok->width(), cancel->width());
    EXPECT_EQ(pair.sizeHint(), QSize(2 * wider, ok->height()));
    EXPECT_EQ(pair.size(), pair.sizeHint());
    EXPECT_EQ(cancel->x(), 0);
    EXPECT_EQ(ok->x(), wider);
    // OK is the button Return presses; Cancel must not take over that role when it gets the focus.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->autoDefault());
    EXPECT_EQ(cancel->nextInFocusChain(), ok);

    int oks = 0;
    QObject::connect(&pair, &UI_OKCancelButtons::clickedOK, [&] { ++oks; });
    // A disabled button ignores click(), so no signal comes and the count stays 0 until it is
    // enabled again.
    pair.EnableBtnOK(false);
    ok->click();
    EXPECT_EQ(oks, 0);
    pair.EnableBtnOK(true);
    ok->click();
    EXPECT_EQ(oks, 1);
}

TEST_F(DialogControllerTest, an_unreadable_form_is_reported_and_gives_a_rejected_dialog)
{
    for (const char* form : {"forms/UI_Missing.ui", "forms/UI_Damaged.ui", "forms/UI_NotADialog.ui"}) {
        // The log lasts for the whole test, so it is emptied to count one message for each form.
        m_errors.texts.clear();
        TestDialog dialog(form);
        EXPECT_EQ(dialog.GetDialog(), nullptr) << form;
        EXPECT_EQ(dialog.buttons, nullptr);
        // Fatal, because the next line reads the first message.
        ASSERT_EQ(m_errors.texts.size(), 1) << form;
        EXPECT_NE(m_errors.texts[0].indexOf(QString::fromUtf8(form)), -1);
        // Without a dialog there is no loop to enter: Exec answers as if rejected, and Show has no
        // effect.
        EXPECT_EQ(dialog.Exec(), 0);
        dialog.Show();
        EXPECT_FALSE(dialog.IsVisible());
    }
}

TEST_F(DialogControllerTest, a_replaced_dialog_lives_until_control_returns_to_the_event_loop)
{
    TestDialog dialog;
    // A QPointer becomes null when its object is deleted, so the old dialog's fate can be asked
    // without touching it.
    QPointer<QDialog> old = dialog.GetDialog();
    dialog.SetDialog(new QDialog);
    EXPECT_FALSE(old.isNull());
    // Delivers the pending deletion directly, in place of a return to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // The new dialog is empty, so the name finds nothing; an empty name also gives null.
    EXPECT_EQ(dialog.InstallOKCancelButtons(UT_String("m_OKCancelButtons")), nullptr);
    EXPECT_EQ(dialog.InstallOKCancelButtons(UT_String()), nullptr);
}

TEST_F(DialogControllerTest, focus_loss_is_forced_on_a_line_edit_of_the_dialog)
{
    TestDialog dialog;
    dialog.Show();
    // The application reports a focus widget only in its active window, so activation comes before
    // setFocus.
    QApplication::setActiveWindow(dialog.GetDialog());
    QLineEdit* edit = dialog.Find<QLineEdit>("m_nameEdit");
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    int finished = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { ++finished; });
    QTest::keyClicks(edit, QStringLiteral("typed"));
    // Return was never pressed, so the one editingFinished can only come from the loss of focus.
    dialog.InsureFocusLoss();
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_EQ(finished, 1) << "the edit in progress is committed";
}

} // namespace

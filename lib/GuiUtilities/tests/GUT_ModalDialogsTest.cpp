/*
 * Runs the one-field dialogs of GUT_ModalDialogs and checks when the caller's variable changes.
 * The dialog takes its start value from that variable and writes it back only if OK was pressed;
 * the return value tells which button it was. As the call blocks, TypeAndPress or WhenModalShows
 * comes first and does its work from the dialog's event loop, finding the widgets by object name.
 */
#include "GUT_ModalDialogs.h"
#include "GUT_ModalDriver.h"

#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Types the text into the dialog's field and presses the named button
// ("default" is OK, "cancel" is Cancel).
void TypeAndPress(const QString& text, const char* button, QString* shownText = nullptr)
{
    // shownText is written while the dialog runs, so what it points to must outlive the blocking
    // call.
    WhenModalShows([text, button, shownText](QWidget* window) {
        auto* field = window->findChild<QLineEdit*>("value");
        ASSERT_NE(field, nullptr);
        // Has to be read before setText, which replaces the start value that the dialog put in the
        // field.
        if (shownText)
            *shownText = field->text();
        field->setText(text);
        auto* push = window->findChild<QPushButton*>(button);
        ASSERT_NE(push, nullptr);
        push->click();
    });
}

TEST(ModalDialogsTest, the_dialog_offers_cancel_and_a_default_ok)
{
    WhenModalShows([](QWidget* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Rename Layout");
        auto* ok = dialog->findChild<QPushButton*>("default");
        auto* cancel = dialog->findChild<QPushButton*>("cancel");
        ASSERT_TRUE(ok && cancel);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(cancel->isDefault());
        // Push buttons in a QDialog are autoDefault unless told otherwise. Cancel would then
        // become the default button when it gets the focus, and Return would press it.
        EXPECT_FALSE(cancel->autoDefault());
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(cancel->text(), "Cancel");
        EXPECT_GE(dialog->findChild<QLineEdit*>("value")->minimumWidth(), 128);
        cancel->click();
    });
    UT_String value("Layout 1");
    EXPECT_FALSE(GUT_ModalDialogs::AskForOneString(nullptr, UT_String("Rename Layout"), UT_String("Name:"),
                                                   value, nullptr));
}

TEST(ModalDialogsTest, a_string_comes_back_only_when_accepted)
{
    UT_String value("Layout 1");
    QString shown;
    TypeAndPress("Walk", "default", &shown);
    EXPECT_TRUE(
        GUT_ModalDialogs::AskForOneString(nullptr, UT_String("Rename"), UT_String("Name:"), value, nullptr));
    EXPECT_EQ(shown, "Layout 1");
    EXPECT_EQ(value, UT_String("Walk"));

    TypeAndPress("Run", "cancel");
    // "Run" was typed before Cancel was pressed, so the variable must still hold "Walk" from the
    // accepted call.
    EXPECT_FALSE(
        GUT_ModalDialogs::AskForOneString(nullptr, UT_String("Rename"), UT_String("Name:"), value, nullptr));
    EXPECT_EQ(value, UT_String("Walk"));
}

TEST(ModalDialogsTest, a_number_is_kept_above_the_validator_bottom)
{
    QIntValidator range(1, 100);
    // setText is not checked by a validator, so the field can hold any of these texts when OK is
    // pressed. Numbers below 1 are raised to 1, and text that is no number also gives 1, not the
    // old 5.
    const struct
    {
        const char* typed;
        int expected;
    } cases[] = {{"42", 42}, {"0", 1}, {"-7", 1}, {"", 1}, {"x", 1}};
    for (const auto& c : cases) {
        int value = 5;
        QString shown;
        TypeAndPress(c.typed, "default", &shown);
        EXPECT_TRUE(GUT_ModalDialogs::AskForOneNumber(nullptr, UT_String("Frames"), UT_String("Count:"),
                                                      value, &range));
        EXPECT_EQ(shown, "5");
        EXPECT_EQ(value, c.expected) << c.typed;
    }

    // Without a validator there is no lower limit, so -7 comes through as typed.
    int unbounded = 5;
    TypeAndPress("-7", "default");
    EXPECT_TRUE(GUT_ModalDialogs::AskForOneNumber(nullptr, UT_String("Frames"), UT_String("Count:"),
                                                  unbounded, nullptr));
    EXPECT_EQ(unbounded, -7);

    int kept = 5;
    TypeAndPress("9", "cancel");
    EXPECT_FALSE(
        GUT_ModalDialogs::AskForOneNumber(nullptr, UT_String("Frames"), UT_String("Count:"), kept, &range));
    // Neither the typed 9 nor the bottom of the range may reach the variable after Cancel.
    EXPECT_EQ(kept, 5);
}

} // namespace

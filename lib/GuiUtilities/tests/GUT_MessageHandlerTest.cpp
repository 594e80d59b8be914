/*
 * Opens real message boxes through GUT_MessageHandler, answers them from a poll and checks both
 * what they showed and which number came back. The call that shows a box blocks, so SeeAndClick or
 * WhenModalShows must be set up before it. The fixture installs the handler, which lets free
 * functions such as UT_ErrorMessage and UT_AskSaveChange reach it. Messages that can be silenced
 * also depend on the settings store, so the test that silences one uses a temporary store. The
 * last test inspects boxes from AnnoyingMessageBox::Create without showing them.
 */
#include "GUT_MessageHandler.h"
#include "AnnoyingMessageBox.h"
#include "GUT_ModalDriver.h"
#include "PR_AnnoyingMessages.h"
#include "PR_Config.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_MsgHandlerSetter.h"
#include "UserSettings.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Expected texts are looked up in the same string table that the dialogs use, so the tests do not
// depend on its wording.
QString GutText(const char* id)
{
    return UT_LoadString(UT_String(id), "GUT_Strings").ToQString();
}

// A copy of what the box showed, since the box itself may be gone when the call returns and the
// checks run.
struct SeenBox
{
    QString title, text, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    bool modal = false;
};

// Notes what the box shows, then clicks the button with the given text (or
// closes it with Escape when the text is empty).
void SeeAndClick(SeenBox& seen, const QString& click)
{
    // The action runs later, from a timer. So click is copied, while seen is held by reference and
    // must live until the blocking call has returned.
    WhenModalShows([&seen, click](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // A failed assertion leaves only the lambda. The box then stays open until the driver's
        // timeout rejects it.
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.icon = box->icon();
        seen.modal = box->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (click.isEmpty()) {
            // Ends the box without a clicked button, so the handler has to settle on an answer by
            // itself.
            box->reject();
            return;
        }
        QAbstractButton* button = ButtonNamed(box, click);
        // Button texts are compared exactly, so a changed label ends up here as a null button.
        ASSERT_NE(button, nullptr) << click.toStdString();
        button->click();
    });
}

class GuiMessageHandlerTest : public ::testing::Test
{
protected:
    // Must be declared before m_setter, which keeps its address. Members are destroyed in reverse
    // order, so the setter goes first, while the handler still exists.
    GUT_MessageHandler m_handler;
    UT_MsgHandlerSetter m_setter{&m_handler};
};

TEST_F(GuiMessageHandlerTest, a_title_becomes_the_message_and_the_text_its_detail)
{
    SeenBox seen;
    SeeAndClick(seen, "OK");
    // With three empty button texts the box still has an "OK" button, and it answers 1 like a
    // named first button.
    EXPECT_EQ(m_handler.HandleMessage(UT_MessageHandler::Warning, UT_String("Save failed"),
                                      UT_String("Disk full"), UT_String(), UT_String(), UT_String()),
              1);
    EXPECT_EQ(seen.text, "Save failed");
    EXPECT_EQ(seen.informative, "Disk full");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, config::GetProductName().ToQString());
    EXPECT_TRUE(seen.modal);

    SeenBox plain;
    // Without a title the message itself moves up to the main text and the detail stays empty.
    SeeAndClick(plain, "OK");
    UT_ErrorMessage(UT_String("Disk full"));
    EXPECT_EQ(plain.text, "Disk full");
    EXPECT_TRUE(plain.informative.isEmpty());
    EXPECT_EQ(plain.icon, QMessageBox::Critical);
    EXPECT_EQ(plain.buttons, QStringList{"OK"});
}

TEST_F(GuiMessageHandlerTest, three_buttons_answer_one_zero_and_two)
{
    // The first button answers 1, the second 0 and the third 2. Closing the box gives 0 as well,
    // the same as the second button.
    const struct
    {
        const char* click;
        int expected;
    } cases[] = {{"Replace", 1}, {"Keep", 0}, {"Merge", 2}, {"", 0}};
    for (const auto& c : cases) {
        SeenBox seen;
        SeeAndClick(seen, c.click);
        EXPECT_EQ(m_handler.HandleMessage(UT_MessageHandler::Information, UT_String(),
                                          UT_String("Replace it?"), UT_String("Replace"), UT_String("Keep"),
                                          UT_String("Merge")),
                  c.expected)
            << c.click;
        EXPECT_EQ(seen.buttons.size(), 3);
        EXPECT_EQ(seen.defaultButton, "Replace");
        EXPECT_EQ(seen.icon, QMessageBox::Information);
    }
}

// An empty text leaves out the second button but not the third: "Go" and "Later" make two buttons,
// and "Go" still answers 1.
TEST_F(GuiMessageHandlerTest, absent_buttons_are_not_shown)
{
    SeenBox seen;
    SeeAndClick(seen, "Go");
    EXPECT_EQ(m_handler.HandleMessage(UT_MessageHandler::Error, UT_String(), UT_String("x"), UT_String("Go"),
                                      UT_String(), UT_String("Later")),
              1);
    EXPECT_EQ(seen.buttons.size(), 2);
    EXPECT_TRUE(seen.buttons.contains("Later"));
}

TEST_F(GuiMessageHandlerTest, asking_to_save_answers_save_dont_save_or_cancel)
{
    // Here 2 means "don't save" and 0 means cancel. Closing the box must count as cancel, so that
    // changes are not dropped by pressing Escape.
    const struct
    {
        QString click;
        int expected;
    } cases[] = {{GutText("IDS_GUT_SAVE"), 1},
                 {GutText("IDS_GUT_DONT_SAVE"), 2},
                 {UT_LoadString(UT_String("Cancel"), nullptr).ToQString(), 0},
                 {"", 0}};
    for (const auto& c : cases) {
        SeenBox seen;
        SeeAndClick(seen, c.click);
        // With no detail given, the box falls back to the warning that changes will be lost. The
        // call with "Unsaved scenes: 2" below shows that a given detail replaces it.
        EXPECT_EQ(UT_AskSaveChange(false, UT_String("Walk Cycle"), UT_String()), c.expected)
            << c.click.toStdString();
        EXPECT_TRUE(seen.text.contains("Walk Cycle"));
        EXPECT_EQ(seen.informative, GutText("IDS_GUT_SAVE_CHANGES_LOST"));
        EXPECT_EQ(seen.defaultButton, GutText("IDS_GUT_SAVE"));
        EXPECT_EQ(seen.title, config::GetProductName().ToQString());
    }

    SeenBox quitting;
    SeeAndClick(quitting, GutText("IDS_GUT_SAVE"));
    UT_AskSaveChange(true, UT_String("Walk Cycle"), UT_String("Unsaved scenes: 2"));
    // The shown text must differ from the raw table string because the document name is put into
    // it.
    EXPECT_NE(quitting.text, GutText("IDS_GUT_SAVE_CHANGES_CLOSING"));
    EXPECT_TRUE(quitting.text.contains("Walk Cycle"));
    EXPECT_EQ(quitting.informative, "Unsaved scenes: 2");
}

TEST_F(GuiMessageHandlerTest, ticking_the_box_of_a_silenceable_message_reports_it)
{
    // Never passed to the handler, which has to find this window by itself and use it as the
    // parent of the box.
    QMainWindow mainWindow;
    for (const bool tick : {true, false}) {
        QWidget* parent = nullptr;
        QString checkText;
        WhenModalShows([&](QWidget* window) {
            auto* box = qobject_cast<AnnoyingMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            checkText = box->DontShowAgainBox()->text();
            box->DontShowAgainBox()->setChecked(tick);
            // The label is read from the box's own Ok button, so the click works whatever that
            // button is called.
            ButtonNamed(box, box->button(QMessageBox::Ok)->text())->click();
        });
        // Starts as the opposite of the expected result, so the handler has to write the value
        // both when the box is ticked and when it is not.
        bool dontShowAgain = !tick;
        EXPECT_EQ(
            m_handler.HandleAnnoyingMessage(UT_MessageHandler::Information, UT_String("Tip"), dontShowAgain),
            1);
        EXPECT_EQ(dontShowAgain, tick);
        EXPECT_EQ(parent, &mainWindow);
        EXPECT_EQ(checkText, GutText("IDS_GUT_DONT_SHOW_ANNOYING_MESSAGE_AGAIN"));
    }

    // Closed without a button: 0, and the box still counts.
    WhenModalShows([](QWidget* window) {
        auto* box = qobject_cast<AnnoyingMessageBox*>(window);
        box->DontShowAgainBox()->setChecked(true);
        box->reject();
    });
    bool dontShowAgain = false;
    EXPECT_EQ(m_handler.HandleAnnoyingMessage(UT_MessageHandler::Warning, UT_String("Tip"), dontShowAgain),
              0);
    EXPECT_TRUE(dontShowAgain);
}

TEST_F(GuiMessageHandlerTest, a_message_silenced_in_its_box_is_not_shown_again)
{
    QTemporaryDir store;
    ASSERT_TRUE(store.isValid());
    // A message silenced in an earlier run would not show, and one silenced here must not stay
    // silenced in the user's settings. A new temporary store avoids both.
    UserSettings::SetStoreFolders(UT_String(store.filePath("user")), UT_String(store.filePath("machine")));

    int shown = 0;
    const auto tickAndClose = [&shown](QWidget* window) {
        ++shown;
        auto* box = qobject_cast<AnnoyingMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), GutText("IDS_GUT_SAVE"));
        box->DontShowAgainBox()->setChecked(true);
        box->button(QMessageBox::Ok)->click();
    };
    WhenModalShows(tickAndClose);
    // The literal holds two strings, the message id and the name of its table, with a null
    // character between them. Both parts are needed, as the text is looked up in that table.
    UT_AnnoyingInfoMessage("IDS_GUT_SAVE\0GUT_Strings");
    EXPECT_EQ(shown, 1);

    // Nothing shows now; a box that appeared anyway would be answered and counted.
    QPointer<QTimer> unexpected = WhenModalShows(tickAndClose);
    UT_AnnoyingInfoMessage("IDS_GUT_SAVE\0GUT_Strings");
    // The poll must go, or it would report a missing window after its timeout or answer a later
    // box. If it has already fired and deleted itself, the QPointer is null and the delete does
    // nothing.
    delete unexpected.data();
    EXPECT_EQ(shown, 1);

    // Makes silenced messages show again, so the third call raises the count from 1 to 2.
    ShowMeAllAnnoyingMessageAgain();
    WhenModalShows(tickAndClose);
    UT_AnnoyingInfoMessage("IDS_GUT_SAVE\0GUT_Strings");
    EXPECT_EQ(shown, 2);

    // Must come before the end of the scope, where store removes the folder that the settings
    // still use.
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}

TEST(AnnoyingMessageBoxTest, the_builder_maps_types_buttons_and_labels)
{
    // Create returns a box that the caller owns here, hence the unique_ptr. It is never shown, so
    // no poll is needed.
    const std::unique_ptr<AnnoyingMessageBox> full(
        AnnoyingMessageBox::Create(UT_MessageHandler::Error, UT_String("Title"), UT_String("Text"),
                                   UT_String("Go"), UT_String("Stop"), UT_String("Skip")));
    EXPECT_EQ(full->icon(), QMessageBox::Critical);
    EXPECT_EQ(full->windowTitle(), "Title");
    EXPECT_EQ(full->text(), "Text");
    EXPECT_EQ(full->button(QMessageBox::Ok)->text(), "Go");
    EXPECT_EQ(full->button(QMessageBox::Cancel)->text(), "Stop");
    EXPECT_EQ(full->button(QMessageBox::Abort)->text(), "Skip");
    EXPECT_EQ(full->defaultButton(), full->button(QMessageBox::Ok));
    // With three buttons, Escape belongs to the third one, Abort, and not to Cancel.
    EXPECT_EQ(full->escapeButton(), full->button(QMessageBox::Abort));
    EXPECT_EQ(full->checkBox(), full->DontShowAgainBox());

    // Empty labels leave a single Ok button, and an empty title falls back to the product name.
    const std::unique_ptr<AnnoyingMessageBox> bare(
        AnnoyingMessageBox::Create(UT_MessageHandler::Information, UT_String(), UT_String("Text"),
                                   UT_String(), UT_String(), UT_String()));
    EXPECT_EQ(bare->icon(), QMessageBox::Information);
    EXPECT_EQ(bare->windowTitle(), config::GetProductName().ToQString());
    EXPECT_EQ(bare->buttons().size(), 1);
    EXPECT_EQ(bare->button(QMessageBox::Cancel), nullptr);

    const std::unique_ptr<AnnoyingMessageBox> warning(AnnoyingMessageBox::Create(
        UT_MessageHandler::Warning, UT_String(), UT_String("Text"), UT_String(), UT_String(), UT_String()));
    EXPECT_EQ(warning->icon(), QMessageBox::Warning);
}

} // namespace

/*
 * Drives the open and save dialogs of GUT_FileDialog from inside their modal loops, then checks
 * the returned files, the message boxes and the folder remembered under a key. The call under test
 * blocks until its dialog closes, so a test queues its answers with Answer or WhenModalShows
 * before it makes the call. The fixture points the settings at a fresh temporary folder, so a
 * remembered folder can come only from an earlier call in the same test. Where a message is
 * expected, a GUT_RecordingHandler lives across the call and supplies the answers.
 */
#include "GUT_FileDialog.h"
#include "GUT_ModalDriver.h"
#include "GUT_RecordingHandler.h"
#include "UT_FileList.h"
#include "UT_LoadString.h"
#include "UserSettings.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

UT_String FileText(const QString& text)
{
    return UT_String(text);
}

// GetName(true) leaves out the folder and keeps the extension, so the expected lists hold names
// such as "bg.png".
std::vector<QString> Names(const std::vector<PL_FileSpec>& files)
{
    std::vector<QString> names;
    for (const PL_FileSpec& file : files)
        names.push_back(file.GetName(true).ToQString());
    return names;
}

// Answers the next file dialogs, one after the other, with the given texts
// typed in their name fields; an empty text cancels.
void Answer(QStringList typed)
{
    // The lambda is mutable because takeFirst shortens its own copy of the list. What is left
    // after that is what the next Answer gets.
    WhenModalShows([typed](QWidget* window) mutable {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        // Needs a non-empty list. The check at the end of the lambda keeps this true for the
        // follow-up calls.
        const QString text = typed.takeFirst();
        if (text.isEmpty())
            dialog->reject();
        else {
            dialog->selectFile(text);
            // QFileDialog::accept is protected but public in QDialog, hence the cast. The call is
            // virtual and still runs the file dialog's own checks.
            static_cast<QDialog*>(dialog)->accept();
        }
        // The next poll is started from the event loop, once this action has returned, so it waits
        // for the dialog that follows and not for the one being closed.
        if (!typed.isEmpty())
            QTimer::singleShot(0, [typed] { Answer(typed); });
    });
}

class FileDialogTest : public ::testing::Test
{
protected:
    FileDialogTest()
    {
        // Native dialogs are not Qt widgets with a name field that the poll could fill in, so Qt's
        // own dialog is needed here.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // m_store and m_files are already constructed when the constructor body runs, so their
        // paths can be used.
        UserSettings::SetStoreFolders(FileText(m_store.filePath("user")),
                                      FileText(m_store.filePath("machine")));
        QDir().mkpath(Path("shots"));
        QDir().mkpath(Path("other"));
    }
    // The body runs before the members are destroyed, so the settings stop pointing at m_store
    // before its folder is removed.
    ~FileDialogTest() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    QString Path(const QString& name) const { return m_files.filePath(name); }
    PL_FileSpec Spec(const QString& name) const { return PL_FileSpec(FileText(Path(name))); }
    // Creates an empty file; its folder must exist already. A failed assertion leaves only this
    // function, not the test that called it.
    void Touch(const QString& name) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_store;
    QTemporaryDir m_files;
};

TEST(FileList, sequence_parts_come_from_the_stem)
{
    // The digits at the end of the stem are the number, with leading zeros kept: "walk0012" gives
    // "walk" and "0012". A stem of digits alone is a base without a number, and a path without an
    // extension gives two empty parts.
    const struct
    {
        const char* path;
        const char* base;
        const char* number;
    } cases[] = {
        {"/a/b/walk0012.png", "walk", "0012"},
        {"/a/b/bg.png", "bg", ""},
        {"/a/b/1234.png", "1234", ""},
        {"/a/b/noextension", "", ""},
    };
    for (const auto& c : cases) {
        UT_String base, number;
        ExtractParts(PL_FileSpec(UT_String(c.path)), base, number);
        EXPECT_EQ(base, UT_String(c.base)) << c.path;
        EXPECT_EQ(number, UT_String(c.number)) << c.path;
    }
}

TEST_F(FileDialogTest, several_files_come_grouped_by_sequence_in_number_order)
{
    // Shot1 is capitalised and shot10 comes before shot2, so neither the typed order nor a plain
    // text sort gives the expected 1, 2, 10.
    for (const char* name : {"shot10.png", "shot2.png", "bg.png", "Shot1.png"})
        Touch(QString("shots/") + name);
    // The name field takes several files as quoted names separated by blanks.
    Answer({"\"shot10.png\" \"shot2.png\" \"bg.png\" \"Shot1.png\""});
    const auto files = GUT_FileDialog::GetOpenFileName(true, Spec("shots"), UT_String("Images (*.png)"),
                                                       nullptr, "ImportImages", UT_String("Import"));
    EXPECT_EQ(Names(files), (std::vector<QString>{"bg.png", "Shot1.png", "shot2.png", "shot10.png"}));
}

TEST_F(FileDialogTest, the_next_open_starts_in_the_folder_chosen_before)
{
    Touch("shots/a.png");
    Answer({"a.png"});
    QWidget parent;
    QString startFolder;
    // Starts as true, so the check for false below fails if the lambda never ran.
    bool parentEnabledDuring = true;
    const auto first =
        GUT_FileDialog::GetOpenFileName(false, Spec("shots"), UT_String(), &parent, "Key", UT_String("Open"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(parent.isEnabled());

    WhenModalShows([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        startFolder = dialog->directory().absolutePath();
        parentEnabledDuring = parent.isEnabled();
        dialog->reject();
    });
    // This call proposes "other" but uses the same key as the first one, so the remembered "shots"
    // has to win over the proposed folder.
    const auto cancelled =
        GUT_FileDialog::GetOpenFileName(false, Spec("other"), UT_String(), &parent, "Key", UT_String("Open"));
    EXPECT_TRUE(cancelled.empty());
    EXPECT_EQ(startFolder, Path("shots"));
    EXPECT_FALSE(parentEnabledDuring);
    // The cancelled dialog must not have changed the remembered folder.
    EXPECT_EQ(GUT_GetUserFilePath("Key", PL_FileSpec()).GetFilePath(), FileText(Path("shots")));
}

TEST_F(FileDialogTest, replacing_an_existing_file_asks_and_no_shows_the_dialog_again)
{
    Touch("shots/scene.xrv");
    GUT_RecordingHandler messages;
    messages.answers = {0, 1}; // "No", then "Yes"
    // The name is needed twice: the first "No" brings the dialog back, and the second try is
    // confirmed with "Yes". That makes two questions in all.
    Answer({Path("shots/scene.xrv"), Path("shots/scene.xrv")});
    const PL_FileSpec result =
        GUT_FileDialog::GetSaveAsFileName(Spec("shots"), UT_String("scene"), UT_String(), UT_String("xrv"),
                                          nullptr, "SaveKey", UT_String("Save"));
    EXPECT_EQ(result.GetFilePath(), FileText(Path("shots/scene.xrv")));
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].type, UT_MessageHandler::Information);
    EXPECT_EQ(messages.boxes[0].title, UT_LoadString(UT_String("IDS_GUT_SAVE_AS"), "GUT_Strings"));
    EXPECT_EQ(messages.boxes[0].button1, UT_String("Yes"));
    EXPECT_EQ(messages.boxes[0].button2, UT_String("No"));
    EXPECT_EQ(GUT_GetUserFilePath("SaveKey", PL_FileSpec()).GetFilePath(), FileText(Path("shots")));
}

TEST_F(FileDialogTest, an_invalid_name_is_refused_and_cancel_returns_nothing)
{
    GUT_RecordingHandler messages;
    // The refused name leaves the user in the save dialog, so a second, empty answer is needed to
    // cancel it.
    Answer({Path("shots/bad:name"), QString()});
    const PL_FileSpec result = GUT_FileDialog::GetSaveAsFileName(
        Spec("shots"), UT_String("x"), UT_String(), UT_String("xrv"), nullptr, "BadKey", UT_String("Save"));
    EXPECT_FALSE(result.IsValid());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].type, UT_MessageHandler::Warning);
    EXPECT_NE(messages.boxes[0].text.ToQString().indexOf("bad:name"), -1);
    EXPECT_EQ(GUT_GetUserFilePath("BadKey", PL_FileSpec()).GetFilePath(), UT_String()) << "nothing stored";
}

TEST_F(FileDialogTest, the_chosen_name_gets_the_extension)
{
    // No such file exists, so nothing has to be confirmed. The typed "fresh" comes back as
    // "fresh.xrv".
    Answer({Path("shots/fresh")});
    const PL_FileSpec result = GUT_FileDialog::GetSaveAsFileName(
        Spec("shots"), UT_String("x"), UT_String(), UT_String("xrv"), nullptr, "Ext", UT_String("Save"));
    EXPECT_EQ(result.GetFilePath(), FileText(Path("shots/fresh.xrv")));
}

} // namespace

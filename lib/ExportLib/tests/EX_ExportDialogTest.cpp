// The export dialog offscreen: what it shows at first use, the launch box
// across formats, the range rules, the choices it keeps and stores, and the
// whole export command behind it.

#include "EX_ExportDialog.h"

#include "AS_SceneExportIterator.h"
#include "EX_Export.h"
#include "EX_FlashExporter.h"
#include "EX_QuickTimeExporter.h"
#include "EX_TestProject.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace extest;

namespace {

// Each test gets a project, two exporters and a folder of its own. The dialogs are given pointers
// to the exporters and the project; as fixture members these outlive any dialog made in a test
// body.
class ExportDialogTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // The launch state is static and outlives a dialog, so a value left by an earlier test
        // would reach the next one.
        EX_ExportDialog::bLaunchState = false;
    }

    template <class W> static W* Find(EX_ExportDialog& dialog, const char* name)
    {
        // A wrong name fails here with the name in the message, before the caller uses the
        // pointer.
        W* widget = dialog.GetDialog()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Choose(EX_ExportDialog& dialog, int format)
    {
        // Qt sends activated only for a choice made by the user, so the dialog's handler is called
        // by hand once the index is set.
        Find<QComboBox>(dialog, "exportFormat")->setCurrentIndex(format);
        dialog.OnExportFormatChange(format);
    }
    static void Type(EX_ExportDialog& dialog, const char* field, const char* text)
    {
        QLineEdit* edit = Find<QLineEdit>(dialog, field);
        edit->setText(QString::fromLatin1(text));
        // setText sends no editingFinished, which Qt keeps for Return and the loss of focus. The
        // range rules are tested through that signal, so it is sent here.
        Q_EMIT edit->editingFinished();
    }
    // The export dialog on screen, or null.
    static QDialog* Shown()
    {
        // Only a visible dialog named Export counts. A test may still hold an earlier one that has
        // closed, as the first dialog is while the second runs in the test of the stored choices.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top);
                dialog && dialog->isVisible() && dialog->objectName() == "Export")
                return dialog;
        return nullptr;
    }
    // Presses OK of the next dialog once it shows, after set-up.
    static void AcceptSoon(const std::function<void(QDialog&)>& setUp = {})
    {
        // Exec blocks in an event loop of its own, so the press is queued before Exec is called
        // and happens inside that loop. setUp is captured by value, since the caller's temporary
        // is gone when the timer fires.
        QTimer::singleShot(10, [setUp] {
            QDialog* dialog = Shown();
            if (!dialog) {
                // Too early: it asks again every 10 ms until the dialog shows.
                AcceptSoon(setUp);
                return;
            }
            if (setUp)
                setUp(*dialog);
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK")))
                ok->click();
            else
                dialog->accept();
        });
    }

    QTemporaryDir m_folder;
    TestProject m_test{12, 160, 120};
    EX_FlashExporter m_flash;
    EX_QuickTimeExporter m_movie;
};

TEST_F(ExportDialogTest, first_use_offers_the_movie_formats_with_the_defaults)
{
    EX_ExportDialog dialog({&m_flash, &m_movie}, &m_test.project, nullptr);
    ASSERT_NE(dialog.GetDialog(), nullptr);
    auto* formats = Find<QComboBox>(dialog, "exportFormat");
    // The Flash movie, then the four movie formats.
    ASSERT_EQ(formats->count(), 5);
    EXPECT_EQ(formats->itemText(0), UT_LoadString(UT_String("Flash Movie"), nullptr).ToQString());
    EXPECT_EQ(formats->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>(dialog, "exportSettings")->currentIndex(), 0);
    EXPECT_TRUE(Find<QLineEdit>(dialog, "filename")->isReadOnly());
    EXPECT_TRUE(Find<QLineEdit>(dialog, "filename")->text().endsWith("output.swf"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, "fullMovie")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "all")->isChecked());
    // A frame range needs the current scene as its scope, and the first choice is the full movie.
    EXPECT_FALSE(Find<QRadioButton>(dialog, "frameRange")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "launchPlayer")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "exportHTML")->isChecked());
    EXPECT_EQ(dialog.GetFormat(), 0u);
    EXPECT_EQ(dialog.GetExporter(), &m_flash);
}

TEST_F(ExportDialogTest, an_image_sequence_cannot_launch_and_a_movie_gets_the_box_back)
{
    {
        EX_ExportDialog dialog({&m_flash, &m_movie}, &m_test.project, nullptr);
        auto* launch = Find<QCheckBox>(dialog, "launchPlayer");
        // Entry 3 is the PNG sequence, for which the box goes off and grey. Entry 4 is a movie,
        // and the box must come back checked, as it was before.
        Choose(dialog, 3);
        EXPECT_FALSE(launch->isEnabled());
        EXPECT_FALSE(launch->isChecked());
        EXPECT_TRUE(Find<QLineEdit>(dialog, "filename")->text().endsWith("output.png"));
        Choose(dialog, 4);
        EXPECT_TRUE(launch->isEnabled());
        EXPECT_TRUE(launch->isChecked());
        // The dialog ends with the box unchecked, so the state found true below is the remembered
        // choice and not the last look of the box.
        Choose(dialog, 3);
    }
    // The state lasts into a later dialog while the program runs.
    EXPECT_TRUE(EX_ExportDialog::bLaunchState);
}

TEST_F(ExportDialogTest, typed_ranges_are_kept_within_the_scene)
{
    EX_ExportDialog dialog({&m_flash, &m_movie}, &m_test.project, nullptr);
    // The scope comes first: the frame range is disabled for the full movie, and click does
    // nothing on a disabled button.
    Find<QRadioButton>(dialog, "spCurrentScene")->click();
    Find<QRadioButton>(dialog, "frameRange")->click();
    EXPECT_TRUE(Find<QLineEdit>(dialog, "from")->isEnabled());
    // The fields count frames from 1 and the scene has 10 of them, so 99 becomes 10, and 0 below
    // becomes 1.
    Type(dialog, "to", "99");
    EXPECT_EQ(Find<QLineEdit>(dialog, "to")->text(), "10");
    Type(dialog, "from", "0");
    EXPECT_EQ(Find<QLineEdit>(dialog, "from")->text(), "1");
    Type(dialog, "to", "4");
    // 7 lies past the end of 4, so the start is pulled back to 4; the end does not move.
    Type(dialog, "from", "7");
    EXPECT_EQ(Find<QLineEdit>(dialog, "from")->text(), "4");
    Type(dialog, "from", "2");
    // Scope 1 without a free playback range: no selection, no playback range.
    EXPECT_FALSE(Find<QRadioButton>(dialog, "selection")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>(dialog, "freeRange")->isEnabled());
    // Scope 0 checks "all".
    Find<QRadioButton>(dialog, "fullMovie")->click();
    EXPECT_TRUE(Find<QRadioButton>(dialog, "all")->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "from")->isEnabled());
}

TEST_F(ExportDialogTest, ok_checks_the_target_and_stores_the_choices)
{
    UI_MessageLog log;
    // A folder that does not exist.
    AcceptSoon([](QDialog&) {});
    PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("UserPath"),
                                                UT_String("/nonexistent/folder/a.mov"));
    EX_ExportDialog invalid({&m_flash, &m_movie}, &m_test.project, nullptr);
    // The refused OK leaves the dialog open. The press comes after about 10 ms, and this reject
    // then ends Exec at 100 ms with 0 as its result.
    QTimer::singleShot(100, [&] { invalid.GetDialog()->reject(); });
    EXPECT_EQ(invalid.Exec(), 0);
    EXPECT_EQ(log.texts.size(), 1);

    PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("UserPath"),
                                                UT_String(m_folder.filePath("clip.mov")));
    EX_ExportDialog valid({&m_flash, &m_movie}, &m_test.project, nullptr);
    // A stored path: the last settings.
    EXPECT_EQ(Find<QComboBox>(valid, "exportSettings")->currentIndex(), 1);
    Find<QRadioButton>(valid, "spCurrentScene")->click();
    Find<QRadioButton>(valid, "frameRange")->click();
    Type(valid, "from", "3");
    Type(valid, "to", "5");
    // The file name follows the format: the stored clip.mov becomes clip.avi.
    Choose(valid, 4);
    AcceptSoon();
    ASSERT_EQ(valid.Exec(), 1);
    PL_FileSpec file;
    valid.GetFileSpec(file);
    EXPECT_EQ(file.GetName(true), UT_String("clip.avi"));
    EXPECT_EQ(valid.GetFormat(), QT_FourCC("VfW "));
    EXPECT_EQ(valid.GetExporterSettings(), EX_ExporterBase::kStoredSettings);
    EXPECT_TRUE(valid.GetLaunchPlayer());
    AS_SceneExportIterator scenes;
    valid.GetIterator(scenes);
    // Both ends count: frames 3 to 5 are 5 - 3 + 1 = 3 frames.
    EXPECT_EQ(scenes.GetTotalNbOfFrames(), 3);
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    // -1 and the empty string are the fallbacks, so a preference that was not stored fails here.
    // The frames are stored as typed, counted from 1, and the format by its name, from which the
    // next dialog finds entry 4 again.
    EXPECT_EQ(preferences.LoadUserPref(UT_String("Export"), UT_String("type"), -1), 1);
    EXPECT_EQ(preferences.LoadUserPref(UT_String("Export"), UT_String("range"), -1), 1);
    EXPECT_EQ(preferences.LoadUserPref(UT_String("Export"), UT_String("start"), -1), 3);
    EXPECT_EQ(preferences.LoadUserPref(UT_String("Export"), UT_String("end"), -1), 5);
    EXPECT_EQ(preferences.LoadUserPref(UT_String("Export"), UT_String("Format"), UT_String()),
              UT_String("AVI"));

    // The next dialog opens with those choices.
    EX_ExportDialog again({&m_flash, &m_movie}, &m_test.project, nullptr);
    EXPECT_EQ(Find<QComboBox>(again, "exportFormat")->currentIndex(), 4);
    EXPECT_TRUE(Find<QRadioButton>(again, "frameRange")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again, "from")->text(), "3");
}

// A new home folder has no Movies folder: the file first offered goes into
// one made when OK takes it, and nothing else is made.
TEST_F(ExportDialogTest, the_first_file_offered_is_taken_in_a_movies_folder_made_for_it)
{
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // Without these two checks the test could make a folder in the real home, or pass because the
    // folder was there already.
    ASSERT_TRUE(movies.startsWith(m_root.path())) << "the Movies folder lies outside the test's home";
    ASSERT_FALSE(QFileInfo::exists(movies));
    UI_MessageLog log;
    {
        EX_ExportDialog cancelled({&m_flash, &m_movie}, &m_test.project, nullptr);
        QTimer::singleShot(100, [&] { cancelled.GetDialog()->reject(); });
        EXPECT_EQ(cancelled.Exec(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(movies)) << "opening the dialog made the folder";
    EX_ExportDialog dialog({&m_flash, &m_movie}, &m_test.project, nullptr);
    AcceptSoon();
    ASSERT_EQ(dialog.Exec(), 1);
    EXPECT_TRUE(log.texts.empty());
    EXPECT_TRUE(QFileInfo(movies).isDir());
    PL_FileSpec file;
    dialog.GetFileSpec(file);
    EXPECT_EQ(QDir::cleanPath(file.GetFilePath().ToQString()),
              QDir(movies).filePath(QStringLiteral("output.swf")));
}

TEST_F(ExportDialogTest, the_export_command_writes_the_movie_and_asks_before_replacing_one)
{
    const QString target = m_folder.filePath("scene.mov");
    PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("UserPath"),
                                                UT_String(target));
    std::vector<EX_ExporterBase::FormatInfo> movies;
    m_movie.GetFormatsInfo(movies);
    // The stored name selects the movie exporter's first format, so the dialog opens ready for
    // scene.mov and OK needs no further choice.
    PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String("Format"), movies.at(0).name);
    UI_MessageLog log;
    PL_FileSpec file;
    bool play = false;
    UT_String report;
    AcceptSoon();
    EX_Export::DoUserExport(&m_test.project, nullptr, file, play, report, nullptr);
    EXPECT_EQ(file.GetFilePath().ToQString(), target);
    // The launch box was left checked, and play hands that choice to the caller.
    EXPECT_TRUE(play);
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();

    // Over an existing file the user is asked (the log answers the first
    // button: replace).
    const qint64 before = QFileInfo(target).size();
    // Cut to 10 bytes, the file has its old size again only if the second export replaced it.
    QFile::resize(target, 10);
    AcceptSoon();
    EX_Export::DoUserExport(&m_test.project, nullptr, file, play, report, nullptr);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts.first().contains("scene.mov"));
    EXPECT_EQ(QFileInfo(target).size(), before);

    // Cancelled: nothing is exported, no file is given back.
    QTimer::singleShot(10, [] {
        if (QDialog* dialog = Shown())
            dialog->reject();
    });
    // play is true and file is set from the run before, so both results below must come from this
    // call.
    EX_Export::DoUserExport(&m_test.project, nullptr, file, play, report, nullptr);
    EXPECT_FALSE(play);
    EXPECT_FALSE(file.IsValid());
}

} // namespace

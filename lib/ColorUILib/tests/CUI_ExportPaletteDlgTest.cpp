/*
 * Drives the palette export dialog with simulated clicks and key presses, then checks which
 * palettes and which file it hands back. The fixture points the settings and the remembered export
 * folder at temporary directories before it builds the dialog, so a test starts from a known
 * destination. Most tests ask the dialog itself for its result; the last one goes through the
 * colour panel, whose shell opens the real dialog, and reads the written file back. Modal windows
 * are answered by a handler registered before the call that opens them, because that call returns
 * only after the window has closed.
 */
#include "CUI_ExportPaletteDlg.h"
#include "CM_PaletteFileReader.h"
#include "CUI_ColorDlgTestSupport.h"
#include "CUI_ExportPaletteList.h"
#include "GUT_FileDialog.h"
#include "GUT_ModalDriver.h"
#include "PaletteListBoxItem.h"
#include "UI_OKCancelButtons.h"
#include "UserSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

namespace {

// Palettes A, B and C; B is the panel's current one.
class ExportDialog : public ::testing::Test
{
protected:
    ExportDialog()
    {
        // Both settings folders lie inside m_store, so the tests neither read nor change the
        // user's own settings.
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        // Set before the dialog is built, because the destination it opens with is taken from this
        // remembered folder.
        GUT_SetUserFilePath(CUI_ExportPaletteDlg::kDialogKey, PL_FileSpec(UT_String(m_files.path())));
        list.AddNewScene(AS_DopeSheetId(1));
        for (const char* name : {"A", "B", "C"}) {
            CM_Palette* palette = list.CreateNewPalette(UT_String(name), UT_String("Day"));
            palette->AddColor(cuitest::Solid(palette->GetCurrentStyleId(), "c", CM_Rgba(1, 2, 3, 255)));
            // Ids are kept in creation order, so ids[0], ids[1] and ids[2] belong to A, B and C,
            // and to rows 0, 1 and 2.
            ids.push_back(palette->GetId());
        }
        current = ids[1];
        dialog = std::make_unique<CUI_ExportPaletteDlg>(nullptr, &list, current);
        dialog->Show();
    }
    // Runs while the temporary directories still exist, since members are destroyed after this
    // body; later tests are then not left pointing at removed folders.
    ~ExportDialog() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    // Gives null unless a descendant has both this object name and type T, so the names used in
    // the tests must match those set in the dialog.
    template <class T> T* Child(const char* name) const
    {
        return dialog->GetDialog()->findChild<T*>(QString::fromUtf8(name));
    }
    // One flag for each row, in list order, so it can be compared with a literal vector.
    std::vector<bool> Checked() const
    {
        std::vector<bool> checked;
        CUI_ExportPaletteList* rows = dialog->GetExportPaletteList();
        for (int i = 0; i < rows->count(); ++i)
            checked.push_back(rows->GetRow(i)->IsChecked());
        return checked;
    }
    QLineEdit* Destination() const { return Child<QLineEdit>("m_destinationFileName"); }
    // Clears and fills the field by key events rather than setText, so that input the field
    // refuses is dropped as it would be for a user. An empty text leaves the field empty.
    void TypeDestination(const QString& text) const
    {
        Destination()->selectAll();
        QTest::keyClick(Destination(), Qt::Key_Backspace);
        QTest::keyClicks(Destination(), text);
    }
    void PressOK() const
    {
        QTest::mouseClick(Child<UI_OKCancelButtons>("m_OKCancelButtons")->getOKButton(), Qt::LeftButton);
    }
    QString Chosen() const
    {
        PL_FileSpec file;
        dialog->getFileSpec(file);
        return file.GetFilePath().ToQString();
    }

    // Records the message boxes a test causes, with the text as the second part of an entry;
    // answers holds the replies to give them.
    cuitest::BoxRecorder boxes;
    QTemporaryDir m_store;
    QTemporaryDir m_files;
    // Declared before the dialog and therefore destroyed after it, because the dialog is given
    // this list's address.
    CM_PaletteList list;
    std::vector<CM_ColorId_t> ids;
    CM_ColorId_t current;
    std::unique_ptr<CUI_ExportPaletteDlg> dialog;
};

TEST_F(ExportDialog,
       opening_checks_only_the_current_palette_and_names_the_file_after_it_in_the_remembered_folder)
{
    ASSERT_NE(dialog->GetDialog(), nullptr);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Destination()->text(), QDir(m_files.path()).filePath("B.qzkp"));
    EXPECT_EQ(dialog->GetDialog()->windowTitle(), QStringLiteral("Export Palettes"));
    EXPECT_EQ(Child<UI_OKCancelButtons>("m_OKCancelButtons")->getOKButton()->text(),
              QStringLiteral("Export"));
    // The id list holds just the checked palettes, here B alone.
    std::list<CM_ColorId_t> chosen;
    dialog->getPaletteIDLst(chosen);
    EXPECT_EQ(chosen, std::list<CM_ColorId_t>{ids[1]});
}

TEST_F(ExportDialog, select_all_and_clear_all_and_a_press_on_a_row_choose_palettes)
{
    QTest::mouseClick(Child<QPushButton>("m_btnSelectAll"), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{true, true, true}));
    QTest::mouseClick(Child<QPushButton>("m_btnClearAll"), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
    PaletteListBoxItem* row = dialog->GetExportPaletteList()->GetRow(2);
    // The press lands 5 pixels from the right edge of the row, to show that it need not hit the
    // check box itself.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 5, row->height() / 2));
    // The toggle may arrive only when events are processed, so this waits for it, up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return row->IsChecked(); }, 2000)) << "the whole row toggles";
    std::list<CM_ColorId_t> chosen;
    dialog->getPaletteIDLst(chosen);
    EXPECT_EQ(chosen, std::list<CM_ColorId_t>{ids[2]});
}

TEST_F(ExportDialog, ok_gives_the_file_the_exchange_extension_and_remembers_its_folder)
{
    const QDir folder(m_files.path());
    // The folder has to exist, since OK refuses a destination in a missing one.
    ASSERT_TRUE(folder.mkdir("out"));
    // A missing extension is added, a different one is replaced and the right one is kept, so all
    // three end as pal.qzkp.
    const struct
    {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"out/pal", "out/pal.qzkp"}, {"out/pal.txt", "out/pal.qzkp"}, {"out/pal.qzkp", "out/pal.qzkp"}};
    for (const auto& c : cases) {
        TypeDestination(folder.filePath(c.typed));
        PressOK();
        EXPECT_EQ(dialog->GetResult(), 1) << c.typed;
        EXPECT_EQ(Chosen(), folder.filePath(c.chosen)) << c.typed;
    }
    // What is remembered is the folder alone: out, without pal.qzkp.
    EXPECT_EQ(GUT_GetUserFilePath(CUI_ExportPaletteDlg::kDialogKey, PL_FileSpec()).GetFilePath().ToQString(),
              folder.filePath("out"));
    // OK only chooses the file and does not create it, so the second and third rounds meet no
    // existing pal.qzkp and ask nothing.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ExportDialog, characters_no_file_name_may_hold_cannot_be_typed)
{
    // Thirteen characters are typed and the six forbidden ones are dropped, which leaves the seven
    // letters.
    TypeDestination("a*b<c>d?e\"f|g");
    EXPECT_EQ(Destination()->text(), QStringLiteral("abcdefg"));
}

TEST_F(ExportDialog, an_empty_path_or_a_missing_folder_warns_and_keeps_the_dialog_open)
{
    // The folder named missing is never created, so the second path fails on its folder and not on
    // its name.
    for (const QString& typed : {QString(), QDir(m_files.path()).filePath("missing/pal")}) {
        TypeDestination(typed);
        PressOK();
        EXPECT_NE(dialog->GetResult(), 1) << typed.toStdString();
        EXPECT_TRUE(dialog->IsVisible());
        // Stops the test here if no box was shown, because back() on an empty vector is undefined.
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().second, UT_String("The file name or its folder is not valid."));
    }
}

TEST_F(ExportDialog, an_existing_file_is_replaced_only_after_yes)
{
    // B.qzkp is the destination the dialog opens with, so pressing OK meets this file without any
    // typing.
    QFile existing(QDir(m_files.path()).filePath("B.qzkp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Answer 0 stands for No and 1 for Yes.
    boxes.answers = {0};
    PressOK();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(dialog->GetResult(), 1);
    EXPECT_TRUE(dialog->IsVisible()) << "No keeps everything as it was";
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    boxes.answers = {1};
    PressOK();
    EXPECT_EQ(dialog->GetResult(), 1);
}

TEST_F(ExportDialog, browsing_chooses_the_destination_with_the_exchange_extension_and_cancel_keeps_it)
{
    // The handler below can only drive a file dialog made of Qt widgets; a native one would not
    // reach it as a QFileDialog.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QString chosen = QDir(m_files.path()).filePath("chosen.txt");
    WhenModalShows([chosen](QWidget* window) {
        auto* files = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Save As"));
        files->selectFile(chosen);
        // QFileDialog declares accept() protected, while it is public in QDialog, hence the cast.
        static_cast<QDialog*>(files)->accept();
    });
    QTest::mouseClick(Child<QPushButton>("m_browseButton"), Qt::LeftButton);
    EXPECT_EQ(Destination()->text(), QDir(m_files.path()).filePath("chosen.qzkp"));
    // The second round is cancelled, so the text must still be the chosen.qzkp of the first.
    WhenModalShows([](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
    QTest::mouseClick(Child<QPushButton>("m_browseButton"), Qt::LeftButton);
    EXPECT_EQ(Destination()->text(), QDir(m_files.path()).filePath("chosen.qzkp"));
}

TEST_F(ExportDialog, the_row_under_the_mouse_is_framed_and_shows_its_box_pressed)
{
    PaletteListBoxItem* row = dialog->GetExportPaletteList()->GetRow(0);
    // The event is sent straight to the row, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(row, &enter);
    EXPECT_TRUE(row->IsHovered());
    // isDown() is the pressed look of the box, which is separate from its being checked.
    EXPECT_TRUE(row->GetCheckBox()->isDown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(row, &leave);
    EXPECT_FALSE(row->IsHovered());
    EXPECT_FALSE(row->GetCheckBox()->isDown());
}

// The colour panel with the real export dialog.
class RealExportShell : public cuitest::FakeShell
{
public:
    // The qualified call goes past FakeShell to the shell's own implementation, which shows the
    // dialog.
    bool ChoosePalettesToExport(QWidget* parent, CM_PaletteList& list, const CM_ColorId_t& current,
                                std::vector<CM_ColorId_t>& ids, PL_FileSpec& file) override
    {
        return CUI_ColorDlgShell::ChoosePalettesToExport(parent, list, current, ids, file);
    }
};

using ExportFromPanel = cuitest::ColorPanel;

TEST_F(ExportFromPanel, the_checked_palettes_go_into_the_file_in_the_remembered_folder)
{
    QTemporaryDir store, files;
    UserSettings::SetStoreFolders(UT_String(store.filePath("user")), UT_String(store.filePath("machine")));
    GUT_SetUserFilePath(CUI_ExportPaletteDlg::kDialogKey, PL_FileSpec(UT_String(files.path())));
    panel->SetShell(std::make_unique<RealExportShell>());
    // Runs inside OnExportPalette() below, once the dialog is up. No destination is typed, so the
    // file keeps its default name in the remembered folder.
    WhenModalShows([](QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("m_btnSelectAll")), Qt::LeftButton);
        auto* buttons = window->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"));
        QTest::mouseClick(buttons->getOKButton(), Qt::LeftButton);
    });
    panel->OnExportPalette();
    const QString written = QDir(files.path()).filePath("P.qzkp");
    ASSERT_TRUE(QFile::exists(written));
    CM_PaletteFileReader reader(PL_FileSpec(UT_String(written)), palettes);
    std::vector<CM_Palette*> read;
    reader.GetPaletteList(read);
    ASSERT_EQ(read.size(), 2u) << "every palette, checked with select all";
    EXPECT_EQ(read[0]->GetName(), UT_String("P"));
    EXPECT_EQ(read[1]->GetName(), UT_String("Q"));
    // The palettes read from the file belong to the caller, which must delete them.
    for (CM_Palette* palette : read)
        delete palette;
    // Exporting changes no palette and so leaves no undo step.
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // This test does not use the ExportDialog fixture and has to reset the store folders itself.
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}

} // namespace

/*
 * Drives the texture properties dialog by mouse and keyboard and checks the values it shows and
 * hands back. The first group of tests opens the dialog directly on a 200 by 100 texture and feeds
 * it image files through a file dialog that is answered automatically. The second group opens it
 * from the colour panel and checks what OK and Cancel do to the texture and to the undo list. The
 * field named "height" shows the width and the one named "width" shows the height, so the expected
 * values look swapped throughout.
 */
#include "CUI_TexturePropertiesDlg.h"
#include "CUI_ColorDlgTestSupport.h"
#include "GUT_ModalDriver.h"
#include "PL_Bitmap.h"
#include "UI_OKCancelButtons.h"
#include "UserSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Chooses the file in the next file dialog.
void AnswerFileDialog(const QString& path)
{
    // The path is captured by value because the handler runs later, when the file dialog appears.
    WhenModalShows([path](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

class TextureDialog : public ::testing::Test
{
protected:
    TextureDialog()
    {
        // Keeps file dialogs as Qt widgets, without which the cast to QFileDialog in the handler
        // would fail.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        // The numbers are the width, 200, and then the height, 100; they are followed by the tile
        // flag and an empty bitmap.
        dialog = std::make_unique<CUI_TexturePropertiesDlg>(nullptr, UT_String("Wood"), 200, 100, true,
                                                            PL_Bitmap());
        dialog->Show();
    }
    ~TextureDialog() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    template <class T> T* Child(const char* name) const
    {
        return dialog->GetDialog()->findChild<T*>(QString::fromUtf8(name));
    }
    // Finds the caption through the buddy link between label and field, so it checks what a user
    // reads beside the field, whatever the field's object name. Gives an empty string when no
    // label is linked to it.
    QString LabelOf(const char* field) const
    {
        for (QLabel* label : dialog->GetDialog()->findChildren<QLabel*>())
            if (label->buddy() == Child<QWidget>(field))
                return label->text();
        return QString();
    }
    QString Path(const char* name) const { return m_files.filePath(QString::fromUtf8(name)); }
    // The answer must be registered before the click, because the click does not return until the
    // file dialog has closed.
    void Browse(const QString& file) const
    {
        AnswerFileDialog(file);
        QTest::mouseClick(Child<QPushButton>("browse"), Qt::LeftButton);
    }

    QTemporaryDir m_store;
    QTemporaryDir m_files;
    std::unique_ptr<CUI_TexturePropertiesDlg> dialog;
};

TEST_F(TextureDialog, each_size_field_is_labelled_by_what_it_shows)
{
    ASSERT_NE(dialog->GetDialog(), nullptr);
    EXPECT_EQ(Child<QLineEdit>("name")->text(), QStringLiteral("Wood"));
    EXPECT_EQ(Child<QLineEdit>("height")->text(), QStringLiteral("200"))
        << "the field named height shows the width";
    EXPECT_EQ(Child<QLineEdit>("width")->text(), QStringLiteral("100"));
    EXPECT_EQ(LabelOf("height"), QStringLiteral("Width:"));
    EXPECT_EQ(LabelOf("width"), QStringLiteral("Height:"));
    // Both sizes are for display only; they follow the chosen image and cannot be typed.
    EXPECT_FALSE(Child<QLineEdit>("height")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("width")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>("tile")->isChecked());
    EXPECT_FALSE(dialog->GetFile().IsFile());
}

TEST_F(TextureDialog, a_chosen_image_shows_its_size_and_the_whole_image_squeezed_and_opaque)
{
    // Left half half-transparent red, right half opaque blue.
    QImage image(300, 150, QImage::Format_ARGB32);
    // The colours change at column 150, the middle of the 300, so each half of the preview shows
    // one of them.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixelColor(x, y, x < 150 ? QColor(255, 0, 0, 128) : QColor(0, 0, 255));
    ASSERT_TRUE(image.save(Path("wide.png")));
    Browse(Path("wide.png"));
    EXPECT_EQ(Child<QLineEdit>("height")->text(), QStringLiteral("300"));
    EXPECT_EQ(Child<QLineEdit>("width")->text(), QStringLiteral("150"));
    EXPECT_TRUE(dialog->GetFile().IsFile());
    const QImage preview = Child<QLabel>("preview")->pixmap().toImage();
    // The 300 by 150 image fills the whole square. Kept in proportion, it would cover only 32 of
    // the 64 rows.
    ASSERT_EQ(preview.size(), QSize(64, 64));
    // Preview column 4 is about column 19 of the image, well inside the red half; column 60 below
    // is about column 281, in the blue half.
    const QColor left = preview.pixelColor(4, 60);
    EXPECT_EQ(left.alpha(), 255);
    EXPECT_EQ(left.blue(), 0);
    EXPECT_GT(left.red(), 0) << "the colour of a transparent pixel, shown opaque";
    EXPECT_EQ(preview.pixelColor(60, 4), QColor(0, 0, 255))
        << "the right edge of the image reaches the preview's";
}

TEST_F(TextureDialog, an_unreadable_image_leaves_the_dialog_as_if_nothing_was_chosen)
{
    // The extension promises a PNG but the content is plain text, so choosing the file works and
    // reading it fails.
    QFile junk(Path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    Browse(Path("junk.png"));
    EXPECT_FALSE(dialog->GetFile().IsFile());
    EXPECT_EQ(Child<QLineEdit>("height")->text(), QStringLiteral("200"));

    // The dialog must stay usable after the failed read, so the rest changes name and tile and
    // accepts.
    auto* name = Child<QLineEdit>("name");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    // Clicks near the left edge, where the box is drawn, since a check box does not react over its
    // whole width.
    QTest::mouseClick(Child<QCheckBox>("tile"), Qt::LeftButton, {},
                      QPoint(6, Child<QCheckBox>("tile")->height() / 2));
    QTest::mouseClick(Child<UI_OKCancelButtons>("m_OKCancelButtons")->getOKButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->GetResult(), 1);
    EXPECT_EQ(dialog->GetColorName(), UT_String()) << "an empty name is accepted";
    EXPECT_FALSE(dialog->IsTile());
    EXPECT_FALSE(dialog->GetFile().IsFile());
}

// The colour panel with the real texture dialog.
class RealTextureShell : public cuitest::FakeShell
{
public:
    // The qualified call goes past FakeShell, so the panel opens the real dialog.
    bool EditTexture(QWidget* parent, TextureEdit& edit) override
    {
        return CUI_ColorDlgShell::EditTexture(parent, edit);
    }
};

class TextureFromPanel : public cuitest::ColorPanel
{
protected:
    // The panel already exists here, made by the base fixture, and takes ownership of the new
    // shell.
    TextureFromPanel() { panel->SetShell(std::make_unique<RealTextureShell>()); }

    // Edits the texture through the panel and closes the dialog with OK or Cancel. A null name
    // leaves the name field untouched.
    void EditWith(const char* name, bool ok)
    {
        WhenModalShows([name, ok](QWidget* window) {
            auto* edit = window->findChild<QLineEdit*>(QStringLiteral("name"));
            ASSERT_NE(edit, nullptr);
            if (name) {
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(name));
            }
            auto* buttons = window->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"));
            QTest::mouseClick(ok ? buttons->getOKButton() : buttons->getCancelButton(), Qt::LeftButton);
        });
        // The texture's row is clicked first, so that the picker opens for the texture and not for
        // another colour.
        ClickRow(RowOf(texture));
        panel->OnShowColorPicker();
    }
};

TEST_F(TextureFromPanel, cancel_changes_nothing_and_ok_even_unchanged_is_one_undo_step)
{
    // Oak is typed but cancelled, so neither the name nor the undo list may change.
    EditWith("Oak", false);
    EXPECT_EQ(texture->m_name, UT_String("Wood"));
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // Nothing is typed here, yet OK still records a step, which takes the count from 0 to 1.
    EditWith(nullptr, true);
    EXPECT_EQ(texture->m_name, UT_String("Wood"));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EditWith("Oak", true);
    EXPECT_EQ(texture->m_name, UT_String("Oak"));
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Edit Texture"));
}

} // namespace

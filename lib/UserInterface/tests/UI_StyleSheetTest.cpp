/*
 * Checks style sheets and their editor against real files in a temporary folder that takes the
 * place of the resource folder for the length of a test. Tests write sheets below its Theme
 * folder, load them or let the editor list them, and then look at the parsed metadata, the
 * application's style sheet or the bytes saved back. The application style sheet is global state,
 * so the fixture clears it at the end. The editor is operated through its dialog's child widgets,
 * found by object name.
 */
#include "UI_StyleSheet.h"
#include "PL_FileSpec.h"
#include "PR_Preferences.h"
#include "RM_ResourcePath.h"
#include "UI_MessageLog.h"
#include "UI_StyleSheetEditor.h"
#include "UI_TestResources.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Builds a sheet with one rule followed by a metadata block inside a CSS comment. The extra text
// goes in before the closing marker, so it must be further META elements and not style rules.
QByteArray Sheet(const char* name, const char* extra = "")
{
    return QByteArray("QWidget { color: red; }\n/* <XRV_METADATA><META name=\"Name\" content=\"") + name +
           "\"/>" + extra + "</XRV_METADATA> */\n";
}

// A resource folder of its own: the editor's form and a theme folder.
class StyleSheetTest : public ::testing::Test
{
protected:
    StyleSheetTest()
    {
        // The form is looked up and copied before m_resources redirects the resource folder;
        // afterwards the lookup would search the new, still empty folder. The forms folder is
        // created first because QFile::copy does not create directories.
        const QString form = RM_GetResourcePath(UT_String("forms/UI_StyleSheetEditor.ui")).ToQString();
        QDir().mkpath(m_folder.filePath(QStringLiteral("forms")));
        QFile::copy(form, m_folder.filePath(QStringLiteral("forms/UI_StyleSheetEditor.ui")));
        m_resources = std::make_unique<UI_TestResources>(m_folder.path().toStdString());
    }
    ~StyleSheetTest() override { qApp->setStyleSheet(QString()); }

    // Takes a path relative to the Theme folder, creates the folders it needs and returns the full
    // path. The file is flushed and closed when the function returns, so callers can load it at
    // once.
    QString Write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("Theme/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Gives an empty array when the file cannot be opened, so a check for expected text fails
    // instead of crashing.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static UI_StyleSheet Load(const QString& path) { return UI_StyleSheet(PL_FileSpec(UT_String(path))); }
    static std::vector<QString> ListedNames()
    {
        std::list<UI_StyleSheet> list;
        UI_StyleSheetEditor::GetStyleSheetList(list);
        std::vector<QString> names;
        for (const UI_StyleSheet& sheet : list)
            names.push_back(sheet.name(false).ToQString());
        // Sorted so that tests do not depend on the order in which the folders are read.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before m_resources and so destroyed after it: the resource path is reset while the
    // folder still exists.
    QTemporaryDir m_folder;
    std::unique_ptr<UI_TestResources> m_resources;
};

TEST_F(StyleSheetTest, the_name_comes_from_the_metadata_block_wherever_it_starts)
{
    EXPECT_EQ(Load(Write("a/one.qss", Sheet("Dark"))).name(false), UT_String("Dark"));
    // Here the block starts at position 0, which must count as found and not be mistaken for a
    // failed search.
    const UI_StyleSheet first =
        Load(Write("a/two.qss", "<XRV_METADATA><META name=\"Name\" content=\"Light\"/></XRV_METADATA>"));
    EXPECT_EQ(first.name(false), UT_String("Light"));
    // Without metadata the file name, extension included, serves as the name.
    const UI_StyleSheet unnamed = Load(Write("a/three.qss", "QWidget {}"));
    EXPECT_EQ(unnamed.name(false), UT_String("three.qss"));
    const UI_StyleSheet unclosed =
        Load(Write("a/four.qss", "<XRV_METADATA><META name=\"Name\" content=\"X\"/>"));
    EXPECT_EQ(unclosed.name(false), UT_String("four.qss")) << "no closing marker, no metadata";
    // A sheet made from a path is valid even if no file is there; validity does not promise that
    // it could be read.
    EXPECT_TRUE(Load(m_folder.filePath("Theme/a/missing.qss")).IsValid());
}

TEST_F(StyleSheetTest, the_images_placeholder_is_resolved_when_applied_but_saved_as_is)
{
    const QString path =
        Write("a/pics.qss", Sheet("Pics", "<META name=\"Logo\" content=\"$$$IMAGES$$$/logo.png\"/>") +
                                "QLabel { image: url($$$IMAGES$$$/x.png); }");
    UI_StyleSheet sheet = Load(path);
    // The placeholder stands for an images folder next to the sheet itself. The folder need not
    // exist, as the test never creates it.
    const QString images = m_folder.filePath(QStringLiteral("Theme/a/images"));
    EXPECT_EQ(sheet.meta(UT_String("Logo")).ToQString(), images + "/logo.png");
    sheet.applyOn(qApp);
    EXPECT_NE(qApp->styleSheet().indexOf(images + "/x.png"), -1);
    EXPECT_EQ(qApp->styleSheet().indexOf("$$$IMAGES$$$"), -1);
    // Saving must write the raw text. If the resolved text were saved, the sheet would hold an
    // absolute path and break once its folder moved.
    ASSERT_TRUE(sheet.save(sheet.path(true)));
    EXPECT_NE(Read(path).indexOf("url($$$IMAGES$$$/x.png)"), -1);
}

TEST_F(StyleSheetTest, only_sheets_for_this_platform_in_theme_folders_are_listed)
{
    // Two of the six files are listed. Win names another platform, other.txt has the wrong
    // extension, top.qss lies directly in Theme and deep.qss one level too far down. An empty
    // platform counts as no restriction.
    Write("a/mac.qss", Sheet("Mac", "<META name=\"Platform\" content=\"mac\"/>"));
    Write("a/win.qss", Sheet("Win", "<META name=\"Platform\" content=\"windows\"/>"));
    Write("a/empty.qss", Sheet("Empty", "<META name=\"Platform\" content=\"\"/>"));
    Write("b/other.txt", Sheet("NotASheet"));
    Write("top.qss", Sheet("Top"));
    Write("b/c/deep.qss", Sheet("Deep"));
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Empty", "Mac"}));
}

TEST_F(StyleSheetTest, text_beyond_latin1_is_saved_as_utf8_and_latin1_files_still_read)
{
    // The lone byte e9 is not valid UTF-8, so the reader has to fall back to Latin-1, where it is
    // an accented e.
    const QString latin1 = Write("a/latin.qss", QByteArray("/* caf\xe9 */"));
    EXPECT_EQ(Load(latin1).content(false).ToQString(), QStringLiteral("/* caf\u00e9 */"));

    UI_StyleSheet sheet = Load(Write("a/wide.qss", Sheet("Wide")));
    // The two Chinese characters do not exist in Latin-1, so the save has to use UTF-8 for the
    // text to come back unchanged.
    const QString text = QStringLiteral("/* \u6f22\u5b57 caf\u00e9 */ ") + QString::fromUtf8(Sheet("Wide"));
    sheet.setContent(UT_String(text));
    ASSERT_TRUE(sheet.save(sheet.path(true)));
    EXPECT_EQ(Load(sheet.path(true).ToQString()).content(false).ToQString(), text);
}

TEST_F(StyleSheetTest, a_failed_save_is_reported)
{
    // Created before the editor so that it is in place to collect the message from the failed
    // save.
    UI_MessageLog errors;
    const QString path = Write("gone/sheet.qss", Sheet("Gone"));
    UI_StyleSheetEditor editor(nullptr);
    editor.Select(UT_String("Gone"));
    // The folder is removed after the sheet was selected, so loading succeeds and the later save
    // has nowhere to write. The text is changed before the click because click() does nothing on a
    // disabled button.
    ASSERT_TRUE(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    editor.GetDialog()->findChild<QTextEdit*>("_styleTextEdit")->setPlainText(QStringLiteral("changed"));
    editor.GetDialog()->findChild<QPushButton*>("_btnSave")->click();
    EXPECT_EQ(errors.texts.size(), 1);

    UI_StyleSheet sheet = Load(Write("a/ok.qss", Sheet("Ok")));
    EXPECT_FALSE(sheet.save(UT_String(m_folder.filePath("Theme/a")))) << "a folder cannot be written";
    // The target folder is writable here, so the refusal comes from the default-constructed sheet
    // being invalid, and no file may be left behind.
    EXPECT_FALSE(UI_StyleSheet().save(UT_String(m_folder.filePath("never.qss")))) << "not valid";
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath("never.qss")));
}

TEST_F(StyleSheetTest, the_editor_loads_applies_and_remembers_the_chosen_sheet)
{
    Write("a/first.qss", Sheet("Same") + "QWidget { color: blue; }");
    Write("b/second.qss", Sheet("Same") + "QWidget { color: green; }");
    Write("a/other.qss", Sheet("Other"));
    UI_StyleSheetEditor editor(nullptr);
    auto* chooser = editor.GetDialog()->findChild<QComboBox*>("_styleSheetCombo");
    auto* text = editor.GetDialog()->findChild<QTextEdit*>("_styleTextEdit");
    auto* apply = editor.GetDialog()->findChild<QPushButton*>("_btnApply");
    auto* save = editor.GetDialog()->findChild<QPushButton*>("_btnSave");

    editor.Select(UT_String("Other"));
    // Sheets sharing a name still get an entry of their own, hence three.
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Other"));
    EXPECT_EQ(PR_Preferences::GetInstance().StyleSheet(), UT_String("Other"));
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8(Sheet("Other")));
    EXPECT_FALSE(apply->isEnabled());

    // Both sheets are named "Same": the choice always finds the first listed.
    const UT_String firstSame = [] {
        std::list<UI_StyleSheet> list;
        UI_StyleSheetEditor::GetStyleSheetList(list);
        for (const UI_StyleSheet& sheet : list)
            if (sheet.name(false) == UT_String("Same"))
                return sheet.path(true);
        return UT_String();
    }();
    // Emitting textActivated imitates a choice by the user. The signal carries just the text, so
    // it cannot tell the two equal names apart.
    chooser->textActivated(QStringLiteral("Same"));
    EXPECT_EQ(editor.GetCurrent().path(true), firstSame);
    EXPECT_EQ(qApp->styleSheet(), editor.GetCurrent().content(true).ToQString());

    text->setPlainText(QStringLiteral("QWidget { color: black; }"));
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    apply->click();
    // The new text has no metadata block. Falling back to the file name here would rename the
    // sheet while it is being edited.
    EXPECT_EQ(editor.GetCurrent().name(false), UT_String("Same")) << "no Name keeps the old name";
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QWidget { color: black; }"));
    // After applying, the text is in effect and there is nothing left to apply. The file on disk
    // still holds the old text, so saving stays possible.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(save->isEnabled());

    editor.Show();
    editor.GetDialog()->findChild<QPushButton*>("_btnClose")->click();
    EXPECT_FALSE(editor.IsVisible());
}

} // namespace

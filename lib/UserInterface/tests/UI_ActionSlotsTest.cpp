// Every action the program ships can be enabled by some class, and every
// menu, toolbar and context menu names only defined actions; the check itself
// finds a broken copy of the files.

#include "UI_SlotAudit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Set by the build, so the tests read the source tree itself.
const QString kSourceRoot = QStringLiteral(CELVANE_SOURCE_ROOT);

// The program's classes and the toolkit's widgets that may have the focus.
void AddProgramClasses(UI_SlotAudit& audit)
{
    // Counts the headers that were read, over all three folders and their subfolders. The floor
    // below catches a wrong root, which would otherwise show up as a long list of undeclared
    // slots. A fatal check needs a function that returns void, as this one does.
    int headers = 0;
    for (const char* folder : {"lib", "app", "Flash"})
        headers += audit.AddHeadersUnder(kSourceRoot + QLatin1Char('/') + QLatin1String(folder));
    ASSERT_GT(headers, 500) << "the program's headers were not found under " << kSourceRoot.toStdString();
    // These classes have no header in the source tree, so their slots come from the meta-objects.
    // A meta-object lists inherited methods as well, so QMainWindow also brings the slots of
    // QWidget.
    for (const QMetaObject* meta :
         {&QApplication::staticMetaObject, &QMainWindow::staticMetaObject, &QDialog::staticMetaObject,
          &QLineEdit::staticMetaObject, &QTextEdit::staticMetaObject, &QPlainTextEdit::staticMetaObject,
          &QAbstractSpinBox::staticMetaObject, &QComboBox::staticMetaObject,
          &QAbstractItemView::staticMetaObject})
        audit.AddMetaObject(*meta);
}

// The shipped files that place actions: every definition file with elements.
QStringList ElementFiles(const QString& folder)
{
    QStringList files;
    // Sorted by name, so the files are checked in the same order on every run.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile file(folder + QLatin1Char('/') + name);
        // A plain text search, which finds elements written with one space and the action as first
        // attribute. The path added is the full one, ready for CheckElements.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("<element action="))
            files << file.fileName();
    }
    return files;
}

// Each problem starts on a new indented line below the test's own message; no problems give an
// empty text.
std::string Joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems)
        text += "\n  " + problem;
    return text;
}

TEST(ActionSlots, every_shipped_action_has_a_declared_slot_and_every_element_a_defined_action)
{
    UI_SlotAudit audit;
    AddProgramClasses(audit);
    const QString resources = kSourceRoot + QStringLiteral("/resources");
    // The actions must be read before any elements are checked, since an element is looked up
    // among the actions read so far.
    ASSERT_TRUE(audit.ReadActions(resources + QStringLiteral("/actions.xml")).empty());
    // Guards against a file that parses but yields few actions, for which an empty list of
    // problems would mean little.
    EXPECT_GT(audit.ActionCount(), 300u);
    // The streamed part is evaluated only on failure, so the second check runs just to build the
    // message.
    EXPECT_TRUE(audit.CheckActionSlots().empty()) << Joined(audit.CheckActionSlots());
    const QStringList files = ElementFiles(resources);
    // The menu bar, four toolbars and the context menus of five windows.
    EXPECT_GE(files.size(), 10);
    for (const QString& file : files)
        EXPECT_TRUE(audit.CheckElements(file).empty()) << Joined(audit.CheckElements(file));
}

TEST(ActionSlots, a_broken_copy_of_the_files_is_reported_action_by_action)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString resources = kSourceRoot + QStringLiteral("/resources");
    // Copies a shipped file into the temporary folder with some text added, and returns the path
    // of the copy. It returns a value, so its checks are EXPECT ones; the fatal kind would not
    // compile here.
    const auto copyWith = [&](const char* name, const QByteArray& closing, const QByteArray& added) {
        QFile shipped(resources + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly)) << name;
        QByteArray text = shipped.readAll();
        // The last closing tag is used, so the addition becomes the last child of the last such
        // element and the file stays well formed.
        const qsizetype at = text.lastIndexOf(closing);
        EXPECT_GE(at, 0) << name;
        text.insert(at, added);
        QFile copy(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        // The copy is closed and flushed as the function ends, before the caller reads it.
        return copy.fileName();
    };
    // ReadActions keeps only the name before the parenthesis, OnNoClassHasThis, and the report
    // puts the "()" back.
    const QString actions = copyWith("actions.xml", "</category>",
                                     "<action id=\"brokenAction\" text=\"IDS_ACT_FILE_NEW\" "
                                     "slot=\"OnNoClassHasThis()\"/>\n");
    const QString menus = copyWith("default_menu_bar.xml", "</menu>", "<element action=\"neverDefined\"/>\n");

    UI_SlotAudit audit;
    AddProgramClasses(audit);
    ASSERT_TRUE(audit.ReadActions(actions).empty());
    // The whole list is compared, so the shipped actions around the broken one must not add a
    // problem of their own.
    EXPECT_EQ(audit.CheckActionSlots(),
              std::vector<std::string>{
                  "action \"brokenAction\": no class declares the slot \"OnNoClassHasThis()\""});
    EXPECT_EQ(
        audit.CheckElements(menus),
        std::vector<std::string>{"default_menu_bar.xml: element of the undefined action \"neverDefined\""});
    EXPECT_FALSE(audit.ReadActions(folder.filePath(QStringLiteral("missing.xml"))).empty());
}

// One header text and whether it declares OnTarget as a slot; "what" appears only in the failure
// message.
struct SlotDeclarationCase
{
    const char* what;
    const char* header;
    bool declared;
};

class SlotDeclarations : public ::testing::TestWithParam<SlotDeclarationCase>
{
};

// Every case gets a fresh audit, so a slot found in one header cannot answer for another.
TEST_P(SlotDeclarations, only_a_slots_section_declares_a_slot)
{
    UI_SlotAudit audit;
    audit.AddHeaderText(QString::fromUtf8(GetParam().header));
    EXPECT_EQ(audit.IsDeclared(QStringLiteral("OnTarget")), GetParam().declared) << GetParam().what;
}

// Headers are read line by line, so the line breaks in these texts matter. From "void OnOther() {
// OnTarget(); }" only OnOther is taken, the first name before a parenthesis on that line. The line
// "class B" ends the slots section, so the method inside it does not count. Cases are named by
// index because the descriptions hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Headers, SlotDeclarations,
    ::testing::Values(
        SlotDeclarationCase{"a public slot",
                            "class A : public QObject {\npublic Q_SLOTS:\n    void OnTarget();\n};", true},
        SlotDeclarationCase{"a protected slot with a body",
                            "class A {\nprotected slots:\n    void OnTarget() { Other(); }\n};", true},
        SlotDeclarationCase{"a plain method", "class A : public QObject {\npublic:\n    void OnTarget();\n};",
                            false},
        SlotDeclarationCase{
            "after the slots end",
            "class A {\npublic Q_SLOTS:\n    void OnOther();\nprivate:\n    void OnTarget();\n};", false},
        SlotDeclarationCase{"only called from a slot's body",
                            "class A {\npublic Q_SLOTS:\n    void OnOther() { OnTarget(); }\n};", false},
        SlotDeclarationCase{"a signal", "class A {\nQ_SIGNALS:\n    void OnTarget();\n};", false},
        SlotDeclarationCase{"a label in a comment", "class A {\n// public Q_SLOTS:\n    void OnTarget();\n};",
                            false},
        SlotDeclarationCase{"a slot commented out",
                            "class A {\npublic Q_SLOTS:\n    /* void OnTarget(); */\n};", false},
        SlotDeclarationCase{
            "a nested class starts private",
            "class A {\npublic Q_SLOTS:\n    class B\n    {\n        void OnTarget();\n    };\n};", false}),
    [](const ::testing::TestParamInfo<SlotDeclarationCase>& info) { return std::to_string(info.index); });

} // namespace

/*
 * Tests a set of small widgets and helpers without user input: signals are emitted by hand, events
 * are sent straight to the widget, and drawing goes to an in-memory image. Recording subclasses
 * stand in for the collaborators and keep what they were called with. The rename tests form the
 * largest group: a fixture installs a fake project and a message recorder, then pushes names
 * through the line edit to see whether a command, an error or nothing comes out. State shared
 * between tests, such as the active document and the installed renamer, is put back at the end.
 */
#include "GUT_CommandResponders.h"
#include "GUT_DrawText.h"
#include "GUT_DropDownButtonHandler.h"
#include "GUT_ElementRenamer.h"
#include "GUT_LineEdit.h"
#include "GUT_NullTarget.h"
#include "GUT_PopupMenu.h"
#include "GUT_RenameLineEdit.h"
#include "GUT_ToolBar.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_UndoRedoManager.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QValidator>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PopupMenu, items_are_validated_before_showing_and_run_their_slot)
{
    // The call log is static and would otherwise still hold entries from earlier tests.
    CallLog::Calls().clear();
    CutResponder document("document");
    document.enabled = false;
    GUT_NullTarget::SetActiveDocument(&document);
    GUT_PopupMenu menu(nullptr, "IDS_MENU_EDIT");
    // The leading "1" is the code that Qt's SLOT macro puts before a slot signature. The last
    // argument is the wanted id: 7 is kept, while -1 makes the menu choose one.
    const int cut = menu.InsertItem(UT_String("Cut"), GUT_ActionTarget(), "1OnCut()",
                                    QKeySequence(Qt::CTRL | Qt::Key_X), -1, 7);
    const int missing = menu.InsertItem(UT_String("Gone"), GUT_ActionTarget(std::string("NoWindow")),
                                        "1OnCut()", QKeySequence(), -1, -1);
    EXPECT_EQ(cut, 7);
    EXPECT_LT(missing, -1) << "the menu gives an item without id one of its own";
    EXPECT_EQ(menu.GetItem(7)->text(), QStringLiteral("Cut\tCtrl+X"));

    // Emitting the signal runs the validation without opening a popup, which would need a user to
    // close it.
    Q_EMIT menu.aboutToShow();
    EXPECT_FALSE(menu.GetItem(cut)->isEnabled());
    document.enabled = true;
    document.check = true;
    document.text = UT_String("Cut Cells");
    Q_EMIT menu.aboutToShow();
    EXPECT_TRUE(menu.GetItem(cut)->isEnabled());
    EXPECT_TRUE(menu.GetItem(cut)->isChecked());
    // A new text from the validation replaces only the label; the shortcut after the tab has to
    // survive.
    EXPECT_EQ(menu.GetItem(cut)->text(), QStringLiteral("Cut Cells\tCtrl+X"));
    EXPECT_FALSE(menu.GetItem(missing)->isEnabled());

    menu.GetItem(cut)->trigger();
    // This item found no target and is disabled, and triggering a disabled QAction emits nothing.
    // The log therefore holds the one cut.
    menu.GetItem(missing)->trigger();
    EXPECT_EQ(CallLog::Calls(), std::vector<std::string>{"document.OnCut"});
    // The document is a local variable, so the global pointer to it must be cleared before it goes
    // out of scope.
    GUT_NullTarget::SetActiveDocument(nullptr);
}

TEST(PopupMenu, an_id_in_use_keeps_its_first_invoker)
{
    GUT_PopupMenu menu(nullptr, "m");
    menu.InsertItem(UT_String("A"), GUT_ActionTarget(), "1OnA()", QKeySequence(), -1, 3);
    menu.InsertItem(UT_String("B"), GUT_ActionTarget(), "1OnB()", QKeySequence(), -1, 3);
    EXPECT_EQ(menu.GetInvokers().at(3).slot, "1OnA()");
}

TEST(PopupMenu, find_item_searches_depth_first_by_title)
{
    QWidget root;
    GUT_PopupMenu file(&root, "File");
    // Its parent is the File menu and not the root, so finding it needs a search below the first
    // level.
    GUT_PopupMenu recent(&file, "Recent Files");
    GUT_PopupMenu edit(&root, "Edit");
    EXPECT_EQ(GUT_PopupMenu::FindItem(&root, QStringLiteral("Recent Files")), &recent);
    EXPECT_EQ(GUT_PopupMenu::FindItem(&root, QStringLiteral("Edit")), &edit);
    EXPECT_EQ(GUT_PopupMenu::FindItem(&root, QStringLiteral("View")), nullptr);
    EXPECT_EQ(GUT_PopupMenu::FindItem(nullptr, QStringLiteral("Edit")), nullptr);
}

class RecordingHandler : public GUT_DropDownButtonHandler
{
public:
    // Clears the menu first, since it is filled again at each showing and items would otherwise
    // pile up. The number stored as action data is the id that comes back in
    // OnDropDownMenuActivated: 11 here.
    void PopulateDropDownMenu(eDropDownType kind, QWidget* menu) override
    {
        populated.push_back({kind, menu});
        auto* qmenu = static_cast<QMenu*>(menu);
        qmenu->clear();
        qmenu->addAction(QStringLiteral("one"))->setData(11);
    }
    void OnDropDownMenuActivated(eDropDownType kind, int id) override { chosen.push_back({kind, id}); }

    std::vector<std::pair<int, QWidget*>> populated;
    std::vector<std::pair<int, int>> chosen;
};

TEST(DropDownButtonHandler, menus_of_one_kind_share_a_catcher_and_report_their_kind)
{
    RecordingHandler handler;
    QMenu first;
    QMenu second;
    QMenu other;
    handler.ConnectToDropDownMenu(1, &first);
    handler.ConnectToDropDownMenu(1, &second);
    handler.ConnectToDropDownMenu(2, &other);
    // Three menus but two kinds: both menus of kind 1 use the same catcher. That catcher must
    // still tell which menu is opening, as the check for the second menu shows.
    EXPECT_EQ(handler.GetCatcherCount(), 2u);

    Q_EMIT second.aboutToShow();
    Q_EMIT other.aboutToShow();
    ASSERT_EQ(handler.populated.size(), 2u);
    EXPECT_EQ(handler.populated[0], (std::pair<int, QWidget*>{1, &second}));
    EXPECT_EQ(handler.populated[1], (std::pair<int, QWidget*>{2, &other}));
    second.actions().first()->trigger();
    EXPECT_EQ(handler.chosen, (std::vector<std::pair<int, int>>{{1, 11}}));
    // An application action at the end of the menu carries no id: it runs
    // its own command and chooses no item.
    QAction* command = second.addAction(QStringLiteral("Add..."));
    command->trigger();
    EXPECT_EQ(handler.chosen.size(), 1u);
}

// Records whether Return reached the field's parent.
class ReturnWatcher : public QWidget
{
public:
    bool sawReturn = false;

protected:
    void keyPressEvent(QKeyEvent* event) override { sawReturn = event->key() == Qt::Key_Return; }
};

TEST(LineEdit, return_stays_in_the_field_outside_modal_dialogs)
{
    ReturnWatcher panel;
    GUT_LineEdit field(&panel, QStringLiteral("field"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Qt passes a key event that a widget ignores on to its parent, so the parent sees Return only
    // if the field lets it through.
    QCoreApplication::sendEvent(&field, &press);
    EXPECT_FALSE(panel.sawReturn);

    field.SetLetReturnPass(true);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&field, &again);
    EXPECT_TRUE(panel.sawReturn);

    GUT_LineEdit filled(QStringLiteral("abc"), nullptr, "filled");
    // A field constructed with a text starts with all of it selected, so that typing replaces it.
    EXPECT_EQ(filled.selectedText(), QStringLiteral("abc"));
}

TEST(RenameValidator, the_validator_accepts_twenty_plain_characters)
{
    GUT_RenameLineEdit field(nullptr, QStringLiteral("rename"));
    const QValidator* validator = field.validator();
    ASSERT_NE(validator, nullptr);
    // An empty name passes here although committing a blank one is an error: the validator judges
    // only characters and length. The limit lies between the 20 and 21 character rows.
    const std::pair<QString, bool> cases[] = {
        {QString(), true},
        {QStringLiteral("Walk cycle"), true},
        {QString(20, QLatin1Char('a')), true},
        {QString(21, QLatin1Char('a')), false},
        {QStringLiteral("a.b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("a|b"), false},
        {QStringLiteral("a\"b"), false},
        {QStringLiteral("a:b"), false},
    };
    // The pair is copied on purpose: validate() takes a non-const QString reference and could not
    // bind to the const table.
    for (auto [text, accepted] : cases) {
        int position = 0;
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, accepted)
            << text.toStdString();
    }
}

// Keeps the texts in place of showing boxes, which would block the test. Type and title are
// checked on arrival, as these tests expect nothing but warnings under one title.
class RecordingMessages : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        messages.push_back(text.utf8());
        EXPECT_EQ(type, Warning);
        EXPECT_EQ(title, UT_LoadString(UT_String("IDS_DS_ERROR"), "DS_Strings"));
        return 1;
    }
    std::vector<std::string> messages;
};

class RenameCommand : public UT_Command
{
public:
    RenameCommand(std::string* name, std::string value) : m_name(name), m_value(std::move(value)) {}
    // Builds the reverse command before overwriting the name, because it must capture the old
    // value. Renaming "Ann" to "Carl" returns a command that writes "Ann" back. The result is a
    // raw pointer from new, so the receiver has to take ownership.
    UT_Command* Execute() override
    {
        auto* reverse = new RenameCommand(m_name, *m_name);
        *m_name = m_value;
        return reverse;
    }

private:
    std::string* m_name;
    std::string m_value;
};

// One scene with the levels "Ann" (being renamed) and "Bob".
class FakeProject : public GUT_ElementRenamer
{
public:
    // Reports the current name as taken too, without regard to case. A change from "Ann" to "ANN"
    // would thus count as a duplicate unless the field skips the check for it.
    bool HasLevelNamed(const UT_String& name) const override
    {
        const QString text = name.ToQString();
        return text.compare(QStringLiteral("bob"), Qt::CaseInsensitive) == 0 ||
               text.compare(QString::fromStdString(current), Qt::CaseInsensitive) == 0;
    }
    UT_UndoRedoManager* GetUndoManager() override { return &undo; }
    std::unique_ptr<UT_Command> MakeRenameCommand(const UT_String& name) override
    {
        // The command writes straight into this object through a pointer, so the project must
        // outlive both the command and the undo list holding its reverse.
        return std::make_unique<RenameCommand>(&current, name.utf8());
    }

    std::string current = "Ann";
    UT_UndoRedoManager undo;
};

class RenameLineEdit : public ::testing::Test
{
protected:
    // The field reaches the project through this global link. TearDown clears it because the
    // project is destroyed with the fixture.
    void SetUp() override { UT_Link<GUT_ElementRenamer>::Install(&m_project); }
    void TearDown() override { UT_Link<GUT_ElementRenamer>::Install(nullptr); }

    // Plays one whole edit: open the field with the old name, type the new one and finish. It
    // always opens with "Ann", whatever the project's current name is.
    void Commit(const char* text)
    {
        m_field.Activate(UT_String("Ann"));
        m_field.setText(QString::fromUtf8(text));
        m_field.OnFinishedEdition();
    }

    FakeProject m_project;
    RecordingMessages m_messages;
    // Declared after the recorder it points to, so it is destroyed before it.
    UT_MsgHandlerSetter m_setter{&m_messages};
    QWidget m_window;
    GUT_RenameLineEdit m_field{&m_window, QStringLiteral("rename")};
};

TEST_F(RenameLineEdit, a_new_name_renames_the_element_as_one_undo_step)
{
    // The spaces around the name are trimmed before it is used, which leaves "Carl".
    Commit("  Carl ");
    EXPECT_EQ(m_project.current, "Carl");
    EXPECT_FALSE(m_field.IsActive());
    EXPECT_EQ(m_project.undo.GetUndoLabel(), UT_String("IDS_RENAME_ELEMENT"));
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(RenameLineEdit, changing_only_the_case_skips_the_duplicate_check)
{
    Commit("ANN");
    EXPECT_EQ(m_project.current, "ANN");
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(RenameLineEdit, faults_keep_the_field_open_with_the_previous_name)
{
    // "BOB" differs from the level "Bob" only in case and is still a duplicate; "   " is empty
    // once trimmed; "a*b" holds a forbidden character. Each gives its own message.
    const std::pair<const char*, const char*> cases[] = {
        {"BOB", "IDS_RENAME_ELEMENT_ERROR"},
        {"   ", "IDS_CELL_NAME_0"},
        {"a*b", "IDS_INVALID_CHAR"},
    };
    for (const auto& [text, error] : cases) {
        // Emptied for each row, so that the comparison also proves that exactly one message was
        // shown.
        m_messages.messages.clear();
        Commit(text);
        EXPECT_EQ(m_messages.messages,
                  std::vector<std::string>{UT_LoadString(UT_String(error), "DS_Strings").utf8()})
            << text;
        EXPECT_TRUE(m_field.IsActive());
        EXPECT_EQ(m_field.text(), QStringLiteral("Ann"));
    }
    // Checked after all rows: no refused name reached the project or left an undo step.
    EXPECT_EQ(m_project.current, "Ann");
    EXPECT_TRUE(m_project.undo.IsUndoListEmpty());
}

TEST_F(RenameLineEdit, escape_and_an_unchanged_name_finish_without_a_command)
{
    m_field.Activate(UT_String("Ann"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_field, &escape);
    EXPECT_FALSE(m_field.IsActive());
    Commit("Ann");
    EXPECT_FALSE(m_field.IsActive());
    EXPECT_TRUE(m_project.undo.IsUndoListEmpty());
}

TEST_F(RenameLineEdit, leaving_the_field_commits_once)
{
    m_field.Activate(UT_String("Ann"));
    // The name of the other level is used so that each commit attempt leaves a countable message.
    // Two messages would mean that the field had committed twice on one loss of focus.
    m_field.setText(QStringLiteral("Bob"));
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&m_field, &out);
    EXPECT_EQ(m_messages.messages.size(), 1u);
}

TEST(ToolBar, answers_its_show_command_by_name)
{
    QMainWindow window;
    GUT_ToolBar toolBar(QStringLiteral("Tools"), &window, nullptr, false, "ToolsBar");
    // isVisible() is true only if the parent windows are visible as well, so the window must be
    // shown before the bar is queried.
    window.show();
    GUT_CmdUI shown;
    toolBar.OnUpdateShowToolBar(&shown);
    EXPECT_TRUE(shown.IsEnabled());
    EXPECT_TRUE(shown.IsChecked());
    // The command toggles: the first call hides the visible bar and the second shows it again.
    toolBar.OnShowToolBar();
    EXPECT_FALSE(toolBar.isVisible());
    toolBar.OnShowToolBar();
    EXPECT_TRUE(toolBar.isVisible());
}

TEST(DrawText, a_label_taller_than_its_cell_gets_an_ellipsis)
{
    // The image is only 8 pixels high, to be lower than a line of text, while its 200 pixels leave
    // ample width. Height alone has to bring out the ellipsis.
    QImage image(200, 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    GUT_DrawText::DrawCenteredTextWithElipsis(painter, QRect(0, 0, 200, 8), QStringLiteral("Label"));
    painter.end();
    // The "..." is at the right edge.
    bool inkAtRight = false;
    // Searches the last 30 columns. Any pixel that is not white counts, so faint antialiased edges
    // are enough.
    for (int x = 170; x < 200; ++x)
        for (int y = 0; y < 8; ++y)
            inkAtRight = inkAtRight || image.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(inkAtRight);
}

} // namespace

#include "GUT_PenStyleRender.h"
#include "PL_DeviceContext.h"

namespace {

TEST(PenStyleRender, sizes_give_the_preview_fractions)
{
    struct Case
    {
        int smaller, larger;
        float from, to;
    };
    // The larger size lowers the second fraction: 12 gives 0.88 and 50 gives 0.5, that is 1 - size
    // / 100. For 200 this would be negative, and the result stops at 0. Equal sizes still keep the
    // fractions apart: 5 and 5 give 1.0 and 0.9, not 0.95.
    const Case cases[] = {
        {3, 12, 1.0f, 0.88f}, {20, 50, 0.8f, 0.5f}, {100, 200, 0.5f, 0.0f}, {5, 5, 1.0f, 0.9f}};
    for (const Case& c : cases) {
        const GUT_PenStyleRender::Fractions f = GUT_PenStyleRender::PreviewFractions(c.smaller, c.larger);
        EXPECT_FLOAT_EQ(f.from, c.from) << c.smaller << " " << c.larger;
        EXPECT_FLOAT_EQ(f.to, c.to) << c.smaller << " " << c.larger;
    }
}

// A pen with sizes 3 and 12, the first row of the table above. The recorded fields are mutable
// because the drawing call is const.
class RecordingPen : public GUT_PenStyleRender::Source
{
public:
    int GetMinimumSize() const override { return 3; }
    int GetMaximumSize() const override { return 12; }
    void DrawBrushPreview(const PL_DeviceContext& dc, UT_Rect&, unsigned long, unsigned long, float from,
                          float to) const override
    {
        // The hint has to be read during the call, since the caller restores the painter
        // afterwards.
        antialiased = dc.GetPainter()->testRenderHint(QPainter::Antialiasing);
        drawn = {from, to};
    }
    mutable bool antialiased = false;
    mutable std::pair<float, float> drawn{};
};

TEST(PenStyleRender, draws_antialiased_and_restores_the_painter)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    PL_DeviceContext dc(&painter);
    RecordingPen pen;
    UT_Rect rect;
    GUT_PenStyleRender(&pen).DrawInEditor(dc, rect, 0, 0xFFFFFF);
    EXPECT_TRUE(pen.antialiased);
    EXPECT_FLOAT_EQ(pen.drawn.second, 0.88f);
    // Antialiasing was off before the call, so finding it off shows that the earlier state came
    // back.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

} // namespace

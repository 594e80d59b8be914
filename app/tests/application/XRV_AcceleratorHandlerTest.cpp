#include "XRV_AcceleratorHandler.h"
#include "CAnimationSetObj.h"
#include "UT_Command.h"
#include "UT_UndoRedoManager.h"
#include "XRVApplicationFixture.h"
#include "XRVDocument.h"
#include "XRVMainWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {
// Records the keys that reach it.
class KeyRecorder : public QWidget
{
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

class XRV_AcceleratorHandlerTest : public XRVApplicationFixture
{
protected:
    void SetUp() override
    {
        XRVApplicationFixture::SetUp();
        Start();
        m_recorder = std::make_unique<KeyRecorder>();
        m_recorder->show();
        m_recorder->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_recorder.get()));
        m_recorder->setFocus();
    }
    void TearDown() override
    {
        m_recorder.reset();
        XRVApplicationFixture::TearDown();
    }
    // Made once the application object exists.
    std::unique_ptr<KeyRecorder> m_recorder;
};

TEST_F(XRV_AcceleratorHandlerTest, keys_are_looked_up_with_the_modifiers_they_carry)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QKeySequence expected;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::ShiftModifier, QKeySequence(Qt::SHIFT | Qt::Key_A)},
        // The character of "!" already is the shifted one.
        {Qt::Key_Exclam, Qt::ShiftModifier, QKeySequence(Qt::Key_Exclam)},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {Qt::Key_Z, Qt::AltModifier | Qt::MetaModifier, QKeySequence(Qt::ALT | Qt::META | Qt::Key_Z)},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(XRV_AcceleratorHandler::SequenceOf(event), c.expected) << c.key;
    }
}

TEST_F(XRV_AcceleratorHandlerTest, a_modifier_alone_or_a_key_of_no_action_reaches_the_focus_widget)
{
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_F35})
        QTest::keyClick(m_recorder.get(), key);
    EXPECT_EQ(m_recorder->keys,
              (QList<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_F35}));
}

TEST_F(XRV_AcceleratorHandlerTest, a_key_of_an_enabled_action_performs_it_and_is_used_up)
{
    QTest::keyClick(m_recorder.get(), Qt::Key_N, Qt::ControlModifier);
    // The new project is made from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_application->GetWorkingDoc() != nullptr; }));
    // Only the Ctrl key itself went on.
    EXPECT_EQ(m_recorder->keys, QList<int>{Qt::Key_Control});
}

// A text field with the focus keeps the keys it edits with, shortcuts of
// the program or not (Ctrl+A, Backspace, letters and the point are all
// shortcuts here).
TEST_F(XRV_AcceleratorHandlerTest, a_focused_text_field_keeps_the_keys_it_edits_with)
{
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    QTest::keyClicks(&field, QStringLiteral("b12.5"));
    EXPECT_EQ(field.text(), QStringLiteral("b12.5"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("b12."));
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText(), QStringLiteral("b12."));
}

// Reversible in itself: each run gives its reverse.
class AcceleratorTestStep : public UT_Command
{
public:
    UT_Command* Execute() override { return new AcceleratorTestStep; }
};

// Ctrl+Z in a text field undoes the field's own typing; once the field has
// none (a panel rewrote it after its commit), Ctrl+Z and Ctrl+Shift+Z are
// the project's.
TEST_F(XRV_AcceleratorHandlerTest, undo_keys_reach_the_project_from_a_field_without_typing_of_its_own)
{
    m_application->OnFileNewIndirect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_application->GetWorkingDoc() != nullptr; }));
    UT_UndoRedoManager* undo = m_application->GetWorkingDoc()->GetAnimationSet()->GetUndoRedoManager();
    AcceleratorTestStep step;
    ASSERT_TRUE(undo->ExecuteCommand(&step, UT_String("Move Drawing")));
    ASSERT_EQ(undo->GetUndoCount(), 1u);

    auto* field = new QLineEdit(m_application->GetMainWindow());
    field->show();
    m_application->GetMainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_application->GetMainWindow()));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(undo->GetUndoCount(), 1u) << "the field's typing went first";

    field->setText(QStringLiteral("3 E"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo->GetUndoCount(), 0u);
    EXPECT_EQ(undo->GetRedoCount(), 1u);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(undo->GetUndoCount(), 1u);
    EXPECT_EQ(field->text(), QStringLiteral("3 E"));
    delete field;
}

TEST_F(XRV_AcceleratorHandlerTest, a_key_of_a_disabled_action_is_used_up_without_performing_it)
{
    // Undo without a project is disabled.
    QTest::keyClick(m_recorder.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_recorder->keys, QList<int>{Qt::Key_Control});
    EXPECT_EQ(m_application->GetWorkingDoc(), nullptr);
}
} // namespace

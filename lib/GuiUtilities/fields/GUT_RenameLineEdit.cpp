/*
 * Runs one rename from Activate to Desactivate. Return and a loss of focus both lead through
 * FinishOnce to OnFinishedEdition, which checks the text and then either closes the field and runs
 * the command or reports the error and stays open. m_active tells whether a rename is under way,
 * and m_finishing blocks a nested commit.
 */
#include "GUT_RenameLineEdit.h"

#include "GUT_ElementRenamer.h"
#include "PL_FileSpec.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
const char* const kStrings = "DS_Strings";
}

GUT_RenameLineEdit::GUT_RenameLineEdit(QWidget* parent, const QString& name) : GUT_LineEdit(parent, name)
{
    hide();
    // At most 20 characters, none that file systems or element paths refuse.
    static const QRegularExpression pattern(R"(^[^.*/\\<>:?"|]{0,20}$)");
    setValidator(new QRegularExpressionValidator(pattern, this));
}

void GUT_RenameLineEdit::Activate(const UT_String& name)
{
    // Read before setFocus below changes it, so that Desactivate can give the focus back.
    m_previousFocus = QApplication::focusWidget();
    m_previousName = name;
    // Setting window flags hides a widget, so show has to come later.
    setWindowFlags(Qt::WindowFlags());
    setText(name.ToQString());
    selectAll();
    // ShowError makes the same connection; the unique type keeps one finished edit from arriving
    // twice.
    connect(this, &QLineEdit::editingFinished, this, &GUT_RenameLineEdit::OnLineEditLostFocus,
            Qt::UniqueConnection);
    show();
    setFocus();
    m_active = true;
}

void GUT_RenameLineEdit::Desactivate()
{
    // Cleared before hide, because hiding takes the focus away and so calls focusOutEvent.
    // OnFinishedEdition then returns at once; otherwise Escape would commit the text.
    m_active = false;
    hide();
    if (m_previousFocus)
        m_previousFocus->setFocus();
}

void GUT_RenameLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_active) {
            Desactivate();
            event->accept();
        }
        return;
    }
    GUT_LineEdit::keyPressEvent(event);
}

void GUT_RenameLineEdit::focusOutEvent(QFocusEvent*)
{
    // The base handler is not called, so the commit starts here directly and lostFocus is not
    // emitted.
    FinishOnce();
}

void GUT_RenameLineEdit::OnLineEditLostFocus()
{
    FinishOnce();
}

// A message box opened by the commit takes the focus away again; the guard
// keeps that from starting a second commit.
void GUT_RenameLineEdit::FinishOnce()
{
    if (m_finishing)
        return;
    m_finishing = true;
    OnFinishedEdition();
    m_finishing = false;
}

bool GUT_RenameLineEdit::CheckLevelName(const UT_String& name)
{
    const GUT_ElementRenamer* renamer = UT_Link<GUT_ElementRenamer>::Get();
    // With no renamer installed, no name counts as taken.
    return renamer && renamer->HasLevelNamed(name);
}

void GUT_RenameLineEdit::ChangeElementName(const UT_String& name)
{
    GUT_ElementRenamer* renamer = UT_Link<GUT_ElementRenamer>::Get();
    if (!renamer || !renamer->GetUndoManager())
        return;
    std::unique_ptr<UT_Command> command = renamer->MakeRenameCommand(name);
    if (command)
        renamer->GetUndoManager()->ExecuteCommand(command.get(),
                                                  UT_LoadString(UT_String("IDS_RENAME_ELEMENT"), kStrings));
}

void GUT_RenameLineEdit::OnFinishedEdition()
{
    if (!m_active)
        return;
    const UT_String newName(text().trimmed());
    // Cut off while the name is checked and the field closes. ShowError connects it again; after a
    // success the next Activate does.
    disconnect(this, &QLineEdit::editingFinished, this, &GUT_RenameLineEdit::OnLineEditLostFocus);
    const bool sameIgnoringCase =
        newName.ToQString().compare(m_previousName.ToQString(), Qt::CaseInsensitive) == 0;
    // HasLevelNamed ignores case and would find the element's own old name, so a change from
    // "head" to "Head" skips this test. It still differs at the last comparison below and is
    // carried out.
    if (!sameIgnoringCase && CheckLevelName(newName))
        return ShowError("IDS_RENAME_ELEMENT_ERROR");
    if (!ValidateXRVName(newName))
        return ShowError("IDS_INVALID_CHAR");
    if (newName.empty())
        return ShowError("IDS_CELL_NAME_0");
    // The field closes before the command runs, so focus changes during the command find it
    // inactive.
    Desactivate();
    // An unchanged name runs no command and adds no undo step.
    if (newName != m_previousName)
        ChangeElementName(newName);
}

void GUT_RenameLineEdit::ShowError(const char* id)
{
    UT_MessageBox(UT_MessageHandler::Warning, UT_LoadString(UT_String("IDS_DS_ERROR"), kStrings),
                  UT_LoadString(UT_String(id), kStrings), UT_String(), UT_String(), UT_String());
    // m_active is still set, so the restored name can be edited and committed as before.
    setText(m_previousName.ToQString());
    setFocus();
    selectAll();
    connect(this, &QLineEdit::editingFinished, this, &GUT_RenameLineEdit::OnLineEditLostFocus,
            Qt::UniqueConnection);
}

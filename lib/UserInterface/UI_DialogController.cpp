/*
 * Loads a dialog from a form, runs it and turns the way it was closed into a result. LoadDialog
 * hands the form's dialog to SetDialog, which also adds the window-closing key;
 * InstallOKCancelButtons needs that dialog and so comes after. Accept and Reject record 1 or 0 and
 * hide the dialog, which ends a running Exec. The dialog is held by a QPointer, since its parent
 * widget may delete it first.
 */
#include "UI_DialogController.h"

#include "GUT_Action.h"
#include "UI_Accelerators.h"
#include "UI_OKCancelButtons.h"
#include "UI_WidgetFactory.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QShortcut>

namespace {
void ReportUnreadableForm(const char* formPath, const QString& reason)
{
    const UT_String format = UT_LoadString(UT_String("IDS_UI_FORM_UNREADABLE"), "UI_Strings");
    UT_ErrorMessage(UT_FormatMessage(format, UT_String(formPath), UT_String(reason)));
}
} // namespace

UI_DialogController::UI_DialogController(QObject* parent, const char* name) : QObject(parent)
{
    setObjectName(QString::fromUtf8(name));
}

UI_DialogController::~UI_DialogController()
{
    // If the dialog has already gone with its parent, the pointer is null and delete does nothing.
    delete m_dialog.data();
}

bool UI_DialogController::LoadDialog(const char* formPath, QWidget* parent, bool loadToolTips)
{
    QString fault;
    QWidget* top = UI_WidgetFactory::LoadForm(formPath, parent, &fault);
    // The cast gives null both for a form that failed to load and for one whose top widget is not
    // a dialog; the report tells the two apart.
    auto* dialog = qobject_cast<QDialog*>(top);
    if (!dialog) {
        delete top;
        ReportUnreadableForm(formPath, top ? QStringLiteral("not a dialog") : fault);
        return false;
    }
    SetDialog(dialog);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::CustomizeWindowHint);
    if (loadToolTips)
        LoadToolTips(dialog);
    return true;
}

void UI_DialogController::SetDialog(QDialog* dialog)
{
    // Deletion is deferred so that a dialog can be replaced from within one of its own signal
    // handlers. Setting the same dialog again does not delete it.
    if (m_dialog && m_dialog != dialog)
        m_dialog->deleteLater();
    m_dialog = dialog;
    if (!dialog)
        return;
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    GUT_Action* close = table ? table->GetAction(QStringLiteral("CloseActiveWindow")) : nullptr;
    if (!close || close->accel().isEmpty())
        return;
    // The key is read once, here. A shortcut the user changes later applies to dialogs set after
    // that.
    auto* shortcut = new QShortcut(close->accel(), dialog);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, dialog, &QWidget::close);
    // When another shortcut in reach has the same key, Qt emits activatedAmbiguously instead of
    // activated; without this connection the key would then do nothing.
    connect(shortcut, &QShortcut::activatedAmbiguously, dialog, &QWidget::close);
}

UI_OKCancelButtons* UI_DialogController::InstallOKCancelButtons(const UT_String& name)
{
    if (name.empty() || !m_dialog)
        return nullptr;
    auto* buttons = m_dialog->findChild<UI_OKCancelButtons*>(name.ToQString());
    if (!buttons)
        return nullptr;
    // Accept and Reject are virtual, so a subclass's overrides run. Call this once per pair: a
    // second call connects again, and each click would run them twice.
    connect(buttons, &UI_OKCancelButtons::clickedOK, this, &UI_DialogController::Accept);
    connect(buttons, &UI_OKCancelButtons::clickedCancel, this, &UI_DialogController::Reject);
    return buttons;
}

int UI_DialogController::Exec()
{
    if (!m_dialog) {
        m_result = 0;
        return m_result;
    }
    // -1 means not yet decided. OK runs Accept, which sets 1 and hides the dialog; exec then
    // returns Rejected, but the result is no longer -1 and 1 is kept. Escape ends exec with -1
    // still in place, so Reject is called below and the result is 0.
    m_result = -1;
    const QPointer<QDialog> dialog = m_dialog;
    const int answer = dialog->exec();
    if (m_result == -1) {
        if (answer == QDialog::Accepted)
            Accept();
        else
            Reject();
    }
    return m_result;
}

void UI_DialogController::Show()
{
    if (m_dialog)
        m_dialog->show();
}

bool UI_DialogController::IsVisible() const
{
    return m_dialog && m_dialog->isVisible();
}

void UI_DialogController::Accept()
{
    m_result = 1;
    if (m_dialog)
        m_dialog->hide();
}

void UI_DialogController::Reject()
{
    m_result = 0;
    if (m_dialog)
        m_dialog->hide();
}

void UI_DialogController::InsureFocusLoss()
{
    QWidget* focus = QApplication::focusWidget();
    // Losing the focus makes a QLineEdit emit editingFinished, which commits the edit. The window
    // test leaves line edits of other windows alone.
    if (focus && focus->inherits("QLineEdit") && m_dialog && focus->window() == m_dialog)
        focus->clearFocus();
}

void UI_DialogController::LoadToolTips(QWidget* root)
{
    if (!root)
        return;
    // Covers the widgets below root but not root itself. Run it once per form: a second pass would
    // take the texts already loaded for string ids.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
            widget->setToolTip(UT_LoadString(UT_String(widget->toolTip()), "UI_HelpStrings").ToQString());
        if (!widget->whatsThis().isEmpty())
            widget->setWhatsThis(UT_LoadString(UT_String(widget->whatsThis()), "UI_HelpStrings").ToQString());
    }
}

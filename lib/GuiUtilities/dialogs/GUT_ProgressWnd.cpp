/*
 * Backs the progress interface of long operations with a QProgressDialog. The caller's range is
 * shifted to start at 0, and steps and positions become dialog values. Cancelling by Escape or by
 * closing ends in cancel(), whose flag Cancelled() reads, unless DisallowCancel() has blocked
 * both.
 */
#include "GUT_ProgressWnd.h"

#include "GUT_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindowStateChangeEvent>

GUT_ProgressWnd::GUT_ProgressWnd(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QProgressDialog(parent, flags | Qt::Dialog | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QString::fromUtf8(name));
    setModal(modal);
    setMinimumDuration(0);
    // Without this the dialog would show itself after a delay on its own.
    reset();
}

void GUT_ProgressWnd::Show()
{
    // A reset dialog has the value -1; with any other value it is already in use and its position
    // must not return to 0.
    if (value() != -1)
        return;
    setValue(0);
    // The toolkit would wait for its timer even without a minimum duration.
    if (minimumDuration() == 0)
        show();
}

void GUT_ProgressWnd::DisallowCancel()
{
    m_cancelAllowed = false;
    setCancelButton(nullptr);
}

void GUT_ProgressWnd::SetRange(unsigned first, unsigned last, unsigned step)
{
    m_first = first;
    m_step = step;
    // For first 10 and last 30 the dialog runs from 0 to 20, and SetPos(15) sets 5. The
    // subtraction is unsigned, so last must not be below first.
    setRange(0, static_cast<int>(last - first));
}

void GUT_ProgressWnd::NextStep()
{
    setValue(value() + static_cast<int>(m_step));
}

bool GUT_ProgressWnd::Cancelled() const
{
    return wasCanceled();
}

void GUT_ProgressWnd::SetPos(unsigned position)
{
    setValue(static_cast<int>(position - m_first));
}

void GUT_ProgressWnd::PeekAndPump()
{
    QApplication::processEvents();
}

void GUT_ProgressWnd::SetMsg(const UT_String& message)
{
    setLabelText(message.ToQString());
}

QSize GUT_ProgressWnd::sizeHint() const
{
    const QSize size = QProgressDialog::sizeHint();
    return QSize(size.width() + 64, size.height());
}

void GUT_ProgressWnd::reject()
{
    if (!m_cancelAllowed)
        return;
    QProgressDialog::reject();
    // The base reject() only hides the dialog; cancel() sets the flag that the running operation
    // polls.
    cancel();
}

void GUT_ProgressWnd::closeEvent(QCloseEvent* event)
{
    if (!m_cancelAllowed) {
        event->ignore();
        return;
    }
    QProgressDialog::closeEvent(event);
    cancel();
}

bool GUT_ProgressWnd::event(QEvent* event)
{
    QWidget* main = GUT_MainWindow::Get();
    if (event->type() == QEvent::WindowStateChange && main && main != this) {
        if (windowState() & Qt::WindowMinimized) {
            // Saved before minimising, so that a maximised main window comes back maximised.
            m_savedMainState = main->windowState();
            main->setWindowState(main->windowState() | Qt::WindowMinimized);
        } else if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) {
            main->setWindowState(m_savedMainState);
        }
    }
    return QProgressDialog::event(event);
}

#pragma once
// The window long operations show while they run; they see only UT_Progress:
// a range, steps or positions, a message line, event pumping and whether the
// user cancelled. Minimising it minimises the main window with it.

#include "UT_Progress.h"

#include <QProgressDialog>

class GUT_ProgressWnd : public QProgressDialog, public UT_Progress
{
    Q_OBJECT
public:
    GUT_ProgressWnd(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags = {});

    // Shows a window that has been reset (or never shown) at once.
    void Show();
    // Removes the cancel button; Escape and the close control do nothing.
    void DisallowCancel();

    void SetRange(unsigned first, unsigned last, unsigned step) override;
    void NextStep() override;
    bool Cancelled() const override;
    void SetPos(unsigned position) override;
    void PeekAndPump() override;
    void SetMsg(const UT_String& message) override;

    QSize sizeHint() const override;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    unsigned m_first = 0;
    unsigned m_step = 1;
    bool m_cancelAllowed = true;
    Qt::WindowStates m_savedMainState;
};

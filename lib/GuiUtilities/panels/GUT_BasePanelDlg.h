#pragma once
// The plain panel widget every property panel builds on: a panel rebuilds its
// fields from the model in Refresh, and commits an edit field's text when the
// field loses the focus.

#include <QWidget>

class GUT_BasePanelDlg : public QWidget
{
    Q_OBJECT
public:
    GUT_BasePanelDlg(QWidget* parent, const char* name);

    // Called by a panel once its child widgets exist.
    virtual void FinishCreate() {}
    // Rebuilds every field from the model.
    virtual void Refresh() = 0;
    // Refreshes what depends on the current frame only.
    virtual void RefreshForFrameChange() {}
    // An edit field lost the focus: commit its text.
    virtual void OnEditLostFocus() {}

public Q_SLOTS:
    // Panels connect their line edits here. A focus change caused by the
    // commit itself (a message box) does not commit again.
    void OnLineEditLostFocus();

private:
    bool m_inLostFocus = false;
};

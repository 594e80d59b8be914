#pragma once
// The function editor's status bar: the frame and value of the selection,
// the sync-frame box and the buttons that show or hide the tool bars and
// the side panel.

#include <QStatusBar>

class QCheckBox;
class QLabel;
class QToolButton;

class SU_FctEditorStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    SU_FctEditorStatusBar(QWidget* parent, QCheckBox* syncFrame);

    void SetFrame(int frame);
    void SetValue(double value);
    QLabel* GetFrameLabel() const { return m_frame; }
    QLabel* GetValueLabel() const { return m_value; }
    QToolButton* GetToolBarsButton() const { return m_toolBars; }
    QToolButton* GetPanelButton() const { return m_panel; }

Q_SIGNALS:
    void showEditingPanel(bool show);
    void showToolBar(bool show);

public Q_SLOTS:
    void OnShowHideEditingPanel(bool show) { Q_EMIT showEditingPanel(show); }
    void OnShowHideToolBar(bool show) { Q_EMIT showToolBar(show); }

private:
    QLabel* m_frame;
    QLabel* m_value;
    QCheckBox* m_syncFrame;
    QToolButton* m_toolBars;
    QToolButton* m_panel;
};

#pragma once
// The function editor window (the "Function Editor" tool window): the
// curve editor in the middle, five fixed tool bars along the top, the value
// fields in a side panel that moves between the bottom and the right as the
// window's shape changes, and a status bar with the frame and value read-out.

#include "SUI_FECommon.h"

#include <QMainWindow>

#include <map>

class CAnimationSetObj;
class CFunctionEditor2;
class DockFrame;
class QDockWidget;
class QToolBar;
class SPO_SettingsMgr;
class SUI_FctEditorPanel;
class SU_FctEditorStatusBar;

class SUI_FunctionEditorWnd : public QMainWindow
{
    Q_OBJECT
public:
    SUI_FunctionEditorWnd(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent);
    ~SUI_FunctionEditorWnd() override;

    CFunctionEditor2* editor() const { return m_editor; }

    // A group is shown only when the editor asked for it and the tool bars
    // are shown.
    void ShowTool(SUI_FECommon::enToolsGroup group, bool show);
    void UpdateFrameValue(double frame, double value);
    void SetEditionPanelArea(Qt::DockWidgetArea area);
    void UpdatePanelPosition(QSize const& size);
    QMenu* createPopupMenu() override { return nullptr; }

    QToolBar* GetToolBar(SUI_FECommon::enToolsGroup group) const;
    bool IsToolShown(SUI_FECommon::enToolsGroup group) const;
    bool AreToolBarsShown() const { return m_toolBarsShown; }
    SU_FctEditorStatusBar* GetStatusBar() const { return m_statusBar; }
    SUI_FctEditorPanel* GetPanel() const { return m_panel; }
    QDockWidget* GetDock() const { return m_dock; }
    DockFrame* GetOuterFrame() const { return m_outerFrame; }

public Q_SLOTS:
    void OnShowHideEditingPanel(bool show);
    void OnShowHideToolBar(bool show);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CFunctionEditor2* m_editor = nullptr;
    bool m_toolBarsShown = true;
    std::map<int, QToolBar*> m_toolBars;
    std::map<int, bool> m_toolShown;
    SU_FctEditorStatusBar* m_statusBar = nullptr;
    SUI_FctEditorPanel* m_panel = nullptr;
    QDockWidget* m_dock = nullptr;
    DockFrame* m_outerFrame = nullptr;
};

#pragma once
// The function editor's tool bar: the canvas tools (select, grabber, zoom,
// one of them checked) and the grid, fit, add, delete and lock commands.
// A click only reports the button; the controller sets the states back.

#include "SUI_FECommon.h"

#include <QToolBar>

#include <array>
#include <map>

class QAction;
class QToolButton;

class CToolsDlg : public QToolBar
{
    Q_OBJECT
public:
    explicit CToolsDlg(QWidget* parent);
    ~CToolsDlg() override;

    QToolButton* GetToolId(SUI_FECommon::enFEDTools_t id) const;
    void ToggleButton(SUI_FECommon::enFEDTools_t id, bool check);
    void EnableButton(SUI_FECommon::enFEDTools_t id, bool enable);
    void ShowButton(SUI_FECommon::enFEDTools_t id, bool show);
    QAction* GetAction(SUI_FECommon::enFEDTools_t id) const;
    void SetIs1DEditor(bool oneD) { m_1DEditor = oneD; }
    bool Is1DEditor() const { return m_1DEditor; }

Q_SIGNALS:
    void ToolBtnClicked(SUI_FECommon::enFEDTools_t id);

public Q_SLOTS:
    void OnClickedBtnArrow() { Q_EMIT ToolBtnClicked(SUI_FECommon::kSelect); }
    void OnClickedBtnGrab() { Q_EMIT ToolBtnClicked(SUI_FECommon::kGrabber); }
    void OnClickedBtnZoom() { Q_EMIT ToolBtnClicked(SUI_FECommon::kZoom); }
    void OnClickedBtnGrid() { Q_EMIT ToolBtnClicked(SUI_FECommon::kGrid); }
    void OnClickedBtnFit() { Q_EMIT ToolBtnClicked(SUI_FECommon::kFit); }
    void OnClickedBtnAdd() { Q_EMIT ToolBtnClicked(SUI_FECommon::kAdd); }
    void OnClickedBtnDelete() { Q_EMIT ToolBtnClicked(SUI_FECommon::kDelete); }
    void OnClickedBtnLock() { Q_EMIT ToolBtnClicked(SUI_FECommon::kLockInTime); }

private:
    void createToolsDlg();

    bool m_1DEditor = false;
    QWidget* m_parent;
    // In tool id order.
    std::array<QToolButton*, 8> m_buttons{};
    std::map<int, QAction*> m_actions;
};

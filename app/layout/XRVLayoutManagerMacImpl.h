#pragma once
// The layout manager of this platform: the main window's tool bar and the
// two floating tool palettes, the main window's placement, full screen, the
// hiding of the floating tools (on command, and while a modal dialog blocks
// the main window, each with a list of its own), and the Window menu.

#include "IXRVLayoutManager.h"

#include <QPointer>

#include <memory>
#include <vector>

class UI_CarbonFloatingToolBar;
class UI_CarbonToolBar;

class XRVLayoutManagerMacImpl : public IXRVLayoutManager
{
    Q_OBJECT
public:
    // Window menu items of the floating tool palettes.
    static constexpr int kDrawingToolBarItem = -4;
    static constexpr int kSceneToolBarItem = -5;

    XRVLayoutManagerMacImpl();
    ~XRVLayoutManagerMacImpl() override;

    UT_String LayoutFileName() const override;
    void LoadToolBars() override;
    void DeleteToolBars() override;
    void BuildMainCarbonToolBar();
    void SaveMainWindowState() const override;
    void RestoreMainWindowState() override;
    void EnterModalMode(bool enter) override;
    void SaveOSSpeceficControlsState(XRVLayout& layout) override;
    void RestoreOSSpeceficControlsState(const XRVLayout& layout) override;
    QWidget* GetWindowParent(int id) const override;
    void SetupAppForIdleState() override;
    void SetupAppForDockSystem() override;
    void SetupAppForFloatingSystem() override;
    void SetupFullScreen(bool on) override;

    UI_CarbonFloatingToolBar* GetDrawingToolBar() const { return m_drawingToolBar.get(); }
    UI_CarbonFloatingToolBar* GetSceneToolBar() const { return m_sceneToolBar.get(); }
    UI_CarbonToolBar* GetMainToolBar() const { return m_mainToolBar.get(); }
    bool IsInModalMode() const { return m_modal; }

public Q_SLOTS:
    void OnShowHideToolbar();
    void OnCustomizeMainToolbar();
    void OnUpdateShowHideToolbar(GUT_CmdUI* cmdUI);
    void OnUpdateCustomizeMainToolbar(GUT_CmdUI* cmdUI);
    void OnShowFloatingTools() override;
    void PopulateWindowMenu(QMenu* menu) override;
    void OnMenuWindowActivated(int id) override;

private:
    // What one hiding took away, to be given back by the matching restore.
    struct HiddenTools
    {
        std::vector<QPointer<QWidget>> widgets;
        std::vector<QPointer<UI_CarbonFloatingToolBar>> bars;
    };

    void ShowFloatingTools(bool show, HiddenTools& hidden);
    std::vector<std::pair<const char*, UI_CarbonFloatingToolBar*>> FloatingBars() const;
    // The editor view of the active editor window of a floating layout.
    QObject* ActiveEditorView() const;
    // The main tool bar in a docking layout, else the active editor view.
    QObject* ToolBarCommandTarget() const;
    void RunToolBarCommand(const char* slot);
    void UpdateToolBarCommand(const char* updateSlot, GUT_CmdUI* cmdUI);

    std::unique_ptr<UI_CarbonFloatingToolBar> m_drawingToolBar;
    std::unique_ptr<UI_CarbonFloatingToolBar> m_sceneToolBar;
    std::unique_ptr<UI_CarbonToolBar> m_mainToolBar;

    Qt::WindowStates m_stateBeforeFullScreen;
    QPointer<QWidget> m_fullScreenWindow;
    HiddenTools m_commandHidden;
    HiddenTools m_modalHidden;
    bool m_modal = false;
};

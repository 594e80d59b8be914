#pragma once
// One tool window of the application (an editor, the exposure sheet, the
// timeline, a palette...) as the workspace layout places it: as the main
// window's central widget, inside a dock widget, or as a window of its own.
// It owns the dock widget it makes, never the content it wraps, and answers
// its own show/hide command (action id: internal name + "ShowHide").

#include "UT_String.h"

#include <QObject>
#include <QPointer>

class GUT_CmdUI;
class GUT_MainWindowDockWidget;
class QWidget;

class XRVWindow : public QObject
{
    Q_OBJECT
public:
    // Managed window ids; they are stored in layouts, so they never change.
    enum XRVWindow_t {
        eMainWindow = 0,
        eDrawingView = 2,
        eCameraView = 3,
        eTopView = 4,
        eSideView = 5,
        eDopeSheet = 6,
        eTemplateBrowser = 7,
        eSceneList = 8,
        eFunctionEditor = 9,
        eTimeLine = 10,
        eElementProperties = 11,
        eFont = 12,
        eCells = 13,
        ePen = 14,
        eColor = 15,
        ePropertyTabs = 16,
    };
    enum WindowMode_t { eCentral = 0, eTopLevel = 1, eDocked = 2 };
    enum WindowType_t { eToolWindow = 0, eDrawingViewWindow = 1 };

    // The internal name of a managed window id ("" for none); it names the
    // window's dock widget in the main window's saved docking state.
    static const char* InternalName(int id);
    // The string id of its title in the table "Localizable".
    static const char* TitleId(int id);

    XRVWindow(const UT_String& internalName, const UT_String& title, QWidget* widget, WindowType_t type,
              XRVWindow_t id);
    ~XRVWindow() override;

    void SetWindowMode(int mode);
    // A dock widget whose content frame already holds the content, built
    // inside it; the first docking takes it instead of making one. Owned.
    void TakeReadyDock(GUT_MainWindowDockWidget* dock);
    void Show();
    void Hide();

    QWidget* GetParent() const;
    void SetParent(QWidget* parent);
    void SetInternalName(const UT_String& name);
    void SetWindowTitle(const UT_String& title);

    // The widget the layout places: the content, or the dock widget around it.
    QWidget* window() const { return m_outer; }
    QWidget* internalWidget() const { return m_internal; }
    int windowMode() const { return m_mode; }
    WindowType_t windowType() const { return m_type; }
    XRVWindow_t windowId() const { return m_id; }
    void SetWindowId(XRVWindow_t id) { m_id = id; }
    const UT_String& GetWindowTitle() const { return m_title; }

public Q_SLOTS:
    void OnShowHide();
    void OnUpdateShowHide(GUT_CmdUI* cmdUI);

private:
    bool HasDockWidget() const { return m_outer && m_outer != m_internal; }
    void DropDockWidget();
    void DropReadyDock();

    QPointer<QWidget> m_parent;
    UT_String m_title;
    QPointer<QWidget> m_outer;
    QPointer<QWidget> m_internal;
    QPointer<GUT_MainWindowDockWidget> m_readyDock;
    int m_mode = eCentral;
    WindowType_t m_type;
    XRVWindow_t m_id;
};

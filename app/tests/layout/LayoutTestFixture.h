#pragma once
// A workspace of the test's own: a real main window, the platform layout
// manager, tool windows over plain widgets (the exposure sheet, the library
// and the timeline with a splitter of three panes), an application table of
// the layout and show/hide actions, and the application link answering
// whether a project is open. Settings and resources are the test folder's.

#include "GUT_Action.h"
#include "GUT_ActionTarget.h"
#include "IXRVLayoutManager.h"
#include "SU_TestFolder.h"
#include "UI_Accelerators.h"
#include "UT_LoadString.h"
#include "XRVApplicationLink.h"
#include "XRVLayoutManagerMacImpl.h"
#include "XRVWindow.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>
#include <ostream>
#include <vector>

// Menu texts in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '"' << list.join(QStringLiteral("\", \"")).toStdString() << '"';
}

class LayoutTestFixture : public SU_TestFolder, public XRVApplicationLink
{
protected:
    // Every window the application makes (the property tabs stand for the
    // properties: the two never exist together).
    static std::vector<int> AllWindows() { return {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16}; }

    void SetUp() override
    {
        SU_TestFolder::SetUp();
        UI_Accelerators::SetApplicationTable(&m_table);
        for (int id : AllWindows()) {
            const QString name = QString::fromUtf8(XRVWindow::InternalName(id));
            AddAction(name + "ShowHide", name, "OnShowHide()");
        }
        const char* const managerActions[][2] = {{"newLayout", "OnNewLayout()"},
                                                 {"saveLayout", "OnSaveCurrentLayout()"},
                                                 {"renameLayout", "OnRenameCurrentLayout()"},
                                                 {"restoreLayout", "OnRestoreCurrentLayout()"},
                                                 {"deleteLayout", "OnDeleteCurrentLayout()"},
                                                 {"toggleSideDockPriority", "OnToggleSideDockPriority()"},
                                                 {"windowMinimize", "OnShowFullScreen()"}};
        for (const auto& action : managerActions)
            AddAction(QString::fromUtf8(action[0]), QStringLiteral("XRVLayoutManager"), action[1]);
    }

    void TearDown() override
    {
        CloseWindows();
        m_manager.reset();
        m_mainWindow.reset();
        for (const QPointer<QWidget>& content : m_contents)
            delete content.data();
        UI_Accelerators::SetApplicationTable(nullptr);
        SU_TestFolder::TearDown();
    }

    bool HasWorkingDocument() const override { return m_projectOpen; }
    bool DoesWidgetHaveSheets(const QWidget*) const override { return false; }
    IXRVLayoutManager* GetLayoutManager() const override { return m_manager.get(); }

    void AddAction(const QString& id, const QString& target, const char* slot)
    {
        auto* action = new GUT_Action(id, QKeySequence(), &m_actionParent, id.toUtf8().constData());
        action->Connect(GUT_ActionTarget(target.toStdString()), slot);
        m_table.Add(id, UI_Accelerators::Global, QString(), QString(), action);
    }

    // A new manager over a new main window, as the application starts.
    void StartManager(int mode, const QString& layoutFile = QString())
    {
        CloseWindows();
        m_manager.reset();
        m_mainWindow = std::make_unique<QMainWindow>();
        m_mainWindow->resize(1200, 900);
        m_manager = std::make_unique<XRVLayoutManagerMacImpl>();
        m_started = m_manager->Init(m_mainWindow.get(), UT_String(layoutFile), mode);
    }

    XRVWindow* AddWindow(int id)
    {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("content%1").arg(id));
        if (id == 6 || id == 7 || id == 10) {
            auto* box = new QVBoxLayout(content);
            auto* splitter = new QSplitter(content);
            for (int pane = 0; pane < 3; ++pane)
                splitter->addWidget(new QLabel(QStringLiteral("pane"), splitter));
            box->addWidget(splitter);
        }
        m_contents.emplace_back(content);
        const UT_String title = UT_LoadString(UT_String(XRVWindow::TitleId(id)), nullptr);
        auto* window = new XRVWindow(UT_String(XRVWindow::InternalName(id)), title, content,
                                     id == 2 ? XRVWindow::eDrawingViewWindow : XRVWindow::eToolWindow,
                                     static_cast<XRVWindow::XRVWindow_t>(id));
        m_manager->AddWindows(window);
        return window;
    }

    // Starts, adds every window and applies the current layout, as opening a project does.
    void OpenProject(int mode, const QString& layoutFile = QString())
    {
        StartManager(mode, layoutFile);
        m_projectOpen = true;
        for (int id : AllWindows())
            AddWindow(id);
        m_manager->UpdateLayout();
    }

    void CloseProject()
    {
        m_manager->ClosingApplication();
        CloseWindows();
        m_projectOpen = false;
    }

    void CloseWindows()
    {
        if (!m_manager)
            return;
        std::vector<int> ids;
        for (auto entry = m_manager->BeginWindow(); entry != m_manager->EndWindow(); ++entry)
            ids.push_back(entry->first);
        for (int id : ids)
            m_manager->RemoveWindows(id, true);
    }

    QWidget* Outer(int id) const { return m_manager->GetWindow(id)->window(); }
    QDockWidget* Dock(int id) const { return qobject_cast<QDockWidget*>(Outer(id)); }

    UI_Accelerators m_table;
    QObject m_actionParent;
    std::unique_ptr<QMainWindow> m_mainWindow;
    std::unique_ptr<XRVLayoutManagerMacImpl> m_manager;
    std::vector<QPointer<QWidget>> m_contents;
    bool m_projectOpen = false;
    bool m_started = false;

private:
    UT_Link<XRVApplicationLink>::Scope m_link{this};
};

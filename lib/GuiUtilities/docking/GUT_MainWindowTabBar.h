#pragma once
// The tab bar of the main window's tabbed dock groups and, with one tab, the
// title bar of every main-window dock widget. Each tab stands for one dock
// widget, named by its tab data (the tab id). The bar puts close and float
// buttons on its tabs, turns a press and drag on a tab into a drag of that
// tab's dock widget, and shows the workspace window menu as its context menu.
// Its tabs keep their size-hint widths from the leading edge.

#include "GUT_MainWindowTabBarButton.h"
#include "XRV_MainWindowTabBarEx.h"

#include <QIcon>
#include <QRect>
#include <QTabBar>

#include <map>
#include <vector>

class GUT_MainWindowTabBar : public QTabBar, public XRV_MainWindowTabBarEx
{
    Q_OBJECT
public:
    using eBtnType = GUT_MainWindowTabBarButton::eBtnType;

    struct s_ButtonDef
    {
        eBtnType type;
        QIcon icon;
        QRect rect; // its width is the room the button takes
    };

    explicit GUT_MainWindowTabBar(QWidget* parent = nullptr);

    bool hasButton(eBtnType type) const;
    // At most one definition per type; existing tabs get the button at the
    // next UpdateButton().
    void addButton(eBtnType type, const QIcon& icon, const QRect& rect);

    int GetButtonsWidth() const { return m_buttonsWidth; }
    quintptr GetTabId(int index) const;
    // Null when the tab has no button of that type.
    GUT_MainWindowTabBarButton* GetButton(quintptr tabId, eBtnType type) const;
    // The text a tab shows, elided to leave room for its buttons.
    QString GetDisplayedText(int index) const;

    QSize tabSizeHint(int index) const override;

public Q_SLOTS:
    void UpdateTabTitle(quintptr tabId, QString newTitle);
    void UpdateButton();

Q_SIGNALS:
    void mousePressed(quintptr tabId, QPoint position);
    void mouseMove(quintptr tabId, QPoint position);
    void mouseDoubleClick(quintptr tabId, QPoint position);
    void buttonActivated(quintptr tabId, GUT_MainWindowTabBarButton::eBtnType btnId);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;

private:
    bool AllTabsFit() const;
    void TrackMouse(QEvent* event);
    GUT_MainWindowTabBarButton* MakeButton(quintptr tabId, const s_ButtonDef& definition);

    int m_buttonsWidth = 0;
    std::vector<s_ButtonDef> m_buttonDefs;
    std::map<quintptr, std::map<eBtnType, GUT_MainWindowTabBarButton*>> m_tabButtons;
};

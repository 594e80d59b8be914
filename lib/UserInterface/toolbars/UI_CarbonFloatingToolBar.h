#pragma once
// A floating tool palette: a tool window holding one column of 40 x 40
// buttons (UI_BevelToolButton), each bound to one action or to a group. The
// workspace shows and hides it, saves and restores its place and visibility
// (GetState, RestoreState) and offers its show/hide command, which reaches it
// by name. Its close box hides it; it is never closed.

#include "UT_String.h"

#include <QObject>
#include <QPointer>

#include <vector>

class GUT_Action;
class GUT_CmdUI;
class QWidget;
class UI_BevelToolButton;

class UI_CarbonFloatingToolBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCellSide = 40;

    // name: the toolbar id of the definition file, also the string id of its
    // title. parent: the window the palette floats over, or none.
    explicit UI_CarbonFloatingToolBar(const char* name, QWidget* parent = nullptr);
    ~UI_CarbonFloatingToolBar() override;

    void AddAction(GUT_Action* action);
    void AddActions(std::vector<GUT_Action*> actions);

    bool IsVisible() const;
    // The global position of the palette's content and whether it shows.
    void GetState(int& x, int& y, bool& visible) const;
    // Shows the palette when visible, then puts its content at (x, y)
    // without raising it; false never hides a shown palette.
    void RestoreState(int x, int y, bool visible);

    QWidget* GetWindow() const { return m_window; }
    const std::vector<UI_BevelToolButton*>& GetButtons() const { return m_buttons; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void OnShowToolBar();
    void OnUpdateShowToolBar(GUT_CmdUI* io_cmdUI);

private Q_SLOTS:
    void validate();

private:
    QRect AddCell();
    void ButtonGone(QObject* button);

    QPointer<QWidget> m_window;
    std::vector<UI_BevelToolButton*> m_buttons;
};

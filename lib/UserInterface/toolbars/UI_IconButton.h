#pragma once
// The square button of the floating tool palettes and of the group items of
// window toolbars: it draws only its icon, centred, in place of the
// platform's bevel, and a group adds a small triangle in the icon's corner.
// Its value (on or off) is set by validation, never by a click. A button
// with a menu opens it when held for the menu delay, or at once on a press
// when the delay is 0.

#include <QIcon>
#include <QToolButton>

class QMenu;
class QTimer;

class UI_IconButton : public QToolButton
{
    Q_OBJECT
public:
    enum Indicator {
        NoIndicator,
        // Right triangle in the lower right corner of the icon (palettes).
        CornerIndicator,
        // Small downward triangle at the bottom right of the icon (toolbars).
        MenuIndicator,
    };

    explicit UI_IconButton(QWidget* parent);
    ~UI_IconButton() override;

    void SetContent(const QIcon& icon);
    const QIcon& GetContent() const { return m_content; }
    void SetIndicator(Indicator indicator) { m_indicator = indicator; }
    // The button owns the menu, yet the menu is no child of it: validation
    // disables the button while a popup is open, and a child menu would be
    // disabled with it.
    void SetOwnedMenu(QMenu* menu, int delayMs);
    QMenu* GetOwnedMenu() const { return m_menu; }
    int GetMenuDelay() const { return m_menuDelay; }
    void SetValue(bool on);
    bool GetValue() const { return m_value; }
    // The side of the square the icon is drawn in.
    int IconSide() const;

Q_SIGNALS:
    void pressedDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void nextCheckState() override {}

private:
    void PopUpMenu();

    QIcon m_content;
    QMenu* m_menu = nullptr;
    QTimer* m_menuTimer = nullptr;
    int m_menuDelay = 0;
    Indicator m_indicator = NoIndicator;
    bool m_value = false;
};

#pragma once
// A small button drawn on the right of a tab of the main window tab bar (close
// or float), reporting which tab it belongs to.

#include <QAbstractButton>

class GUT_MainWindowTabBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    // The value orders the buttons of a tab.
    enum eBtnType { eBtnClose = 0, eBtnFloat = 1 };
    Q_ENUM(eBtnType)

    GUT_MainWindowTabBarButton(QWidget* parent, quintptr tabId, eBtnType type);

    quintptr GetTabId() const { return m_tabId; }
    eBtnType GetType() const { return m_type; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void clicked(quintptr tabId, GUT_MainWindowTabBarButton::eBtnType buttonId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private Q_SLOTS:
    void OnClicked();

private:
    quintptr m_tabId;
    eBtnType m_type;
};

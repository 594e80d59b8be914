#pragma once
// The widget of a separator row or an action row of the action combo box's
// popup. An action row shows the action's icon and text and activates the
// action when clicked, if it is enabled.

#include <QWidget>

class GUT_Action;
class GUT_ActionComboBoxListView;
class QLabel;

class GUT_ActionComboBoxItem : public QWidget
{
    Q_OBJECT
public:
    enum elemType { eAction = 0, eSeparator = 1 };

    GUT_ActionComboBoxItem(QWidget* parent, elemType kind, const QString& text, GUT_Action* action);

    // Lays the row out: a 3-pixel space, the label, a trailing stretch.
    void FinishCreate();

    elemType GetKind() const { return m_kind; }
    GUT_Action* GetAction() const { return m_action; }
    bool IsHovered() const { return m_hovered; }

Q_SIGNALS:
    void actionActivated();

public Q_SLOTS:
    void OnToggleAction();
    void OnToggleAction(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    elemType m_kind;
    GUT_Action* m_action;
    QLabel* m_label = nullptr;
    bool m_hovered = false;
    GUT_ActionComboBoxListView* m_listView;
};

#pragma once
// The popup of the action combo box: the normal text rows, then, when there
// are actions, a separator row and one row per action. Separator and action
// rows can be neither selected nor made current.

#include <QListWidget>

#include <list>

class GUT_Action;

class GUT_ActionComboBoxListView : public QListWidget
{
    Q_OBJECT
public:
    explicit GUT_ActionComboBoxListView(QWidget* parent);

    // Drops the action rows too.
    void SetItemsList(const std::list<QString>& items);
    void UnloadActions();
    void AddSeparator();
    void SetActionsList(const std::list<GUT_Action*>& actions);
    // Keeps the separator and the action rows below the new row.
    void addNormalItem(const QString& text);

    int NormalItemCount() const { return static_cast<int>(m_items.size()); }

Q_SIGNALS:
    void actionActivated();

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RebuildNormalRows();
    void AppendActionRows();

    std::list<QString> m_items;
    std::list<GUT_Action*> m_actions;
};

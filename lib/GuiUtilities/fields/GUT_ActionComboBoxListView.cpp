/*
 * Keeps the texts in m_items and the actions in m_actions, and builds the visible rows from these
 * two lists. RebuildNormalRows empties the widget, action rows included, so a caller that wants to
 * keep them calls AppendActionRows next. An activation in a row widget is passed on through the
 * list's own actionActivated.
 */
#include "GUT_ActionComboBoxListView.h"

#include "GUT_Action.h"
#include "GUT_ActionComboBoxItem.h"

#include <QResizeEvent>

GUT_ActionComboBoxListView::GUT_ActionComboBoxListView(QWidget* parent) : QListWidget(parent)
{
    setFrameShape(QFrame::StyledPanel);
}

void GUT_ActionComboBoxListView::RebuildNormalRows()
{
    clear();
    // Only the shown text is trimmed; m_items keeps it as given.
    for (const QString& text : m_items)
        addItem(text.trimmed());
}

void GUT_ActionComboBoxListView::SetItemsList(const std::list<QString>& items)
{
    m_items = items;
    m_actions.clear();
    RebuildNormalRows();
}

void GUT_ActionComboBoxListView::UnloadActions()
{
    m_actions.clear();
    RebuildNormalRows();
}

void GUT_ActionComboBoxListView::AddSeparator()
{
    auto* row = new QListWidgetItem(QString(), this);
    row->setSizeHint(QSize(100, 8));
    row->setFlags(Qt::NoItemFlags);
    setItemWidget(row,
                  new GUT_ActionComboBoxItem(this, GUT_ActionComboBoxItem::eSeparator, QString(), nullptr));
}

void GUT_ActionComboBoxListView::AppendActionRows()
{
    if (m_actions.empty())
        return;
    AddSeparator();
    for (GUT_Action* action : m_actions) {
        auto* row = new QListWidgetItem(QString(), this);
        row->setFlags(Qt::NoItemFlags);
        QString text = action->text();
        // The row's label is plain text and would show the mnemonic mark: "&Open" becomes "Open".
        text.remove(QLatin1Char('&'));
        auto* widget = new GUT_ActionComboBoxItem(this, GUT_ActionComboBoxItem::eAction, text, action);
        widget->FinishCreate();
        // The hint comes from the layout, so it is read after FinishCreate.
        row->setSizeHint(widget->sizeHint());
        connect(widget, &GUT_ActionComboBoxItem::actionActivated, this,
                &GUT_ActionComboBoxListView::actionActivated);
        setItemWidget(row, widget);
    }
}

void GUT_ActionComboBoxListView::SetActionsList(const std::list<GUT_Action*>& actions)
{
    UnloadActions();
    // An empty list leaves the normal rows alone, without a separator.
    if (actions.empty())
        return;
    m_actions = actions;
    AppendActionRows();
}

void GUT_ActionComboBoxListView::addNormalItem(const QString& text)
{
    m_items.push_back(text);
    // A row simply added at the end would land below the actions, so everything is built again.
    RebuildNormalRows();
    AppendActionRows();
}

void GUT_ActionComboBoxListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListWidget::initViewItemOption(option);
    // The selection covers the decoration too.
    option->showDecorationSelected = true;
}

void GUT_ActionComboBoxListView::resizeEvent(QResizeEvent* event)
{
    const QSize size = contentsSize();
    // The contents follow the viewport's width and keep their height.
    resizeContents(viewport()->width(), size.height());
    QListWidget::resizeEvent(event);
}

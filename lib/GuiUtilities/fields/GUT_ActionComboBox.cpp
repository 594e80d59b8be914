/*
 * Builds a combo box around a custom list view that supplies both popup and model; the item and
 * action methods pass through to that view.
 */
#include "GUT_ActionComboBox.h"

#include "GUT_ActionComboBoxListView.h"

GUT_ActionComboBox::GUT_ActionComboBox(QWidget* parent) : QComboBox(parent)
{
    auto* view = new GUT_ActionComboBoxListView(this);
    // The model goes in first: setView gives the view the box's current model, which would
    // otherwise replace the view's own.
    setModel(view->model());
    setView(view);
    connect(view, &GUT_ActionComboBoxListView::actionActivated, this, &GUT_ActionComboBox::OnActionSelected);
}

namespace {
GUT_ActionComboBoxListView* ListViewOf(const QComboBox* box)
{
    // Null if another kind of view was set; the setters then do nothing and the count is 0.
    return qobject_cast<GUT_ActionComboBoxListView*>(box->view());
}
} // namespace

void GUT_ActionComboBox::SetItemsList(const std::list<QString>& items)
{
    if (auto* view = ListViewOf(this))
        view->SetItemsList(items);
}

void GUT_ActionComboBox::SetActionsList(const std::list<GUT_Action*>& actions)
{
    if (auto* view = ListViewOf(this))
        view->SetActionsList(actions);
}

void GUT_ActionComboBox::addNormalItem(const QString& text)
{
    if (auto* view = ListViewOf(this))
        view->addNormalItem(text);
}

int GUT_ActionComboBox::itemCount() const
{
    const auto* view = ListViewOf(this);
    return view ? view->NormalItemCount() : 0;
}

void GUT_ActionComboBox::OnActionSelected()
{
    hidePopup();
}

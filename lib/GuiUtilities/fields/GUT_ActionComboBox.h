#pragma once
// A drop-down list whose popup shows text entries and, below a separator,
// command rows. Choosing a command row closes the popup and runs the action
// without changing the selection.

#include <QComboBox>

#include <list>

class GUT_Action;

class GUT_ActionComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit GUT_ActionComboBox(QWidget* parent);

    void SetItemsList(const std::list<QString>& items);
    // Set it again whenever the actions change: the box keeps no other reference.
    void SetActionsList(const std::list<GUT_Action*>& actions);
    void addNormalItem(const QString& text);
    // The number of text entries (the separator and action rows not counted).
    int itemCount() const;

public Q_SLOTS:
    void OnActionSelected();
};

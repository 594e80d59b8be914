#pragma once
// The customise dialog of a window toolbar, shown as a sheet of its window:
// the items the toolbar allows on one side, the items it shows on the other,
// in order; adding, removing and moving items, going back to the default
// set, and the display (icon and label, icon, label; small size). OK gives
// the choice to the toolbar, which saves it.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class UI_CarbonToolBar;

class UI_ToolBarCustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    UI_ToolBarCustomizeDialog(UI_CarbonToolBar* toolbar, QWidget* parent);

    // The identifiers of the shown list, in order.
    QStringList GetChosenIdentifiers() const;

public Q_SLOTS:
    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnDefaultSet();
    void accept() override;

private:
    void AddItem(QListWidget* list, const QString& identifier, int row = -1);
    void Move(int step);

    UI_CarbonToolBar* m_toolbar;
    QListWidget* m_available;
    QListWidget* m_chosen;
    QComboBox* m_display;
    QCheckBox* m_smallSize;
};

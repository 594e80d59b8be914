#pragma once
// Lists the drawings a template update would replace or add and lets the
// user tick those to update; OK writes every row's tick into its entry's
// authorisation. Drawings changed in the scene since they came from the
// template, and drawings new in the template, start unticked.

#include "UI_DialogController.h"

#include <QTreeWidgetItem>

#include <memory>

class DD_DrawingUpdateInfo;
class DD_DrawingUpdateInfoCol;
class QCheckBox;
class QTreeWidget;

// One row of the list: a box, the scene drawing, the template drawing.
class DS_ValidateDrawingsListItem : public QTreeWidgetItem
{
public:
    DS_ValidateDrawingsListItem(QTreeWidget* list, const DD_DrawingUpdateInfo& entry);
    ~DS_ValidateDrawingsListItem() override;

    // The entry as it was listed; the list's own entry is found by it.
    const DD_DrawingUpdateInfo& GetInfo() const { return *m_info; }
    bool IsOn() const { return checkState(0) == Qt::Checked; }
    void SetOn(bool on) { setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }

private:
    std::unique_ptr<DD_DrawingUpdateInfo> m_info;
};

class DS_ValidateDrawingsDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_ValidateDrawingDlg.ui";

    DS_ValidateDrawingsDlg(DD_DrawingUpdateInfoCol& list, QWidget* parent);

    bool GetUpdateColor() const;

protected Q_SLOTS:
    void Accept() override;
    void OnClearAll();
    void OnSelectAll();

private:
    void Fill();
    void SetAll(bool on);

    DD_DrawingUpdateInfoCol& m_list;
    QTreeWidget* m_listView = nullptr;
    QCheckBox* m_updateColors = nullptr;
};

/*
 * Fills a tree with a checkable row for each entry of the caller's collection and carries the
 * ticks back into it on OK. The constructor loads the form and builds the rows, the two buttons
 * change nothing but the rows' ticks, and Accept alone writes to the collection, so a dismissed
 * dialog leaves it as it was. The collection is held by reference and must outlive the dialog.
 * Controls the form lacks stay null, and the methods test for that.
 */
#include "DS_ValidateDrawingsDlg.h"

#include "AS_TemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DS_DialogSupport.h"
#include "UT_FormatMessage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const char* const kModified = " (Modified)";

} // namespace

// The row keeps its own copy of the entry, so it does not depend on where the collection stores
// it.
DS_ValidateDrawingsListItem::DS_ValidateDrawingsListItem(QTreeWidget* list, const DD_DrawingUpdateInfo& entry)
    : QTreeWidgetItem(list), m_info(std::make_unique<DD_DrawingUpdateInfo>(entry))
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
}

DS_ValidateDrawingsListItem::~DS_ValidateDrawingsListItem() = default;

DS_ValidateDrawingsDlg::DS_ValidateDrawingsDlg(DD_DrawingUpdateInfoCol& list, QWidget* parent)
    : UI_DialogController(parent, "Validate Drawings Dialog"), m_list(list)
{
    // After a failed load the control pointers stay null, which turns Fill, SetAll and the writing
    // part of Accept into no-ops.
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_listView = DS_FindControl<QTreeWidget>(dialog, "m_listView");
    m_updateColors = DS_FindControl<QCheckBox>(dialog, "m_updateColorsCheckBox");
    Fill();
    if (auto* clear = DS_FindControl<QPushButton>(dialog, "m_clearAllButton"))
        connect(clear, &QPushButton::clicked, this, &DS_ValidateDrawingsDlg::OnClearAll);
    if (auto* select = DS_FindControl<QPushButton>(dialog, "m_selectAllButton"))
        connect(select, &QPushButton::clicked, this, &DS_ValidateDrawingsDlg::OnSelectAll);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void DS_ValidateDrawingsDlg::Fill()
{
    if (!m_listView)
        return;
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    for (auto it = m_list.Begin(); it != m_list.End(); ++it) {
        const DD_DrawingUpdateInfo& entry = *it;
        UT_String templateName;
        UT_Id version;
        // Without a project, node or library the name stays empty and the version default, and the
        // status below is still worked out from those.
        if (TB_TemplateNode* node = project ? project->FindTemplateNode(entry.GetTemplateId()) : nullptr) {
            if (library) {
                templateName = library->GetFullDisplayName(*node);
                version = library->GetVersionId(*node);
            }
        }
        const char* status = "";
        // New is tested first, so a new entry is not also marked modified when its version
        // differs.
        if (entry.IsNew())
            status = " (New)";
        else if (version != entry.GetTemplateVersionId())
            status = kModified;
        // The tree passed as parent owns the row and deletes it.
        auto* row = new DS_ValidateDrawingsListItem(m_listView, entry);
        row->setText(
            0, UT_FormatMessage("%S%s", entry.GetName(), entry.IsModifiedSinceCreated() ? kModified : "")
                   .ToQString());
        row->setText(
            1, UT_FormatMessage("%S in %S%s", entry.GetTemplateName(), templateName, status).ToQString());
        row->SetOn(!entry.IsModifiedSinceCreated() && !entry.IsNew());
    }
}

void DS_ValidateDrawingsDlg::SetAll(bool on)
{
    if (!m_listView)
        return;
    for (int i = 0; i < m_listView->topLevelItemCount(); ++i)
        if (auto* row = dynamic_cast<DS_ValidateDrawingsListItem*>(m_listView->topLevelItem(i)))
            row->SetOn(on);
}

void DS_ValidateDrawingsDlg::OnClearAll()
{
    SetAll(false);
}

void DS_ValidateDrawingsDlg::OnSelectAll()
{
    SetAll(true);
}

bool DS_ValidateDrawingsDlg::GetUpdateColor() const
{
    return m_updateColors && m_updateColors->isChecked();
}

void DS_ValidateDrawingsDlg::Accept()
{
    // Unticked rows are written too, so an authorisation set earlier is withdrawn.
    if (m_listView) {
        for (int i = 0; i < m_listView->topLevelItemCount(); ++i)
            if (auto* row = dynamic_cast<DS_ValidateDrawingsListItem*>(m_listView->topLevelItem(i)))
                m_list.SetAuthorisation(row->GetInfo(), row->IsOn());
    }
    UI_DialogController::Accept();
}

/*
 * Fills the labels and the details table of the properties dialog, which is loaded from a form.
 * The constructor looks up the form's widgets once by name and keeps the pointers; a widget the
 * form lacks stays null, and the setters pass over it. AddTemplateDetails turns a template's level
 * descriptors into table rows. Rows are added after those already there, so ClearDetailsTable has
 * to come first for a fresh table.
 */
#include "TB_PropertyDialog.h"

#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "TB_QuorrelTemplate.h"
#include "TB_Utilities.h"
#include "UT_LoadString.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include <memory>

namespace {

QString PropertyString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings").ToQString();
}

// The child of that name, only when it is of the class asked for.
template <class Widget> Widget* PropertyChild(QDialog* dialog, const char* name, const char* className)
{
    // The class is tested by its name through inherits before the static_cast, so a form widget of
    // another type gives null and not a wrongly typed pointer.
    if (!dialog)
        return nullptr;
    QObject* child = dialog->findChild<QObject*>(QString::fromLatin1(name));
    return child && child->inherits(className) ? static_cast<Widget*>(child) : nullptr;
}

// The text setters go through here, so a form without one of the labels is not an error.
void SetLabelText(QLabel* label, QString const& text)
{
    if (label)
        label->setText(text);
}

} // namespace

TB_PropertyDialog::TB_PropertyDialog(QWidget* parent) : UI_DialogController(parent, "Property Dialog")
{
    LoadDialog("forms/TB_PropertiesDlg.ui", parent, true);
    QDialog* dialog = GetDialog();
    m_picture = PropertyChild<QLabel>(dialog, "m_pixmapLabel", "QLabel");
    m_filename = PropertyChild<QLabel>(dialog, "m_filenameLabel", "QLabel");
    m_type = PropertyChild<QLabel>(dialog, "m_typeLabel", "QLabel");
    m_version = PropertyChild<QLabel>(dialog, "m_versionLabel", "QLabel");
    m_artistName = PropertyChild<QLabel>(dialog, "m_artistNameLabel", "QLabel");
    m_copyright = PropertyChild<QLabel>(dialog, "m_copyrightLabel", "QLabel");
    m_size = PropertyChild<QLabel>(dialog, "m_sizeLabel", "QLabel");
    m_modified = PropertyChild<QLabel>(dialog, "m_modifiedLabel", "QLabel");
    m_source = PropertyChild<QLabel>(dialog, "m_sourceLabel", "QLabel");
    m_details = PropertyChild<QTableWidget>(dialog, "m_detailsListView", "QTableWidget");
    if (!m_details)
        return;
    m_details->setColumnCount(2);
    m_details->setRowCount(0);
    m_details->setHorizontalHeaderLabels(
        {PropertyString("IDS_TB_ELEMENT_TYPE_STRING"), PropertyString("IDS_TB_ELEMENT_FRAME_STRING")});
    // At a width of 400 this asks for 300 and 200; the first column is then set to stretch, so it
    // ends up with what the second leaves over.
    const int width = m_details->width();
    m_details->setColumnWidth(0, static_cast<int>(width * 3 * 0.25));
    m_details->setColumnWidth(1, static_cast<int>(width * 0.5));
    m_details->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_details->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_details->verticalHeader()->hide();
}

void TB_PropertyDialog::SetPixmap(QPixmap const& picture)
{
    if (m_picture)
        m_picture->setPixmap(picture);
}

void TB_PropertyDialog::SetFilename(QString const& text)
{
    SetLabelText(m_filename, text);
}

void TB_PropertyDialog::SetType(QString const& text)
{
    SetLabelText(m_type, text);
}

void TB_PropertyDialog::SetVersion(QString const& text)
{
    SetLabelText(m_version, text);
}

void TB_PropertyDialog::SetArtistName(QString const& text)
{
    SetLabelText(m_artistName, text);
}

void TB_PropertyDialog::SetCopyright(QString const& text)
{
    SetLabelText(m_copyright, text);
}

void TB_PropertyDialog::SetModified(QString const& text)
{
    SetLabelText(m_modified, text);
}

void TB_PropertyDialog::SetSource(QString const& text)
{
    SetLabelText(m_source, text);
}

void TB_PropertyDialog::SetSize(long size)
{
    SetLabelText(m_size, QString::number(size));
}

void TB_PropertyDialog::ClearDetailsTable()
{
    if (m_details)
        m_details->setRowCount(0);
}

void TB_PropertyDialog::AddDetailElement(QString const& text, int frames)
{
    if (!m_details)
        return;
    const int row = m_details->rowCount();
    m_details->insertRow(row);
    m_details->setItem(row, 0, new QTableWidgetItem(text));
    m_details->setItem(row, 1, new QTableWidgetItem(QString::number(frames)));
    // Rows are half the header's default height: 15 for a default of 30.
    m_details->setRowHeight(row, static_cast<int>(m_details->verticalHeader()->defaultSectionSize() * 0.5));
}

void TB_PropertyDialog::AddTemplateDetails(TB_QuorrelTemplate const& item)
{
    // Both lists are owned here and go when the method ends. If either stays null, no row is
    // added.
    std::unique_ptr<DD_DragLevelList> levels;
    std::unique_ptr<DD_DragLevelDescriptorList> descriptors;
    int dataVersion = 0;
    item.GetDragLevelList(levels, descriptors, dataVersion);
    if (!levels || !descriptors)
        return;
    for (unsigned int i = 0; i < descriptors->CountObjectDescriptor(); ++i) {
        const DD_DragLevelDescriptor* descriptor = descriptors->GetLevelDescriptor(i);
        if (!descriptor)
            continue;
        QString text;
        // Depth 1 is the top level and gets no indent; a depth of 3 gets four spaces.
        for (int depth = 1; depth < descriptor->GetDepth(); ++depth)
            text += QStringLiteral("  ");
        text += TB_Utilities::GetLevelTypeAsString(descriptor).ToQString();
        long frames = 0;
        // Sequence lengths are added up without regard to their starts, so gaps between them do
        // not count: lengths of 10 and 5 show as 15. A sequence that can't be read adds nothing.
        for (unsigned int s = 0; s < descriptor->CountSequences(); ++s) {
            long start = 0;
            long length = 0;
            if (descriptor->GetSequence(s, start, length))
                frames += length;
        }
        AddDetailElement(text, static_cast<int>(frames));
    }
}

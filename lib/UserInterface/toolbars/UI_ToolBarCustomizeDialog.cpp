/*
 * Edits a toolbar's arrangement on a working copy. The constructor fills one list with the allowed
 * identifiers and the other with the current arrangement, and the slots then change only the
 * second. Each row shows a label but carries its identifier under Qt::UserRole, which is what gets
 * read back. The toolbar is written to only in accept(), so Cancel has nothing to undo. The
 * toolbar pointer is not owned and is used until then, so the toolbar must outlive the dialog.
 */
#include "UI_ToolBarCustomizeDialog.h"

#include "UI_CarbonToolBar.h"
#include "UT_LoadString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString CustomizeText(const char* id)
{
    return UT_LoadString(UT_String(id), "Localizable").ToQString();
}

QPushButton* Button(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(CustomizeText(text), parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

UI_ToolBarCustomizeDialog::UI_ToolBarCustomizeDialog(UI_CarbonToolBar* toolbar, QWidget* parent)
    : QDialog(parent), m_toolbar(toolbar)
{
    setObjectName(QStringLiteral("UI_ToolBarCustomizeDialog"));
    setWindowTitle(CustomizeText("IDS_TOOLBAR_CUSTOMIZE_TITLE"));

    m_available = new QListWidget(this);
    m_available->setObjectName(QStringLiteral("m_availableList"));
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("m_itemList"));
    // Identifiers already shown are listed here too; OnAdd() turns away the repeats.
    for (const QString& identifier : toolbar->GetAllowedIdentifiers())
        AddItem(m_available, identifier);
    for (const QString& identifier : toolbar->GetArrangement())
        AddItem(m_chosen, identifier);

    QPushButton* add = Button("m_addButton", "IDS_TOOLBAR_CUSTOMIZE_ADD", this);
    QPushButton* remove = Button("m_removeButton", "IDS_TOOLBAR_CUSTOMIZE_REMOVE", this);
    QPushButton* up = Button("m_upButton", "IDS_TOOLBAR_CUSTOMIZE_UP", this);
    QPushButton* down = Button("m_downButton", "IDS_TOOLBAR_CUSTOMIZE_DOWN", this);
    QPushButton* defaults = Button("m_defaultButton", "IDS_TOOLBAR_CUSTOMIZE_DEFAULT", this);
    connect(add, &QPushButton::clicked, this, &UI_ToolBarCustomizeDialog::OnAdd);
    connect(remove, &QPushButton::clicked, this, &UI_ToolBarCustomizeDialog::OnRemove);
    connect(up, &QPushButton::clicked, this, &UI_ToolBarCustomizeDialog::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &UI_ToolBarCustomizeDialog::OnMoveDown);
    connect(defaults, &QPushButton::clicked, this, &UI_ToolBarCustomizeDialog::OnDefaultSet);
    // The slot takes no argument and reads the current item, which the double click has just set.
    connect(m_available, &QListWidget::itemDoubleClicked, this, &UI_ToolBarCustomizeDialog::OnAdd);

    m_display = new QComboBox(this);
    m_display->setObjectName(QStringLiteral("m_displayCombo"));
    // The order of the entries must follow the numbers of DisplayMode: the mode serves as the
    // index here, and accept() casts the index back.
    m_display->addItems({CustomizeText("IDS_TOOLBAR_DISPLAY_ICON_AND_TEXT"),
                         CustomizeText("IDS_TOOLBAR_DISPLAY_ICON"),
                         CustomizeText("IDS_TOOLBAR_DISPLAY_TEXT")});
    m_display->setCurrentIndex(toolbar->GetDisplayMode());
    m_smallSize = new QCheckBox(CustomizeText("IDS_TOOLBAR_DISPLAY_SMALL"), this);
    m_smallSize->setObjectName(QStringLiteral("m_smallSizeCheck"));
    m_smallSize->setChecked(toolbar->IsSmallSize());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("m_OKCancelButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &UI_ToolBarCustomizeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &UI_ToolBarCustomizeDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(CustomizeText("IDS_TOOLBAR_CUSTOMIZE_AVAILABLE"), this), 0, 0);
    grid->addWidget(new QLabel(CustomizeText("IDS_TOOLBAR_CUSTOMIZE_SHOWN"), this), 0, 2);
    grid->addWidget(m_available, 1, 0);
    auto* middle = new QVBoxLayout;
    for (QPushButton* button : {add, remove, up, down, defaults})
        middle->addWidget(button);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_chosen, 1, 2);
    auto* display = new QHBoxLayout;
    display->addWidget(m_display);
    display->addWidget(m_smallSize);
    display->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(display);
    layout->addWidget(buttons);
}

// A negative row, or one beyond count(), appends; a row equal to count() also lands at the end.
// The item is made without a parent and belongs to the list once it is in.
void UI_ToolBarCustomizeDialog::AddItem(QListWidget* list, const QString& identifier, int row)
{
    auto* item = new QListWidgetItem(m_toolbar->LabelOfIdentifier(identifier));
    item->setData(Qt::UserRole, identifier);
    if (row < 0 || row > list->count())
        list->addItem(item);
    else
        list->insertItem(row, item);
}

QStringList UI_ToolBarCustomizeDialog::GetChosenIdentifiers() const
{
    QStringList identifiers;
    for (int i = 0; i < m_chosen->count(); ++i)
        identifiers << m_chosen->item(i)->data(Qt::UserRole).toString();
    return identifiers;
}

void UI_ToolBarCustomizeDialog::OnAdd()
{
    QListWidgetItem* source = m_available->currentItem();
    if (!source)
        return;
    const QString identifier = source->data(Qt::UserRole).toString();
    // A toolbar shows an action once; separators and spaces may repeat.
    if (!identifier.startsWith(QLatin1String("standard.")) ||
        identifier.endsWith(QLatin1String(".customize")))
        if (GetChosenIdentifiers().contains(identifier))
            return;
    // The new row goes below the selected one, or to the end when none is selected. With row 1
    // selected it becomes row 2, and selecting it makes the next add land at row 3, so items added
    // in turn keep their order.
    const int row = m_chosen->currentRow() < 0 ? m_chosen->count() : m_chosen->currentRow() + 1;
    AddItem(m_chosen, identifier, row);
    m_chosen->setCurrentRow(row);
}

void UI_ToolBarCustomizeDialog::OnRemove()
{
    // takeItem() gives up ownership, hence the delete; with no current row (-1) it returns null
    // and nothing happens.
    delete m_chosen->takeItem(m_chosen->currentRow());
}

void UI_ToolBarCustomizeDialog::Move(int step)
{
    const int row = m_chosen->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_chosen->count())
        return;
    // The item is taken out before it is inserted, so target counts in the shortened list: moving
    // A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C. Taking the item moves the
    // selection, so it is set again afterwards.
    m_chosen->insertItem(target, m_chosen->takeItem(row));
    m_chosen->setCurrentRow(target);
}

void UI_ToolBarCustomizeDialog::OnMoveUp()
{
    Move(-1);
}

void UI_ToolBarCustomizeDialog::OnMoveDown()
{
    Move(1);
}

void UI_ToolBarCustomizeDialog::OnDefaultSet()
{
    // Only the working list is reset; the display mode and size box keep their state, and the
    // toolbar waits for OK.
    m_chosen->clear();
    for (const QString& identifier : m_toolbar->GetDefaultIdentifiers())
        AddItem(m_chosen, identifier);
}

void UI_ToolBarCustomizeDialog::accept()
{
    m_toolbar->SetArrangement(GetChosenIdentifiers(),
                              static_cast<UI_CarbonToolBar::DisplayMode>(m_display->currentIndex()),
                              m_smallSize->isChecked());
    QDialog::accept();
}

/*
 * Shows a project's scenes as rows and turns clicks, drags, buttons and menu commands into changes
 * of the project. The constructor leaves the window empty; FinishCreate() loads the form and
 * connects its widgets, and SetAnimationSet() attaches a project. Scene edits are built as command
 * objects and handed to Run(), which files their reverse for undo, while the choice of the current
 * scene goes to the project directly. News from the project arrives in OnUpdateDopeSheetObj(),
 * which rebuilds or repaints the rows. The project and the form's widgets can be null, so they are
 * tested before use.
 */
#include "SQ_SceneListDlg.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_SceneCommands.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_PopupMenu.h"
#include "PL_FileSpec.h"
#include "RM_ActionDefinitions.h"
#include "RM_IconSet.h"
#include "RM_Image.h"
#include "SQ_PropertiesDlg.h"
#include "SQ_SceneListItem.h"
#include "SQ_TimelineLink.h"
#include "UI_Accelerators.h"
#include "UI_DialogController.h"
#include "UI_DragListBox.h"
#include "UI_WidgetFactory.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"
#include "VS_RGBA.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

UT_String SQ_LoadString(const char* id)
{
    return UT_LoadString(UT_String(id), "SQ_Strings");
}

void SQ_ShowError(const char* textId)
{
    UT_MessageBox(UT_MessageHandler::Warning, SQ_LoadString("IDS_SQ_ERROR"), SQ_LoadString(textId),
                  UT_String(), UT_String(), UT_String());
}

// Rows paint and size themselves.
class SQ_SceneRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The delegate is created with the list as its parent, which is how it gets from a model
        // index back to the row object.
        const auto* list = qobject_cast<const QListWidget*>(parent());
        const auto* row = list ? dynamic_cast<const SQ_SceneListItem*>(list->item(index.row())) : nullptr;
        if (!row)
            return;
        // The highlight comes from the Active colour group whatever the window's state, matching
        // the text colour that the row's own paint() picks.
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Highlight));
        row->paint(painter, option.rect, selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* list = qobject_cast<const QListWidget*>(parent());
        const auto* row = list ? dynamic_cast<const SQ_SceneListItem*>(list->item(index.row())) : nullptr;
        return row ? QSize(row->width(), row->height()) : QStyledItemDelegate::sizeHint(option, index);
    }
};

} // namespace

SQ_SceneListDlg::SQ_SceneListDlg(QWidget* parent) : QWidget(parent, Qt::Widget)
{
    setObjectName(QStringLiteral("Scene Manager"));
}

SQ_SceneListDlg::~SQ_SceneListDlg()
{
    // Moving the observer to a null project detaches this window, so the hub keeps no pointer to
    // it after destruction.
    AS_DopeSheetNotifProxy::MoveObserver(this, m_project, nullptr);
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
}

void SQ_SceneListDlg::FinishCreate()
{
    // A set m_form marks the content as built, so a second call returns before it could add a
    // second layout or connect the signals twice.
    if (m_form)
        return;
    m_form = UI_WidgetFactory::LoadForm("forms/SQ_SceneListDlg.ui", this);
    if (!m_form)
        m_form = new QWidget(this); // reported by the loader; the window stays empty
    UI_DialogController::LoadToolTips(m_form);
    m_form->setFocusPolicy(Qt::StrongFocus);

    const QString title =
        UT_LoadString(UT_String("IDS_WINDOWNAME_SCENELIST"), "XRV_LayoutStrings").ToQString();
    m_form->setWindowTitle(title);
    setWindowTitle(title);
    setWindowIcon(QIcon(QPixmap::fromImage(RM_LoadImage(UT_String("XRV.png")))));

    // The list keeps its colours when the window is not active.
    QPalette palette = m_form->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Inactive, r, palette.color(QPalette::Active, r));
    }
    m_form->setPalette(palette);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_form);

    m_addButton = m_form->findChild<QToolButton*>(QStringLiteral("m_addButton"));
    m_eraseButton = m_form->findChild<QToolButton*>(QStringLiteral("m_eraseButton"));
    m_contextButton = m_form->findChild<QToolButton*>(QStringLiteral("m_contextButton"));
    m_list = m_form->findChild<UI_DragListBox*>(QStringLiteral("m_sceneList"));
    if (m_list) {
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setItemDelegate(new SQ_SceneRowDelegate(m_list));
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        // With this policy Qt emits customContextMenuRequested instead of opening a menu itself;
        // the signal is connected further down.
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        // Mouse events of a scroll area go to its viewport, so the filter has to sit there and not
        // on the list.
        m_list->viewport()->installEventFilter(this);
    }

    // Rows keep a reference to this member, not a copy, and add its size to their own. It is
    // therefore loaded before RefreshContent() creates the first row.
    m_currentIcon = RM_LoadPixmap(UT_String("icons/SequenceUI/current.png"));
    const unsigned int buttonColour = m_form->palette().color(QPalette::Button).rgb();
    const std::pair<QToolButton*, const char*> icons[] = {{m_addButton, "icons/add.png"},
                                                          {m_eraseButton, "icons/delete.png"},
                                                          {m_contextButton, "icons/context.png"}};
    for (const auto& [button, icon] : icons) {
        if (!button)
            continue;
        button->setText(QString());
        button->setIcon(RM_LoadFadeWhiteIconSet(UT_String(icon), buttonColour));
    }

    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    if (const UI_Accelerators* table = UI_Accelerators::GetApplicationTable()) {
        std::map<UT_String, tMenuBarElem> menus;
        try {
            RM_LoadMenus(UT_String("scene_manager_menus.xml"), *table, this, &menus);
        } catch (const std::exception& error) {
            qWarning("%s", error.what()); // the menus read before the fault stay
        }
        // Without a "context" entry m_contextMenu stays null, and both places that open the menu
        // then do nothing.
        const auto it = menus.find(UT_String("context"));
        if (it != menus.end())
            m_contextMenu = it->second.menu;
    }

    if (m_list) {
        connect(m_list, &QListWidget::itemDoubleClicked, this, &SQ_SceneListDlg::OnSceneListDoubleClicked);
        // For a scroll area Qt reports this position in viewport coordinates, so it suits itemAt()
        // as it is and is mapped to the screen through the viewport.
        connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            OnContextMenuRequested(m_list->itemAt(pos), m_list->viewport()->mapToGlobal(pos));
        });
        connect(m_list, &UI_DragListBox::ItemMoved, this, &SQ_SceneListDlg::OnSceneListItemMoved);
    }
    if (m_addButton)
        connect(m_addButton, &QToolButton::clicked, this, &SQ_SceneListDlg::OnButtonAdd);
    if (m_eraseButton)
        connect(m_eraseButton, &QToolButton::clicked, this, &SQ_SceneListDlg::OnButtonErase);
    if (m_contextButton)
        connect(m_contextButton, &QToolButton::clicked, this, &SQ_SceneListDlg::OnButtonContext);
    RefreshContent();
}

bool SQ_SceneListDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A click is a press and a release over the same row.
    if (m_list && watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressPos = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint pos = mouse->position().toPoint();
            QListWidgetItem* item = m_list->itemAt(pos);
            // Pressing on row 2 and releasing on row 3 is no click, nor is a release that ends a
            // drag. The press position is looked up again now, against the rows as they stand at
            // the release.
            if (item && item == m_list->itemAt(m_pressPos) && !m_list->IsDragging()) {
                const int button = mouse->button() == Qt::LeftButton    ? 1
                                   : mouse->button() == Qt::RightButton ? 2
                                                                        : 4;
                const QPoint global = mouse->globalPosition().toPoint();
                // After the list has seen the release, so the row is selected first.
                QTimer::singleShot(0, this, [this, button, row = m_list->row(item), global] {
                    if (QListWidgetItem* clicked = m_list ? m_list->item(row) : nullptr)
                        OnSceneListClicked(button, clicked, global);
                });
            }
        }
    }
    // The event is only observed, not consumed, so the list still does its own selecting and
    // dragging.
    return QWidget::eventFilter(watched, event);
}

void SQ_SceneListDlg::SetAnimationSet(CAnimationSetObj* project)
{
    // The observer is moved while m_project still names the old project; after the assignment
    // there would be nothing to detach from.
    AS_DopeSheetNotifProxy::MoveObserver(this, m_project, project);
    m_project = project;
    RefreshContent();
}

SQ_SceneListItem* SQ_SceneListDlg::Row(int position) const
{
    // A position out of range, such as the -1 of an empty selection, gives a null item, and the
    // cast passes that on as null.
    return m_list ? dynamic_cast<SQ_SceneListItem*>(m_list->item(position)) : nullptr;
}

void SQ_SceneListDlg::RefreshContent()
{
    if (!m_list)
        return;
    // This has to be read before clear(), which deletes the rows and resets the current row to -1.
    const int selected = m_list->currentRow();
    CDopeSheetObj* remembered = nullptr;
    if (m_project && selected >= 0 &&
        static_cast<std::size_t>(selected) < m_project->GetDopeSheetOrder().size())
        remembered = m_project->GetDopeSheetOrder()[static_cast<std::size_t>(selected)];

    m_list->clear();
    int found = -1;
    if (m_project) {
        for (CDopeSheetObj* scene : m_project->GetDopeSheetOrder()) {
            if (scene == remembered)
                found = m_list->count();
            // The row adds itself to the list, which then owns it; the next clear() deletes it.
            new SQ_SceneListItem(m_list, m_project, scene, m_currentIcon);
        }
    }
    SelectPosition(found >= 0 ? found : selected);
    EnableErase();
}

void SQ_SceneListDlg::SelectPosition(int position)
{
    if (!m_list || m_list->count() == 0)
        return;
    // With 3 rows, position 5 becomes 2 and -1 becomes 0, so a list that has rows ends up with one
    // selected. The early return matters because std::clamp needs a low bound no greater than the
    // high one, and an empty list would give 0 and -1.
    m_list->setCurrentRow(std::clamp(position, 0, m_list->count() - 1));
}

void SQ_SceneListDlg::EnableErase()
{
    // With one row left the button is disabled, so that the project keeps at least one scene. Call
    // this after anything that changes the number of rows.
    if (m_eraseButton)
        m_eraseButton->setEnabled(m_list && m_list->count() > 1);
}

void SQ_SceneListDlg::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    if (data.subject != AS_DopeSheetUpdateData::eSceneSubject)
        return;
    // Changes to the set, order, visibility or properties of scenes rebuild the rows. A new
    // current scene needs only a repaint, since each row asks the project for the current scene
    // while painting.
    switch (data.kind) {
    case AS_DopeSheetUpdateData::eDopeSheetAdded:
    case AS_DopeSheetUpdateData::eDopeSheetDeleted:
    case AS_DopeSheetUpdateData::eNotSent3:
    case AS_DopeSheetUpdateData::eDopeSheetMoved:
    case AS_DopeSheetUpdateData::eDopeSheetVisibilityToggled:
    case AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged:
        RefreshContent();
        break;
    case AS_DopeSheetUpdateData::eCurrentDopeSheetChanged:
        if (m_list)
            m_list->viewport()->update(); // the current mark moves
        break;
    default:
        break;
    }
}

void SQ_SceneListDlg::Run(UT_Command& command, const char* labelId)
{
    if (!m_project)
        return;
    // Callers build the command on the stack, so it ends with them; the reverse it returns is what
    // goes into the project's history. A null reverse means there is nothing to undo.
    UT_Command* reverse = command.Execute();
    if (reverse)
        m_project->GetUndoRedoManager()->AddUndo(reverse, SQ_LoadString(labelId));
}

CDopeSheetObj* SQ_SceneListDlg::SelectedScene() const
{
    const SQ_SceneListItem* row = m_list ? Row(m_list->currentRow()) : nullptr;
    return row ? row->GetDopeSheet() : nullptr;
}

void SQ_SceneListDlg::ToggleVisibility(CDopeSheetObj* scene)
{
    if (!m_project || !scene)
        return;
    DC_ToggleSceneVisibility toggle(m_project, scene->GetDopeSheetId());
    // The label is chosen before Run() executes the command, so it names the action about to
    // happen: a scene that is visible now gets the "hide" text.
    Run(toggle, scene->IsVisible() ? "IDS_SQ_HIDE_SCENE" : "IDS_SQ_SHOW_SCENE");
}

void SQ_SceneListDlg::OnSceneListClicked(int button, QListWidgetItem* item, const QPoint& globalPos)
{
    auto* row = dynamic_cast<SQ_SceneListItem*>(item);
    // Only button 1, the left one in eventFilter()'s numbering, toggles, and only inside the check
    // box. A click elsewhere on the row just selects it.
    if (button == 1 && row && row->OnVisibilityPixmap(globalPos))
        ToggleVisibility(row->GetDopeSheet());
}

void SQ_SceneListDlg::OnSceneListDoubleClicked(QListWidgetItem* item)
{
    if (auto* row = dynamic_cast<SQ_SceneListItem*>(item))
        MakeCurrent(row->GetDopeSheet());
}

void SQ_SceneListDlg::MakeCurrent(CDopeSheetObj* scene)
{
    if (!m_project || !scene)
        return;
    // This calls the project directly instead of going through Run(), so no undo entry is filed
    // here. The hub is told afterwards, when observers that ask for the current scene already get
    // the new one.
    m_project->SetCurrentDopeSheet(scene, CAnimationSetObj::eProjectScene);
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *scene);
    // Bound to the row list, so that the update is dropped when the timeline
    // is gone before the timer fires.
    const SQ_TimelineLink* timeline = UT_Link<SQ_TimelineLink>::Get();
    if (QObject* layers = timeline ? timeline->GetTimelineLayerList() : nullptr)
        QTimer::singleShot(kTimelineUpdateDelay, layers,
                           [layers] { QMetaObject::invokeMethod(layers, "Update"); });
}

void SQ_SceneListDlg::OnSceneListItemMoved(int from, int to)
{
    if (!m_project || !m_list || from < 0 || to < 0)
        return;
    // RefreshContent() empties the list and selects a row again, either of which can scroll it, so
    // the offset is saved here and put back at the end.
    const int scroll = m_list->verticalScrollBar()->value();
    DC_ReorderScene reorder(m_project, static_cast<unsigned int>(from), static_cast<unsigned int>(to), this);
    Run(reorder, "IDS_SQ_REORDER_SCENE");
    // The rebuild runs even if the command changed nothing, which brings the rows back to the
    // project's own order after the drag.
    RefreshContent();
    m_list->verticalScrollBar()->setValue(scroll);
}

void SQ_SceneListDlg::OnContextMenuRequested(QListWidgetItem* item, const QPoint& globalPos)
{
    // A right click below the last row has no item and opens no menu. The item serves only for
    // this test: the scene commands work on the selected row.
    if (item && m_contextMenu)
        m_contextMenu->popup(globalPos);
}

void SQ_SceneListDlg::OnButtonContext()
{
    if (m_contextMenu && SelectedScene())
        m_contextMenu->popup(QCursor::pos());
}

UT_String SQ_SceneListDlg::NewSceneName() const
{
    const UT_String format = SQ_LoadString("IDS_SQ_SCENE");
    // If the names for 2 and 3 are taken, the result is the name for 4. The loop ends only when a
    // name is accepted, so the format string must include the number. Without a project the name
    // for 2 is returned untested.
    for (int n = 2;; ++n) {
        const UT_String name = UT_FormatMessage(format, n);
        if (!m_project || m_project->ValidateDopeSheetName(name))
            return name;
    }
}

void SQ_SceneListDlg::OnButtonAdd()
{
    if (!m_project)
        return;
    const UT_String name = NewSceneName();
    // This local scene only carries the initial content to the command and dies when the method
    // returns. The new row must therefore take its pointer from the project's order, never from
    // this object.
    CDopeSheetObj scene;
    scene.Initialize(m_project->GetNextDopeSheetId(), name, m_project->GetMainPaletteList());
    scene.AddDefaultLevelsForNewScene(m_project->GetCameraWidth(), m_project->GetCameraHeight());
    const std::size_t before = m_project->GetDopeSheetOrder().size();
    DC_AddSceneCommand add(m_project, DC_AddSceneCommand::kLast, &scene, this);
    Run(add, "IDS_SQ_ADD_SCENE");
    // The size comparison shows whether the command really added a scene. If it did, kLast put it
    // at the end, so back() is the new one and a single appended row keeps the list in step.
    if (m_list && m_project->GetDopeSheetOrder().size() > before)
        new SQ_SceneListItem(m_list, m_project, m_project->GetDopeSheetOrder().back(), m_currentIcon);
    EnableErase();
}

void SQ_SceneListDlg::OnNewScene()
{
    OnButtonAdd();
}

void SQ_SceneListDlg::OnButtonErase()
{
    CDopeSheetObj* scene = SelectedScene();
    if (!m_project || !scene)
        return;
    const int position = m_list->currentRow();
    DC_DeleteSceneCommand erase(m_project, scene->GetDopeSheetId(), true, this);
    Run(erase, "IDS_SQ_DELETE_SCENE");
    SelectPosition(position);
    EnableErase();
}

void SQ_SceneListDlg::OnDeleteScene()
{
    // This entry does not pass through the erase button, so the button's disabled state cannot
    // protect the last scene; the count is checked again here.
    if (m_project && m_project->GetDopeSheetOrder().size() > 1)
        OnButtonErase();
}

void SQ_SceneListDlg::OnUpdateDeleteScene(GUT_CmdUI* cmdUI) const
{
    cmdUI->SetEnabled(m_project && m_project->GetDopeSheetOrder().size() > 1);
}

void SQ_SceneListDlg::OnMakeCurrent()
{
    MakeCurrent(SelectedScene());
}

void SQ_SceneListDlg::OnUpdateMakeCurrent(GUT_CmdUI* cmdUI) const
{
    // With no scene selected the state of cmdUI is left as it was; MakeCurrent() ignores a null
    // scene in any case.
    if (CDopeSheetObj* scene = SelectedScene())
        cmdUI->SetEnabled(m_project && m_project->GetCurrentDopeSheet() != scene);
}

void SQ_SceneListDlg::OnProperties()
{
    CDopeSheetObj* scene = SelectedScene();
    if (!m_project || !scene)
        return;
    // The id is kept so that the scene can be looked up again after the dialog closes, without
    // relying on the pointer.
    const AS_DopeSheetId id = scene->GetDopeSheetId();
    SQ_PropertiesDlg dialog(m_form, "Scene Properties");
    dialog.SetDope(scene);
    dialog.SetName(scene->GetName());
    const VS_RGBA background = scene->GetBackgroundColor();
    dialog.SetBackgroundColor(QColor(background.r, background.g, background.b, 255));

    bool colourChanged = false;
    // Cancel ends the loop without running a command. A rejected name uses continue, which opens
    // the same dialog again with the user's entries still in it.
    while (dialog.Exec()) {
        const QColor colour = dialog.GetBackgroundColor();
        colourChanged = colourChanged || colour.red() != background.r || colour.green() != background.g ||
                        colour.blue() != background.b;
        const UT_String name = dialog.GetName();
        bool nameChanged = false;
        if (!ValidateXRVName(name)) {
            SQ_ShowError("IDS_SQ_INVALID_CHAR");
            continue;
        }
        // The scene's own name is recognised first, because the uniqueness check would otherwise
        // have to accept a name already in use.
        if (UT_Compare(name, scene->GetName()) == 0) {
            nameChanged = false;
        } else if (m_project->ValidateDopeSheetName(name)) {
            nameChanged = true;
        } else {
            SQ_ShowError("IDS_SQ_NAME_ALREADY_EXIST");
            continue;
        }
        // Accepting the dialog with nothing altered runs no command and so adds no undo step. Name
        // and colour travel in one command, so a single undo reverts both.
        if (colourChanged || nameChanged) {
            DC_ChangeSceneProperties change(m_project, id, name, VS_RGBA::QColorToCOLORREF(colour));
            Run(change, "IDS_SQ_CHANGE_PROPERTIES");
        }
        break;
    }
    // The scene may have gone while the dialog was open.
    if (CDopeSheetObj* still = m_project->GetDopeSheet(id))
        if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
            hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged, *still);
}

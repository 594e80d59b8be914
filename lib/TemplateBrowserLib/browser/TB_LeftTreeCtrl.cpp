/*
 * Fills the Library window's tree from the open project and the loaded library roots, and runs
 * renames, menu commands, drags, drops and pastes on it. A tree item holds an id; the shared
 * collection m_items holds the element behind that id, which points back to the item. InsertTBItem
 * and RemoveTBItem keep the two sides paired. ConnectToAnimationSet has to come before CreateCtrl,
 * which builds the project entry from m_project; after that, scene and media notifications add,
 * update and remove entries. A change of the current item passes its id on to the list and the
 * preview.
 */
#include "TB_LeftTreeCtrl.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaManagerUpdateData.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DC_ClipBoardInfo.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragCatalogFileDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragFile.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragParts.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DrawingDragAdapter.h"
#include "DD_LentLevels.h"
#include "DD_QtComponent.h"
#include "DD_TemplateUpdateDragAdapter.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_FileDialog.h"
#include "GUT_PopupMenu.h"
#include "PL_FileSpec.h"
#include "PR_Preferences.h"
#include "RM_ActionDefinitions.h"
#include "RM_Image.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_ContextMenu.h"
#include "TB_ItemCol.h"
#include "TB_NodeCommands.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TemplateMgr.h"
#include "TB_TemplateNode.h"
#include "UI_Accelerators.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// The name at index i is loaded into m_icons[i], and GetItemPixmap reads that array with the Icon
// enumerators, so a change of order here needs the same change in the enum.
constexpr const char* kTreeIconNames[TB_LeftTreeCtrl::kIconCount] = {
    "icons/TemplateBrowserLib/global_open.png",      "icons/TemplateBrowserLib/global_closed.png",
    "icons/TemplateBrowserLib/local_open.png",       "icons/TemplateBrowserLib/local_closed.png",
    "icons/TemplateBrowserLib/catalog_open.png",     "icons/TemplateBrowserLib/catalog_closed.png",
    "icons/TemplateBrowserLib/animation_open.png",   "icons/TemplateBrowserLib/animation_closed.png",
    "icons/TemplateBrowserLib/element_open.png",     "icons/TemplateBrowserLib/element_closed.png",
    "icons/TemplateBrowserLib/scene_open.png",       "icons/TemplateBrowserLib/scene_closed.png",
    "icons/TemplateBrowserLib/global_open_lock.png", "icons/TemplateBrowserLib/global_closed_lock.png"};

// A library read or made afresh counts as open for editing without holding
// its lock file: locking it first makes unlocking take the file.
bool TB_SetLibraryLocked(TB_CatalogRootNode& root, bool locked)
{
    root.Lock(true);
    // With locked true the first call is enough and the answer is true; with locked false the
    // answer is that of Lock(false), so a false result means the library could not be opened for
    // editing.
    return locked || root.Lock(false);
}

QString TreeString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings").ToQString();
}

// The project item: the project, and neither scene nor element.
bool IsProjectEntry(TB_ItemElem const& element)
{
    // CreateCtrl makes this entry with scene id -1, and the missing valid scene id is what tells
    // it from a scene or an element.
    return !element.GetNode() && element.GetProject() && !element.GetSceneId().IsValid();
}

// A scene or the scene of a template opened as media.
bool IsSceneEntry(TB_ItemElem const& element)
{
    // The media id is left out of the test, so PopulateItem asks IsMedia as well to tell a project
    // scene from a media scene.
    return !element.GetNode() && element.GetProject() && element.GetSceneId().IsValid() &&
           element.GetLevelId() == kNoLevelId;
}

// A template travels as a list of its levels and its file: what a drag
// carries is looked for at its top and in such a list.
template <class Part> const Part* TB_TreeCarried(DD_DragObjectDescriptor const& descriptor)
{
    // A part at the top wins over one inside a list. The search goes one list deep and answers
    // null if neither place has the part.
    if (auto const* part = dynamic_cast<Part const*>(&descriptor))
        return part;
    const DD_DragLevelDescriptorList* levels = nullptr;
    const DD_DragFileDescriptor* file = nullptr;
    const DD_DragObjectDescriptorList* list = nullptr;
    // Fills in whichever of the three pointers apply; a descriptor that holds no list leaves the
    // loop below without a single turn.
    DD_DragUtil::GetDragDescriptorInfo(descriptor, levels, file, list);
    for (unsigned int i = 0; list && i < list->CountObjectDescriptor(); ++i)
        if (auto const* part = dynamic_cast<Part const*>(list->GetObjectDescriptor(i)))
            return part;
    return nullptr;
}

// The dropped levels with their descriptors, at the top or in a template's list.
struct TB_TreeDroppedLevels
{
    // Takes what lies at the top of the payload first and then fills the gaps from its list, so a
    // plain level drag and a template drag can be read through the same members.
    explicit TB_TreeDroppedLevels(DD_DragObject const& payload)
    {
        const DD_DragParts parts(payload);
        levels = parts.levels;
        descriptors = parts.levelDescriptors;
        fileDescriptor = parts.fileDescriptor;
        // The file counts only together with its descriptor; without one it stays null and may
        // still be found in the list below.
        file = parts.fileDescriptor ? parts.file : nullptr;
        if (!parts.descriptors || !parts.data)
            return;
        // Descriptor i describes data i, so the walk stops at the shorter list: with 3 descriptors
        // and 2 data objects, indexes 0 and 1 are read.
        const unsigned int count =
            std::min(parts.descriptors->CountObjectDescriptor(), parts.data->CountData());
        for (unsigned int i = 0; i < count; ++i) {
            DD_DragObjectDescriptor* part = parts.descriptors->GetObjectDescriptor(i);
            // The test on descriptors lets the first level list win and keeps levels found at the
            // top from being replaced.
            if (auto* list = dynamic_cast<DD_DragLevelDescriptorList*>(part); list && !descriptors) {
                descriptors = list;
                // The cast gives null if the data is of another kind than its descriptor says, so
                // users of this struct have to test levels and descriptors both.
                levels = dynamic_cast<DD_DragLevelList*>(parts.data->GetData(i));
            } else if (auto* fileKind = dynamic_cast<DD_DragFileDescriptor*>(part); fileKind && !file) {
                fileDescriptor = fileKind;
                file = dynamic_cast<DD_DragFile*>(parts.data->GetData(i));
            }
        }
    }
    // Plain pointers to parts of the payload that nothing here deletes; use them only while the
    // payload is alive.
    DD_DragLevelList* levels = nullptr;
    DD_DragLevelDescriptorList* descriptors = nullptr;
    DD_DragFileDescriptor* fileDescriptor = nullptr;
    DD_DragFile* file = nullptr;
};

} // namespace

// InsertTBItem passes a null tree here, and a null parent to the other constructor, so that the
// item starts detached and can then be put at an exact position.
TB_LeftTreeCtrlItem::TB_LeftTreeCtrlItem(TB_LeftTreeCtrl* tree, TB_ItemId id)
    : QTreeWidgetItem(tree), m_id(id)
{
    setFlags(flags() | Qt::ItemIsDragEnabled);
}

TB_LeftTreeCtrlItem::TB_LeftTreeCtrlItem(TB_LeftTreeCtrlItem* parent, TB_ItemId id)
    : QTreeWidgetItem(parent), m_id(id)
{
    setFlags(flags() | Qt::ItemIsDragEnabled);
}

TB_LeftTreeCtrl* TB_LeftTreeCtrlItem::Tree() const
{
    // The cast holds because these items are inserted by TB_LeftTreeCtrl into itself or under its
    // own items. The answer is null while the item is still detached.
    return static_cast<TB_LeftTreeCtrl*>(treeWidget());
}

QVariant TB_LeftTreeCtrlItem::data(int column, int role) const
{
    // The icon is worked out each time Qt asks and is never stored in the item, so a change of
    // selection or lock needs a repaint and no update of the item.
    if (role == Qt::DecorationRole) {
        TB_LeftTreeCtrl* tree = Tree();
        const QPixmap icon = tree ? tree->GetItemPixmap(this) : QPixmap();
        // An empty variant tells Qt that there is no icon, which a null pixmap wrapped in a
        // variant would not.
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    return QTreeWidgetItem::data(column, role);
}

// Copies name, arrow and editability from the element behind the id to the widget item. Nothing
// does this by itself when the element changes; UpdateTBItem calls it again for that.
void TB_LeftTreeCtrlItem::setup()
{
    TB_LeftTreeCtrl* tree = Tree();
    if (!tree)
        return;
    // Setting text or flags makes the tree emit itemChanged, which would be taken for a rename by
    // the user while m_settingUp is false. The old value is put back at the end, not false, so
    // that a caller which had already raised the flag keeps it raised.
    const bool settingUp = std::exchange(tree->m_settingUp, true);
    setText(0, tree->GetItemText(m_id));
    // ShowIndicator draws the arrow even if no child item exists, so the answer of
    // IsItemExpandable decides and not the number of children.
    setChildIndicatorPolicy(tree->IsItemExpandable(m_id) ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Qt opens an editor only on an item with ItemIsEditable, so clearing the flag stops the edit
    // key and clicks from renaming a locked node or a project entry.
    setFlags(tree->IsItemRenameEnabled(m_id) ? flags() | Qt::ItemIsEditable : flags() & ~Qt::ItemIsEditable);
    tree->m_settingUp = settingUp;
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrlItem::PreviousSibling() const
{
    // A top-level item has no parent item, so its index comes from the tree widget; a detached
    // item has neither and gets -1.
    QTreeWidgetItem* above = QTreeWidgetItem::parent();
    const int index =
        above
            ? above->indexOfChild(const_cast<TB_LeftTreeCtrlItem*>(this))
            : (treeWidget() ? treeWidget()->indexOfTopLevelItem(const_cast<TB_LeftTreeCtrlItem*>(this)) : -1);
    // Covers both the first item (0) and a detached one (-1). Index 3, for example, goes on to
    // answer the item at 2.
    if (index <= 0)
        return nullptr;
    return static_cast<TB_LeftTreeCtrlItem*>(above ? above->child(index - 1)
                                                   : treeWidget()->topLevelItem(index - 1));
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrlItem::LastChild() const
{
    // Null for a childless item, which InsertTBItem turns into position 0.
    return childCount() ? static_cast<TB_LeftTreeCtrlItem*>(child(childCount() - 1)) : nullptr;
}

TB_LeftTreeCtrl::TB_LeftTreeCtrl(TB_ItemCol& items, TB_PreviewCtrl* preview, QWidget* parent)
    : QTreeWidget(parent), m_items(items), m_preview(preview)
{
    setObjectName(QStringLiteral("Template Browser Left Tree Ctrl"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Category")});
    header()->hide();
    // Items stay where InsertTBItem puts them; sorting would undo the order of scenes, elements
    // and libraries.
    setSortingEnabled(false);
    for (int i = 0; i < kIconCount; ++i)
        m_icons[i] = RM_LoadPixmap(UT_String(kTreeIconNames[i]));
    // A rename starts with the platform's edit key or with a click on an item that is already
    // selected.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Follows the current item, so calls of setCurrentItem from this class refresh the list and
    // the preview in the same way as a click.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelectionChanged(current); });
    // Qt sends itemChanged for edits by the user and for changes made by code alike; m_settingUp
    // is what tells them apart.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_settingUp && item)
            OnItemRenamed(item, column, item->text(column));
    });
    TB_AddLibraryDropKinds(*this, *DD_DragCatalogFileDescriptor::s_pObjectType);
    // The viewport and not the tree itself is connected, since itemAt in DragOver and DropObject
    // reads positions in viewport coordinates.
    ConnectTo(DD_QtComponent(viewport()));
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    CreateMenus();
}

TB_LeftTreeCtrl::~TB_LeftTreeCtrl()
{
    // Both calls undo a registration that holds a plain pointer to this tree; if one were left
    // out, a menu update or a project notification would reach a deleted object.
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    Disconnect();
}

void TB_LeftTreeCtrl::CreateMenus()
{
    m_contextMenu = TB_LoadContextMenu("template_browser_left_menus.xml", this);
}

void TB_LeftTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenuRequested(itemAt(event->pos()), event->globalPos());
}

// The clicked item is not used, because the commands of the menu work on the tree's current item.
void TB_LeftTreeCtrl::OnContextMenuRequested(QTreeWidgetItem*, QPoint const& globalPos)
{
    if (m_contextMenu)
        m_contextMenu->exec(globalPos);
}

void TB_LeftTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    // Asked before the base class sees the key, because handling Return can close the editor and
    // IsRenaming would then answer false.
    const bool renaming = IsRenaming();
    QTreeWidget::keyPressEvent(event);
    // A Return that ends a rename stops here and does not travel on to the parent widget, where it
    // could press a default button.
    if (renaming && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        event->accept();
}

bool TB_LeftTreeCtrl::event(QEvent* event)
{
    // Qt sends ShortcutOverride before it looks for a shortcut. Accepting it makes Return arrive
    // as an ordinary key press, so that it ends the rename and triggers no action bound to that
    // key.
    if (event->type() == QEvent::ShortcutOverride && IsRenaming() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void TB_LeftTreeCtrl::Disconnect()
{
    // Takes the tree off the observer lists of the old project but leaves m_project set;
    // ConnectToAnimationSet puts the new value in afterwards.
    if (!m_project)
        return;
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->RemoveObserver(this);
    if (AS_MediaManager* media = m_project->GetMediaManager())
        media->RemoveObserver(this);
}

void TB_LeftTreeCtrl::ConnectToAnimationSet(CAnimationSetObj* project)
{
    // The old project is left first, so this tree never observes two projects at once, and
    // connecting the same project again does not add the observer twice.
    Disconnect();
    if (project) {
        if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
            hub->AddObserver(this);
        if (AS_MediaManager* media = project->GetMediaManager())
            media->AddObserver(this);
    }
    // A null project is allowed and leaves the tree observing nothing. The items are not rebuilt
    // here; that is up to CreateCtrl.
    m_project = project;
}

void TB_LeftTreeCtrl::CreateCtrl()
{
    // The project entry goes in ahead of the libraries. Its last argument makes it m_projectItem,
    // without which PopulateItem would add no scenes and media to it.
    InsertTBItem(TB_ItemElem(m_project, AS_DopeSheetId(-1), UT_Id(0)), nullptr, LastChild(), true);
    for (TB_CatalogRootNode* root : TB_TemplateMgr::GetInstance().GetRoots())
        AddRootCatalog(root, nullptr);
}

void TB_LeftTreeCtrl::CrtlSyncToRootNodes()
{
    // CreateCtrl appends and nothing here clears the tree, so this belongs on an empty tree; a
    // second call would show the entries twice.
    CreateCtrl();
    // Making the first item current runs OnSelectionChanged, which gives the list and the preview
    // something to show.
    if (QTreeWidgetItem* first = topLevelItem(0))
        setCurrentItem(first);
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrl::LastChild() const
{
    const int count = topLevelItemCount();
    return count ? static_cast<TB_LeftTreeCtrlItem*>(topLevelItem(count - 1)) : nullptr;
}

// Adds the element to the collection, makes the item for its id, links the two and then fills in
// the subtree. A null parent means the top level, a null after means behind the last sibling.
TB_LeftTreeCtrlItem* TB_LeftTreeCtrl::InsertTBItem(TB_ItemElem const& element, TB_LeftTreeCtrlItem* parent,
                                                   TB_LeftTreeCtrlItem* after, bool projectItem)
{
    const TB_ItemId id = m_items.Add(element);
    if (!after)
        after = parent ? parent->LastChild() : LastChild();
    TB_LeftTreeCtrlItem* item = nullptr;
    if (parent) {
        // The cast picks the constructor for child items; the parent is null so that insertChild
        // alone decides the position.
        item = new TB_LeftTreeCtrlItem(static_cast<TB_LeftTreeCtrlItem*>(nullptr), id);
        // Raised during the insertion so that no change signalled by Qt can be read as a rename;
        // the setup call below raises the flag for itself.
        const bool settingUp = std::exchange(m_settingUp, true);
        // Behind the item at index 2 the new one gets index 3. Without an item to follow it gets
        // 0, and so it does if after is no child of this parent, since -1 + 1 is 0.
        parent->insertChild(after ? parent->indexOfChild(after) + 1 : 0, item);
        m_settingUp = settingUp;
    } else {
        item = new TB_LeftTreeCtrlItem(static_cast<TB_LeftTreeCtrl*>(nullptr), id);
        const bool settingUp = std::exchange(m_settingUp, true);
        insertTopLevelItem(after ? indexOfTopLevelItem(after) + 1 : 0, item);
        m_settingUp = settingUp;
    }
    // Has to be set before PopulateItem runs, which compares the item with m_projectItem to know
    // the project entry.
    if (projectItem)
        m_projectItem = item;
    // Completes the pair: from here on ItemOf, GetItemFromGuid and RemoveTBItem can get from the
    // element to its widget.
    m_items.At(id).SetTreeItem(item);
    item->setup();
    // Calls back into InsertTBItem for each child, so one call here builds the whole subtree. It
    // comes last because the children need this item in place.
    PopulateItem(item);
    return item;
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrl::AddRootCatalog(TB_CatalogRootNode* root, TB_LeftTreeCtrlItem* after)
{
    // A null after puts the library at the end; ReloadRoot passes the former neighbour to keep the
    // library's place.
    return InsertTBItem(TB_ItemElem(root), nullptr, after, false);
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrl::InsertAnimItem(TB_LeftTreeCtrlItem* parent, int sceneId,
                                                     AS_CommonLevelId const& levelId)
{
    // kNoLevelId asks for the scene's own entry; another id asks for an element inside that scene.
    if (levelId == kNoLevelId)
        return InsertTBItem(TB_ItemElem(m_project, AS_DopeSheetId(sceneId), UT_Id(0)), parent, nullptr,
                            false);
    return InsertTBItem(TB_ItemElem(m_project, AS_DopeSheetId(sceneId), levelId), parent, nullptr, false);
}

void TB_LeftTreeCtrl::InsertMediaItem(int sceneId, UT_Id const& mediaId)
{
    // The project item has to exist when this is called, since a null parent would put the media
    // at the top level. PopulateItem and OnUpdateMediaManager see to that.
    InsertTBItem(TB_ItemElem(m_project, AS_DopeSheetId(sceneId), mediaId), m_projectItem, nullptr, false);
}

void TB_LeftTreeCtrl::PopulateItem(TB_LeftTreeCtrlItem* item)
{
    // A copy, so the tests below do not depend on what the nested insertions do to the collection.
    const TB_ItemElem element = m_items.At(item->GetItemId());
    // Only catalogs below a catalog get items of their own; other nodes in it are passed over and
    // do not show in the tree.
    if (TB_CatalogNode* catalog = element.GetCatalogNode()) {
        // A counter and not a flag, because the calls nest: a catalog inside a catalog takes it to
        // 2 and back to 1. OnSelectionChanged leaves the list alone until it is 0 again.
        ++m_populating;
        for (auto child = catalog->Begin(); child != catalog->End(); ++child)
            if (*child && (*child)->IsCatalog())
                InsertTBItem(TB_ItemElem(*child), item, nullptr, false);
        --m_populating;
    } else if (IsProjectEntry(element) && item == m_projectItem) {
        // The scenes come first, in the project's order, and the media follow them. Each entry
        // brings in its own elements through InsertTBItem.
        ++m_populating;
        for (CDopeSheetObj* scene : m_project->GetDopeSheetOrder())
            InsertAnimItem(item, scene->GetDopeSheetId().GetValue(), AS_CommonLevelId(kNoLevelId));
        if (AS_MediaManager* media = m_project->GetMediaManager())
            for (auto it = media->Begin(); it != media->End(); ++it)
                if (AS_MediaObj* object = it->get())
                    InsertMediaItem(object->GetDopeSheetId().GetValue(), object->GetGuid());
        --m_populating;
    } else if (IsSceneEntry(element) && !element.IsMedia()) {
        AddSceneLevels(item, element.GetSceneId().GetValue());
    } else if (IsSceneEntry(element)) {
        // Only what is needed to show the elements: loading the media
        // changes no template (no modified mark, no new version id).
        AS_MediaObj* media = m_project && m_project->GetMediaManager()
                                 ? m_project->GetMediaManager()->Find(element.GetMediaId())
                                 : nullptr;
        // A media that cannot be loaded, or has no scene afterwards, keeps its entry but gets no
        // children.
        if (media && media->Load() && media->GetDopeSheet())
            AddSceneLevels(item, media->GetDopeSheetId().GetValue());
    }
}

void TB_LeftTreeCtrl::AddSceneLevels(TB_LeftTreeCtrlItem* item, int sceneId)
{
    // The id may name a project scene or the scene of a media. The project is asked first and the
    // media manager only if it knows no such scene.
    CDopeSheetObj* scene = m_project ? m_project->GetDopeSheet(AS_DopeSheetId(sceneId)) : nullptr;
    if (!scene) {
        AS_MediaObj* media = m_project && m_project->GetMediaManager()
                                 ? m_project->GetMediaManager()->Find(AS_DopeSheetId(sceneId))
                                 : nullptr;
        scene = media ? media->GetDopeSheet() : nullptr;
    }
    AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
    if (!order)
        return;
    // Clones share one set of drawings: each appears once, where it first does.
    std::vector<AS_CommonLevelId> ids;
    for (int node = 0; node < order->GetSize(); ++node) {
        AS_DopeSheetLevelObj* level = scene->GetLevelPtr(order->GetLevelId(node));
        if (!level)
            continue;
        // Common ids of 5, 7 and 5 along the composition order leave 5 and 7 in the list, in that
        // order.
        const AS_CommonLevelId common = level->GetCommonLevelId();
        if (std::find(ids.begin(), ids.end(), common) == ids.end())
            ids.push_back(common);
    }
    // The scene is read to the end before the first item is inserted, so the insertions cannot
    // disturb the walk through the order.
    for (const AS_CommonLevelId& id : ids)
        InsertIfValid(item, sceneId, id);
}

bool TB_LeftTreeCtrl::InsertIfValid(TB_LeftTreeCtrlItem* item, int sceneId, AS_CommonLevelId const& levelId)
{
    // A temporary element that never enters the collection, used only to ask whether this level is
    // a drawing level. Other kinds of level get no item, and the answer is then false.
    const TB_ItemElem probe(m_project, AS_DopeSheetId(sceneId), levelId);
    if (!probe.GetDrawingLevel())
        return false;
    InsertAnimItem(item, sceneId, levelId);
    return true;
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrl::ItemOf(TB_ItemId id) const
{
    // An unknown id, 0 included, gives the empty element and so a null item; callers test for null
    // and need not test the id.
    return m_items.At(id).GetTreeItem();
}

void TB_LeftTreeCtrl::RemoveTBItem(TB_ItemElem const& element, TB_ItemId const& id)
{
    // The only use of element. It may be a reference to the collection's own entry, which is gone
    // once the entry is removed, so nothing below may read it.
    TB_LeftTreeCtrlItem* item = element.GetTreeItem();
    if (item) {
        // Depth first: the descendants' entries leave the collection too.
        std::vector<QTreeWidgetItem*> pending;
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
        // A stack instead of recursion. The children of an item are pushed before its entry goes,
        // and the widget items stay alive until the delete below, so their ids can still be read.
        while (!pending.empty()) {
            QTreeWidgetItem* next = pending.back();
            pending.pop_back();
            for (int i = 0; i < next->childCount(); ++i)
                pending.push_back(next->child(i));
            m_items.RemoveItem(static_cast<TB_LeftTreeCtrlItem*>(next)->GetItemId());
        }
        // Both pointers would dangle after the delete. Later commands test m_commandItem, and
        // later notifications test m_projectItem, before using them.
        if (m_commandItem == item)
            m_commandItem = nullptr;
        if (m_projectItem == item)
            m_projectItem = nullptr;
        // Deletes the child items too and takes the item out of the tree. If the current item is
        // among them, Qt picks another and OnSelectionChanged may run at this point.
        delete item;
    }
    // Done even if the element has no item, so the collection does not keep an entry that nothing
    // shows.
    m_items.RemoveItem(id);
}

void TB_LeftTreeCtrl::UpdateTBItem(TB_ItemElem const& element, TB_ItemId const&)
{
    // The id is not needed: the item knows its own, and setup reads the present name and lock
    // state through it.
    if (TB_LeftTreeCtrlItem* item = element.GetTreeItem())
        item->setup();
}

void TB_LeftTreeCtrl::UpdateAnimItem(int sceneId, AS_CommonLevelId const& levelId)
{
    // With kNoLevelId this finds the scene's own entry, because scene entries carry that level id.
    // Media scenes are found in the same way by their scene id.
    const auto found =
        std::find_if(m_items.Begin(), m_items.End(), TB_EqualLevelId(AS_DopeSheetId(sceneId), levelId));
    if (found != m_items.End())
        UpdateTBItem(found->second, found->first);
}

void TB_LeftTreeCtrl::RemoveAnimItem(int sceneId, AS_CommonLevelId const& levelId)
{
    const auto found =
        std::find_if(m_items.Begin(), m_items.End(), TB_EqualLevelId(AS_DopeSheetId(sceneId), levelId));
    if (found != m_items.End()) {
        // RemoveTBItem erases the entry that found points to, hence a copy of the element.
        const TB_ItemElem element = found->second;
        RemoveTBItem(element, found->first);
    }
}

TB_LeftTreeCtrlItem* TB_LeftTreeCtrl::GetItemFromGuid(UT_Id const& id) const
{
    // Only library nodes can match, as a project entry answers an id equal to nothing else. The
    // result is null if the node has no entry.
    const auto found = std::find_if(m_items.Begin(), m_items.End(), TB_EqualGUID(id));
    return found != m_items.End() ? found->second.GetTreeItem() : nullptr;
}

TB_ItemId TB_LeftTreeCtrl::GetSelectedItemId() const
{
    return GetItemId(static_cast<TB_LeftTreeCtrlItem*>(currentItem()));
}

// Besides answering the element, this records the current item in m_commandItem, which the rename
// and new catalog commands use later. Code that only wants to look should go through
// GetSelectedItemId. With nothing selected the empty element comes back, whose node and project
// are null.
TB_ItemElem const& TB_LeftTreeCtrl::GetSelectedItemElem()
{
    m_commandItem = static_cast<TB_LeftTreeCtrlItem*>(currentItem());
    return m_items.At(GetItemId(m_commandItem));
}

void TB_LeftTreeCtrl::SelectNode(TB_Node* node, bool open)
{
    if (!node)
        return;
    // Works from the library down: for a node C in B in A, the items of A and B are opened first
    // and then C becomes current. The inner calls pass open as true, so a parent is opened but not
    // made current.
    if (node->GetParent())
        SelectNode(node->GetParent(), true);
    // Find answers 0 for a node without an entry, and ItemOf turns that into null. Such a node
    // leaves the selection as it was, though its parents have been opened by then.
    TB_LeftTreeCtrlItem* item = ItemOf(m_items.Find(node->GetId()));
    if (!item)
        return;
    if (open)
        item->setOpen(true);
    else
        setCurrentItem(item);
}

void TB_LeftTreeCtrl::NotifyRight()
{
    if (m_list)
        m_list->Update(GetSelectedItemId());
}

void TB_LeftTreeCtrl::SetParentName(TB_ItemId id)
{
    // The preview follows the selection even for an id whose element gives no title below.
    if (m_preview)
        m_preview->SelectItem(id);
    const TB_ItemElem& element = m_items.At(id);
    QString title = TreeString("IDS_TB_LIBRARY_LABEL");
    if (TB_Node* node = element.GetNode()) {
        QStringList path;
        // Walks from the node up to its library and puts each name in front, so catalog Cars in
        // Props of library Main reads Main\Props\Cars.
        for (TB_Node* step = node; step; step = step->GetParent())
            path.prepend(step->GetName().ToQString());
        title += path.join(QLatin1Char('\\'));
    } else if (element.GetProject()) {
        title += TreeString("IDS_TB_ANIMATION_LABEL");
        // The project entry has no valid scene id and stops at the project label; a scene adds its
        // name, and an element adds its own name after that.
        if (element.GetSceneId().IsValid()) {
            CDopeSheetObj* scene = element.GetDopeSheet();
            if (scene)
                title += QStringLiteral(" : ") + scene->GetName().ToQString();
            if (AS_DopeSheetLevelObj* level = element.GetLevel())
                title += QStringLiteral(" : ") + level->GetLevelName().ToQString();
        }
    } else {
        // An empty element sends no signal, so the former title stays.
        return;
    }
    Q_EMIT ChangeParentName(title);
}

bool TB_LeftTreeCtrl::IsSomethingModified() const
{
    const auto& roots = TB_TemplateMgr::GetInstance().GetRoots();
    return std::any_of(roots.begin(), roots.end(),
                       [](TB_CatalogRootNode* root) { return root && root->IsSomethingModified(); });
}

void TB_LeftTreeCtrl::OpenTemplateLibrary()
{
    TB_TemplateMgr& manager = TB_TemplateMgr::GetInstance();
    const PL_FileSpec shipped = TB_TemplateMgr::GetShippedCatalog();
    // Opening is skipped if the shipped library is already among the loaded ones, which keeps it
    // from appearing twice.
    if (manager.IsRootNodeLoaded(shipped.GetFilePath()))
        return;
    if (TB_CatalogRootNode* root = manager.OpenGlobalRootNode(shipped, true)) {
        root->Lock(true); // read-only until the user unlocks it
        AddRootCatalog(root, nullptr);
    }
    TB_TemplateMgr::SaveTemplates(true, true);
}

TB_CatalogRootNode* TB_LeftTreeCtrl::SelectedGlobalRoot()
{
    // The cast of a null node is null, so no selection, a project entry, a plain catalog and a
    // root that is not global all end in the same null. Through GetSelectedItemElem this also sets
    // m_commandItem, which OnLock, ReloadRoot and OnCloseLibrary clear again.
    auto* root = dynamic_cast<TB_CatalogRootNode*>(GetSelectedItemElem().GetNode());
    return root && root->IsGlobal() ? root : nullptr;
}

void TB_LeftTreeCtrl::ClearUndoList()
{
    // Empties the undo list of the whole project, scene edits included, because library commands
    // are filed in that same manager.
    if (UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr)
        undo->ClearAll();
}

TB_CatalogRootNode* TB_LeftTreeCtrl::ReloadRoot()
{
    TB_Node* node = GetSelectedItemElem().GetNode();
    // The item recorded just above may be deleted with the library's subtree, so no command may
    // keep it.
    m_commandItem = nullptr;
    if (!node)
        return nullptr;
    // The full name is taken now, as reading the library again may replace the node. It is used at
    // the end to find the same place in the fresh tree.
    const UT_String place = node->GetFullDisplayName();
    TB_CatalogRootNode* root = node->GetRoot();
    if (!root || !root->IsGlobal())
        return nullptr;
    const TB_ItemId rootId = m_items.Find(root->GetId());
    TB_LeftTreeCtrlItem* rootItem = ItemOf(rootId);
    if (!rootItem)
        return nullptr;
    // Has to happen while the old library is still there, since the project's current scene may
    // come from one of its templates.
    LeaveTemplateScene();
    if (root->IsSomethingModified())
        ClearUndoList();
    // Remembered before the removal, after which the item no longer has a position to ask for.
    TB_LeftTreeCtrlItem* after = rootItem->PreviousSibling();
    // The tree entries and the list are emptied before the reload because they refer to nodes of
    // the old root.
    RemoveTBItem(m_items.At(rootId), rootId);
    if (m_list)
        m_list->ClearListCtrl();
    // If the reload gives nothing, the old root stays in use and is shown again, and it is also
    // what the caller gets back.
    if (TB_CatalogRootNode* fresh = TB_TemplateMgr::GetInstance().ReloadRootNode(root))
        root = fresh;
    AddRootCatalog(root, after);
    TB_Node* found = root->Find(place);
    // A node that no longer exists after the reload gives way to the library itself.
    SelectNode(found ? found : root, false);
    return root;
}

void TB_LeftTreeCtrl::OnUpdateLock(GUT_CmdUI* cmd)
{
    TB_CatalogRootNode* root = SelectedGlobalRoot();
    cmd->SetEnabled(root != nullptr);
    // The check mark stands for a library open for editing, so it is the opposite of the lock
    // state.
    cmd->SetCheck(root && !root->IsRootLocked());
}

void TB_LeftTreeCtrl::OnLock()
{
    TB_CatalogRootNode* root = SelectedGlobalRoot();
    m_commandItem = nullptr;
    if (!root)
        return;
    // The command is a toggle: a library open for editing is to be locked, a locked one is to be
    // opened. The flag is read once, before the state changes.
    const bool editing = !root->IsRootLocked();
    const bool modified = editing && root->IsSomethingModified();
    // Asked only when locking would meet unsaved changes; an answer other than 1 leaves library,
    // tree and undo list untouched.
    if (modified && UT_MessageBox(UT_MessageHandler::Information, UT_String(),
                                  UT_LoadString(UT_String("IDS_TB_CANT_LOCK_MODIFIED_CATALOG"), "TB_Strings"),
                                  UT_String("Yes"), UT_String("No"), UT_String()) != 1)
        return;
    // Locking reads the library again, and undo commands recorded during the editing must not be
    // run against it.
    if (editing)
        ClearUndoList();
    const UT_String cantLock = UT_LoadString(UT_String("IDS_TB_CANT_LOCK_CATALOG"), "TB_Strings");
    // An open library has editing true and asks for Lock(true); a locked one asks for Lock(false).
    // If that fails, the tree has not been touched yet and the warning is all that happens.
    if (!root->Lock(editing)) {
        UT_WarningMessage(cantLock);
        return;
    }
    // The library read again is the one to lock or edit; the old root's lock
    // file went with it.
    if (TB_CatalogRootNode* fresh = ReloadRoot(); fresh && !TB_SetLibraryLocked(*fresh, editing))
        UT_WarningMessage(cantLock);
}

void TB_LeftTreeCtrl::OnNewLibrary()
{
    PL_FileSpec start = PR_Preferences::GetInstance().m_exportDir;
    // With a library selected, the dialog starts in the folder above that library's own, so a new
    // one can be made beside it. If either call answers something other than 0, the export folder
    // is kept.
    if (auto* root = dynamic_cast<TB_CatalogRootNode*>(GetSelectedItemElem().GetNode())) {
        PL_FileSpec folder;
        if (root->GetTemplateFolder(folder) && folder.Up() == 0 && folder.TestAccess(false) == 0)
            start = folder;
    }
    m_commandItem = nullptr;
    const QString title = TreeString("IDS_TB_CREATE_LIBRARY_TITLE");
    TB_TemplateMgr& manager = TB_TemplateMgr::GetInstance();
    // A refused choice opens the dialog again. The loop ends when a library has been made or the
    // user cancels.
    for (;;) {
        const QString chosen = QFileDialog::getExistingDirectory(this, title, start.GetFilePath().ToQString(),
                                                                 QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
            return;
        const QString name = QDir(chosen).dirName();
        // The root of a drive has no folder name, and the library and its file are both named
        // after the folder.
        if (name.isEmpty())
            continue;
        // Choosing a folder Props gives the file Props/Props.qzk and a library named Props.
        const PL_FileSpec catalog(UT_String(QDir(chosen).filePath(name + QStringLiteral(".qzk"))));
        if (manager.IsTemplateLoaded(catalog)) {
            UT_WarningMessage(UT_LoadString(UT_String("IDS_TB_DUPLICATE_CATALOG_CREATE"), "TB_Strings"));
            continue;
        }
        TB_CatalogRootNode* root = manager.NewGlobalRootNode(catalog, UT_String(name));
        // The folder could not take a library; the dialog comes back for another choice.
        if (!root)
            continue;
        AddRootCatalog(root, nullptr);
        TB_SetLibraryLocked(*root, false);
        root->SetModif(true);
        return;
    }
}

void TB_LeftTreeCtrl::OnOpenLibrary()
{
    m_commandItem = nullptr;
    PL_FileSpec documents;
    documents.InitUserDocumentsFolder();
    TB_TemplateMgr& manager = TB_TemplateMgr::GetInstance();
    for (;;) {
        const std::vector<PL_FileSpec> files = GUT_FileDialog::GetOpenFileName(
            false, documents, UT_String("Template Library(*.qzk)"), this, "OpenLibrary", UT_String());
        // An empty result is a cancelled dialog and the way out of the loop without opening
        // anything.
        if (files.empty())
            return;
        const PL_FileSpec& file = files.front();
        // Tested before opening, so one file cannot stand behind two roots in the tree.
        if (manager.IsTemplateLoaded(file)) {
            UT_WarningMessage(UT_LoadString(UT_String("IDS_TB_DUPLICATE_CATALOG_OPEN"), "TB_Strings"));
            continue;
        }
        if (TB_CatalogRootNode* root = manager.OpenGlobalRootNode(file, true)) {
            AddRootCatalog(root, nullptr);
            return;
        }
        UT_WarningMessage(UT_FormatMessage(UT_LoadString(UT_String("IDS_TB_CANT_OPEN_CATALOG"), "TB_Strings"),
                                           file.GetDisplayFilePath()));
    }
}

void TB_LeftTreeCtrl::OnUpdateCloseLibrary(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(SelectedGlobalRoot() != nullptr);
}

void TB_LeftTreeCtrl::OnCloseLibrary()
{
    TB_CatalogRootNode* root = SelectedGlobalRoot();
    m_commandItem = nullptr;
    if (!root)
        return;
    if (root->IsSomethingModified() &&
        UT_MessageBox(UT_MessageHandler::Information, UT_String(),
                      UT_LoadString(UT_String("IDS_TB_CLOSE_MODIFIED_LIBRARY"), "TB_Strings"),
                      UT_String("Yes"), UT_String("No"), UT_String()) != 1)
        return;
    // The order matters: the project leaves a template's scene, the undo commands go, then the
    // tree entries, and only then the root they refer to is deleted.
    LeaveTemplateScene();
    ClearUndoList();
    // Looked up while the root still exists, as its id is the key to the entry.
    const TB_ItemId rootId = m_items.Find(root->GetId());
    RemoveTBItem(m_items.At(rootId), rootId);
    TB_TemplateMgr::GetInstance().DeleteRootNode(root);
    if (m_list)
        m_list->ClearListCtrl();
}

QString TB_LeftTreeCtrl::GetItemText(TB_ItemId id) const
{
    const TB_ItemElem& element = m_items.At(id);
    if (TB_Node* node = element.GetNode())
        return node->GetName().ToQString();
    if (!element.GetProject())
        return QString();
    // The tests run from the narrowest kind to the widest. An element and a media also have a
    // scene id, so asking for the scene first would give them the wrong name.
    if (element.IsLevel()) {
        AS_DopeSheetLevelObj* level = element.GetLevel();
        return level ? level->GetLevelName().ToQString() : QString();
    }
    if (element.IsMedia()) {
        // The name comes from the media manager and needs no loaded scene. A media that has been
        // removed gives an empty text.
        AS_MediaManager* media = m_project ? m_project->GetMediaManager() : nullptr;
        AS_MediaObj* object = media ? media->Find(element.GetMediaId()) : nullptr;
        return object ? object->GetName().ToQString() : QString();
    }
    if (element.GetSceneId().IsValid()) {
        CDopeSheetObj* scene = element.GetDopeSheet();
        return scene ? scene->GetName().ToQString() : QString();
    }
    return TreeString("IDS_TB_ANIMATION_LABEL");
}

bool TB_LeftTreeCtrl::IsItemExpandable(TB_ItemId id) const
{
    const TB_ItemElem& element = m_items.At(id);
    if (TB_CatalogNode* catalog = element.GetCatalogNode())
        return catalog->HasChildren();
    // The project entry and its scenes and media show an arrow even if nothing lies below them;
    // elements never do.
    return element.GetProject() && !element.IsLevel();
}

bool TB_LeftTreeCtrl::IsItemRenameEnabled(TB_ItemId id) const
{
    TB_Node* node = m_items.At(id).GetNode();
    // Project entries have no node and so cannot be renamed here.
    return node && !node->IsLocked();
}

QPixmap TB_LeftTreeCtrl::GetItemPixmap(TB_LeftTreeCtrlItem const* item) const
{
    if (!item)
        return QPixmap();
    const TB_ItemElem& element = m_items.At(item->GetItemId());
    // The open picture marks the current item, not an expanded one. This is why OnSelectionChanged
    // repaints the viewport.
    const bool selected = item == currentItem();
    auto pick = [this, selected](Icon open, Icon closed) { return m_icons[selected ? open : closed]; };
    if (TB_Node* node = element.GetNode()) {
        // A catalog below a root shows the same pictures whether locked or not; only a global root
        // has separate ones for the locked state.
        auto* root = dynamic_cast<TB_CatalogRootNode*>(node);
        if (!root)
            return pick(kCatalogOpen, kCatalogClosed);
        if (!root->IsGlobal())
            return pick(kLocalOpen, kLocalClosed);
        return root->IsLocked() ? pick(kGlobalOpenLock, kGlobalClosedLock) : pick(kGlobalOpen, kGlobalClosed);
    }
    if (!element.GetProject())
        return QPixmap();
    if (element.IsLevel())
        return pick(kElementOpen, kElementClosed);
    if (element.GetSceneId().IsValid())
        return pick(kSceneOpen, kSceneClosed);
    return pick(kAnimationOpen, kAnimationClosed);
}

void TB_LeftTreeCtrl::OnSelectionChanged(QTreeWidgetItem* treeItem)
{
    auto* item = static_cast<TB_LeftTreeCtrlItem*>(treeItem);
    // Qt reports a null current item when the tree runs empty; list and preview then keep what
    // they have.
    if (!item)
        return;
    const TB_ItemElem& element = m_items.At(item->GetItemId());
    if (!element.GetNode() && !element.GetProject())
        return;
    // The icons mark the selection.
    viewport()->update();
    // While PopulateItem is adding items, a change of the current item must not make the list read
    // a half-built tree. The title and the preview are updated all the same.
    if (m_populating == 0)
        NotifyRight();
    SetParentName(item->GetItemId());
}

void TB_LeftTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space is swallowed, because the base class would clear the selection and
    // the commands need an item to work on.
    if (!itemAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TB_LeftTreeCtrl::OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data)
{
    using Data = AS_DopeSheetUpdateData;
    // The notice sent ahead of a scene change and notices without a scene have nothing to show
    // here; the code below uses the scene without further tests.
    if (data.kind == Data::eBeforeCurrentDopeSheetChanged || !data.scene)
        return;
    const int sceneId = data.scene->GetDopeSheetId().GetValue();
    const AS_CommonLevelId none(kNoLevelId);
    // The selected element item showing the level of that common id.
    auto selectedShows = [this](AS_CommonLevelId const& common) {
        // Goes through GetSelectedItemId and not GetSelectedItemElem, so that a notification does
        // not change m_commandItem in the middle of a command.
        const TB_ItemElem& selected = m_items.At(GetSelectedItemId());
        return selected.IsLevel() && selected.GetLevelId() == common;
    };
    switch (data.subject) {
    case Data::eSceneSubject:
        // A new scene is added behind the entries already there. One about to be deleted loses its
        // entry along with its elements, and a change of properties reads the name again.
        if (data.kind == Data::eDopeSheetAdded && m_projectItem)
            InsertAnimItem(m_projectItem, sceneId, none);
        else if (data.kind == Data::eDopeSheetAboutToBeDeleted)
            RemoveAnimItem(sceneId, none);
        else if (data.kind == Data::eNotSent3 || data.kind == Data::eDopeSheetPropertiesChanged)
            UpdateAnimItem(sceneId, none);
        break;
    case Data::eLevelSubject:
        if (data.kind == Data::eLevelsAdded || data.kind == Data::eLevelCreated) {
            const auto scene =
                std::find_if(m_items.Begin(), m_items.End(), TB_EqualLevelId(AS_DopeSheetId(sceneId), none));
            // The scene has no item in this tree, so its new elements have no place to go.
            if (scene == m_items.End() || !scene->second.GetTreeItem())
                break;
            TB_LeftTreeCtrlItem* sceneItem = scene->second.GetTreeItem();
            // A notice may bring a list of common ids or just one level; the level is used only if
            // the list is empty.
            std::vector<AS_CommonLevelId> ids = data.commonIds;
            if (ids.empty() && data.level)
                ids.push_back(data.level->GetCommonLevelId());
            for (const AS_CommonLevelId& id : ids)
                InsertIfValid(sceneItem, sceneId, id);
        } else if (data.kind == Data::eLevelsRemoved) {
            for (const AS_CommonLevelId& id : data.commonIds)
                RemoveAnimItem(sceneId, id);
        } else if (data.kind == Data::eLevelNameChanged && data.level) {
            UpdateAnimItem(sceneId, data.level->GetCommonLevelId());
            // The list is refreshed only if it shows this element; other renames touch the tree
            // alone.
            if (selectedShows(data.level->GetCommonLevelId()))
                NotifyRight();
        }
        break;
    case Data::eDrawingSubject:
    case Data::eTimingSubject: {
        // Drawing notices name the level directly and timing notices carry it in the cell
        // iterator. Other kinds leave this null and change nothing.
        AS_DopeSheetLevelObj* level = nullptr;
        if (data.kind == Data::eDrawingNameChanged || data.kind == Data::eDrawingDeleted ||
            data.kind == Data::eDrawingContentSet)
            level = data.level;
        else if (data.kind == Data::eTimingChanged || data.kind == Data::eCellsRemoved)
            level = data.cellIterator.GetCurrentLevelPtr();
        if (level && selectedShows(level->GetCommonLevelId()))
            NotifyRight();
        break;
    }
    default:
        break;
    }
}

void TB_LeftTreeCtrl::OnUpdateMediaManager(AS_MediaManagerUpdateData const& data)
{
    if (!data.media)
        return;
    const int sceneId = data.media->GetDopeSheetId().GetValue();
    switch (data.operation) {
    case AS_MediaManagerUpdateData::kMediaAdded:
        // A project item without children has not been filled, so the media is not added to it
        // alone.
        if (m_projectItem && m_projectItem->childCount() > 0)
            InsertMediaItem(sceneId, data.media->GetGuid());
        break;
    case AS_MediaManagerUpdateData::kMediaRemoved:
        // The media's entry is found by its scene id, and its elements go with it.
        RemoveAnimItem(sceneId, AS_CommonLevelId(kNoLevelId));
        break;
    case AS_MediaManagerUpdateData::kTemplateNodeDeleted:
        // The entry is taken out and put in again, so its name and elements are read afresh; it
        // ends up last below the project.
        RemoveAnimItem(sceneId, AS_CommonLevelId(kNoLevelId));
        if (m_projectItem && m_projectItem->childCount() > 0)
            InsertMediaItem(sceneId, data.media->GetGuid());
        break;
    }
}

void TB_LeftTreeCtrl::FileUndo(UT_Command* reverse, const char* labelId)
{
    // Takes ownership before anything else, so the command is deleted and not leaked if there is
    // no project or undo manager.
    std::unique_ptr<UT_Command> owned(reverse);
    if (UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr)
        undo->AddUndo(std::move(owned), UT_LoadString(UT_String(labelId), "TB_Strings"));
}

int TB_LeftTreeCtrl::CurrentSceneId() const
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    // Commands are given -1 if there is no project or no current scene.
    return scene ? scene->GetDopeSheetId().GetValue() : -1;
}

void TB_LeftTreeCtrl::LeaveTemplateScene()
{
    // Does nothing if the current scene is one of the project's own, or if the project has no
    // scene to change to.
    if (!m_project || !m_project->IsCurrDSaTemplate() || m_project->GetDopeSheetOrder().empty())
        return;
    CDopeSheetObj* first = m_project->GetDopeSheetOrder().front();
    m_project->SetCurrentDopeSheet(first->GetDopeSheetId());
    // Setting the scene and telling the observers are separate steps here; without the second,
    // other views would not hear of the change.
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *first);
}

// Runs after Qt has put the typed text into the item, so the item already shows the new name while
// the node still has the old one.
void TB_LeftTreeCtrl::OnItemRenamed(QTreeWidgetItem* treeItem, int, QString const& text)
{
    auto* item = static_cast<TB_LeftTreeCtrlItem*>(treeItem);
    TB_Node* node = m_items.At(item->GetItemId()).GetNode();
    // An unchanged name files no undo entry, and an item that stands for no library node is left
    // alone.
    if (!node || text == node->GetName().ToQString()) {
        m_commandItem = nullptr;
        return;
    }
    const char* error = nullptr;
    const char* table = "TB_Strings";
    if (text.isEmpty()) {
        error = "IDS_TB_RENAME_EMPTY_ERROR";
    } else if (!ValidateXRVName(UT_String(text))) {
        // A "/" would make full names ambiguous and move a root's lock file.
        error = "IDS_INVALID_CHAR";
        table = "DS_Strings";
    } else if (node->GetParent() && node->GetParent()->IsDuplicateName(UT_String(text))) {
        error = "IDS_TB_RENAME_ALREADY_EXIST_ERROR";
    }
    if (error) {
        UT_MessageBox(UT_MessageHandler::Warning,
                      UT_LoadString(UT_String("IDS_TB_RENAME_ERROR_TITLE"), "TB_Strings"),
                      UT_LoadString(UT_String(error), table), UT_String(), UT_String(), UT_String());
        // Puts the node's real name back before the editor opens again, so a user who gives up
        // leaves the right text in the tree.
        item->setup();
        editItem(item, 0);
    } else {
        TB_RenameNodeCommand rename(node->GetId(), UT_String(text), m_list, this,
                                    AS_DopeSheetId(CurrentSceneId()));
        // Execute does the rename and answers the command that reverses it, which is what goes
        // into the undo list.
        FileUndo(rename.Execute(), "IDS_TB_RENAME_COMMAND_LABEL");
        item->setup();
    }
    m_commandItem = nullptr;
}

void TB_LeftTreeCtrl::OnUpdateTbLeftContextRename(GUT_CmdUI* cmd)
{
    // Also records the item that the rename command will edit, which is why enabling the entry
    // comes before running it.
    TB_Node* node = GetSelectedItemElem().GetNode();
    cmd->SetEnabled(node && !node->IsLocked());
    const bool root = dynamic_cast<TB_CatalogRootNode*>(node) != nullptr;
    cmd->SetText(UT_LoadString(UT_String(root ? "IDS_RENAME_LIBRARY" : "IDS_RENAME_CATALOG"), "TB_Strings"));
}

void TB_LeftTreeCtrl::OnTbLeftContextRename()
{
    // Uses the item recorded when the menu was last brought up to date, and does not read the
    // current item again.
    TB_Node* node = m_items.At(GetItemId(m_commandItem)).GetNode();
    if (!node)
        return;
    if (node->IsLocked())
        QApplication::beep();
    else
        editItem(m_commandItem, 0);
}

bool TB_LeftTreeCtrl::IsValidContextDelete()
{
    TB_Node* node = GetSelectedItemElem().GetNode();
    // A library root is not deleted from here; OnCloseLibrary is the way to take it out of the
    // tree.
    return node && !node->IsLocked() && !dynamic_cast<TB_CatalogRootNode*>(node);
}

void TB_LeftTreeCtrl::OnUpdateTbLeftContextDelete(GUT_CmdUI* cmd)
{
    const bool valid = IsValidContextDelete();
    cmd->SetEnabled(valid);
    cmd->SetText(UT_LoadString(UT_String(valid ? "IDS_TB_DELETE_CATALOG" : "IDS_TB_DELETE"), "TB_Strings"));
}

void TB_LeftTreeCtrl::OnTbLeftContextDelete()
{
    // Tested again on execution, since the command may be run without the menu entry having just
    // been updated.
    if (IsValidContextDelete())
        DeleteCatalog();
}

void TB_LeftTreeCtrl::DeleteCatalog()
{
    TB_Node* node = GetSelectedItemElem().GetNode();
    if (node && node->IsLocked())
        QApplication::beep();
    if (!node || node->IsLocked() || dynamic_cast<TB_CatalogRootNode*>(node)) {
        m_commandItem = nullptr;
        return;
    }
    // Comes before the command is built, so the scene id passed to it is the one the project has
    // moved to and not a template's.
    LeaveTemplateScene();
    TB_DeleteNodeCommand remove(node, m_list, this, AS_DopeSheetId(CurrentSceneId()));
    // The command is about to remove this item from the tree.
    m_commandItem = nullptr;
    FileUndo(remove.Execute(), "IDS_TB_DELETE_CATALOG_LABEL");
    // The selection may have moved when the item went; the list is told to show whatever is
    // current now.
    NotifyRight();
}

void TB_LeftTreeCtrl::OnUpdateTbLeftContextNewCatalog(GUT_CmdUI* cmd)
{
    // The selection, whichever entry of the menu was brought up to date first.
    TB_Node* node = GetSelectedItemElem().GetNode();
    cmd->SetEnabled(node && !node->IsLocked());
}

void TB_LeftTreeCtrl::OnTbLeftContextNewCatalog()
{
    // The menu's item is used if one was recorded, otherwise the current item. A local copy is
    // kept because m_commandItem may be cleared on the way.
    TB_LeftTreeCtrlItem* commandItem =
        m_commandItem ? m_commandItem : static_cast<TB_LeftTreeCtrlItem*>(currentItem());
    TB_CatalogNode* parent = m_items.At(GetItemId(commandItem)).GetCatalogNode();
    if (!parent)
        return;
    if (parent->IsLocked()) {
        QApplication::beep();
        m_commandItem = nullptr;
        return;
    }
    const UT_String name =
        parent->GetUniqName(UT_LoadString(UT_String("IDS_TB_DEFAULT_CATALOG_NAME"), "TB_Strings"));
    // Only a pattern for the command to copy from; the node that stays in the library is made by
    // Execute.
    std::unique_ptr<TB_CatalogNode> made = std::make_unique<TB_CatalogNode>(parent, name, true);
    // Noted before the pattern is destroyed. The search below counts on the created node having
    // this same id.
    const UT_Id id = made->GetId();
    {
        // The inner block ends the command before the pattern is destroyed, as the command was
        // handed a plain pointer to it.
        TB_NewNodeCommand create(made.get(), m_list, this, parent->GetId(), name,
                                 AS_DopeSheetId(CurrentSceneId()));
        FileUndo(create.Execute(), "IDS_TB_NEW_CATALOG_LABEL");
    }
    made.reset();
    // The new item has to be visible before it can be selected and its editor opened.
    commandItem->setOpen(true);
    for (int i = 0; i < commandItem->childCount(); ++i) {
        auto* child = static_cast<TB_LeftTreeCtrlItem*>(commandItem->child(i));
        TB_Node* node = m_items.At(child->GetItemId()).GetNode();
        // Compared by id and not by name, so the search does not depend on how the name was made.
        if (node && node->GetId() == id) {
            setCurrentItem(child);
            editItem(child, 0);
            break;
        }
    }
    m_commandItem = nullptr;
}

void TB_LeftTreeCtrl::OnUpdateProperty(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(GetSelectedItemElem().GetNode() != nullptr);
}

void TB_LeftTreeCtrl::OnProperty()
{
    // Reads the selection without recording it in m_commandItem. Any node will do, as the message
    // describes the library it belongs to.
    TB_Node* node = m_items.At(GetSelectedItemId()).GetNode();
    TB_CatalogRootNode* root = node ? node->GetRoot() : nullptr;
    if (!root)
        return;
    const PL_FileSpec file = root->GetFileName();
    // A library without a valid file still gets its message, with a text in place of the path.
    const UT_String path = file.IsValid()
                               ? file.GetDisplayFilePath()
                               : UT_LoadString(UT_String("IDS_TB_UNKNOWN_CATALOG_PATH"), "TB_Strings");
    UT_MessageBox(UT_MessageHandler::Information, UT_String(),
                  UT_FormatMessage(UT_LoadString(UT_String("IDS_TB_CATALOG_PROPERTY"), "TB_Strings"),
                                   root->GetName(), path),
                  UT_String(), UT_String(), UT_String());
}

int TB_LeftTreeCtrl::CanRenderWith(DD_DragObjectDescriptor const& descriptor) const
{
    const DD_DragLevelDescriptorList* levels = nullptr;
    const DD_DragFileDescriptor* file = nullptr;
    const DD_DragObjectDescriptorList* list = nullptr;
    DD_DragUtil::GetDragDescriptorInfo(descriptor, levels, file, list);
    // A template is judged by its levels if it has some, then by its file. What is neither is
    // asked about as it is.
    const DD_DragObjectDescriptor& asked = levels ? *levels : file ? *file : descriptor;
    return DD_DropReceiver::CanRenderWith(asked) == 1 ? 1 : 0;
}

DD_DropMode TB_LeftTreeCtrl::DragEnter(DD_DragMessage const& message,
                                       DD_DragObjectDescriptor const& descriptor)
{
    return DragOver(message, descriptor);
}

DD_DropMode TB_LeftTreeCtrl::DragOver(DD_DragMessage const& message,
                                      DD_DragObjectDescriptor const& descriptor)
{
    // A drop comes without a position, so DropObject finds its target from the message kept here.
    m_dragMessage = message;
    // Returned unchanged wherever the drop is to be refused.
    DD_DropMode offered;
    auto* item = static_cast<TB_LeftTreeCtrlItem*>(itemAt(QPoint(message.m_x, message.m_y)));
    if (!item)
        return offered;
    const TB_ItemElem& target = m_items.At(item->GetItemId());
    const bool levels = TB_TreeCarried<DD_DragLevelDescriptorList>(descriptor) != nullptr;
    if (TB_Node* node = target.GetNode()) {
        if (node->IsLocked())
            return offered;
        // A drag begun in this tree has its id in m_draggedItemId; otherwise the list is asked. An
        // id of 0 means the drag came from elsewhere, and its element is then empty.
        const TB_ItemId draggedId =
            m_draggedItemId != 0 ? m_draggedItemId : (m_list ? m_list->GetDragItemId() : 0);
        const TB_ItemElem& dragged = m_items.At(draggedId);
        TB_CatalogNode* catalog = target.GetCatalogNode();
        if (TB_Node* source = dragged.GetNode()) {
            // Refused are a target that is no catalog, a node onto itself, a catalog into one of
            // its own descendants, a whole library, and a move to the catalog the node is already
            // in. With the copy key, that last one becomes a copy beside the original.
            if (!catalog || source == catalog ||
                (source->IsCatalog() && static_cast<TB_CatalogNode*>(source)->IsAParent(catalog)) ||
                !source->GetParent() || (source->GetParent() == catalog && !message.m_copyKey))
                return offered;
            // A move would take the node out of its library, which a locked one does not permit,
            // so a locked source is copied even without the key.
            if (message.m_copyKey || source->IsLocked())
                offered.m_copy = true;
            else
                offered.m_move = true;
        } else if (dragged.GetProject()) {
            offered.m_copy = true;
        } else {
            // Content from outside the window is taken if it carries levels; anything else needs
            // the copy key.
            offered.m_copy = message.m_copyKey || levels;
        }
        return offered;
    }
    // A library file has no meaning inside a scene or an element.
    if (!target.GetProject() || TB_TreeCarried<DD_DragCatalogFileDescriptor>(descriptor))
        return offered;
    // An element accepts levels only. A scene takes a copy, or a link with the link key held, and
    // the project entry offers nothing.
    if (target.IsLevel())
        offered.m_copy = levels;
    else if (target.GetSceneId().IsValid() && message.m_linkKey)
        offered.m_link = true;
    else if (target.GetSceneId().IsValid())
        offered.m_copy = true;
    return offered;
}

bool TB_LeftTreeCtrl::DropObject(DD_DropMode const& options, DD_DragObject& payload)
{
    auto* item = static_cast<TB_LeftTreeCtrlItem*>(itemAt(QPoint(m_dragMessage.m_x, m_dragMessage.m_y)));
    if (!item)
        return false;
    // Worked out as in DragOver, so the drop acts on the same source for which the offer was made.
    const TB_ItemId draggedId =
        m_draggedItemId != 0 ? m_draggedItemId : (m_list ? m_list->GetDragItemId() : 0);
    // Copies, because the drop may add or remove entries while target and dragged are still in
    // use.
    const TB_ItemElem target = m_items.At(item->GetItemId());
    const TB_ItemElem dragged = m_items.At(draggedId);
    return DropObject(target, dragged, options, payload);
}

// Drops from the mouse and pastes meet here. True means the drop was dealt with, even if that
// ended in a warning; false means the target cannot take it.
bool TB_LeftTreeCtrl::DropObject(TB_ItemElem const& target, TB_ItemElem const& dragged,
                                 DD_DropMode const& options, DD_DragObject& payload)
{
    TB_Node* node = target.GetNode();
    if (!node) {
        if (!target.GetProject() || !m_project)
            return false;
        if (target.IsLevel()) {
            CDopeSheetObj* scene = target.GetDopeSheet();
            return scene && DropToLevel(target.GetLevel(), *scene, payload, options);
        }
        if (target.GetSceneId().IsValid()) {
            CDopeSheetObj* scene = target.GetDopeSheet();
            if (target.IsMedia()) {
                AS_MediaManager* media = m_project->GetMediaManager();
                AS_MediaObj* object = media ? media->Find(target.GetMediaId()) : nullptr;
                // The scene of a media exists only after loading, so a media that fails to load
                // takes no drop.
                scene = object && object->Load() ? object->GetDopeSheet() : nullptr;
            }
            return scene && DropToDopeSheet(scene, payload, options);
        }
        return false;
    }
    TB_CatalogNode* catalog = target.GetCatalogNode();
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    // Without an undo manager nothing is changed, since the drop could not be taken back.
    if (!catalog || catalog->IsLocked() || !undo)
        return false;
    TB_Node* source = dragged.GetNode();
    UT_String name;
    bool rename = false;
    const UT_String extension = catalog->DetermineFileName(name, payload, options, source, rename);
    // A name Car with the extension abc becomes Car.abc; an empty extension adds no dot.
    if (!extension.empty())
        name = name + "." + extension;
    const UT_String unique = catalog->GetUniqName(name);
    // If Car.abc is taken, GetUniqName answers another name, and the difference alone is enough to
    // treat the drop as a rename.
    rename = rename || unique != name;
    if (options.m_move) {
        // A move keeps the node and its name. Content from outside the libraries and a name that
        // would have to change are turned down with a message.
        if (source && !rename) {
            TB_MoveNodeCommand move(source, catalog->GetId(), m_list, this, AS_DopeSheetId(CurrentSceneId()));
            if (UT_Command* reverse = move.Execute())
                FileUndo(reverse, "IDS_TB_MOVE_LABEL");
        } else {
            UT_WarningMessage(UT_LoadString(UT_String("IDS_NO_MOVE_ALLOWED"), "TB_Strings"));
        }
        return true;
    }
    bool added = false;
    try {
        TB_NewNodeCommand create(payload, m_list, this, catalog->GetId(), unique,
                                 AS_DopeSheetId(CurrentSceneId()), source);
        // Without a snapshot there is nothing to create, and added stays false so that the warning
        // below appears.
        if (create.HasSnapshot())
            if (UT_Command* reverse = create.Execute()) {
                FileUndo(reverse, "IDS_TB_MOVE_TO_CATALOG_LABEL");
                added = true;
            }
    } catch (const std::exception&) {
        added = false;
    }
    if (!added) {
        UT_WarningMessage(UT_LoadString(UT_String("IDS_TB_NO_PASTE_ALLOWED"), "TB_Strings"));
        return true;
    }
    // A library node that got another name is opened for editing, so the user can choose a better
    // one. Drops without a source node, pastes among them, skip this.
    if (rename && source) {
        TB_LeftTreeCtrlItem* targetItem = target.GetTreeItem();
        if (targetItem) {
            targetItem->setOpen(true);
            // itemBelow steps through visible rows only, which is why the target is opened first.
            // The walk stops at the first row whose node has the new name.
            for (QTreeWidgetItem* below = targetItem; below; below = itemBelow(below)) {
                TB_Node* shown = m_items.At(static_cast<TB_LeftTreeCtrlItem*>(below)->GetItemId()).GetNode();
                if (shown && shown->GetName() == unique) {
                    setCurrentItem(below);
                    editItem(below, 0);
                    break;
                }
            }
        }
    }
    return true;
}

bool TB_LeftTreeCtrl::DropToLevel(AS_DopeSheetLevelObj* level, CDopeSheetObj& scene, DD_DragObject& payload,
                                  DD_DropMode const& options)
{
    // Only drawing levels can take the dropped drawings; for others the cast is null and the drop
    // is refused.
    auto* element = dynamic_cast<AS_DrawingLevelObj*>(level);
    if (!element)
        return false;
    DD_DropMode update = options;
    // Each copy onto an element uses these two modes, whereas DropToDopeSheet sets them only with
    // Shift held.
    if (update.m_copy) {
        update.m_pasteMode = DD_DropMode::kReflectedInsert;
        update.m_removeMode = DD_DropMode::kReflectedClear;
    }
    const TB_TreeDroppedLevels dropped(payload);
    AS_MediaManager* media = m_project ? m_project->GetMediaManager() : nullptr;
    // If the file belongs to a known template, its id and version go along with the drop options.
    if (dropped.file && media)
        if (auto* item = dynamic_cast<TB_TemplateNode*>(media->FindTemplateNode(dropped.file->GetGuid())))
            update.SetTemplateSource(item->GetId(), item->GetVersionId());
    // Both halves are needed, and either can be null if the payload holds no levels or holds data
    // of another kind.
    if (!dropped.levels || !dropped.descriptors)
        return false;
    const DD_TemplateUpdateDragAdapter adapter(dropped.descriptors, dropped.levels);
    UT_Command* reverse = nullptr;
    try {
        // Answers the command that reverses the drop. Damaged content throws, which leaves it null
        // and nothing to undo.
        reverse = adapter.DropToLevel(m_project, scene, AS_GlobalCellIteratorObservable, update, *element);
    } catch (const DB_Exception&) {
        reverse = nullptr;
    }
    // The undo manager takes over the command; without one it is deleted here, and deleting null
    // is harmless.
    if (reverse && m_project->GetUndoRedoManager())
        m_project->GetUndoRedoManager()->AddUndo(std::unique_ptr<UT_Command>(reverse), UT_String("internal"));
    else
        delete reverse;
    return true;
}

bool TB_LeftTreeCtrl::DropToDopeSheet(CDopeSheetObj* scene, DD_DragObject& payload,
                                      DD_DropMode const& options)
{
    AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (!order || !undo)
        return false;
    DD_DropMode drop = options;
    // Shift is read from the keyboard at the moment of the drop, as the options do not carry it.
    if (drop.m_copy && (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        drop.m_pasteMode = DD_DropMode::kReflectedInsert;
        drop.m_removeMode = DD_DropMode::kReflectedClear;
    }
    unsigned height = 0;
    unsigned width = 0;
    bool canDrop = false;
    bool noCommand = false;
    std::unique_ptr<UT_Command> reverse;
    // A template's levels travel inside its list: they are dropped as scene content.
    const TB_TreeDroppedLevels dropped(payload);
    const DD_DragParts parts(payload);
    std::unique_ptr<DD_LentLevels> lent;
    // Needed only if the levels lie inside a template's list and not at the top; otherwise the
    // payload is passed on as it came.
    if (!parts.levels && dropped.levels && dropped.descriptors)
        lent = std::make_unique<DD_LentLevels>(dropped.levels, dropped.descriptors);
    // May refer to the object inside lent, so lent has to live until the drop below is over.
    const DD_DragObject& content = lent ? static_cast<const DD_DragObject&>(lent->Get()) : payload;
    try {
        // The visible size is the position just past the last one: with 4 visible entries at 0 to
        // 3, the content goes in at 4.
        reverse = DD_DragUtil::DropObjectToDopeSheet(
            content, drop, m_project, *scene, *order,
            AS_COVisIdx(AS_COVisIdx::eDopeSheet, order->GetVisibleSize(AS_COVisIdx::eDopeSheet)), 0, true,
            false, false, true, height, width, canDrop, noCommand);
    } catch (const DB_Exception&) {
        return false; // damaged content drops nothing
    }
    // No command to reverse means that nothing was dropped, and the caller is told so.
    if (!reverse)
        return false;
    undo->AddUndo(std::move(reverse), UT_String("internal drop to dopesheet from library"));
    return true;
}

// The caller owns what comes back and has to delete it. Null means the element cannot be dragged
// or copied, and allowed then offers nothing.
DD_DragObject* TB_LeftTreeCtrl::GetDragObject(TB_ItemElem const& element, DD_DropMode& allowed)
{
    allowed = DD_DropMode();
    if (TB_Node* node = element.GetNode()) {
        // A whole library is neither dragged nor copied to the clipboard.
        if (dynamic_cast<TB_CatalogRootNode*>(node))
            return nullptr;
        DD_DragObject* payload = nullptr;
        try {
            payload = node->ConvertToDragObject();
        } catch (const DB_Exception&) {
            UT_MessageBox(
                UT_MessageHandler::Warning, UT_LoadString(UT_String("IDS_TB_ERROR_LABEL"), "TB_Strings"),
                UT_FormatMessage(UT_LoadString(UT_String("IDS_TB_ERROR_FILE_CORRUPTED"), "TB_Strings"),
                                 node->GetName()),
                UT_String(), UT_String(), UT_String());
            return nullptr;
        }
        if (payload) {
            allowed.m_copy = true;
            // A locked node may be taken as a copy but not moved away.
            allowed.m_move = !node->IsLocked();
        }
        return payload;
    }
    // Of the project's entries only drawing elements can be dragged, and only as copies; the
    // project, its scenes and its media give null.
    if (element.GetProject() && element.IsLevel()) {
        AS_DrawingLevelObj* level = element.GetDrawingLevel();
        CDopeSheetObj* scene = element.GetDopeSheet();
        if (!level || !scene)
            return nullptr;
        allowed.m_copy = true;
        allowed.m_drawingMode = 0;
        return new DD_DrawingDragAdapter(scene, level);
    }
    return nullptr;
}

void TB_LeftTreeCtrl::startDrag(Qt::DropActions)
{
    // Replaces Qt's own item drag, so the payload is built and run by this class.
    dragObject();
}

// The drag has run to its end before this returns, so there is no QDrag to hand out and the answer
// is always null.
QDrag* TB_LeftTreeCtrl::dragObject()
{
    const TB_ItemId id = GetSelectedItemId();
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (id == 0 || !undo)
        return nullptr;
    // Lets DragOver and DropObject know the source while the drag runs. It has to go back to 0
    // afterwards, or a later drag from the list would be taken for this item.
    m_draggedItemId = id;
    DD_DropMode allowed;
    std::unique_ptr<DD_DragObject> payload(GetDragObject(m_items.At(id), allowed));
    if (payload)
        TB_RunLibraryDrag(*undo, allowed, *payload, this, m_dragRunner);
    m_draggedItemId = 0;
    return nullptr;
}

bool TB_LeftTreeCtrl::CopyToClipboard(TB_ItemElem const& element)
{
    DD_DropMode allowed;
    std::unique_ptr<DD_DragObject> payload(GetDragObject(element, allowed));
    // False if the element gives nothing to copy, in which case the clipboard is not touched.
    return payload && DC_ClipBoardInfo::SetDragObjectToClipboard(*payload, allowed);
}

void TB_LeftTreeCtrl::copy()
{
    CopyToClipboard(m_items.At(GetSelectedItemId()));
}

void TB_LeftTreeCtrl::updateCopy(GUT_CmdUI* cmd)
{
    // Stays enabled for each selection; copying something that gives no payload simply does
    // nothing.
    cmd->SetEnabled(true);
}

void TB_LeftTreeCtrl::paste()
{
    DD_DropMode held;
    std::unique_ptr<DD_DragObject> payload = DC_ClipBoardInfo::GetDragObjectFromClipboard(held, false);
    if (!payload)
        return;
    // A paste never moves: the clipboard's own options do not count.
    DD_DropMode copy;
    copy.m_copy = true;
    // The empty source makes this a drop from outside, so a pasted template is always created anew
    // and no editor opens if it gets another name.
    DropObject(m_items.At(GetSelectedItemId()), TB_ItemElem(), copy, *payload);
}

void TB_LeftTreeCtrl::updatePaste(GUT_CmdUI* cmd)
{
    if (!DC_ClipBoardInfo::IsClipboardDataAvailable()) {
        cmd->SetEnabled(false);
        return;
    }
    cmd->SetText(UT_LoadString(UT_String("IDS_TB_PASTE_TEMPLATE"), "TB_Strings"));
    // A media scene leaves the entry disabled, because IsDopeSheet is false for an element with a
    // media id; so does the project entry, which has no valid scene.
    const TB_ItemElem& element = m_items.At(GetSelectedItemId());
    if (TB_Node* node = element.GetNode())
        cmd->SetEnabled(!node->IsLocked());
    else
        cmd->SetEnabled(element.GetProject() && (element.IsLevel() || element.IsDopeSheet()));
}

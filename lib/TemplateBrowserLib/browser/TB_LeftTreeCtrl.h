#pragma once
// The Library window's tree, below the preview: the open project (its
// scenes, the templates it uses as media and their drawing elements) and the
// open libraries with their catalogs. Templates themselves are listed by the
// item list. The tree follows the project's scene and media notifications;
// the library commands call back into it.

#include "AS_DopeSheetObserverInterface.h"
#include "AS_MediaManagerObserverInterface.h"
#include "DD_DragMessage.h"
#include "DD_DropReceiver.h"
#include "TB_LibraryDrag.h"

#include <QPixmap>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstdint>

class AS_DopeSheetLevelObj;
class CAnimationSetObj;
class CDopeSheetObj;
class DD_DragObject;
class GUT_CmdUI;
class QMenu;
class TB_CatalogRootNode;
class TB_ItemCol;
class TB_ItemElem;
class TB_LeftTreeCtrl;
class TB_Node;
class TB_PreviewCtrl;
class TB_RightListCtrl;
class UT_Id;

template <class Tag> class AS_IntId;
using AS_CommonLevelId = AS_IntId<struct AS_CommonLevelIdTag>;
using TB_ItemId = std::int32_t;

class TB_LeftTreeCtrlItem : public QTreeWidgetItem
{
public:
    TB_LeftTreeCtrlItem(TB_LeftTreeCtrl* tree, TB_ItemId id);
    TB_LeftTreeCtrlItem(TB_LeftTreeCtrlItem* parent, TB_ItemId id);

    // The icon comes from the tree: it marks the selected item.
    QVariant data(int column, int role) const override;
    // Text, expander and renaming again from the element.
    void setup();
    void setOpen(bool open) { setExpanded(open); }

    TB_ItemId GetItemId() const { return m_id; }
    TB_LeftTreeCtrlItem* PreviousSibling() const;
    TB_LeftTreeCtrlItem* LastChild() const;

private:
    TB_LeftTreeCtrl* Tree() const;

    TB_ItemId m_id;
};

class TB_LeftTreeCtrl : public QTreeWidget,
                        public AS_DopeSheetObserverInterface,
                        public AS_MediaManagerObserverInterface,
                        public DD_DropReceiver
{
    Q_OBJECT
public:
    // The icons, in their load order.
    enum Icon {
        kGlobalOpen,
        kGlobalClosed,
        kLocalOpen,
        kLocalClosed,
        kCatalogOpen,
        kCatalogClosed,
        kAnimationOpen,
        kAnimationClosed,
        kElementOpen,
        kElementClosed,
        kSceneOpen,
        kSceneClosed,
        kGlobalOpenLock,
        kGlobalClosedLock,
        kIconCount
    };

    TB_LeftTreeCtrl(TB_ItemCol& items, TB_PreviewCtrl* preview, QWidget* parent);
    // The width the rows shown need, indented, without the frame.
    int ShownNamesWidth() const { return sizeHintForColumn(0); }
    ~TB_LeftTreeCtrl() override;

    void SetRightPane(TB_RightListCtrl* list) { m_list = list; }
    void ConnectToAnimationSet(CAnimationSetObj* project);
    void CreateCtrl();
    void CrtlSyncToRootNodes();

    TB_LeftTreeCtrlItem* InsertTBItem(TB_ItemElem const& element, TB_LeftTreeCtrlItem* parent,
                                      TB_LeftTreeCtrlItem* after, bool projectItem);
    TB_LeftTreeCtrlItem* AddRootCatalog(TB_CatalogRootNode* root, TB_LeftTreeCtrlItem* after);
    TB_LeftTreeCtrlItem* InsertAnimItem(TB_LeftTreeCtrlItem* parent, int sceneId,
                                        AS_CommonLevelId const& levelId);
    void RemoveTBItem(TB_ItemElem const& element, TB_ItemId const& id);
    void UpdateTBItem(TB_ItemElem const& element, TB_ItemId const& id);
    void UpdateAnimItem(int sceneId, AS_CommonLevelId const& levelId);
    void RemoveAnimItem(int sceneId, AS_CommonLevelId const& levelId);
    TB_LeftTreeCtrlItem* GetItemFromGuid(UT_Id const& id) const;
    TB_ItemId GetItemId(TB_LeftTreeCtrlItem const* item) const { return item ? item->GetItemId() : 0; }
    TB_ItemId GetSelectedItemId() const;
    TB_ItemElem const& GetSelectedItemElem();
    void SelectNode(TB_Node* node, bool open);
    void NotifyRight();
    void SetParentName(TB_ItemId id);
    bool IsSomethingModified() const;
    // Opens the library shipped with the program, locked, unless it is open,
    // and saves the list of shared libraries.
    void OpenTemplateLibrary();
    // Reads the selected shared library again from its file; the root shown
    // afterwards, or null.
    TB_CatalogRootNode* ReloadRoot();
    // The context menu from "template_browser_left_menus.xml".
    void CreateMenus();
    // An in-place rename is running.
    bool IsRenaming() const { return state() == QAbstractItemView::EditingState; }
    QMenu* GetContextMenu() const { return m_contextMenu; }
    void OnContextMenuRequested(QTreeWidgetItem* item, QPoint const& globalPos);
    // The selection is a catalog (not a root) that may be edited.
    bool IsValidContextDelete();
    void DeleteCatalog();
    TB_LeftTreeCtrlItem* LastChild() const;
    TB_LeftTreeCtrlItem* GetProjectItem() const { return m_projectItem; }
    TB_LeftTreeCtrlItem* GetCommandItem() const { return m_commandItem; }

    // What an item shows.
    QString GetItemText(TB_ItemId id) const;
    bool IsItemExpandable(TB_ItemId id) const;
    bool IsItemRenameEnabled(TB_ItemId id) const;
    QPixmap GetItemPixmap(TB_LeftTreeCtrlItem const* item) const;
    QPixmap const& GetIcon(Icon icon) const { return m_icons[icon]; }
    TB_ItemCol& GetItems() const { return m_items; }

    // Drops on the tree: onto catalogs, scenes, media and elements.
    int CanRenderWith(DD_DragObjectDescriptor const& descriptor) const override;
    DD_DropMode DragEnter(DD_DragMessage const& message, DD_DragObjectDescriptor const& descriptor) override;
    DD_DropMode DragOver(DD_DragMessage const& message, DD_DragObjectDescriptor const& descriptor) override;
    void DragLeave() override {}
    bool DropObject(DD_DropMode const& options, DD_DragObject& payload) override;
    bool DropObject(TB_ItemElem const& target, TB_ItemElem const& dragged, DD_DropMode const& options,
                    DD_DragObject& payload);
    bool DropToLevel(AS_DopeSheetLevelObj* level, CDopeSheetObj& scene, DD_DragObject& payload,
                     DD_DropMode const& options);
    bool DropToDopeSheet(CDopeSheetObj* scene, DD_DragObject& payload, DD_DropMode const& options);
    // The element's drag with the actions it allows; null when it cannot be
    // dragged. The caller owns it.
    DD_DragObject* GetDragObject(TB_ItemElem const& element, DD_DropMode& allowed);
    // Runs a drag of the selected item; the toolkit's own drag never starts.
    void startDrag(Qt::DropActions) override;
    QDrag* dragObject();
    void SetDragRunner(TB_DragRunner runner) { m_dragRunner = std::move(runner); }
    TB_ItemId GetDraggedItemId() const { return m_draggedItemId; }
    bool CopyToClipboard(TB_ItemElem const& element);

    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data) override;
    void OnUpdateMediaManager(AS_MediaManagerUpdateData const& data) override;

Q_SIGNALS:
    void ChangeParentName(QString const& title);

public Q_SLOTS:
    void OnUpdateTbLeftContextRename(GUT_CmdUI* cmd);
    void OnTbLeftContextRename();
    void OnUpdateTbLeftContextDelete(GUT_CmdUI* cmd);
    void OnTbLeftContextDelete();
    void OnUpdateTbLeftContextNewCatalog(GUT_CmdUI* cmd);
    void OnTbLeftContextNewCatalog();
    void OnUpdateProperty(GUT_CmdUI* cmd);
    void OnProperty();
    void OnUpdateLock(GUT_CmdUI* cmd);
    void OnLock();
    void OnNewLibrary();
    void OnOpenLibrary();
    void OnUpdateCloseLibrary(GUT_CmdUI* cmd);
    void OnCloseLibrary();
    void copy();
    void updateCopy(GUT_CmdUI* cmd);
    void paste();
    void updatePaste(GUT_CmdUI* cmd);

protected Q_SLOTS:
    void OnSelectionChanged(QTreeWidgetItem* item);
    // The end of an in-place rename.
    void OnItemRenamed(QTreeWidgetItem* item, int column, QString const& text);

protected:
    // A click on empty space keeps the selection.
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Return and Enter end an in-place rename and go no further.
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PopulateItem(TB_LeftTreeCtrlItem* item);
    void AddSceneLevels(TB_LeftTreeCtrlItem* item, int sceneId);
    bool InsertIfValid(TB_LeftTreeCtrlItem* item, int sceneId, AS_CommonLevelId const& levelId);
    TB_LeftTreeCtrlItem* ItemOf(TB_ItemId id) const;
    void InsertMediaItem(int sceneId, UT_Id const& mediaId);
    void Disconnect();
    // The undo list's label of that string id.
    void FileUndo(class UT_Command* reverse, const char* labelId);
    int CurrentSceneId() const;
    // Back to the project's first scene when a template is being edited.
    void LeaveTemplateScene();
    // The selected shared library root, or null.
    TB_CatalogRootNode* SelectedGlobalRoot();
    void ClearUndoList();

    CAnimationSetObj* m_project = nullptr;
    int m_populating = 0;
    TB_RightListCtrl* m_list = nullptr;
    TB_ItemId m_draggedItemId = 0;
    TB_LeftTreeCtrlItem* m_commandItem = nullptr;
    TB_LeftTreeCtrlItem* m_projectItem = nullptr;
    TB_ItemCol& m_items;
    TB_PreviewCtrl* m_preview = nullptr;
    QPixmap m_icons[kIconCount];
    // Set while an item's texts are set from its element, not by the user.
    bool m_settingUp = false;
    QMenu* m_contextMenu = nullptr;
    DD_DragMessage m_dragMessage;
    TB_DragRunner m_dragRunner;

    friend class TB_LeftTreeCtrlItem;
};

#pragma once
// The Library window's item list, right of the tree: the items of the
// catalog chosen in the tree, or the drawings of a project element, as large
// icons with rendered thumbnails, a compact list or a seven-column detail
// list. Thumbnails are rendered in icon mode only; drawing thumbnails are
// kept in the process-wide pixmap cache and re-rendered by a one-second tick
// when their drawing changed.

#include "DD_DropReceiver.h"
#include "TB_LibraryDrag.h"
#include "UI_MultipleListView.h"
#include "UI_MultipleListViewItem.h"

#include <QPixmap>

#include <cstdint>
#include <memory>
#include <vector>

class AS_DopeSheetDrawingObj;
class GUT_CmdUI;
class CAnimationSetObj;
class CDopeSheetObj;
class DD_DragObject;
class MMX_FrameRenderer;
class PL_FileSpec;
class QContextMenuEvent;
class QMenu;
class TB_CatalogNode;
class UT_String;
class QTimer;
class SR_BitMapCanvasQImage;
class SR_BitMapRenderer;
class TB_ItemCol;
class TB_ItemElem;
class TB_LeftTreeCtrl;
class TB_Node;
class TB_PreviewCtrl;
class TB_PropertyDialog;
class TB_RightListCtrl;
class TB_TemplateNode;
class UT_Id;

template <class Tag> class AS_IntId;
using DopeSheetDrawingId = AS_IntId<struct AS_DrawingIdTag>;
using TB_ItemId = std::int32_t;

class TB_RightListCtrlItem : public UI_MultipleListViewItem
{
public:
    TB_RightListCtrlItem(TB_RightListCtrl* list, TB_ItemId id);

    int compare(UI_MultipleListViewItem const* other, int column, bool ascending) const override;

    TB_ItemId GetItemId() const { return m_id; }
    std::uint64_t GetThumbnailStamp() const { return m_thumbnailStamp; }
    void SetThumbnailStamp(std::uint64_t stamp) { m_thumbnailStamp = stamp; }

private:
    TB_ItemId m_id;
    // Fresh from the drawing counter: matches no drawing until rendered.
    std::uint64_t m_thumbnailStamp;
};

class TB_RightListCtrl : public UI_MultipleListView, public DD_DropReceiver
{
    Q_OBJECT
public:
    // The images, in their load order.
    enum Picture {
        kSmallBitmap,
        kSmallDrawing,
        kSmallError,
        kSmallMovie,
        kSmallSound,
        kSmallTemplate,
        kLargeError,
        kLargeMovie,
        kLargeSound,
        kPictureCount
    };
    static constexpr int kThumbnailSize = 96;
    static constexpr int kThumbnailPeriodMs = 1000;

    TB_RightListCtrl(TB_ItemCol& items, TB_PreviewCtrl& preview, QWidget* parent);
    ~TB_RightListCtrl() override;

    void SetLeftPane(TB_LeftTreeCtrl* tree);
    void ConnectToAnimationSet(CAnimationSetObj* project) { m_project = project; }

    void Update(TB_ItemId id) { Refresh(id, false); }
    void Refresh(TB_ItemId id, bool keepPreview);
    void RefreshAllItem(bool keepPreview);
    void ClearListCtrl();
    void RefreshForAdd(UT_Id const& catalogGuid, TB_Node* node);
    void RefreshForRemove(UT_Id const& catalogGuid, UT_Id const& nodeGuid);
    void RefreshForRename(UT_Id const& catalogGuid, UT_Id const& nodeGuid);

    TB_ItemId GetItemId(TB_RightListCtrlItem const* item) const { return item ? item->GetItemId() : 0; }
    TB_ItemId GetSelectedItemId() const;
    TB_ItemId GetShownItemId() const { return m_shownId; }
    TB_RightListCtrlItem* GetItem(int index) const;
    QString GetItemText(TB_RightListCtrlItem* item) const;
    void SetItemText(TB_RightListCtrlItem* item);
    void SetItemPixmaps(TB_RightListCtrlItem* item, bool useCache);
    void SetItemRenameEnabled(TB_RightListCtrlItem* item);
    TB_RightListCtrlItem* AddItem(TB_Node* node);
    TB_RightListCtrlItem* AddItem(TB_ItemElem const& level, DopeSheetDrawingId drawing);
    int Compare(TB_RightListCtrlItem const* a, TB_RightListCtrlItem const* b, int column) const;

    // Into the shared 96 x 96 canvas; false when nothing was rendered.
    bool RenderDrawingThumbnail(AS_DopeSheetDrawingObj* drawing, CDopeSheetObj* scene, bool force);
    bool RenderTemplateThumbnail(TB_TemplateNode* node, bool force);
    // The canvas's last picture.
    QPixmap ThumbnailPixmap() const;
    QPixmap const& GetPicture(Picture picture) const { return m_pictures[picture]; }

    // The context menu from "template_browser_right_menus.xml".
    void CreateMenus();
    QMenu* GetContextMenu() const { return m_contextMenu; }
    // Files into the catalog chosen in the tree, as one undo step.
    void Import(UT_String const& filter, UT_String const& label);
    void ImportFiles(std::vector<PL_FileSpec> const& files, UT_String const& label);
    void DeleteSelection();
    // Opens a template of the list for editing in place of the current scene.
    void EditMediaNode(TB_ItemId id);
    int GetReturnSceneId() const { return m_returnSceneId; }

    // Drags out of the list go through the program's drag source; the
    // toolkit's own drag of the base list is never started.
    void startDrag(Qt::DropActions) override;
    QDrag* dragObject() override;
    // The payload of the selected item with the actions it allows, or null;
    // a library item becomes the drag item. The caller owns the payload.
    DD_DragObject* CreateDragPayload(DD_DropMode& allowed);
    // A drawing element's drawing as a drag, or null. The caller owns it.
    DD_DragObject* CreateDrawingDragObject(TB_ItemElem const& element);
    // Scripted drags run their own drag in place of the toolkit's.
    void SetDragRunner(TB_DragRunner runner) { m_dragRunner = std::move(runner); }
    bool IsDraggingFromSelf() const { return m_draggingFromSelf; }

    DD_DropMode DragEnter(DD_DragMessage const& message, DD_DragObjectDescriptor const& descriptor) override;
    DD_DropMode DragOver(DD_DragMessage const& message, DD_DragObjectDescriptor const& descriptor) override;
    void DragLeave() override {}
    bool DropObject(DD_DropMode const& options, DD_DragObject& payload) override;
    int CanRenderWith(DD_DragObjectDescriptor const& descriptor) const override;

    TB_ItemId GetDragItemId() const { return m_dragItemId; }
    // Made when first asked for: most sessions never show it.
    TB_PropertyDialog* GetPropertyDialog();
    QTimer* GetThumbnailTimer() const { return m_thumbnailTimer; }
    // Thumbnails rendered since construction.
    int GetRenderCount() const { return m_renderCount; }

public Q_SLOTS:
    void UpdateDrawingThumbnails();
    void OnModeChanged();
    void OnSelectionChanged(UI_MultipleListViewItem* item);
    void OnDoubleClicked(UI_MultipleListViewItem* item);
    void OnContextMenuRequested(UI_MultipleListViewItem* item, QPoint const& point, int column);
    // The tree's clipboard commands, for the selected item.
    void copy();
    void updateCopy(GUT_CmdUI* cmd);
    void paste();
    void updatePaste(GUT_CmdUI* cmd);
    // Fills and shows the properties dialog for the selected item.
    void OnTbContextProperties();
    void OnTbCopyDrawingToScene();
    void OnUpdateTbCopyDrawingToScene(GUT_CmdUI* cmd);
    void OnUpdateTbContextProperties(GUT_CmdUI* cmd);
    void OnViewLargeIcon();
    void OnUpdateViewLargeIcon(GUT_CmdUI* cmd);
    void OnViewList();
    void OnUpdateViewList(GUT_CmdUI* cmd);
    void OnViewDetails();
    void OnUpdateViewDetails(GUT_CmdUI* cmd);
    void OnRefresh();
    void OnUpdateRefresh(GUT_CmdUI* cmd);
    void OnTbContextImportTemplate();
    void OnUpdateTbContextImportTemplate(GUT_CmdUI* cmd);
    void OnTbContextImportSound();
    void OnUpdateTbContextImportSound(GUT_CmdUI* cmd);
    void OnTbContextImportMovie();
    void OnUpdateTbContextImportMovie(GUT_CmdUI* cmd);
    void OnTbContextImportImage();
    void OnUpdateTbContextImportImage(GUT_CmdUI* cmd);
    void OnContextRename();
    void OnUpdateContextRename(GUT_CmdUI* cmd);
    void OnContextEdit();
    void OnUpdateContextEdit(GUT_CmdUI* cmd);
    void OnTbReturnToScene();
    void OnUpdateTbReturnToScene(GUT_CmdUI* cmd);
    void OnClear();
    void OnUpdateClear(GUT_CmdUI* cmd);
    // The end of an in-place rename.
    void OnItemRenamed(UI_MultipleListViewItem* item, int column, QString const& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnUpdateGenericNodeSelected(GUT_CmdUI* cmd, bool needUnlocked);
    void OnUpdateGenericParentNode(GUT_CmdUI* cmd);
    // The shown or the tree's catalog when it may be changed.
    TB_CatalogNode* EditableShownCatalog() const;
    // The scene a return from a template goes to, or null.
    CDopeSheetObj* ReturnTarget() const;
    int CurrentSceneId() const;
    void RenameRefused(TB_RightListCtrlItem* item, const char* id, const char* table, bool resetTexts);
    TB_RightListCtrlItem* FindListItem(TB_ItemId id) const;
    TB_RightListCtrlItem* FindNodeItem(UT_Id const& nodeGuid) const;
    // The place the tree has chosen.
    TB_ItemId TreeSelectedId() const;
    bool IsShownPlace(UT_Id const& catalogGuid) const;
    void RemoveListItem(TB_RightListCtrlItem* item);

    TB_LeftTreeCtrl* m_leftPane = nullptr;
    bool m_draggingFromSelf = false;
    TB_PropertyDialog* m_propertyDialog = nullptr;
    TB_ItemId m_dragItemId = 0;
    TB_ItemId m_shownId = 0;
    CAnimationSetObj* m_project = nullptr;
    TB_ItemCol& m_items;
    // The scene to go back to after editing a template.
    int m_returnSceneId = -1;
    TB_PreviewCtrl& m_preview;
    std::unique_ptr<SR_BitMapCanvasQImage> m_canvas;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
    std::unique_ptr<MMX_FrameRenderer> m_frameRenderer;
    QTimer* m_thumbnailTimer = nullptr;
    QMenu* m_contextMenu = nullptr;
    bool m_renaming = false;
    TB_DragRunner m_dragRunner;
    QPixmap m_pictures[kPictureCount];
    int m_renderCount = 0;
};

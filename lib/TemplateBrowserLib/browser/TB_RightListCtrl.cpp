/*
 * Lists what the place chosen in the library tree holds: a catalog's items or a level's drawings.
 * RefreshAllItem rebuilds the rows; a row keeps just the id of its entry in the shared item
 * collection, and texts, pictures and sorting look the element up by that id. Rename, import,
 * delete and drop run as commands whose reverse goes to the undo manager. Thumbnails are drawn on
 * one shared canvas, and in icon mode a timer redraws drawings that changed. When an entry leaves
 * the collection, the preview has to be cleared if it shows that entry.
 */
#include "TB_RightListCtrl.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingKey.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "BM_System.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DC_DrawingSelection.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RenameDrawingCommand.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMessage.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DrawingDragAdapter.h"
#include "DD_LentLevels.h"
#include "DD_QtComponent.h"
#include "FL_ImportSupport.h"
#include "GR_DrawingObj.h"
#include "GR_DrawingObjModif.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_FileDialog.h"
#include "MMX_FrameRenderer.h"
#include "MMX_RenderUtil.h"
#include "MMX_Util.h"
#include "PL_FileSpec.h"
#include "RM_Image.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "TB_CatalogNode.h"
#include "TB_ContextMenu.h"
#include "TB_FileNodes.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_NodeCommands.h"
#include "TB_PreviewCtrl.h"
#include "TB_PropertyDialog.h"
#include "TB_QuorrelTemplate.h"
#include "TB_Utilities.h"
#include "UT_Command.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_String.h"
#include "UT_UndoRedoManager.h"
#include "VS_RGBA.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QPixmapCache>
#include <QTimer>

#include <algorithm>

namespace {

// The place in this array is the picture's index in m_pictures, so it has to agree with the
// constants, such as kSmallSound, that SetItemPixmaps reads with.
constexpr const char* kListPictureNames[TB_RightListCtrl::kPictureCount] = {
    "icons/TemplateBrowserLib/small_bitmap.png", "icons/TemplateBrowserLib/small_drawing.png",
    "icons/TemplateBrowserLib/small_error.png",  "icons/TemplateBrowserLib/small_movie.png",
    "icons/TemplateBrowserLib/small_sound.png",  "icons/TemplateBrowserLib/small_template.png",
    "icons/TemplateBrowserLib/large_error.png",  "icons/TemplateBrowserLib/large_movie.png",
    "icons/TemplateBrowserLib/large_sound.png"};

// A modification time with all 32 bits set is not known.
constexpr std::int64_t kUnknownListTime = 0xFFFFFFFFLL;

// Looks at the low 32 bits, so 4294967295 counts as unknown whether or not higher bits are set,
// and so does -1, the answer of ListModifTime for a node without a time.
bool IsUnknownListTime(std::int64_t time)
{
    return time == -1 || (time & kUnknownListTime) == kUnknownListTime;
}

QString ListString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings").ToQString();
}

VS_RGBA ListBackground(QWidget const& widget)
{
    const QColor colour = widget.palette().color(QPalette::Base);
    return VS_RGBA(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue()), 255);
}

std::int64_t ListModifTime(TB_Node const* node)
{
    auto const* item = dynamic_cast<TB_TemplateNode const*>(node);
    return item ? item->GetModifTime() : -1;
}

// The cache key of a drawing's thumbnail: the drawing cell's identity and
// the stamp of the picture drawn, so that a cached thumbnail is never stale
// and an item made from the cache need not be rendered by the next tick.
QString ThumbnailKey(AS_DopeSheetDrawingObj const* drawing, std::uint64_t stamp)
{
    return QStringLiteral("TB_Thumbnail_%1_%2").arg(reinterpret_cast<quintptr>(drawing), 0, 16).arg(stamp);
}

int Sign(long long value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

// The thumbnail stamp starts as a new value of the shared counter and not as a drawing's own
// stamp. UpdateDrawingThumbnails therefore sees a difference until SetItemPixmaps stores the stamp
// of the picture it really used.
TB_RightListCtrlItem::TB_RightListCtrlItem(TB_RightListCtrl* list, TB_ItemId id)
    : UI_MultipleListViewItem(list), m_id(id), m_thumbnailStamp(++GR_DrawingObjModif::m_globalVal)
{
}

// The sort direction is not looked at here. The other item is taken to be a TB_RightListCtrlItem
// too, and without a parent list the two compare as equal.
int TB_RightListCtrlItem::compare(UI_MultipleListViewItem const* other, int column, bool) const
{
    auto const* list = static_cast<TB_RightListCtrl const*>(parent());
    return list ? list->Compare(this, static_cast<TB_RightListCtrlItem const*>(other), column) : 0;
}

TB_RightListCtrl::TB_RightListCtrl(TB_ItemCol& items, TB_PreviewCtrl& preview, QWidget* parent)
    : UI_MultipleListView(parent, "Template Browser Right List Ctrl"), m_items(items), m_preview(preview),
      m_canvas(std::make_unique<SR_BitMapCanvasQImage>()),
      m_renderer(std::make_unique<SR_BitMapRenderer>(true, true, false, false, true, true, false)),
      m_frameRenderer(std::make_unique<MMX_FrameRenderer>())
{
    setObjectName(QStringLiteral("Template Browser Right List Ctrl"));
    m_canvas->SetBackground(VS_RGBA(255, 255, 255, 255));
    m_thumbnailTimer = new QTimer(this);
    // Set before modeChanged is connected, so OnModeChanged does not run on a half-built pane;
    // that is why the viewport is connected by hand further down.
    setMode(CompactList);
    for (int i = 0; i < kPictureCount; ++i)
        m_pictures[i] = RM_LoadPixmap(UT_String(kListPictureNames[i]));
    m_frameRenderer->Setup(true, kThumbnailSize, kThumbnailSize, m_canvas.get(), nullptr, m_renderer.get(),
                           32);

    struct Column
    {
        const char* title;
        int width;
        int alignment;
    };
    static constexpr Column kColumns[] = {
        {"IDS_TB_NAME_COLUMN", 120, 1},    {"IDS_TB_TYPE_COLUMN", 60, 1},
        {"IDS_TB_SIZE_COLUMN", 60, 2},     {"IDS_TB_LAST_MODIFIED_COLUMN", 100, 4},
        {"IDS_TB_VERSION_COLUMN", 50, 1},  {"IDS_TB_ARTIST_NAME_COLUMN", 96, 1},
        {"IDS_TB_COPYRIGHT_COLUMN", 96, 1}};
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        addColumn(ListString(kColumns[i].title), kColumns[i].width);
        setColumnAlignment(static_cast<int>(i), kColumns[i].alignment);
    }
    connect(this, qOverload<UI_MultipleListViewItem*>(&UI_MultipleListView::selectionChanged), this,
            &TB_RightListCtrl::OnSelectionChanged);
    connect(this, &UI_MultipleListView::doubleClicked, this,
            [this](UI_MultipleListViewItem* item, QPoint, int) { OnDoubleClicked(item); });
    connect(this, &UI_MultipleListView::contextMenuRequested, this,
            [this](UI_MultipleListViewItem* item, QPoint point, int column) {
                OnContextMenuRequested(item, point, column);
            });
    connect(this, &UI_MultipleListView::modeChanged, this, &TB_RightListCtrl::OnModeChanged);
    connect(m_thumbnailTimer, &QTimer::timeout, this, &TB_RightListCtrl::UpdateDrawingThumbnails);
    connect(this, &UI_MultipleListView::itemRenamed, this,
            [this](UI_MultipleListViewItem* item, int column, QString text) {
                OnItemRenamed(item, column, text);
            });
    setSelectionMode(Single);
    TB_AddLibraryDropKinds(*this, *DD_DragFileDescriptor::s_pObjectType);
    ConnectTo(DD_QtComponent(viewport()));
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    CreateMenus();
}

TB_RightListCtrl::~TB_RightListCtrl()
{
    // Unregistered first, so that menu commands do not reach the list while it is being taken
    // down. Plain clear() follows because ClearListCtrl would go through the item collection and
    // the preview.
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    // The window's item collection is gone by now: the items only leave the view.
    m_thumbnailTimer->stop();
    clear();
}

// A null tree is ignored, so a pane once set stays set.
void TB_RightListCtrl::SetLeftPane(TB_LeftTreeCtrl* tree)
{
    if (tree)
        m_leftPane = tree;
}

TB_RightListCtrlItem* TB_RightListCtrl::GetItem(int index) const
{
    return static_cast<TB_RightListCtrlItem*>(itemAt(index));
}

TB_ItemId TB_RightListCtrl::GetSelectedItemId() const
{
    return GetItemId(static_cast<TB_RightListCtrlItem*>(selectedItem()));
}

// Until a tree is set, the place last given to Refresh serves as the tree's selection.
TB_ItemId TB_RightListCtrl::TreeSelectedId() const
{
    return m_leftPane ? m_leftPane->GetSelectedItemId() : m_shownId;
}

void TB_RightListCtrl::Refresh(TB_ItemId id, bool keepPreview)
{
    // Stored before anything else, since RefreshAllItem reads the place to list from it.
    m_shownId = id;
    // The detail list is for library items only.
    if (!m_items.At(id).GetNode() && mode() == Details)
        setMode(CompactList);
    RefreshAllItem(keepPreview);
}

// The ids are read from the items and their entries taken out of the collection before clear()
// destroys the items; a plain clear() would leave the entries behind. The preview is cleared when
// its element is among them, so that it does not hold an id without an entry.
void TB_RightListCtrl::ClearListCtrl()
{
    const int count = this->count();
    for (int i = 0; i < count; ++i) {
        const TB_ItemId id = GetItemId(GetItem(i));
        m_items.RemoveItem(id);
        if (id == m_preview.GetSelectedItemId())
            m_preview.ClearSelection();
    }
    clear();
}

// The previewed element and the shown one are copied, because clearing and refilling the list
// changes the collection they come from. Rebuilt rows get new entries, so the preview is found
// again by comparing elements, not by its old id. A place with neither node nor project leaves the
// list empty.
void TB_RightListCtrl::RefreshAllItem(bool keepPreview)
{
    const TB_ItemElem previewed = m_items.At(m_preview.GetSelectedItemId());
    ClearListCtrl();

    const TB_ItemElem shown = m_items.At(m_shownId);
    QStringList failed;
    if (TB_CatalogNode* catalog = shown.GetCatalogNode()) {
        // Sub-catalogs are passed over, which leaves the library items. The load failure is tested
        // after AddItem, whose thumbnail may be what loads the file.
        for (auto child = catalog->Begin(); child != catalog->End(); ++child) {
            TB_Node* node = *child;
            if (!node || node->IsCatalog())
                continue;
            AddItem(node);
            if (auto* item = dynamic_cast<TB_TemplateNode*>(node); item && item->HasFailToLoad())
                failed << node->GetName().ToQString();
        }
    } else if (!shown.GetNode() && shown.GetProject()) {
        // A scene that is not a level adds no rows: drawings are listed for a level alone.
        if (AS_DrawingLevelObj* level = shown.IsLevel() ? shown.GetDrawingLevel() : nullptr) {
            for (auto drawing = level->BeginDrawing(); drawing != level->EndDrawing(); ++drawing)
                AddItem(shown, drawing->first);
        }
    } else if (!shown.GetNode()) {
        return;
    }
    sort(0, true);

    if (keepPreview) {
        m_preview.ClearSelection();
        const auto found = std::find_if(m_items.Begin(), m_items.End(), TB_EqualAllId(previewed));
        if (found != m_items.End())
            m_preview.SelectItem(found->first);
    }
    if (!failed.isEmpty()) {
        // Failures are gathered into one warning, with the names joined as in "a, b", and not
        // reported file by file; it comes last, when the list is complete.
        UT_WarningMessage(
            UT_FormatMessage(UT_LoadString(UT_String("IDS_AS_MEDIA_NO_LOAD_THESE_FILES"), "AS_Strings"),
                             UT_String(failed.join(QStringLiteral(", ")))));
    }
}

TB_RightListCtrlItem* TB_RightListCtrl::AddItem(TB_Node* node)
{
    // The element goes into the collection first, as the item needs its id, and the calls after it
    // look the element up by that id.
    auto* item = new TB_RightListCtrlItem(this, m_items.Add(TB_ItemElem(node)));
    SetItemText(item);
    SetItemPixmaps(item, true);
    SetItemRenameEnabled(item);
    return item;
}

TB_RightListCtrlItem* TB_RightListCtrl::AddItem(TB_ItemElem const& level, DopeSheetDrawingId drawing)
{
    auto* item = new TB_RightListCtrlItem(this, m_items.Add(TB_ItemElem(level, drawing)));
    SetItemText(item);
    SetItemPixmaps(item, true);
    SetItemRenameEnabled(item);
    return item;
}

// Reads the name from the element and not from the view, so OnItemRenamed can tell an edited text
// from the name still held.
QString TB_RightListCtrl::GetItemText(TB_RightListCtrlItem* item) const
{
    const TB_ItemElem& element = m_items.At(GetItemId(item));
    if (TB_Node* node = element.GetNode())
        return node->GetName().ToQString();
    if (AS_DopeSheetDrawingObj* drawing = element.IsDrawing() ? element.GetDrawingObj() : nullptr)
        return drawing->GetName().ToQString();
    return QString();
}

void TB_RightListCtrl::SetItemText(TB_RightListCtrlItem* item)
{
    if (!item)
        return;
    const TB_ItemElem& element = m_items.At(item->GetItemId());
    if (TB_Node* node = element.GetNode()) {
        item->setText(0, node->GetName().ToQString());
        item->setText(1, node->GetFileTypeAsString().ToQString());
        item->setText(2, QString::asprintf("%lu", static_cast<unsigned long>(node->GetSize())));
        const std::int64_t time = ListModifTime(node);
        // An unknown time is left blank; turned into a date, 4294967295 would show as a day in
        // 2106.
        item->setText(3, IsUnknownListTime(time) ? QString()
                                                 : QDateTime::fromSecsSinceEpoch(time).toString(
                                                       ListString("IDS_TB_LOCAL_DATE_FORMAT")));
        if (auto* quorrel = dynamic_cast<TB_QuorrelTemplate*>(node))
            item->setText(4, QString::fromLocal8Bit(quorrel->GetVersion()));
        item->setText(5, node->GetArtistName().ToQString());
        item->setText(6, node->GetCopyright().ToQString());
    } else if (AS_DopeSheetDrawingObj* drawing = element.IsDrawing() ? element.GetDrawingObj() : nullptr) {
        item->setText(0, drawing->GetName().ToQString());
    }
}

// Starts from the error pictures and replaces what it can. Outside icon mode the render calls
// refuse, so the large picture of a template or of an uncached drawing stays the error one;
// OnModeChanged makes up for that by rebuilding the list on entering icon mode. useCache is false
// when the drawing is known to have changed.
void TB_RightListCtrl::SetItemPixmaps(TB_RightListCtrlItem* item, bool useCache)
{
    if (!item)
        return;
    const TB_ItemElem& element = m_items.At(item->GetItemId());
    QPixmap small = m_pictures[kSmallError];
    QPixmap large = m_pictures[kLargeError];
    if (TB_Node* node = element.GetNode()) {
        auto* templateNode = dynamic_cast<TB_TemplateNode*>(node);
        switch (node->GetFileType()) {
        case TB_Node::kSoundFile:
            small = m_pictures[kSmallSound];
            large = m_pictures[kLargeSound];
            break;
        case TB_Node::kMovieFile:
            small = m_pictures[kSmallMovie];
            large = m_pictures[kLargeMovie];
            break;
        case TB_Node::kTemplate:
        case TB_Node::kImageFile:
            small = m_pictures[node->GetFileType() == TB_Node::kTemplate ? kSmallTemplate : kSmallBitmap];
            if (templateNode && RenderTemplateThumbnail(templateNode, false))
                large = ThumbnailPixmap();
            break;
        default:
            break;
        }
    } else if (element.IsDrawing()) {
        small = m_pictures[kSmallDrawing];
        AS_DopeSheetDrawingObj* drawing = element.GetDrawingObj();
        GR_DrawingObj* object = drawing && drawing->IsLoaded() ? drawing->GetDrawingObj() : nullptr;
        // A drawing not loaded yet has no stamp to look up, so it goes on to the render; the stamp
        // is then read again from the drawn object, as rendering may have loaded it.
        const std::uint64_t stamp = object ? object->GetModificationStamp().GetValue() : 0;
        QPixmap cached;
        if (object && useCache && QPixmapCache::find(ThumbnailKey(drawing, stamp), &cached)) {
            large = cached;
            item->SetThumbnailStamp(stamp);
        } else if (drawing && RenderDrawingThumbnail(drawing, element.GetDopeSheet(), false)) {
            large = ThumbnailPixmap();
            if (GR_DrawingObj* drawn = drawing->GetDrawingObj()) {
                QPixmapCache::insert(ThumbnailKey(drawing, drawn->GetModificationStamp().GetValue()), large);
                item->SetThumbnailStamp(drawn->GetModificationStamp().GetValue());
            }
        }
    }
    item->setPixmaps(small, large);
}

void TB_RightListCtrl::SetItemRenameEnabled(TB_RightListCtrlItem* item)
{
    if (!item)
        return;
    const TB_ItemElem& element = m_items.At(item->GetItemId());
    // A library item can be renamed unless it is locked; without a node, just a drawing can.
    const bool enabled = element.GetNode() ? !element.GetNode()->IsLocked() : element.IsDrawing();
    item->setRenameEnabled(0, enabled);
}

// Copies the canvas, which the next render overwrites, so it has to be called straight after a
// successful render. No image gives a null pixmap.
QPixmap TB_RightListCtrl::ThumbnailPixmap() const
{
    return m_canvas->GetImage() ? QPixmap::fromImage(*m_canvas->GetImage()) : QPixmap();
}

// Works in icon mode, or in any mode when forced, as the property dialog does. The picture stays
// on the shared canvas for ThumbnailPixmap to fetch, and a false result means the canvas was not
// touched.
bool TB_RightListCtrl::RenderDrawingThumbnail(AS_DopeSheetDrawingObj* drawing, CDopeSheetObj* scene,
                                              bool force)
{
    if ((mode() != Icons && !force) || !drawing || !drawing->GetDrawingObj())
        return false;
    const VS_RGBA background = ListBackground(*this);
    m_renderer->FreeTextureMemory();
    MMX_RenderUtil::RenderDrawing(drawing, scene, m_canvas.get(), background, m_renderer.get());
    ++m_renderCount;
    return true;
}

bool TB_RightListCtrl::RenderTemplateThumbnail(TB_TemplateNode* node, bool force)
{
    if ((mode() != Icons && !force) || !node)
        return false;
    AS_MediaObj* media = nullptr;
    // A template's existing media object is used when there is one. Otherwise a temporary one is
    // made and owned by the unique_ptr, which has to live until the render of frame 0 below is
    // done.
    if (auto* quorrel = dynamic_cast<TB_QuorrelTemplate*>(node))
        media = quorrel->GetMediaObj(false, false);
    std::unique_ptr<AS_MediaObj> temporary;
    if (!media && m_project && m_project->GetMediaManager()) {
        temporary.reset(m_project->GetMediaManager()->CreateMediaObjPtr(*node, 0));
        media = temporary.get();
    }
    if (!media)
        return false;
    const VS_RGBA background = ListBackground(*this);
    m_renderer->FreeTextureMemory();
    const bool rendered = MMX_RenderUtil::RenderMediaAsSceneOrDrawing(
        m_canvas.get(), background, m_renderer.get(), *m_frameRenderer, media, 0);
    m_renderCount += rendered;
    return rendered;
}

// Runs on the timer and once on entering icon mode. Drawings not loaded are skipped, so a tick
// does not ask them for their content; a row is redrawn when the drawing's stamp differs from the
// one the row was drawn with, and the cache lookup is bypassed.
void TB_RightListCtrl::UpdateDrawingThumbnails()
{
    const int count = this->count();
    for (int i = 0; i < count; ++i) {
        TB_RightListCtrlItem* item = GetItem(i);
        const TB_ItemElem& element = m_items.At(GetItemId(item));
        if (!element.IsDrawing())
            continue;
        AS_DopeSheetDrawingObj* drawing = element.GetDrawingObj();
        if (!drawing || !drawing->IsLoaded())
            continue;
        GR_DrawingObj* object = drawing->GetDrawingObj();
        if (object && object->GetModificationStamp().GetValue() != item->GetThumbnailStamp())
            SetItemPixmaps(item, false);
    }
}

// Gives a negative, zero or positive number in ascending order. Two library items compare by the
// column, two drawings by name whichever column is asked for, and other pairs count as equal.
int TB_RightListCtrl::Compare(TB_RightListCtrlItem const* a, TB_RightListCtrlItem const* b, int column) const
{
    const TB_ItemElem& first = m_items.At(GetItemId(a));
    const TB_ItemElem& second = m_items.At(GetItemId(b));
    TB_Node* x = first.GetNode();
    TB_Node* y = second.GetNode();
    if (x && y) {
        switch (column) {
        case 0:
            return UT_CompareNoCase(x->GetName(), y->GetName());
        case 1:
            // Ordered by the number of the file type, not by the text shown in the column, so
            // equal types stand together.
            return Sign(static_cast<long long>(x->GetFileType()) - static_cast<long long>(y->GetFileType()));
        case 2:
            return static_cast<int>(static_cast<long long>(x->GetSize()) -
                                    static_cast<long long>(y->GetSize()));
        case 3: {
            // An unknown time is the largest there is: it sorts last.
            const std::int64_t tx = ListModifTime(x);
            const std::int64_t ty = ListModifTime(y);
            const std::int64_t kx = IsUnknownListTime(tx) ? INT64_MAX : tx;
            const std::int64_t ky = IsUnknownListTime(ty) ? INT64_MAX : ty;
            return kx < ky ? -1 : (kx > ky ? 1 : 0);
        }
        case 4: {
            auto* qx = dynamic_cast<TB_QuorrelTemplate*>(x);
            auto* qy = dynamic_cast<TB_QuorrelTemplate*>(y);
            // Items without a version come before those with one: a versioned item against an
            // unversioned one gives 1 - 0 = 1, and two unversioned ones give 0.
            if (!qx || !qy)
                return (qx ? 1 : 0) - (qy ? 1 : 0);
            return UT_CompareNoCase(UT_String(QString::fromLocal8Bit(qx->GetVersion())),
                                    UT_String(QString::fromLocal8Bit(qy->GetVersion())));
        }
        case 5:
            return UT_CompareNoCase(x->GetArtistName(), y->GetArtistName());
        case 6:
            return UT_CompareNoCase(x->GetCopyright(), y->GetCopyright());
        default:
            return 0;
        }
    }
    if (first.GetProject() && second.GetProject()) {
        AS_DopeSheetDrawingObj* dx = first.GetDrawingObj();
        AS_DopeSheetDrawingObj* dy = second.GetDrawingObj();
        if (dx && dy)
            return UT_CompareNoCase(dx->GetName(), dy->GetName());
    }
    return 0;
}

// Walks the rows, so an id that is in the collection but has no row in this list gives null.
TB_RightListCtrlItem* TB_RightListCtrl::FindListItem(TB_ItemId id) const
{
    const int count = this->count();
    for (int i = 0; i < count; ++i)
        if (GetItemId(GetItem(i)) == id)
            return GetItem(i);
    return nullptr;
}

// The catalog has to be in the collection and its entry has to be the tree's selection. The
// refresh calls below do nothing for other places, whose rows are built when they are shown.
bool TB_RightListCtrl::IsShownPlace(UT_Id const& catalogGuid) const
{
    const auto catalog = std::find_if(m_items.Begin(), m_items.End(), TB_EqualGUID(catalogGuid));
    return catalog != m_items.End() && catalog->first == TreeSelectedId();
}

void TB_RightListCtrl::RefreshForAdd(UT_Id const& catalogGuid, TB_Node* node)
{
    if (node && !node->IsCatalog() && IsShownPlace(catalogGuid))
        AddItem(node);
}

void TB_RightListCtrl::RemoveListItem(TB_RightListCtrlItem* item)
{
    // Copied before the delete, which frees the item. The row goes before its entry, so that no
    // row is left with an id the collection does not know.
    const TB_ItemId id = item->GetItemId();
    delete item;
    m_items.RemoveItem(id);
    if (id == m_preview.GetSelectedItemId())
        m_preview.ClearSelection();
}

TB_RightListCtrlItem* TB_RightListCtrl::FindNodeItem(UT_Id const& nodeGuid) const
{
    // The node may also have an entry in the tree: look for the list's own.
    for (auto it = m_items.Begin(); it != m_items.End(); ++it)
        if (TB_EqualGUID(nodeGuid)(*it))
            if (TB_RightListCtrlItem* item = FindListItem(it->first))
                return item;
    return nullptr;
}

void TB_RightListCtrl::RefreshForRemove(UT_Id const& catalogGuid, UT_Id const& nodeGuid)
{
    if (!IsShownPlace(catalogGuid))
        return;
    if (TB_RightListCtrlItem* item = FindNodeItem(nodeGuid))
        RemoveListItem(item);
}

void TB_RightListCtrl::RefreshForRename(UT_Id const& catalogGuid, UT_Id const& nodeGuid)
{
    if (!IsShownPlace(catalogGuid))
        return;
    if (TB_RightListCtrlItem* item = FindNodeItem(nodeGuid))
        SetItemText(item);
}

void TB_RightListCtrl::OnModeChanged()
{
    // Drops arrive through the viewport of the view shown.
    ConnectTo(DD_QtComponent(viewport()));
    if (mode() == Icons) {
        UpdateDrawingThumbnails();
        m_thumbnailTimer->start(kThumbnailPeriodMs);
        // Rebuilt on entering icon mode because rows made in the other modes may have no rendered
        // large picture.
        RefreshAllItem(true);
    } else {
        m_thumbnailTimer->stop();
    }
}

// Selecting a row does not start a preview, a double click does; losing the selection clears it.
// An open property dialog is filled again, so that it follows the selection.
void TB_RightListCtrl::OnSelectionChanged(UI_MultipleListViewItem* item)
{
    if (!item)
        m_preview.ClearSelection();
    else if (m_propertyDialog && m_propertyDialog->IsVisible())
        OnTbContextProperties();
}

// Built on the first call and kept, so later calls fill the same dialog again.
TB_PropertyDialog* TB_RightListCtrl::GetPropertyDialog()
{
    if (!m_propertyDialog)
        m_propertyDialog = new TB_PropertyDialog(this);
    return m_propertyDialog;
}

void TB_RightListCtrl::OnDoubleClicked(UI_MultipleListViewItem* item)
{
    if (item)
        m_preview.SelectItem(GetItemId(static_cast<TB_RightListCtrlItem*>(item)));
}

void TB_RightListCtrl::OnContextMenuRequested(UI_MultipleListViewItem*, QPoint const& point, int)
{
    if (m_contextMenu)
        m_contextMenu->exec(point);
}

void TB_RightListCtrl::OnUpdateTbCopyDrawingToScene(GUT_CmdUI* cmd)
{
    const TB_ItemId id = GetSelectedItemId();
    cmd->SetEnabled(id != 0 && m_items.At(id).IsDrawing());
}

// Builds the payload a drag would carry and drops it, without a drag, at the current frame and
// column of the current scene. CanDrop narrows the proposed copy to what the column takes. Success
// means an undo command came back; a wrong selection, no scene, a refusal or a database exception
// all end in the one error message.
void TB_RightListCtrl::OnTbCopyDrawingToScene()
{
    const TB_ItemId id = GetSelectedItemId();
    const TB_ItemElem element = id != 0 ? m_items.At(id) : TB_ItemElem();
    std::unique_ptr<DD_DragObject> dragged(element.IsDrawing() ? CreateDrawingDragObject(element) : nullptr);
    const AS_CellIterator& current = AS_GlobalCellIteratorObservable;
    CDopeSheetObj* scene = current.GetDopeSheet();
    AS_SPCompositionOrder* order = current.GetSPCompositionOrder();
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    bool copied = false;
    if (dragged && scene && order && undo) {
        const DD_DragParts parts(*dragged);
        if (parts.levelDescriptors && parts.levels) {
            DD_DropMode proposed;
            proposed.m_copy = true;
            proposed.m_move = false;
            proposed.m_link = false;
            proposed.m_pasteMode = DD_DropMode::kOverwrite;
            proposed.m_removeMode = DD_DropMode::kClear;
            const AS_COVisIdx column = current.GetCurrentPos().GetVisIdx();
            const DD_DropMode allowed = DD_CellItrDragAdapter::CanDrop(
                proposed, parts.levelDescriptors->GetDragCompareInfo(),
                DD_CellItrDragAdapter::CreateCellItrCompareInfo(current), column);
            if (allowed.m_copy) {
                const DD_LentLevels lent(parts.levels, parts.levelDescriptors);
                std::unique_ptr<UT_Command> reverse;
                try {
                    reverse = lent.Get().DropToDopsheetObject(*m_project, *scene, *order, allowed, false,
                                                              column, current.GetCurrentFrame(), false);
                } catch (const DB_Exception&) {
                    reverse.reset();
                }
                if (reverse) {
                    undo->AddUndo(
                        std::move(reverse),
                        UT_LoadString(UT_String("IDS_TB_COPY_DRAWING_TO_CURRENT_FRAME_UNDO"), "TB_Strings"));
                    copied = true;
                }
            }
        }
    }
    if (!copied)
        UT_ErrorMessage(UT_LoadString(UT_String("IDS_TB_UNABLE_COPY_DRAWING_TO_SCENE"), "TB_Strings"));
}

void TB_RightListCtrl::OnTbContextProperties()
{
    TB_PropertyDialog& dialog = *GetPropertyDialog();
    dialog.Show();
    const TB_ItemElem& element = m_items.At(GetSelectedItemId());
    if (element.IsDrawing()) {
        dialog.SetArtistName(QString());
        dialog.SetCopyright(QString());
        dialog.SetFilename(QString());
        dialog.SetSize(0);
        dialog.SetType(QString());
        dialog.SetVersion(QString());
        dialog.SetModified(QString());
        dialog.ClearDetailsTable();
        AS_DopeSheetDrawingObj* drawing = element.GetDrawingObj();
        // Forced, since the dialog wants a picture in any list mode.
        dialog.SetPixmap(RenderDrawingThumbnail(drawing, element.GetDopeSheet(), true) ? ThumbnailPixmap()
                                                                                       : QPixmap());
        return;
    }
    TB_Node* node = element.GetNode();
    if (!node)
        return;
    dialog.SetArtistName(node->GetArtistName().ToQString());
    dialog.SetCopyright(node->GetCopyright().ToQString());
    dialog.SetFilename(node->GetName().ToQString());
    dialog.SetSize(static_cast<long>(node->GetSize()));
    dialog.SetType(node->GetFileTypeAsString().ToQString());
    const std::int64_t time = ListModifTime(node);
    dialog.SetModified(IsUnknownListTime(time)
                           ? QString()
                           : QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("dd/MM/yyyy")));
    auto* quorrel = dynamic_cast<TB_QuorrelTemplate*>(node);
    dialog.SetVersion(quorrel ? QString::fromLocal8Bit(quorrel->GetVersion()) : QString());
    // A link id of 0 means there is no source to name. An id the project can't find shows as an
    // unknown link.
    if (node->GetLinkSrcId() == UT_Id(0)) {
        dialog.SetSource(QString());
    } else {
        TB_TemplateNode* source = m_project ? m_project->FindTemplateNode(node->GetLinkSrcId()) : nullptr;
        dialog.SetSource(source ? source->GetFullDisplayName().ToQString() : QStringLiteral("unknown link"));
    }
    dialog.ClearDetailsTable();
    auto* item = dynamic_cast<TB_TemplateNode*>(node);
    switch (node->GetFileType()) {
    case TB_Node::kSoundFile:
        dialog.SetPixmap(m_pictures[kLargeSound]);
        break;
    case TB_Node::kTemplate:
        // A template adds its element rows and then takes the same kind of rendered picture as
        // image and movie files.
        if (quorrel)
            dialog.AddTemplateDetails(*quorrel);
        [[fallthrough]];
    case TB_Node::kImageFile:
    case TB_Node::kMovieFile:
        dialog.SetPixmap(item && RenderTemplateThumbnail(item, true) ? ThumbnailPixmap() : QPixmap());
        break;
    default:
        break;
    }
}

namespace {

UT_String ListText(const char* id, const char* table = "TB_Strings")
{
    return UT_LoadString(UT_String(id), table);
}

// The drawing's name suffix the user means: the list shows "element-suffix".
UT_String ListDrawingSuffix(AS_DrawingLevelObj const& level, QString const& text)
{
    // With a level named Head, "Head-3" gives "3" and "7" stays "7". "Head-" is kept whole, since
    // cutting the prefix would leave nothing.
    const QString prefix = level.GetLevelName().ToQString() + QLatin1Char('-');
    return UT_String(text.startsWith(prefix) && text.size() > prefix.size() ? text.mid(prefix.size()) : text);
}

} // namespace

void TB_RightListCtrl::CreateMenus()
{
    m_contextMenu = TB_LoadContextMenu("template_browser_right_menus.xml", this);
}

// The menu opens at the pointer, on empty space as well; no item is passed because the commands
// read the selection themselves.
void TB_RightListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenuRequested(nullptr, event->globalPos(), 0);
}

// Gives -1 when no scene is current, and the commands then get an id made from that value.
int TB_RightListCtrl::CurrentSceneId() const
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId().GetValue() : -1;
}

void TB_RightListCtrl::OnViewLargeIcon()
{
    if (mode() != Icons)
        setMode(Icons);
}

void TB_RightListCtrl::OnUpdateViewLargeIcon(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(mode() == Icons);
}

void TB_RightListCtrl::OnViewList()
{
    if (mode() != CompactList)
        setMode(CompactList);
}

void TB_RightListCtrl::OnUpdateViewList(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(mode() == CompactList);
}

// Switching to details needs a library node selected in the tree; Refresh leaves that mode again
// when the place shown has none.
void TB_RightListCtrl::OnViewDetails()
{
    if (mode() != Details && m_items.At(TreeSelectedId()).GetNode())
        setMode(Details);
}

void TB_RightListCtrl::OnUpdateViewDetails(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_items.At(TreeSelectedId()).GetNode() != nullptr);
    cmd->SetCheck(mode() == Details);
}

// A locked place is reloaded from the tree's root; otherwise just this list is rebuilt, with the
// preview kept.
void TB_RightListCtrl::OnRefresh()
{
    TB_Node* node = m_items.At(TreeSelectedId()).GetNode();
    if (node && node->IsLocked() && m_leftPane)
        m_leftPane->ReloadRoot();
    else
        RefreshAllItem(true);
}

void TB_RightListCtrl::OnUpdateRefresh(GUT_CmdUI* cmd)
{
    cmd->SetText(ListText("IDS_TB_REFRESH"));
    cmd->SetEnabled(true);
}

// An empty selection or a drawing has no node, so the command is disabled. With needUnlocked a
// locked node disables it too.
void TB_RightListCtrl::OnUpdateGenericNodeSelected(GUT_CmdUI* cmd, bool needUnlocked)
{
    TB_Node* node = m_items.At(GetSelectedItemId()).GetNode();
    cmd->SetEnabled(node && (!needUnlocked || !node->IsLocked()));
}

void TB_RightListCtrl::OnUpdateGenericParentNode(GUT_CmdUI* cmd)
{
    TB_Node* node = m_items.At(m_shownId).GetNode();
    cmd->SetEnabled(node && !node->IsLocked());
}

void TB_RightListCtrl::OnUpdateTbContextProperties(GUT_CmdUI* cmd)
{
    OnUpdateGenericNodeSelected(cmd, false);
}

void TB_RightListCtrl::OnTbContextImportTemplate()
{
    Import(ListText("IDS_TB_TEMPLATE_FILTER"), ListText("IDS_TB_IMPORT_TEMPLATE"));
}

void TB_RightListCtrl::OnUpdateTbContextImportTemplate(GUT_CmdUI* cmd)
{
    OnUpdateGenericParentNode(cmd);
}

void TB_RightListCtrl::OnTbContextImportSound()
{
    UT_String extension;
    UT_String filter;
    MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(extension, filter);
    Import(filter, ListText("IDS_TB_IMPORT_SOUND"));
}

void TB_RightListCtrl::OnUpdateTbContextImportSound(GUT_CmdUI* cmd)
{
    OnUpdateGenericParentNode(cmd);
}

void TB_RightListCtrl::OnTbContextImportMovie()
{
    UT_String filter;
    FL_FlashUtil::GetFlashFilter(filter);
    Import(filter, ListText("IDS_TB_IMPORT_MOVIE"));
}

void TB_RightListCtrl::OnUpdateTbContextImportMovie(GUT_CmdUI* cmd)
{
    OnUpdateGenericParentNode(cmd);
}

void TB_RightListCtrl::OnTbContextImportImage()
{
    // The bitmap system has to be up before it is asked for its file filter; when that fails no
    // dialog opens.
    if (!BM_System::Initialize())
        return;
    UT_String extension;
    UT_String filter;
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    Import(filter, ListText("IDS_TB_IMPORT_IMAGE"));
}

void TB_RightListCtrl::OnUpdateTbContextImportImage(GUT_CmdUI* cmd)
{
    OnUpdateGenericParentNode(cmd);
}

// The place new items may go into: the tree's selection when it is an unlocked catalog, otherwise
// null. Import asks before it opens the file dialog, so the user does not pick files in vain, and
// ImportFiles asks again for itself.
TB_CatalogNode* TB_RightListCtrl::EditableShownCatalog() const
{
    TB_Node* node = m_items.At(TreeSelectedId()).GetNode();
    if (!node || !node->IsCatalog() || node->IsLocked())
        return nullptr;
    return m_items.At(TreeSelectedId()).GetCatalogNode();
}

void TB_RightListCtrl::Import(UT_String const& filter, UT_String const& label)
{
    if (!EditableShownCatalog())
        return;
    PL_FileSpec home;
    home.IFileSpec(PL_FileSpec::kDesktopFolder);
    ImportFiles(GUT_FileDialog::GetOpenFileName(true, home, filter, window(), "LibraryImport", UT_String()),
                label);
}

// One undo mark is held open around the loop, so the files of one import are undone together. A
// file no node can be made from is skipped and the rest go on. An empty list returns before the
// mark is opened.
void TB_RightListCtrl::ImportFiles(std::vector<PL_FileSpec> const& files, UT_String const& label)
{
    TB_CatalogNode* catalog = EditableShownCatalog();
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (!catalog || !undo || files.empty())
        return;
    undo->OpenUndoMark();
    for (const PL_FileSpec& file : files) {
        const int format = TB_Utilities::GetFileFormat(TB_Node::ExtensionOf(file.GetName(true)));
        std::unique_ptr<TB_Node> node(catalog->CreateNodeFromFile(file, format));
        if (!node)
            continue;
        TB_NewNodeCommand create(node.get(), this, m_leftPane, catalog->GetId(), node->GetName(),
                                 AS_DopeSheetId(CurrentSceneId()));
        // A run that adds nothing leaves the undo list as it was.
        if (UT_Command* reverse = create.Execute())
            undo->AddUndo(reverse, label);
    }
    undo->CloseUndoMark(label);
}

void TB_RightListCtrl::OnContextRename()
{
    auto* item = static_cast<TB_RightListCtrlItem*>(selectedItem());
    const TB_ItemElem& element = m_items.At(GetItemId(item));
    TB_Node* node = element.GetNode();
    if (!item || (node ? node->IsLocked() : !element.IsDrawing()))
        return;
    // The window comes forward first, so that the keys typed go to the name editor.
    activateWindow();
    item->rename(0);
}

void TB_RightListCtrl::OnUpdateContextRename(GUT_CmdUI* cmd)
{
    const TB_ItemElem& element = m_items.At(GetSelectedItemId());
    if (TB_Node* node = element.GetNode()) {
        cmd->SetText(ListText("IDS_TB_RENAME_TEMPLATE"));
        cmd->SetEnabled(!node->IsLocked());
    } else if (GetSelectedItemId() != 0 && element.IsDrawing()) {
        cmd->SetText(ListText("IDS_TB_RENAME_DRAWING"));
        cmd->SetEnabled(true);
    }
}

// After the warning the old name is put back if asked, and the editor is opened again so the user
// can try another name. It opens on the selected row, which is expected to be the one just edited.
void TB_RightListCtrl::RenameRefused(TB_RightListCtrlItem* item, const char* id, const char* table,
                                     bool resetTexts)
{
    UT_MessageBox(UT_MessageHandler::Warning, ListText("IDS_TB_RENAME_ERROR_TITLE"), ListText(id, table),
                  UT_String(), UT_String(), UT_String());
    if (resetTexts)
        SetItemText(item);
    OnContextRename();
}

// Checks a typed name and runs the rename as an undoable command. Changes in other columns, an
// unchanged name and signals raised while a rename is under way are ignored; the text and editor
// calls below may raise such signals. The id and a copy of the element are taken early, as a
// command may rebuild the list.
void TB_RightListCtrl::OnItemRenamed(UI_MultipleListViewItem* listItem, int column, QString const& text)
{
    auto* item = static_cast<TB_RightListCtrlItem*>(listItem);
    if (m_renaming || !item || column != 0 || text == GetItemText(item))
        return;
    const bool renaming = std::exchange(m_renaming, true);
    const TB_ItemId itemId = item->GetItemId();
    const TB_ItemElem element = m_items.At(itemId);
    if (text.isEmpty()) {
        RenameRefused(item, "IDS_TB_RENAME_EMPTY_ERROR", "TB_Strings", true);
    } else if (TB_Node* node = element.GetNode()) {
        // "walk" on a node with extension tpl becomes "walk.tpl", while "walk.v2" has a dot and is
        // taken as typed. Just the part before the last dot is checked for forbidden characters,
        // and the full name for duplicates.
        QString full = text;
        if (!full.contains(QLatin1Char('.')))
            full += QLatin1Char('.') + node->GetFileExtension().ToQString();
        const QString base = full.left(full.lastIndexOf(QLatin1Char('.')));
        if (node->IsLocked()) {
            SetItemText(item);
        } else if (!ValidateXRVName(UT_String(base))) {
            RenameRefused(item, "IDS_INVALID_CHAR", "DS_Strings", true);
        } else if (node->GetParent() && node->GetParent()->IsDuplicateName(UT_String(full))) {
            RenameRefused(item, "IDS_TB_RENAME_ALREADY_EXIST_ERROR", "TB_Strings", true);
        } else {
            TB_RenameNodeCommand rename(node->GetId(), UT_String(full), this, m_leftPane,
                                        AS_DopeSheetId(CurrentSceneId()));
            UT_Command* reverse = rename.Execute();
            // The undo manager takes over the reverse command; without a manager it is deleted
            // here so that it does not leak.
            if (UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr)
                undo->AddUndo(std::unique_ptr<UT_Command>(reverse), ListText("IDS_TB_RENAME_COMMAND_LABEL"));
            else
                delete reverse;
            SetItemText(item);
            // The new name may belong elsewhere in the order, so the list is sorted again by name.
            sort(0, true);
        }
    } else if (AS_DrawingLevelObj* level = element.IsDrawing() ? element.GetDrawingLevel() : nullptr) {
        const UT_String suffix = ListDrawingSuffix(*level, text);
        // A drawing found under the new suffix is a clash when its id differs; the drawing being
        // renamed may turn up here itself, and that is allowed.
        AS_DopeSheetDrawingObj* same = level->GetDrawing(suffix);
        UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
        if (!ValidateXRVName(suffix)) {
            // The old name comes back too: the list never shows a name the drawing lacks.
            RenameRefused(item, "IDS_INVALID_CHAR", "DS_Strings", true);
        } else if (same && same->GetDrawingId() != element.GetDrawingId()) {
            UT_InfoMessage(
                UT_String(ListText("IDS_CONTAIN_DRAWING", "DS_Strings").ToQString().arg(suffix.ToQString())));
            SetItemText(item);
        } else if (undo && element.GetDopeSheet()) {
            DC_RenameDrawingCommand rename(m_project, true, element.GetDopeSheet()->GetDopeSheetId(),
                                           level->GetLevelId(), element.GetDrawingId(), suffix,
                                           AS_GlobalCellIteratorObservable, AS_DopeSheetId(CurrentSceneId()));
            if (UT_Command* reverse = rename.Execute())
                undo->AddUndo(reverse, ListText("IDS_RENAME_DRAWING", "DS_Strings"));
            // The item may have gone with a refresh of the list.
            if (TB_RightListCtrlItem* still = FindListItem(itemId))
                SetItemText(still);
        }
    }
    m_renaming = renaming;
}

void TB_RightListCtrl::OnClear()
{
    DeleteSelection();
}

// The wording follows the place shown: a library node means templates, otherwise drawings. Library
// items can be deleted when that place is not locked.
void TB_RightListCtrl::OnUpdateClear(GUT_CmdUI* cmd)
{
    if (GetSelectedItemId() == 0) {
        cmd->SetText(ListText("IDS_TB_DELETE"));
        cmd->SetEnabled(false);
    } else if (TB_Node* shown = m_items.At(m_shownId).GetNode()) {
        cmd->SetText(ListText("IDS_TB_DELETE_TEMPLATE"));
        cmd->SetEnabled(!shown->IsLocked());
    } else {
        cmd->SetText(ListText("IDS_TB_DELETE_DRAWING"));
        cmd->SetEnabled(true);
    }
}

void TB_RightListCtrl::DeleteSelection()
{
    auto* item = static_cast<TB_RightListCtrlItem*>(selectedItem());
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (!item || !undo)
        return;
    const int position = index(item);
    // The row to select afterwards, counted from 0. Removing row 2 of 5 brings the next one up to
    // 2, so the number stays; removing the last, row 4, goes back to 3. A single row gives -1,
    // which ends in no selection.
    const int next = position == count() - 1 ? count() - 2 : position;
    // Copied, since the entry leaves the collection when its row is removed.
    const TB_ItemElem element = m_items.At(item->GetItemId());
    if (TB_Node* node = element.GetNode()) {
        if (node->IsLocked())
            return;
        auto* quorrel = dynamic_cast<TB_QuorrelTemplate*>(node);
        AS_MediaObj* media = quorrel ? quorrel->GetMediaObj(false, false) : nullptr;
        // The template being edited: the project goes back to its first scene first.
        if (media && media->GetDopeSheet() && media->GetDopeSheet() == m_project->GetCurrentDopeSheet() &&
            !m_project->GetDopeSheetOrder().empty()) {
            CDopeSheetObj* first = m_project->GetDopeSheetOrder().front();
            m_project->SetCurrentDopeSheet(first->GetDopeSheetId());
            // The change of current scene is announced, so that listeners turn to the first scene
            // before the template is deleted.
            if (AS_DopeSheetNotifProxy* hub = AS_DopeSheetNotifProxy::GetInstance())
                hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *first);
        }
        TB_DeleteNodeCommand remove(node, this, m_leftPane, AS_DopeSheetId(CurrentSceneId()));
        if (UT_Command* reverse = remove.Execute())
            undo->AddUndo(reverse, ListText("IDS_TB_DELETE_COMMAND_LABEL"));
    } else if (AS_DrawingLevelObj* level = element.IsDrawing() ? element.GetDrawingLevel() : nullptr) {
        CDopeSheetObj* scene = element.GetDopeSheet();
        if (!scene)
            return;
        DC_DrawingSelection selection;
        selection.BuildSelectionFromDrawing(
            m_project, AS_DrawingKey{scene->GetDopeSheetId(), level->GetLevelId(), element.GetDrawingId()});
        // Cells in the selection mean the drawing is in use. The user is then asked, and any
        // answer but 1, the first button, leaves the drawing as it is.
        const bool exposed = selection.BeginCell() != selection.EndCell();
        if (exposed &&
            UT_MessageBox(UT_MessageHandler::Information, UT_String(), ListText("IDS_DRAWING_IS_EXPOSED"),
                          UT_String("Yes"), UT_String("No"), UT_String()) != 1)
            return;
        // The command gets the current cell's scene, or the drawing's own when no scene is
        // current.
        CDopeSheetObj* cellScene = AS_GlobalCellIteratorObservable.GetDopeSheet();
        DC_RemoveDrawingCommand remove(m_project, selection, true, AS_GlobalCellIteratorObservable,
                                       cellScene ? cellScene->GetDopeSheetId() : scene->GetDopeSheetId());
        if (UT_Command* reverse = remove.Execute())
            undo->AddUndo(reverse, ListText("IDS_TB_DELETE_COMMAND_LABEL"));
    }
    // The count is read again after the deletion, so an index past the shortened list clears the
    // selection.
    if (next >= 0 && next < count()) {
        setCurrentItem(GetItem(next));
        setSelected(GetItem(next), true);
    } else {
        clearSelection();
    }
}

void TB_RightListCtrl::OnContextEdit()
{
    EditMediaNode(GetSelectedItemId());
}

void TB_RightListCtrl::OnUpdateContextEdit(GUT_CmdUI* cmd)
{
    TB_Node* node = m_items.At(GetSelectedItemId()).GetNode();
    cmd->SetEnabled(dynamic_cast<TB_QuorrelTemplate*>(node) && !node->IsLocked());
}

// Makes a template's own scene the current one. Nothing happens unless its media object is loaded.
// The template is marked modified and its version id updated before the edit begins, and listeners
// are told once the scene has been switched.
void TB_RightListCtrl::EditMediaNode(TB_ItemId id)
{
    auto* quorrel = dynamic_cast<TB_QuorrelTemplate*>(m_items.At(id).GetNode());
    AS_MediaObj* media = quorrel && m_project ? quorrel->GetMediaObj(true, true) : nullptr;
    if (!media || !media->IsLoaded())
        return;
    quorrel->SetModif(true);
    quorrel->UpdateVersionId();
    CDopeSheetObj* scene = media->GetDopeSheet();
    scene->AddDefaultLevels(m_project->GetCameraWidth(), m_project->GetCameraHeight());
    media->Edit();
    // Remembered just when a scene is current, and before the switch below. Going from one
    // template straight to another so keeps the scene the user set out from.
    if (m_project->IsCurrDSaScene())
        m_returnSceneId = CurrentSceneId();
    m_project->SetCurrentDopeSheet(scene, CAnimationSetObj::eTemplateScene);
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *scene);
}

// Gives null unless a template is being edited. The remembered scene may have been deleted in the
// meantime; then the first scene in the order is taken, or null if there are none.
CDopeSheetObj* TB_RightListCtrl::ReturnTarget() const
{
    if (!m_project || !m_project->IsCurrDSaTemplate())
        return nullptr;
    if (CDopeSheetObj* scene = m_project->GetDopeSheet(AS_DopeSheetId(m_returnSceneId)))
        return scene;
    return m_project->GetDopeSheetOrder().empty() ? nullptr : m_project->GetDopeSheetOrder().front();
}

void TB_RightListCtrl::OnUpdateTbReturnToScene(GUT_CmdUI* cmd)
{
    if (CDopeSheetObj* target = ReturnTarget()) {
        cmd->SetText(UT_FormatMessage(ListText("IDS_RETURN_TO_SCENE"), target->GetName()));
        cmd->SetEnabled(true);
    } else {
        cmd->SetText(ListText("IDS_RETURN_TO_SCENE_DISABLED"));
        cmd->SetEnabled(false);
    }
}

void TB_RightListCtrl::OnTbReturnToScene()
{
    CDopeSheetObj* target = ReturnTarget();
    if (!target)
        return;
    m_project->SetCurrentDopeSheet(target->GetDopeSheetId());
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *target);
    OnRefresh();
}

// The drop actions Qt offers are not used, as CreateDragPayload decides what is allowed.
void TB_RightListCtrl::startDrag(Qt::DropActions)
{
    dragObject();
}

// The caller owns the result. A drawing id the level does not hold gives null.
DD_DragObject* TB_RightListCtrl::CreateDrawingDragObject(TB_ItemElem const& element)
{
    AS_DrawingLevelObj* level = element.IsDrawing() ? element.GetDrawingLevel() : nullptr;
    AS_DopeSheetDrawingObj* drawing = level ? level->GetDrawing(element.GetDrawingId()) : nullptr;
    if (!drawing)
        return nullptr;
    return new DD_DrawingDragAdapter(element.GetDopeSheet(), level, drawing);
}

// Fills allowed and gives a payload the caller owns, or null when there is nothing to drag. A
// locked library item may be copied or linked but not moved, and a drawing can just be copied.
// m_dragItemId is set for library items alone, so that DropObject can find the source node.
DD_DragObject* TB_RightListCtrl::CreateDragPayload(DD_DropMode& allowed)
{
    allowed = DD_DropMode();
    const TB_ItemId id = GetSelectedItemId();
    if (id == 0)
        return nullptr;
    const TB_ItemElem element = m_items.At(id);
    if (TB_Node* node = element.GetNode()) {
        allowed.m_copy = true;
        allowed.m_move = !node->IsLocked();
        allowed.m_link = true;
        allowed.m_drawingMode = 0; // dropped drawings become new drawings
        bool failed = false;
        UT_String message;
        DD_DragObject* payload = nullptr;
        // A database exception can come by value or by pointer; one thrown by pointer has to be
        // deleted here.
        try {
            payload = node->ConvertToDragObject();
        } catch (const DB_Exception& error) {
            failed = true;
            message = error.GetMessage();
        } catch (const DB_Exception* error) {
            failed = true;
            message = UT_FormatMessage(ListText("IDS_TB_ERROR_FILE_CORRUPTED"), node->GetName());
            delete error;
        }
        if (failed) {
            UT_MessageBox(UT_MessageHandler::Warning, ListText("IDS_TB_ERROR_LABEL"), message, UT_String(),
                          UT_String(), UT_String());
            allowed = DD_DropMode();
            return nullptr;
        }
        if (payload)
            m_dragItemId = id;
        return payload;
    }
    if (element.IsDrawing()) {
        allowed.m_copy = true;
        allowed.m_move = false;
        allowed.m_link = false;
        return CreateDrawingDragObject(element);
    }
    return nullptr;
}

// The whole drag runs inside this call, so the payload can be owned here, and null is returned
// because no drag is left to run. The flag and the drag item id hold during the drag, when
// DragEnter and DropObject read them, and are reset after it.
QDrag* TB_RightListCtrl::dragObject()
{
    DD_DropMode allowed;
    std::unique_ptr<DD_DragObject> payload(CreateDragPayload(allowed));
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (payload && undo) {
        m_draggingFromSelf = true;
        TB_RunLibraryDrag(*undo, allowed, *payload, this, m_dragRunner);
    }
    m_dragItemId = 0;
    m_draggingFromSelf = false;
    return nullptr;
}

// Answers with a plain copy or with a refusal, whatever mode the source would prefer. A drag from
// this list back onto itself needs the copy modifier, and the tree has to have an unlocked library
// node selected.
DD_DropMode TB_RightListCtrl::DragEnter(DD_DragMessage const& message,
                                        DD_DragObjectDescriptor const& descriptor)
{
    DD_DropMode refused;
    if (m_draggingFromSelf && !message.m_copyKey)
        return refused;
    TB_Node* node = m_items.At(TreeSelectedId()).GetNode();
    if (!node)
        return refused;
    // Without the drag-copy modifier only scene elements are taken.
    if (!message.m_copyKey && !descriptor.IsKindOf(*DD_DragLevelDescriptorList::s_pObjectType))
        return refused;
    // Only the list's empty space takes drops.
    if (itemAt(QPoint(message.m_x, message.m_y)))
        return refused;
    if (node->IsLocked())
        return refused;
    DD_DropMode copy;
    copy.m_copy = true;
    copy.m_move = false;
    copy.m_link = false;
    return copy;
}

DD_DropMode TB_RightListCtrl::DragOver(DD_DragMessage const& message,
                                       DD_DragObjectDescriptor const& descriptor)
{
    return DragEnter(message, descriptor);
}

int TB_RightListCtrl::CanRenderWith(DD_DragObjectDescriptor const& descriptor) const
{
    // Only what is taken whole: a partial match is a refusal.
    return DD_DropReceiver::CanRenderWith(descriptor) == 1 ? 1 : 0;
}

// Adds the payload to the catalog selected in the tree, as an undoable command. A node that is not
// a catalog answers true without adding anything, whereas no node, a locked catalog or a mode with
// neither copy nor move answers false.
bool TB_RightListCtrl::DropObject(DD_DropMode const& options, DD_DragObject& payload)
{
    if (m_draggingFromSelf && !options.m_copy)
        return false;
    TB_Node* source = m_dragItemId != 0 ? m_items.At(m_dragItemId).GetNode() : nullptr;
    const TB_ItemElem& target = m_items.At(TreeSelectedId());
    TB_Node* node = target.GetNode();
    if (!node)
        return false;
    TB_CatalogNode* catalog = node->IsCatalog() ? target.GetCatalogNode() : nullptr;
    if (!catalog)
        return true;
    if ((!options.m_copy && !options.m_move) || catalog->IsLocked())
        return false;
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (!undo)
        return false;
    UT_String name;
    bool renameAfter = false;
    const UT_String extension = catalog->DetermineFileName(name, payload, options, nullptr, renameAfter);
    // A name of "walk" with extension "tpl" gives "walk.tpl". If GetUniqName answers with another
    // name, the difference makes the name editor open after the drop.
    const UT_String fileName = name + "." + extension;
    const UT_String unique = catalog->GetUniqName(fileName);
    if (!renameAfter)
        renameAfter = unique != fileName;
    try {
        TB_NewNodeCommand create(payload, this, m_leftPane, catalog->GetId(), unique,
                                 AS_DopeSheetId(CurrentSceneId()), source);
        // Without a snapshot of the payload there is nothing to create from, so the drop is
        // refused before the command runs.
        if (!create.HasSnapshot())
            return false;
        if (UT_Command* reverse = create.Execute())
            undo->AddUndo(reverse, UT_String("Add to catalog"));
        else
            return false;
    } catch (const std::runtime_error&) {
        return false; // the dragged library item is gone
    }
    if (renameAfter) {
        // The new row is looked up by the start of its name and opened for editing. If the list
        // has no such row the editor is skipped, and the drop still counts as done.
        auto* item = static_cast<TB_RightListCtrlItem*>(findItem(unique.ToQString(), 0, Qt::MatchStartsWith));
        if (item) {
            setCurrentItem(item);
            setSelected(item, true);
            activateWindow();
            item->rename(0);
        }
    }
    return true;
}

// The clipboard work is left to the tree pane; without a tree nothing is copied.
void TB_RightListCtrl::copy()
{
    const TB_ItemId id = GetSelectedItemId();
    if (id != 0 && m_leftPane)
        m_leftPane->CopyToClipboard(m_items.At(id));
}

void TB_RightListCtrl::updateCopy(GUT_CmdUI* cmd)
{
    cmd->SetText(ListText("IDS_TB_COPY_TEMPLATE"));
    if (GetSelectedItemId() != 0)
        cmd->SetEnabled(m_items.At(GetSelectedItemId()).GetNode() != nullptr);
}

// The tree pane does the pasting, so both panes paste by the same rules.
void TB_RightListCtrl::paste()
{
    if (m_leftPane)
        m_leftPane->paste();
}

void TB_RightListCtrl::updatePaste(GUT_CmdUI* cmd)
{
    if (m_leftPane)
        m_leftPane->updatePaste(cmd);
}

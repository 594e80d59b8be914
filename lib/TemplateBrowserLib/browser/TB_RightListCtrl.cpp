#include "TB_RightListCtrl.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "CAnimationSetObj.h"
#include "GR_DrawingObj.h"
#include "GR_DrawingObjModif.h"
#include "MMX_FrameRenderer.h"
#include "MMX_RenderUtil.h"
#include "RM_Image.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "TB_CatalogNode.h"
#include "TB_FileNodes.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_PropertyDialog.h"
#include "TB_QuorrelTemplate.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_String.h"
#include "VS_RGBA.h"

#include <QDateTime>
#include <QMenu>
#include <QPixmapCache>
#include <QTimer>

#include <algorithm>

namespace {

constexpr const char* kListPictureNames[TB_RightListCtrl::kPictureCount] = {
    "icons/TemplateBrowserLib/small_bitmap.png", "icons/TemplateBrowserLib/small_drawing.png",
    "icons/TemplateBrowserLib/small_error.png",  "icons/TemplateBrowserLib/small_movie.png",
    "icons/TemplateBrowserLib/small_sound.png",  "icons/TemplateBrowserLib/small_template.png",
    "icons/TemplateBrowserLib/large_error.png",  "icons/TemplateBrowserLib/large_movie.png",
    "icons/TemplateBrowserLib/large_sound.png"};

// A modification time with all 32 bits set is not known.
constexpr std::int64_t kUnknownListTime = 0xFFFFFFFFLL;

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

TB_RightListCtrlItem::TB_RightListCtrlItem(TB_RightListCtrl* list, TB_ItemId id)
    : UI_MultipleListViewItem(list), m_id(id), m_thumbnailStamp(++GR_DrawingObjModif::m_globalVal)
{
}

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
    m_propertyDialog = new TB_PropertyDialog(this);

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
    setSelectionMode(Single);
}

TB_RightListCtrl::~TB_RightListCtrl()
{
    // The window's item collection is gone by now: the items only leave the view.
    m_thumbnailTimer->stop();
    clear();
}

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

TB_ItemId TB_RightListCtrl::TreeSelectedId() const
{
    return m_leftPane ? m_leftPane->GetSelectedItemId() : m_shownId;
}

void TB_RightListCtrl::Refresh(TB_ItemId id, bool keepPreview)
{
    m_shownId = id;
    // The detail list is for library items only.
    if (!m_items.At(id).GetNode() && mode() == Details)
        setMode(CompactList);
    RefreshAllItem(keepPreview);
}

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

void TB_RightListCtrl::RefreshAllItem(bool keepPreview)
{
    const TB_ItemElem previewed = m_items.At(m_preview.GetSelectedItemId());
    ClearListCtrl();

    const TB_ItemElem shown = m_items.At(m_shownId);
    QStringList failed;
    if (TB_CatalogNode* catalog = shown.GetCatalogNode()) {
        for (auto child = catalog->Begin(); child != catalog->End(); ++child) {
            TB_Node* node = *child;
            if (!node || node->IsCatalog())
                continue;
            AddItem(node);
            if (auto* item = dynamic_cast<TB_TemplateNode*>(node); item && item->HasFailToLoad())
                failed << node->GetName().ToQString();
        }
    } else if (!shown.GetNode() && shown.GetProject()) {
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
        UT_WarningMessage(
            UT_FormatMessage(UT_LoadString(UT_String("IDS_AS_MEDIA_NO_LOAD_THESE_FILES"), "AS_Strings"),
                             UT_String(failed.join(QStringLiteral(", ")))));
    }
}

TB_RightListCtrlItem* TB_RightListCtrl::AddItem(TB_Node* node)
{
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
    const bool enabled = element.GetNode() ? !element.GetNode()->IsLocked() : element.IsDrawing();
    item->setRenameEnabled(0, enabled);
}

QPixmap TB_RightListCtrl::ThumbnailPixmap() const
{
    return m_canvas->GetImage() ? QPixmap::fromImage(*m_canvas->GetImage()) : QPixmap();
}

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

TB_RightListCtrlItem* TB_RightListCtrl::FindListItem(TB_ItemId id) const
{
    const int count = this->count();
    for (int i = 0; i < count; ++i)
        if (GetItemId(GetItem(i)) == id)
            return GetItem(i);
    return nullptr;
}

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
    if (mode() == Icons) {
        UpdateDrawingThumbnails();
        m_thumbnailTimer->start(kThumbnailPeriodMs);
        RefreshAllItem(true);
    } else {
        m_thumbnailTimer->stop();
    }
}

void TB_RightListCtrl::OnSelectionChanged(UI_MultipleListViewItem* item)
{
    if (!item)
        m_preview.ClearSelection();
    else if (m_propertyDialog->IsVisible())
        OnTbContextProperties();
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

void TB_RightListCtrl::OnTbContextProperties()
{
    m_propertyDialog->Show();
    const TB_ItemElem& element = m_items.At(GetSelectedItemId());
    TB_PropertyDialog& dialog = *m_propertyDialog;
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

/*
 * Shows the drawings pinned on the light table as a horizontal strip of self-painted rows and
 * passes clicks and menu commands on to the table control. Drawings come in by key or from the
 * cell selection; the control makes the element, and a row is appended that points at it without
 * owning it. Project notices are matched to rows by drawing key, then rename, re-attach or remove
 * them. A context menu first notes the row it was opened on, and the single-element commands act
 * on that index. A selection holding drawings starts the check timer; an empty list stops it.
 */
#include "DS_SLTListBox.h"

#include "AS_CellIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_QtComponent.h"
#include "DS_StaticLightTableControl.h"
#include "DS_StaticLightTableElement.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_DrawText.h"
#include "GUT_PopupMenu.h"
#include "RM_ActionDefinitions.h"
#include "RM_Image.h"
#include "UI_Accelerators.h"
#include "UI_QuorrelStyle.h"
#include "VS_RGBA.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Items paint themselves.
class DS_SLTItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The delegate's parent is the list that installed it, which is how a model row leads back
        // to its item. A row that is not a DS_SLTListBoxItem paints nothing.
        const auto* list = qobject_cast<const DS_SLTListBox*>(parent());
        if (const DS_SLTListBoxItem* item = list ? list->Item(index.row()) : nullptr)
            item->paint(painter, option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The same size for every row, which setUniformItemSizes in the list's constructor relies
        // on.
        return QSize(DS_SLTListBoxItem::kWidth, DS_SLTListBoxItem::kHeight);
    }
};

void DS_RaisedFrame(QPainter* painter, const QWidget* list, const QRect& rect)
{
    QStyleOptionFrame frame;
    if (list)
        frame.initFrom(list);
    // initFrom fills rect and state from the whole widget, so the frame's own values have to be
    // set after it.
    frame.rect = rect;
    frame.state = QStyle::State_Enabled | QStyle::State_Raised;
    frame.lineWidth = 1;
    list->style()->drawPrimitive(QStyle::PE_Frame, &frame, painter, list);
}

// Inclusive rectangles, as the item's layout names them.
QRect DS_Inclusive(int x1, int y1, int x2, int y2)
{
    // A QRect built from two points counts both corners as inside: (1, 1, 33, 23) is 33 wide and
    // 23 high, with its centre at (17, 12).
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

// The pixmaps are kept as references, so their owner must live as long as the item can be painted.
// The null parent leaves adding the item to the caller.
DS_SLTListBoxItem::DS_SLTListBoxItem(DS_StaticLightTableElement* element, const QPixmap& overlay,
                                     const QPixmap& underlay)
    : QListWidgetItem(nullptr, QListWidgetItem::UserType), m_element(element), m_overlay(overlay),
      m_underlay(underlay)
{
    if (element)
        setText(element->GetName().ToQString());
    // Enabled alone leaves out selecting, editing and Qt's own item dragging.
    setFlags(Qt::ItemIsEnabled);
}

bool DS_SLTListBoxItem::OnVisiblityPixmap(const QPoint& point)
{
    // The top band of an item, y 0 to 24, is split at x 35: (34, 10) falls in this half and (35,
    // 10) in the overlay half. Both halves take in the one-pixel margin around the frames that
    // paint() draws.
    return point.x() >= 0 && point.x() <= 34 && point.y() >= 0 && point.y() <= 24;
}

bool DS_SLTListBoxItem::OnOverlayPixmap(const QPoint& point)
{
    return point.x() >= 35 && point.x() <= 69 && point.y() >= 0 && point.y() <= 24;
}

void DS_SLTListBoxItem::paint(QPainter* painter, const QRect& rect) const
{
    const QListWidget* list = listWidget();
    // Tested before the painter's state is saved, so that save and restore stay paired.
    if (!list || !m_element)
        return;
    const QStyle* style = list->style();
    painter->save();
    // From here on coordinates are relative to the item's corner, the same system the hit tests
    // use.
    painter->translate(rect.topLeft());

    DS_RaisedFrame(painter, list, DS_Inclusive(1, 1, 33, 23));
    QStyleOptionButton box;
    box.initFrom(list);
    const QSize size = UI_QuorrelStyle::CheckBoxSizeHint();
    // Centred by hand on (17, 12), the middle of the left frame, whatever size the style gives the
    // box.
    box.rect = QRect(17 - size.width() / 2, 12 - size.height() / 2, size.width(), size.height());
    box.state = QStyle::State_Enabled | (m_element->IsVisible() ? QStyle::State_On : QStyle::State_Off);
    style->drawControl(QStyle::CE_CheckBox, &box, painter, list);

    const QRect switchArea = DS_Inclusive(36, 1, 68, 23);
    DS_RaisedFrame(painter, list, switchArea);
    // The icon shows the present state, not the one a click would lead to.
    const QPixmap& icon = m_element->GetOverlay() ? m_overlay : m_underlay;
    if (!icon.isNull())
        painter->drawPixmap(switchArea.center() - QPoint(icon.width() / 2, icon.height() / 2), icon);

    QStyleOptionFrame group;
    group.initFrom(list);
    group.rect = DS_Inclusive(1, 26, 68, 110);
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &group, painter, list);
    // Without a thumbnail the group frame stays empty. The picture is drawn at its own size,
    // unscaled, around the point (34, 57).
    if (const CThumbnail* thumbnail = m_element->GetThumbnail()) {
        const QRect area = DS_Inclusive(1, 26, 68, 88);
        painter->drawPixmap(area.center() - QPoint(thumbnail->width() / 2, thumbnail->height() / 2),
                            *thumbnail);
    }

    const QRect nameArea = DS_Inclusive(2, 92, 67, 109);
    DS_RaisedFrame(painter, list, nameArea);
    painter->setPen(list->palette().color(QPalette::Active, QPalette::Text));
    GUT_DrawText::DrawCenteredTextWithElipsis(*painter, nameArea, m_element->GetName().ToQString());
    painter->restore();
}

DS_SLTListBox::DS_SLTListBox(QWidget* parent)
    : UI_DragListBox(parent, "SLTListBox"), m_dropComponent(std::make_unique<DD_QtComponent>(viewport()))
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setItemDelegate(new DS_SLTItemDelegate(this));

    // The observer and target registrations made here hand out a pointer to this list, so the
    // destructor has to take them back.
    CM_GlobalColorEditorObservable::Instance().AddObserver(this);
    AddSupportedObject(*DD_DragVectorLevelDescriptor::s_pObjectType);
    AddSupportedObject(*DD_DragBitmapLevelDescriptor::s_pObjectType);
    ConnectTo(*m_dropComponent);
    m_overlayIcon = RM_LoadPixmap(UT_String("icons/DopeSheetLib/slt_overlay.png"));
    m_underlayIcon = RM_LoadPixmap(UT_String("icons/DopeSheetLib/slt_underlay.png"));
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    // Without the accelerator table, or when an id is not in the loaded map, the menu pointer
    // stays null and a context menu request then opens nothing.
    if (const UI_Accelerators* table = UI_Accelerators::GetApplicationTable()) {
        std::map<UT_String, tMenuBarElem> menus;
        try {
            RM_LoadMenus(UT_String("dope_sheet_slt_menus.xml"), *table, this, &menus);
        } catch (const std::exception& error) {
            qWarning("%s", error.what()); // the menus read before the fault stay
        }
        if (const auto all = menus.find(UT_String("sltAll")); all != menus.end())
            m_allMenu = all->second.menu;
        if (const auto element = menus.find(UT_String("sltElement")); element != menus.end())
            m_elementMenu = element->second.menu;
    }
    connect(this, &UI_DragListBox::ItemMoved, this, &DS_SLTListBox::OnItemMoved);
    m_checkTimer.setObjectName(QStringLiteral("light table check"));
    connect(&m_checkTimer, &QTimer::timeout, this, &DS_SLTListBox::OnTimer);
}

DS_SLTListBox::~DS_SLTListBox()
{
    CM_GlobalColorEditorObservable::Instance().RemoveObserver(this);
    AS_DopeSheetNotifProxy::MoveObserver(this, m_project, nullptr);
    m_checkTimer.stop();
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
}

void DS_SLTListBox::SetAnimationSet(CAnimationSetObj* project)
{
    // The old project is needed to leave it, so m_project may be overwritten only after this call.
    AS_DopeSheetNotifProxy::MoveObserver(this, m_project, project);
    m_project = project;
    ApplyTimerRule();
}

DS_SLTListBoxItem* DS_SLTListBox::Item(int index) const
{
    // QListWidget gives null for an index out of range and the cast keeps it, so a null result
    // covers both a bad index and a foreign item type.
    return dynamic_cast<DS_SLTListBoxItem*>(item(index));
}

DS_SLTListBoxItem* DS_SLTListBox::Append(DS_StaticLightTableElement* element)
{
    auto* added = new DS_SLTListBoxItem(element, m_overlayIcon, m_underlayIcon);
    addItem(added);
    return added;
}

unsigned long DS_SLTListBox::Background() const
{
    // The strip takes its owner's base colour, and its own when it has no parent.
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    return VS_RGBA::QColorToCOLORREF(owner->palette().color(QPalette::Base));
}

// Adds a row without starting the check timer; that is left to the selection path.
void DS_SLTListBox::AddDrawing(const AS_DrawingKey& key)
{
    if (!m_control)
        return;
    // When the control returns no element there is no row either, so rows made here have an
    // element behind them.
    if (DS_StaticLightTableElement* element = m_control->Add_Element(key, Background()))
        Append(element);
}

bool DS_SLTListBox::OnAddDopeSheetSelection()
{
    // The program's current project stands in until SetAnimationSet has given one.
    CAnimationSetObj* project = m_project ? m_project : CAnimationSetObj::s_pAS;
    if (!m_control || !project)
        return false;
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    CDopeSheetObj* scene = cells.GetDopeSheet();
    if (!scene)
        return false;
    bool met = false;
    // Each drawing once, however many cells of the selection show it.
    std::set<AS_DrawingKey> seen;
    for (bool level = cells.TopLeft(); level; level = cells.NextTopLevel()) {
        auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(cells.GetCurrentLevelPtr());
        for (bool more = true; more; more = cells.NextDrawing()) {
            AS_DopeSheetDrawingObj* drawing = cells.GetDrawing();
            if (!drawing || !drawings)
                continue;
            const AS_DrawingKey key{scene->GetDopeSheetId(), cells.GetCurrentLevelId(),
                                    drawing->GetDrawingId()};
            // insert reports false for a key already in the set. A drawing shown in frames 3, 4
            // and 5 is therefore handled at the first cell met, and its name is taken from that
            // frame.
            if (!seen.insert(key).second)
                continue;
            // Set before the control is asked, so a drawing that yields no new element still makes
            // the result true and the timer run.
            met = true;
            const UT_String name = drawings->GetCellName(static_cast<unsigned int>(cells.GetCurrentFrame()));
            if (DS_StaticLightTableElement* element = m_control->Add_Element(
                    drawing, key, name, Background(), project->GetCurrentPaletteList(), true))
                Append(element);
        }
    }
    // start() also restarts a running timer, so the next check comes a full 5000 ms after the
    // latest selection was sent.
    if (met)
        m_checkTimer.start(kCheckInterval);
    return met;
}

DD_DropMode DS_SLTListBox::DragEnter(const DD_DragMessage&, const DD_DragObjectDescriptor&)
{
    // The link flag is set only while the sheet's own window is dragging; for other drags it is
    // false.
    DD_DropMode mode;
    mode.m_link = m_window && m_window->IsDoDrag();
    return mode;
}

DD_DropMode DS_SLTListBox::DragOver(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor)
{
    return DragEnter(message, descriptor);
}

// The dropped object is not read. The drop merely tells when to take over the current cell
// selection, so that selection must still be the one that was dragged.
bool DS_SLTListBox::DropObject(const DD_DropMode&, DD_DragObject&)
{
    // Drags from elsewhere (the library) carry no selection of this sheet.
    if (!m_window || !m_window->IsDoDrag())
        return false;
    return OnAddDopeSheetSelection();
}

void DS_SLTListBox::OnUpdateColorEditor(const CM_ColorUpdateData& data)
{
    // Repaints only when the control reports that the changed colour concerned it.
    if (m_control && m_control->CheckColorUpdate(data.m_colorId))
        viewport()->update();
}

int DS_SLTListBox::FirstItemOf(const AS_DrawingKey& key) const
{
    for (int i = 0; i < count(); ++i)
        if (const DS_SLTListBoxItem* row = Item(i);
            row && row->GetElement() && row->GetElement()->GetKey() == key)
            return i;
    return -1;
}

void DS_SLTListBox::RemoveItem(int index)
{
    DS_SLTListBoxItem* row = Item(index);
    if (!row)
        return;
    // Copied out first, because the row that leads to the element is deleted on the next line
    // while the control still needs the key.
    const AS_DrawingKey key = row->GetElement() ? row->GetElement()->GetKey() : AS_DrawingKey();
    // takeItem hands the item over to the caller, who has to delete it.
    delete takeItem(index);
    if (m_control)
        m_control->Remove_Element(key);
    if (m_currentItem >= count())
        m_currentItem = -1;
}

// Stops the timer on an empty list but does not start it, so it can be called after any removal.
void DS_SLTListBox::ApplyTimerRule()
{
    if (count() == 0)
        m_checkTimer.stop();
}

void DS_SLTListBox::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    switch (data.kind) {
    case AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted: {
        if (!data.scene)
            return;
        // Runs backwards, because a removal shifts the later rows down: going forwards, removing
        // row 2 would move row 3 into its place and skip it.
        for (int i = count() - 1; i >= 0; --i)
            if (Item(i)->GetElement()->GetKey().sceneId == data.scene->GetDopeSheetId())
                RemoveItem(i);
        ApplyTimerRule();
        viewport()->update();
        break;
    }
    case AS_DopeSheetUpdateData::eLevelsRemoved: {
        for (int i = count() - 1; i >= 0; --i) {
            const AS_DrawingKey& key = Item(i)->GetElement()->GetKey();
            // A notice without a scene is matched by level id alone.
            const bool inScene = !data.scene || data.scene->GetDopeSheetId() == key.sceneId;
            if (inScene &&
                std::find(data.levelIds.begin(), data.levelIds.end(), key.levelId) != data.levelIds.end())
                RemoveItem(i);
        }
        ApplyTimerRule();
        viewport()->update();
        break;
    }
    case AS_DopeSheetUpdateData::eDrawingNameChanged: {
        if (data.subject != AS_DopeSheetUpdateData::eDrawingSubject || !data.drawing)
            return;
        if (const int index = FirstItemOf(data.drawingKey); index >= 0) {
            // The name is kept twice: paint() reads the element's, while the list item has its own
            // text. Both have to change together.
            Item(index)->GetElement()->SetName(data.drawing->GetName());
            Item(index)->setText(data.drawing->GetName().ToQString());
        }
        viewport()->update();
        break;
    }
    case AS_DopeSheetUpdateData::eDrawingAboutToBeDeleted:
    case AS_DopeSheetUpdateData::eDrawingContentSet: {
        if (data.subject != AS_DopeSheetUpdateData::eDrawingSubject || !m_control)
            return;
        // The row stays here, unlike on eDrawingAboutToBeRemoved; the control only updates the
        // element's tie to its drawing.
        if (const int index = FirstItemOf(data.drawingKey); index >= 0) {
            CAnimationSetObj* project = m_project ? m_project : CAnimationSetObj::s_pAS;
            // Looked up by the id in the notice, since the project or the scene may be missing;
            // the palette list is then passed as null.
            CDopeSheetObj* scene = project ? project->GetDopeSheet(data.drawingKey.sceneId) : nullptr;
            m_control->AttachDetach_Drawing(Item(index)->GetElement(), scene ? scene->GetPalList() : nullptr);
        }
        viewport()->update();
        break;
    }
    case AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved: {
        if (data.subject != AS_DopeSheetUpdateData::eDrawingSubject)
            return;
        if (const int index = FirstItemOf(data.drawingKey); index >= 0)
            RemoveItem(index);
        viewport()->update();
        break;
    }
    default:
        break;
    }
}

void DS_SLTListBox::OnTimer()
{
    if (count() > 0 && m_control && m_control->CheckDrawingUpdate())
        viewport()->update();
}

void DS_SLTListBox::OnItemMoved(int from, int to)
{
    MoveItem(from, to); // the canvas keeps the key order
}

void DS_SLTListBox::mouseReleaseEvent(QMouseEvent* event)
{
    UI_DragListBox::mouseReleaseEvent(event);
    // Buttons are numbered 1 for left, 2 for right and 4 for the rest; OnClicked acts on 1. The
    // base class has handled the release by now, so the row is looked up in the list as it stands
    // afterwards.
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    OnClicked(button, itemAt(event->position().toPoint()), event->globalPosition().toPoint());
}

void DS_SLTListBox::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenuRequested(itemAt(event->pos() - viewport()->pos()), event->globalPos());
}

void DS_SLTListBox::OnClicked(int button, QListWidgetItem* item, const QPoint& globalPos)
{
    auto* row = dynamic_cast<DS_SLTListBoxItem*>(item);
    if (button != 1 || !row || !row->GetElement())
        return;
    // Turns the global position into item coordinates, scrolling included. For a row starting at x
    // 70, a click at viewport x 110 gives x 40, which is in the overlay half if y is at most 24.
    const QPoint point = viewport()->mapFromGlobal(globalPos) - visualItemRect(row).topLeft();
    DS_StaticLightTableElement* element = row->GetElement();
    if (DS_SLTListBoxItem::OnVisiblityPixmap(point))
        element->SetVisible(!element->IsVisible());
    else if (DS_SLTListBoxItem::OnOverlayPixmap(point))
        element->SetOverlay(element->GetOverlay() ? 0u : 1u);
    else
        return;
    // The switches change the element directly, so the canvas has to be told; afterwards just the
    // clicked row needs repainting.
    if (m_control)
        m_control->Refresh_Canvas();
    viewport()->update(visualItemRect(row));
}

void DS_SLTListBox::OnContextMenuRequested(QListWidgetItem* item, const QPoint& globalPos)
{
    if (item) {
        // Noted before the menu opens, because the commands chosen from it read m_currentItem. On
        // empty space it becomes -1, which makes the single-element commands do nothing.
        m_currentItem = row(item);
        if (m_elementMenu)
            m_elementMenu->exec(globalPos);
    } else {
        m_currentItem = -1;
        if (m_allMenu)
            m_allMenu->exec(globalPos);
    }
}

void DS_SLTListBox::EnableIfAny(GUT_CmdUI* cmdUI) const
{
    // Depends on the row count alone, also for commands on a single element; those check
    // m_currentItem themselves when run.
    cmdUI->SetEnabled(count() > 0);
}

void DS_SLTListBox::OnRemove()
{
    if (m_currentItem < 0)
        return;
    RemoveItem(m_currentItem);
    // Forgets the row, so that running the command again without a new context menu does not
    // remove the neighbour that moved into its place.
    m_currentItem = -1;
    ApplyTimerRule();
}

void DS_SLTListBox::OnUpdateRemove(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnRemoveAll()
{
    // The rows go first, since they point at elements they do not own.
    clear();
    m_currentItem = -1;
    if (m_control)
        m_control->RemoveAll();
    ApplyTimerRule();
}

void DS_SLTListBox::OnUpdateRemoveAll(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnUnderLayAll()
{
    if (m_control)
        m_control->OverUnderLayAll(false);
    // Rows paint their switches from the elements, so a change made through the control shows up
    // only after a repaint.
    viewport()->update();
}

void DS_SLTListBox::OnUpdateUnderLayAll(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnOverLayAll()
{
    if (m_control)
        m_control->OverUnderLayAll(true);
    viewport()->update();
}

void DS_SLTListBox::OnUpdateOverLayAll(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnShowAll()
{
    if (m_control)
        m_control->ShowHideAll(true);
    viewport()->update();
}

void DS_SLTListBox::OnUpdateShowAll(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnHideAll()
{
    if (m_control)
        m_control->ShowHideAll(false);
    viewport()->update();
}

void DS_SLTListBox::OnUpdateHideAll(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnShowHideElement()
{
    // The noted index may be -1 or no longer have a row; both end as a null row and leave the
    // table as it is.
    const DS_SLTListBoxItem* row = m_currentItem >= 0 ? Item(m_currentItem) : nullptr;
    if (!row || !m_control)
        return;
    m_control->ShowHideCurrent(row->GetElement()->GetKey());
    viewport()->update();
}

void DS_SLTListBox::OnUpdateShowHideElement(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}

void DS_SLTListBox::OnHideAllOthers()
{
    const DS_SLTListBoxItem* row = m_currentItem >= 0 ? Item(m_currentItem) : nullptr;
    if (!row || !m_control)
        return;
    // The element is named by its key, not by its row index.
    m_control->HideAllOthers(row->GetElement()->GetKey());
    viewport()->update();
}

void DS_SLTListBox::OnUpdateHideAllOthers(GUT_CmdUI* cmdUI)
{
    EnableIfAny(cmdUI);
}
